/*
 * Keeps a growable array of integer slots, each naming a text: a short text at a low enough
 * address is packed as its length and address, and any other gets a marker length and an index
 * into longTexts_, a list of its views. Slots keep only addresses, so the bytes they name must
 * outlive the array. The slots live in one block from realloc; resize zero-fills new slots, and
 * insert and erase shift the tail with memmove. A copy duplicates the block and the long-text
 * list, while a move takes both and leaves the source empty.
 */
#include "CellArray.h"

#include "TwoDaTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>


CellArray::CellArray(std::size_t n)
{
    resize(n);
}

CellArray::Slot CellArray::slotOf(BytesView text)
{
    const auto address = static_cast<Slot>(reinterpret_cast<std::uintptr_t>(text.data()));
    // Length goes above kLengthShift and address below it; the length kLong is kept for the
    // long-text index, so a text of that length or more goes to the list.
    if (text.size() < kLong && address <= kAddressMask) return (Slot(text.size()) << kLengthShift) | address;
    longTexts_.push_back(text);
    return (Slot(kLong) << kLengthShift) | Slot(longTexts_.size() - 1);
}

CellArray::CellArray(const CellArray& other)
    : longTexts_(other.longTexts_)
{
    reallocate(other.size_);
    if (other.size_) std::memcpy(data_, other.data_, other.size_ * sizeof(Slot));
    size_ = other.size_;
}

CellArray& CellArray::operator=(const CellArray& other)
{
    if (this != &other) {
        // Copy first, then move in: if the copy throws, this array is left unchanged.
        CellArray copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CellArray::CellArray(CellArray&& other) noexcept
    : longTexts_(std::move(other.longTexts_))
    , data_(std::exchange(other.data_, nullptr))
    , size_(std::exchange(other.size_, 0))
    , capacity_(std::exchange(other.capacity_, 0))
{
}

CellArray& CellArray::operator=(CellArray&& other) noexcept
{
    if (this != &other) {
        std::free(data_);
        longTexts_ = std::move(other.longTexts_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

CellArray::~CellArray()
{
    std::free(data_);
}

void CellArray::reallocate(std::size_t capacity)
{
    // The cap also keeps capacity * sizeof(Slot) and the half-again growth from overflowing.
    if (capacity > SIZE_MAX / sizeof(Slot) / 2) throw std::length_error(std::string(twoda::text::kTooManyCellsInSheetText));
    if (capacity == 0) capacity = 1; // realloc of 0 bytes may free
    void* grown = std::realloc(data_, capacity * sizeof(Slot));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<Slot*>(grown);
    capacity_ = capacity;
}

void CellArray::reserve(std::size_t n)
{
    if (n > capacity_) reallocate(n);
}

void CellArray::resize(std::size_t n)
{
    // Half as much again, so that a reader adding row after row grows the
    // block a few dozen times; pages never touched cost no memory.
    if (n > capacity_) reallocate(std::max(n, capacity_ + capacity_ / 2));
    if (n > size_) std::fill(data_ + size_, data_ + n, Slot{});
    size_ = n;
}

void CellArray::insert(std::size_t pos, std::size_t n)
{
    std::size_t old = size_;
    resize(old + n);
    // memmove, since the old and new places of the tail overlap.
    if (old > pos) std::memmove(data_ + pos + n, data_ + pos, (old - pos) * sizeof(Slot));
    std::fill(data_ + pos, data_ + pos + n, Slot{});
}

void CellArray::erase(std::size_t pos, std::size_t n)
{
    // Requires pos + n <= size_; n slots are dropped and the tail moves down.
    if (size_ > pos + n) std::memmove(data_ + pos, data_ + pos + n, (size_ - pos - n) * sizeof(Slot));
    size_ -= n;
}
