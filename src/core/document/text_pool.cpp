#include "core/document/text_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Blocks grow from small (most tables hold few long texts) to this size.
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;

// The largest blocks are filled whole, one after another: they come in the
// kernel's large pages where it offers them, one page fault for 2 MB of
// texts instead of one for each 4 KB.
constexpr std::size_t kLargePage = 2 * 1024 * 1024;

} // namespace

void TextPool::Free::operator()(char* block) const noexcept
{
    std::free(block);
}

char* TextPool::newBlock(std::size_t size)
{
    const bool large = size % kLargePage == 0;
    void* block = large ? std::aligned_alloc(kLargePage, size) : std::malloc(size);
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (large)
        madvise(block, size, MADV_HUGEPAGE);
#endif
    std::unique_ptr<char, Free> owned(static_cast<char*>(block));
    m_blocks.push_back(std::move(owned));
    m_blockBytes += size;
    return static_cast<char*>(block);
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
