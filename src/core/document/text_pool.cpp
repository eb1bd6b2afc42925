#include "core/document/text_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace {

// Blocks grow from small (most tables hold few long texts) to this size.
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;
constexpr std::size_t kLargePage = 2 * 1024 * 1024;

} // namespace

char* TextPool::newBlock(std::size_t size)
{
    m_blockBytes += size;
    if (size != kLargestBlock) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        return m_blocks.back().get();
    }
    // A full-sized block is filled to its end: it takes the kernel's 2 MB
    // pages, a page fault for 2 MB instead of 512. It starts on such a page
    // inside a block a page longer, whose head is never touched. Only the
    // last block's unfilled part of its last page is memory spent for
    // nothing: under 2 MB for the whole table.
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size + kLargePage));
    const auto start = reinterpret_cast<std::uintptr_t>(m_blocks.back().get());
    char* const aligned = reinterpret_cast<char*>((start + kLargePage - 1) & ~(kLargePage - 1));
#ifdef MADV_HUGEPAGE
    madvise(aligned, size, MADV_HUGEPAGE);
#endif
    return aligned;
}

const char* TextPool::store(QByteArrayView bytes)
{
    const std::size_t size = std::size_t(bytes.size());
    if (size == 0)
        return nullptr;
    char* text;
    if (size > kLargestBlock / 4) {
        // A text this long gets a block of its own; the current block stays
        // for the texts that follow.
        text = newBlock(size);
    } else {
        if (size > m_left) {
            const std::size_t blockSize = std::max(m_nextBlockSize, size);
            m_free = newBlock(blockSize);
            m_left = blockSize;
            m_nextBlockSize = std::min(m_nextBlockSize * 2, kLargestBlock);
        }
        text = m_free;
        m_free += size;
        m_left -= size;
    }
    std::memcpy(text, bytes.data(), size);
    m_stored += size;
    return text;
}
