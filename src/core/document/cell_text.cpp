#include "core/document/cell_text.h"

#include <cstdlib>
#include <new>

// The new text is stored before the old one is released: `utf8` may point
// into this very cell (a cell set from a piece of its own text).
void CellText::assignBytes(QByteArrayView utf8)
{
    const std::size_t n = std::size_t(utf8.size());
    unsigned char fresh[sizeof m_raw] = {};
    if (n <= kInlineCapacity) {
        if (n)
            std::memcpy(fresh, utf8.data(), n);
        fresh[kTagByte] = static_cast<unsigned char>(n);
    } else {
        if (n > UINT32_MAX)
            throw std::bad_alloc();
        char* p = static_cast<char*>(std::malloc(n));
        if (!p)
            throw std::bad_alloc();
        std::memcpy(p, utf8.data(), n);
        const std::uint32_t len = static_cast<std::uint32_t>(n);
        std::memcpy(fresh, &p, sizeof p);
        std::memcpy(fresh + sizeof(char*), &len, sizeof len);
        fresh[kTagByte] = kHeapTag;
    }
    release();
    std::memcpy(m_raw, fresh, sizeof m_raw);
}

void CellText::freeHeapText() noexcept
{
    char* p;
    std::memcpy(&p, m_raw, sizeof p);
    std::free(p);
}
