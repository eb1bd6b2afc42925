#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>

// One cell's text, held as UTF-8 in 16 bytes. Texts of up to 15 bytes live
// inline; longer ones on the heap. A catalogue of a million rows is mostly
// short texts, so this keeps a 1,000,000 x 6 table near 100 MB where a
// QString per cell would need about four times that.
class CellText
{
public:
    CellText() noexcept { clearInline(); }
    // assignBytes releases the old text first, so the raw bytes must hold an
    // empty text before it runs: uninitialised memory could look like a heap text.
    explicit CellText(QByteArrayView utf8) : m_raw{} { assignBytes(utf8); }
    CellText(const CellText& other) : m_raw{} { assignBytes(other.bytes()); }
    CellText(CellText&& other) noexcept
    {
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        other.clearInline();
    }
    CellText& operator=(const CellText& other)
    {
        if (this != &other) {
            CellText copy(other);
            swap(copy);
        }
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept
    {
        if (this != &other) {
            release();
            std::memcpy(m_raw, other.m_raw, sizeof m_raw);
            other.clearInline();
        }
        return *this;
    }
    ~CellText() { release(); }

    void swap(CellText& other) noexcept
    {
        unsigned char tmp[sizeof m_raw];
        std::memcpy(tmp, m_raw, sizeof m_raw);
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        std::memcpy(other.m_raw, tmp, sizeof m_raw);
    }

    bool isEmpty() const noexcept { return size() == 0; }
    std::size_t size() const noexcept
    {
        if (!isHeap())
            return m_raw[kTagByte];
        std::uint32_t n;
        std::memcpy(&n, m_raw + sizeof(char*), sizeof n);
        return n;
    }
    const char* data() const noexcept
    {
        if (!isHeap())
            return reinterpret_cast<const char*>(m_raw);
        char* p;
        std::memcpy(&p, m_raw, sizeof p);
        return p;
    }
    QByteArrayView bytes() const noexcept { return QByteArrayView(data(), qsizetype(size())); }
    QString toString() const { return QString::fromUtf8(bytes()); }
    // The memory the text holds beyond the cell's own 16 bytes.
    std::size_t heapBytes() const noexcept { return isHeap() ? size() : 0; }

    void assignBytes(QByteArrayView utf8);
    void assign(const QString& text) { assignBytes(text.toUtf8()); }
    void clear() noexcept
    {
        release();
        clearInline();
    }

private:
    static constexpr std::size_t kInlineCapacity = 15;
    static constexpr std::size_t kTagByte = 15;
    static constexpr unsigned char kHeapTag = 0xFF;

    bool isHeap() const noexcept { return m_raw[kTagByte] == kHeapTag; }
    void clearInline() noexcept { std::memset(m_raw, 0, sizeof m_raw); }
    void release() noexcept;

    alignas(8) unsigned char m_raw[16];
};

static_assert(sizeof(CellText) == 16, "CellText must stay 16 bytes");
