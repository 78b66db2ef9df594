#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The bookkeeping of the sheet container: a fixed array of slots, filled
// from slot 0 in tab order, slots from count() on empty. Indices are
// unsigned, so "no tab" (-1) is simply out of range.
template <typename T, std::uint32_t Capacity = 1024>
class GridSlots {
public:
    static constexpr std::uint32_t kCapacity = Capacity;

    std::uint32_t count() const { return count_; }
    bool full() const { return count_ == Capacity; }

    // Stores item in slot count(); false, storing nothing, when full.
    bool add(T item)
    {
        if (full()) return false;
        slots_[count_++] = std::move(item);
        return true;
    }

    // The item in a used slot; nothing for an index at or above count().
    std::optional<T> get(std::uint32_t index) const
    {
        if (index >= count_) return std::nullopt;
        return slots_[index];
    }

    // Takes the item out of a used slot and moves every later item down by
    // one; nothing (and no change) for an index at or above count().
    std::optional<T> remove(std::uint32_t index)
    {
        if (index >= count_) return std::nullopt;
        T item = std::move(slots_[index]);
        for (std::uint32_t i = index; i + 1 < count_; ++i) slots_[i] = std::move(slots_[i + 1]);
        slots_[--count_] = T{};
        return item;
    }

private:
    std::array<T, Capacity> slots_{};
    std::uint32_t count_ = 0;
};
