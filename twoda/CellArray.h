#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The cells of a sheet, row after row: a growable array of views kept with
// malloc and realloc rather than new, because realloc moves the page mappings
// of a block of many megabytes instead of copying it. Measured here for the
// 96 MB of cells of a 100,000 by 60 sheet: one more column laid out in fresh
// memory takes 100 ms, nearly all of it page faults; grown by realloc and
// shifted in place, 15 ms.
//
// A view is kept in 8 bytes, not 16: the address in the low 48 bits (all a
// process's addresses fit there) and the length in the high 16. A text of
// 65,535 bytes or more is kept in a list beside the cells, and its slot holds
// its place in the list. The cells of a 100,000 by 60 sheet take 48 MB, and
// a file of 91 MB opens in 170 MB instead of 215 MB.
class CellArray {
public:
    CellArray() = default;
    // n empty cells.
    explicit CellArray(std::size_t n);
    CellArray(const CellArray& other);
    CellArray& operator=(const CellArray& other);
    CellArray(CellArray&& other) noexcept;
    CellArray& operator=(CellArray&& other) noexcept;
    ~CellArray();

    // One cell; 0 is the empty text.
    using Slot = std::uint64_t;

    std::size_t size() const { return size_; }
    // The slots, for moving cells about in place.
    Slot* data() { return data_; }
    BytesView get(std::size_t i) const { return textOf(data_[i]); }
    void set(std::size_t i, BytesView text) { data_[i] = slotOf(text); }
    // A cell's slot, which stays meaningful as long as the array: an edit
    // history keeps it in place of the text.
    Slot slot(std::size_t i) const { return data_[i]; }
    void setSlot(std::size_t i, Slot slot) { data_[i] = slot; }
    // The slot standing for text, which must live as long as the array does.
    Slot slotOf(BytesView text);
    BytesView textOf(Slot slot) const
    {
        const std::size_t length = static_cast<std::size_t>(slot >> kLengthShift);
        if (length == kLong) return longTexts_[static_cast<std::size_t>(slot & kAddressMask)];
        return BytesView(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(slot & kAddressMask)), length);
    }

    // New cells are empty. Throws std::bad_alloc (or std::length_error),
    // changing nothing.
    void resize(std::size_t n);
    // Room for n cells, so that growing up to them moves nothing.
    void reserve(std::size_t n);
    // Opens n empty cells at pos; the cells from pos on move up by n.
    void insert(std::size_t pos, std::size_t n);
    // Takes out n cells at pos; the cells after them move down.
    void erase(std::size_t pos, std::size_t n);

private:
    static constexpr unsigned kLengthShift = 48;
    static constexpr Slot kAddressMask = (Slot(1) << kLengthShift) - 1;
    static constexpr std::size_t kLong = 0xFFFF;
    void reallocate(std::size_t capacity);

    std::vector<BytesView> longTexts_;
    Slot* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
