#pragma once

#include "core/document/cell_text.h"

#include <cstddef>

// The table's cells in one block from calloc. An empty cell is 16 zero
// bytes, and calloc serves large blocks with pages the kernel fills only
// when first touched, so cells that are never written cost neither time nor
// memory: a damaged file that declares a table of millions of cells opens,
// and goes, at once.
//
// The block remembers how far it was ever written: every cell at or beyond
// `written()` holds zero bytes. Destroying, moving and copying stop there,
// so they never touch the pages of the empty rest. A cell's bytes move by
// memcpy: a CellText owns its text through its bytes alone.
class CellBlock
{
public:
    CellBlock() = default;
    explicit CellBlock(std::size_t size);
    CellBlock(const CellBlock& other);
    CellBlock(CellBlock&& other) noexcept;
    CellBlock& operator=(const CellBlock& other);
    CellBlock& operator=(CellBlock&& other) noexcept;
    ~CellBlock();

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    // The cells before this index may hold text; the rest are empty.
    std::size_t written() const { return m_written; }

    const CellText& operator[](std::size_t index) const { return m_cells[index]; }
    // A cell to write; the cells up to it count as written.
    CellText& writable(std::size_t index)
    {
        if (index >= m_written)
            m_written = index + 1;
        return m_cells[index];
    }
    // The cells [first, last) to write, for moving whole rows about.
    CellText* writableRange(std::size_t first, std::size_t last)
    {
        if (last > m_written)
            m_written = last;
        return m_cells + first;
    }

    // Room for `capacity` cells; the cells keep their places in the index.
    void reserve(std::size_t capacity);
    // Fewer cells drop the ones at the end with their texts; more are empty.
    void resize(std::size_t size);
    // Puts `count` empty cells before index `at`.
    void insertEmpty(std::size_t at, std::size_t count);
    // Drops the cells [at, at + count) with their texts.
    void erase(std::size_t at, std::size_t count);

private:
    void destroy(std::size_t first, std::size_t last);
    void release();

    CellText* m_cells = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_written = 0;
};
