#include "core/document/cell_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <tuple>
#include <utility>

namespace {

constexpr std::size_t kMemoryPage = 4096;
// Blocks this large start on a page of memory, so that the block's pages
// are the kernel's: a written page never shares a page of memory with an
// empty one.
constexpr std::size_t kAlignedFrom = 1024 * 1024;

// A block of `count` cells and the address to free it by.
std::pair<void*, CellText*> zeroedCells(std::size_t count)
{
    if (count == 0)
        return {nullptr, nullptr};
    if (count > (std::numeric_limits<std::size_t>::max() - kMemoryPage) / sizeof(CellText))
        throw std::bad_array_new_length();
    const std::size_t bytes = count * sizeof(CellText);
    const std::size_t padding = bytes >= kAlignedFrom ? kMemoryPage : 0;
    void* block = std::calloc(bytes + padding, 1);
    if (!block)
        throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = padding ? (start + kMemoryPage - 1) & ~(kMemoryPage - 1) : start;
    return {block, reinterpret_cast<CellText*>(aligned)};
}

} // namespace

CellBlock::CellBlock(std::size_t size)
    : m_size(size), m_capacity(size), m_writtenPages(pageCount(size) / 64 + 1)
{
    std::tie(m_block, m_cells) = zeroedCells(size);
}

CellBlock::CellBlock(const CellBlock& other) : CellBlock(other.m_size)
{
    // Copies own their texts; a text the other table keeps in its pool is
    // copied out of it.
    other.forEachWritten([this](std::size_t i, const CellText& text) {
        if (!text.isEmpty())
            writable(i) = text;
    });
}

CellBlock::CellBlock(CellBlock&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)),
      m_cells(std::exchange(other.m_cells, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_written(std::exchange(other.m_written, 0)),
      m_writtenPages(std::move(other.m_writtenPages))
{}

CellBlock& CellBlock::operator=(const CellBlock& other)
{
    if (this != &other) {
        CellBlock copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CellBlock& CellBlock::operator=(CellBlock&& other) noexcept
{
    if (this != &other) {
        release();
        m_block = std::exchange(other.m_block, nullptr);
        m_cells = std::exchange(other.m_cells, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_written = std::exchange(other.m_written, 0);
        m_writtenPages = std::move(other.m_writtenPages);
    }
    return *this;
}

CellBlock::~CellBlock()
{
    release();
}

void CellBlock::release()
{
    // The block goes back whole: no need to leave zero bytes behind.
    forEachWritten([](std::size_t, const CellText& text) { text.~CellText(); });
    std::free(m_block);
    m_block = nullptr;
    m_cells = nullptr;
    m_size = m_capacity = m_written = 0;
    m_writtenPages.clear();
}

void CellBlock::markPagesWritten(std::size_t first, std::size_t last)
{
    for (std::size_t page = first / kCellsPerPage; page < pageCount(last); ++page)
        m_writtenPages[page / 64] |= std::uint64_t(1) << (page % 64);
}

// Ends the texts of the written cells in [first, last) and leaves zero bytes.
void CellBlock::destroy(std::size_t first, std::size_t last)
{
    last = std::min(last, m_written);
    for (std::size_t page = first / kCellsPerPage; first < last; ++page) {
        const std::size_t end = std::min((page + 1) * kCellsPerPage, last);
        if (isPageWritten(page)) {
            for (std::size_t i = first; i < end; ++i)
                m_cells[i].~CellText();
            std::memset(static_cast<void*>(m_cells + first), 0, (end - first) * sizeof(CellText));
        }
        first = end;
    }
}

void CellBlock::reserve(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    const auto [block, cells] = zeroedCells(capacity);
    const std::size_t pages = pageCount(m_written);
    for (std::size_t page = 0; page < pages; ++page)
        if (isPageWritten(page)) {
            const std::size_t first = page * kCellsPerPage;
            const std::size_t count = std::min(kCellsPerPage, m_written - first);
            std::memcpy(static_cast<void*>(cells + first), m_cells + first,
                        count * sizeof(CellText));
        }
    std::free(m_block);
    m_block = block;
    m_cells = cells;
    m_capacity = capacity;
    m_writtenPages.resize(pageCount(capacity) / 64 + 1);
}

void CellBlock::resize(std::size_t size)
{
    if (size < m_size) {
        destroy(size, m_size);
        m_written = std::min(m_written, size);
    } else {
        reserve(size);
    }
    m_size = size;
}

void CellBlock::insertEmpty(std::size_t at, std::size_t count)
{
    if (count == 0)
        return;
    reserve(m_size + count);
    if (at < m_written) {
        std::memmove(static_cast<void*>(m_cells + at + count), m_cells + at,
                     (m_written - at) * sizeof(CellText));
        std::memset(static_cast<void*>(m_cells + at), 0, count * sizeof(CellText));
        m_written += count;
        // The move touched every page on its way.
        markPagesWritten(at, m_written);
    }
    m_size += count;
}

void CellBlock::erase(std::size_t at, std::size_t count)
{
    count = std::min(count, m_size - std::min(at, m_size));
    if (count == 0)
        return;
    destroy(at, at + count);
    if (at + count < m_written) {
        std::memmove(static_cast<void*>(m_cells + at), m_cells + at + count,
                     (m_written - at - count) * sizeof(CellText));
        std::memset(static_cast<void*>(m_cells + m_written - count), 0, count * sizeof(CellText));
        m_written -= count;
        markPagesWritten(at, m_written);
    } else {
        m_written = std::min(m_written, at);
    }
    m_size -= count;
}
