#include "core/document/cell_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <tuple>
#include <utility>

namespace {

constexpr std::size_t kMemoryPage = 4096;
// Blocks this large start on a page of memory, so that the block's pages
// are the kernel's: a written page never shares a page of memory with an
// empty one.
constexpr std::size_t kAlignedFrom = 1024 * 1024;
// The kernel's large pages, and how many cells fill one.
constexpr std::size_t kLargePage = 2 * 1024 * 1024;
constexpr std::size_t kCellsPerLargePage = kLargePage / sizeof(CellText);

// Where a block of this many cells first looks at large pages: once a
// large page's worth is written, in a block big enough to gain from them.
std::size_t firstLargePagesCheck(std::size_t capacity)
{
    return capacity >= 4 * kCellsPerLargePage ? kCellsPerLargePage : SIZE_MAX;
}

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
    : m_size(size), m_capacity(size), m_writtenPages(pageCount(size) / 64 + 1),
      m_largePagesCheckAt(firstLargePagesCheck(size))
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
      m_writtenPages(std::move(other.m_writtenPages)),
      m_largePagesCheckAt(std::exchange(other.m_largePagesCheckAt, SIZE_MAX)),
      m_largePagesTo(std::exchange(other.m_largePagesTo, 0))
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
        m_largePagesCheckAt = std::exchange(other.m_largePagesCheckAt, SIZE_MAX);
        m_largePagesTo = std::exchange(other.m_largePagesTo, 0);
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
    dropWithoutTexts();
}

void CellBlock::dropWithoutTexts() noexcept
{
    std::free(m_block);
    m_block = nullptr;
    m_cells = nullptr;
    m_size = m_capacity = m_written = m_largePagesTo = 0;
    m_largePagesCheckAt = SIZE_MAX;
    m_writtenPages.clear();
}

CellBlock CellBlock::rowsInOrder(std::size_t width, const std::vector<int>& sourceOf,
                                 const std::function<void(std::size_t)>& onRows) const
{
    CellBlock ordered(m_capacity);
    ordered.m_size = m_size;
    if (width == 0)
        return ordered;
    const std::size_t writtenRows = (m_written + width - 1) / width;
    // The rows of a table that holds text on nearly every page fill the new
    // block as densely: give it large pages, all at once, rather than a
    // fault for each 4 KB as the rows arrive.
    // In slices, so that the work can be stopped while the pages come.
    if (isDenselyWritten(m_size)) {
        ordered.adviseLargePages(0, m_size);
        constexpr std::size_t kCellsPerSlice = std::size_t(1) << 20;
        for (std::size_t first = 0; first < m_size; first += kCellsPerSlice) {
            ordered.prefault(first, std::min(first + kCellsPerSlice, m_size));
            if (onRows)
                onRows(0);
        }
    }
    constexpr std::size_t kRowsBetweenReports = 1 << 14;
    try {
        for (std::size_t row = 0; row < sourceOf.size(); ++row) {
            const std::size_t source = std::size_t(sourceOf[row]);
            if (source < writtenRows)
                ordered.copyWrittenCells(*this, source * width, width, row * width);
            if (onRows && (row + 1) % kRowsBetweenReports == 0)
                onRows(row + 1);
        }
        if (onRows)
            onRows(sourceOf.size());
    } catch (...) {
        // The cells copied so far are this block's texts: not ours to end.
        ordered.dropWithoutTexts();
        throw;
    }
    return ordered;
}

// Copies the bytes of `from`'s cells [first, first + count) to [to, to + count),
// skipping the pages of `from` that were never written: they hold zeros,
// and a wide sparse table must not fill its new pages with them.
void CellBlock::copyWrittenCells(const CellBlock& from, std::size_t first, std::size_t count,
                                 std::size_t to)
{
    const std::size_t last = std::min(first + count, from.m_written);
    while (first < last) {
        const std::size_t page = first / kCellsPerPage;
        const std::size_t end = std::min((page + 1) * kCellsPerPage, last);
        if (from.isPageWritten(page))
            std::memcpy(static_cast<void*>(writableRange(to, to + (end - first))),
                        from.m_cells + first, (end - first) * sizeof(CellText));
        to += end - first;
        first = end;
    }
}

// A block filled from its start (a file read, rows appended) takes what
// follows in large pages: one page fault for 2 MB instead of 512, which
// at a million rows was most of the time the kernel spent. Only while what
// is written is dense: in a wide table of mostly empty rows each number
// written would cost a whole large page. The look ahead is a quarter of
// what is written, so a million rows cost a few dozen looks.
void CellBlock::considerLargePages()
{
    const std::size_t ahead = std::max(kCellsPerLargePage, m_written / 4);
    if (isDenselyWritten(m_written))
        adviseLargePages(std::max(m_written, m_largePagesTo), m_written + ahead);
    m_largePagesCheckAt = m_written + ahead < m_capacity ? m_written + ahead : SIZE_MAX;
}

// Whether nearly every page of the first `cells` cells was written.
bool CellBlock::isDenselyWritten(std::size_t cells) const
{
    const std::size_t pages = pageCount(std::min(cells, m_capacity));
    std::size_t written = 0;
    for (std::size_t word = 0; word < pages / 64; ++word)
        written += std::size_t(__builtin_popcountll(m_writtenPages[word]));
    for (std::size_t page = pages / 64 * 64; page < pages; ++page)
        written += isPageWritten(page) ? 1 : 0;
    return pages > 0 && written * 100 >= pages * 99;
}

// Asks for large pages for the cells [first, last), as far as whole large
// pages fit in it.
void CellBlock::adviseLargePages(std::size_t first, std::size_t last)
{
#ifdef MADV_HUGEPAGE
    last = std::min(last, m_capacity);
    if (m_capacity * sizeof(CellText) < kAlignedFrom || first >= last)
        return;
    const auto address = [this](std::size_t cell) {
        return reinterpret_cast<std::uintptr_t>(m_cells + cell);
    };
    const std::uintptr_t start = (address(first) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = address(last) & ~(kLargePage - 1);
    if (start >= end)
        return;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    m_largePagesTo = std::max(m_largePagesTo, (end - address(0)) / sizeof(CellText));
#else
    (void)first;
    (void)last;
#endif
}

// Has the kernel fill the pages of the first `cells` cells now, in one go.
void CellBlock::prefault(std::size_t first, std::size_t last)
{
#ifdef MADV_POPULATE_WRITE
    // Only blocks that start on a page can; a kernel without it says no,
    // and the pages come one by one as they are written.
    last = std::min(last, m_capacity);
    if (m_capacity * sizeof(CellText) < kAlignedFrom || first >= last)
        return;
    const std::size_t bytes = (last - first) * sizeof(CellText);
    if (bytes >= kMemoryPage)
        madvise(m_cells + first, bytes / kMemoryPage * kMemoryPage, MADV_POPULATE_WRITE);
#else
    (void)first;
    (void)last;
#endif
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
    m_largePagesCheckAt = firstLargePagesCheck(capacity);
    m_largePagesTo = 0;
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
