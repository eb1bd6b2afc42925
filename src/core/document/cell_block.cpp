#include "core/document/cell_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

CellText* zeroedCells(std::size_t count)
{
    if (count == 0)
        return nullptr;
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(CellText))
        throw std::bad_array_new_length();
    void* block = std::calloc(count, sizeof(CellText));
    if (!block)
        throw std::bad_alloc();
    return static_cast<CellText*>(block);
}

} // namespace

CellBlock::CellBlock(std::size_t size) : m_cells(zeroedCells(size)), m_size(size), m_capacity(size)
{}

CellBlock::CellBlock(const CellBlock& other)
    : m_cells(zeroedCells(other.m_size)), m_size(other.m_size), m_capacity(other.m_size)
{
    // Copies own their texts; a text the other table keeps in its pool is
    // copied out of it.
    for (std::size_t i = 0; i < other.m_written; ++i)
        if (!other.m_cells[i].isEmpty()) {
            new (m_cells + i) CellText(other.m_cells[i]);
            m_written = i + 1;
        }
}

CellBlock::CellBlock(CellBlock&& other) noexcept
    : m_cells(std::exchange(other.m_cells, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_written(std::exchange(other.m_written, 0))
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
        m_cells = std::exchange(other.m_cells, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_written = std::exchange(other.m_written, 0);
    }
    return *this;
}

CellBlock::~CellBlock()
{
    release();
}

void CellBlock::release()
{
    destroy(0, m_written);
    std::free(m_cells);
    m_cells = nullptr;
    m_size = m_capacity = m_written = 0;
}

// Ends the texts of the written cells in [first, last) and leaves zero bytes.
void CellBlock::destroy(std::size_t first, std::size_t last)
{
    last = std::min(last, m_written);
    if (first >= last)
        return;
    for (std::size_t i = first; i < last; ++i)
        m_cells[i].~CellText();
    std::memset(static_cast<void*>(m_cells + first), 0, (last - first) * sizeof(CellText));
}

void CellBlock::reserve(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    CellText* cells = zeroedCells(capacity);
    if (m_written)
        std::memcpy(static_cast<void*>(cells), m_cells, m_written * sizeof(CellText));
    std::free(m_cells);
    m_cells = cells;
    m_capacity = capacity;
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
    } else {
        m_written = std::min(m_written, at);
    }
    m_size -= count;
}
