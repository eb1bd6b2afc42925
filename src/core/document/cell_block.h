#pragma once

#include "core/document/cell_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The table's cells in one block from calloc. An empty cell is 16 zero
// bytes, and calloc serves large blocks with pages the kernel fills only
// when first touched, so cells that are never written cost neither time nor
// memory: a damaged file that declares a table of millions of cells opens,
// and goes, at once.
//
// The block remembers how far it was ever written (every cell at or beyond
// `written()` holds zero bytes) and which of its pages were: a table of
// 7071 columns whose rows hold only their numbers has one written page a
// row. Freeing, growing and copying look only at written pages, so they
// never touch the empty rest. A cell's bytes move by memcpy: a CellText
// owns its text through its bytes alone.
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
            advanceWritten(index + 1);
        const std::size_t page = index / kCellsPerPage;
        m_writtenPages[page / 64] |= std::uint64_t(1) << (page % 64);
        return m_cells[index];
    }
    // The cells [first, last) to write, for moving whole rows about.
    CellText* writableRange(std::size_t first, std::size_t last)
    {
        if (last > m_written)
            advanceWritten(last);
        markPagesWritten(first, last);
        return m_cells + first;
    }
    // Calls visit(index, cell) for the cells of every written page, in order.
    template <typename Visit> void forEachWritten(Visit&& visit) const
    {
        const std::size_t pages = pageCount(m_written);
        for (std::size_t page = 0; page < pages; ++page) {
            if (!isPageWritten(page))
                continue;
            const std::size_t last = std::min((page + 1) * kCellsPerPage, m_written);
            for (std::size_t i = page * kCellsPerPage; i < last; ++i)
                visit(i, m_cells[i]);
        }
    }

    // Where the cells start; moves when the block grows.
    const CellText* data() const { return m_cells; }

    // A block of the same size and capacity whose rows of `width` cells are
    // this block's in another order: its row r holds the cells of row
    // sourceOf[r] here, which must name each row once. Its cells are these
    // cells' very bytes, so only one of the two blocks may keep them: the
    // other gives its memory back with dropWithoutTexts(). Only reads this
    // block; `onRows` hears now and then how many rows are done and may
    // throw to stop.
    CellBlock rowsInOrder(std::size_t width, const std::vector<int>& sourceOf,
                          const std::function<void(std::size_t rowsDone)>& onRows) const;
    // Gives the memory back and leaves the texts alone, for a block whose
    // cells another block holds. The block is empty afterwards.
    void dropWithoutTexts() noexcept;

    // Room for `capacity` cells; the cells keep their places in the index.
    void reserve(std::size_t capacity);
    // Fewer cells drop the ones at the end with their texts; more are empty.
    void resize(std::size_t size);
    // Puts `count` empty cells before index `at`.
    void insertEmpty(std::size_t at, std::size_t count);
    // Drops the cells [at, at + count) with their texts.
    void erase(std::size_t at, std::size_t count);

private:
    static constexpr std::size_t kCellsPerPage = 4096 / sizeof(CellText);
    static std::size_t pageCount(std::size_t cells)
    {
        return (cells + kCellsPerPage - 1) / kCellsPerPage;
    }
    bool isPageWritten(std::size_t page) const
    {
        return (m_writtenPages[page / 64] >> (page % 64)) & 1;
    }
    void markPagesWritten(std::size_t first, std::size_t last);
    void advanceWritten(std::size_t written)
    {
        m_written = written;
        if (written > m_largePagesCheckAt)
            considerLargePages();
    }
    void considerLargePages();
    bool isDenselyWritten(std::size_t cells) const;
    void adviseLargePages(std::size_t first, std::size_t last);
    void copyWrittenCells(const CellBlock& from, std::size_t first, std::size_t count,
                          std::size_t to);
    // The pages of cells [first, last), `first` a multiple of kCellsPerPage.
    void prefault(std::size_t first, std::size_t last);
    void destroy(std::size_t first, std::size_t last);
    void release();

    void* m_block = nullptr; // what calloc gave, for free
    CellText* m_cells = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_written = 0;
    std::vector<std::uint64_t> m_writtenPages; // a bit a page of the capacity
    // Where writing on makes the block look at large pages again, and how
    // far it has asked for them.
    std::size_t m_largePagesCheckAt = SIZE_MAX;
    std::size_t m_largePagesTo = 0;
};
