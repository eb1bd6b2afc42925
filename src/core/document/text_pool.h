#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <memory>
#include <vector>

// Append-only storage for a table's long texts: large blocks filled one
// text after another, so that a million URLs cost their bytes and not a
// heap allocation each. Texts never move while the pool lives; a text that
// is replaced stays behind as garbage until the table compacts its pool.
// A copy of a pool is empty: copied cells own their texts.
class TextPool
{
public:
    TextPool() = default;
    TextPool(const TextPool&) {}
    TextPool(TextPool&&) noexcept = default;
    TextPool& operator=(const TextPool& other)
    {
        if (this != &other)
            *this = TextPool();
        return *this;
    }
    TextPool& operator=(TextPool&&) noexcept = default;

    // A lasting copy of the bytes.
    const char* store(QByteArrayView bytes);
    // The bytes stored, garbage included.
    std::size_t storedBytes() const { return m_stored; }
    // The memory the blocks take.
    std::size_t blockBytes() const { return m_blockBytes; }

private:
    char* newBlock(std::size_t size);

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextBlockSize = 16 * 1024;
    std::size_t m_stored = 0;
    std::size_t m_blockBytes = 0;
};
