#include "core/document/text_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Blocks grow from small (most tables hold few long texts) to this size.
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;

} // namespace

char* TextPool::newBlock(std::size_t size)
{
    // Large pages were tried here: fewer page faults, but the last
    // block's 2 MB pages cost more memory than they saved time.
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    m_blockBytes += size;
    return m_blocks.back().get();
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
