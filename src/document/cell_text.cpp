/*
 * Stores a cell's UTF-8 bytes inline in m_raw when they fit, otherwise in a malloc block, with the
 * tag byte telling which.
 */
#include "document/cell_text.h"

#include <cstdlib>
#include <new>

void CellText::assignBytes(QByteArrayView utf8)
{
    release();
    clearInline();
    const std::size_t n = std::size_t(utf8.size());
    if (n <= kInlineCapacity) {
        if (n)
            std::memcpy(m_raw, utf8.data(), n);
        m_raw[kTagByte] = static_cast<unsigned char>(n);
        return;
    }
    char* p = static_cast<char*>(std::malloc(n));
    if (!p)
        throw std::bad_alloc();
    std::memcpy(p, utf8.data(), n);
    const std::uint32_t len = static_cast<std::uint32_t>(n);
    std::memcpy(m_raw, &p, sizeof p);
    std::memcpy(m_raw + sizeof(char*), &len, sizeof len);
    m_raw[kTagByte] = kHeapTag;
}

void CellText::release() noexcept
{
    // Leaves m_raw as it was, so the caller must overwrite it or the next release frees the block
    // again.
    if (isHeap()) {
        char* p;
        std::memcpy(&p, m_raw, sizeof p);
        std::free(p);
    }
}
