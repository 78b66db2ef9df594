#pragma once

#include "Bytes.h"

#include <cstddef>

// The cells of a sheet, row after row: a growable array of views kept with
// malloc and realloc rather than new, because realloc moves the page mappings
// of a block of many megabytes instead of copying it. Measured here for the
// 96 MB of cells of a 100,000 by 60 sheet: one more column laid out in fresh
// memory takes 100 ms, nearly all of it page faults; grown by realloc and
// shifted in place, 15 ms.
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

    std::size_t size() const { return size_; }
    BytesView* data() { return data_; }
    const BytesView* data() const { return data_; }
    BytesView& operator[](std::size_t i) { return data_[i]; }
    const BytesView& operator[](std::size_t i) const { return data_[i]; }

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
    void reallocate(std::size_t capacity);

    BytesView* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
