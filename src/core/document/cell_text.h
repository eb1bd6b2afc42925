#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>

// A cell's UTF-8 bytes as a QString. QString::fromUtf8 takes a leading
// U+FEFF for a byte-order mark and drops it; a cell's text keeps every one.
inline QString Utf8CellText(QByteArrayView utf8)
{
    const QByteArrayView kMark("\xEF\xBB\xBF");
    if (!utf8.startsWith(kMark))
        return QString::fromUtf8(utf8);
    qsizetype marks = 0;
    while (utf8.sliced(3 * marks).startsWith(kMark))
        ++marks;
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(utf8.sliced(3 * marks));
}

// One cell's text, held as UTF-8 in 16 bytes. Texts of up to 15 bytes live
// inline; longer ones on the heap, or in the text pool of the table that
// holds the cell (one allocation for millions of texts, with no allocator
// overhead each). A catalogue of a million rows is mostly short texts, so
// this keeps a 1,000,000 x 6 table near 100 MB where a QString per cell
// would need about four times that.
//
// A pooled text does not own its bytes: only its table may hold it, and the
// table turns it into a heap text (a copy) before the cell leaves. Copies
// always own their text.
class CellText
{
public:
    // The longest text that lives in the cell itself.
    static constexpr std::size_t kInlineCapacity = 15;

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
        if (!isOutOfLine())
            return m_raw[kTagByte];
        std::uint32_t n;
        std::memcpy(&n, m_raw + sizeof(char*), sizeof n);
        return n;
    }
    const char* data() const noexcept
    {
        if (!isOutOfLine())
            return reinterpret_cast<const char*>(m_raw);
        char* p;
        std::memcpy(&p, m_raw, sizeof p);
        return p;
    }
    QByteArrayView bytes() const noexcept { return QByteArrayView(data(), qsizetype(size())); }
    QString toString() const { return Utf8CellText(bytes()); }
    // The memory the text holds beyond the cell's own 16 bytes.
    std::size_t heapBytes() const noexcept { return m_raw[kTagByte] == kHeapTag ? size() : 0; }
    bool isPooled() const noexcept { return m_raw[kTagByte] == kPooledTag; }
    // A text whose bytes live in a table's pool, which outlives the cell.
    static CellText pooled(const char* bytes, std::uint32_t size) noexcept
    {
        CellText text;
        std::memcpy(text.m_raw, &bytes, sizeof bytes);
        std::memcpy(text.m_raw + sizeof(char*), &size, sizeof size);
        text.m_raw[kTagByte] = kPooledTag;
        return text;
    }
    // Turns a pooled text into one that owns a copy of its bytes.
    void ownText()
    {
        if (isPooled())
            assignBytes(bytes());
    }

    void assignBytes(QByteArrayView utf8);
    void assign(const QString& text) { assignBytes(text.toUtf8()); }
    void clear() noexcept
    {
        release();
        clearInline();
    }

private:
    static constexpr std::size_t kTagByte = 15;
    static constexpr unsigned char kHeapTag = 0xFF;
    static constexpr unsigned char kPooledTag = 0xFE;

    // Whether the text is out of line: on the heap or in a pool.
    bool isOutOfLine() const noexcept { return m_raw[kTagByte] > kInlineCapacity; }
    void clearInline() noexcept { std::memset(m_raw, 0, sizeof m_raw); }
    // Inline: tables end millions of cells, nearly all without a heap text.
    void release() noexcept
    {
        if (m_raw[kTagByte] == kHeapTag)
            freeHeapText();
    }
    void freeHeapText() noexcept;

    alignas(8) unsigned char m_raw[16];
};

static_assert(sizeof(CellText) == 16, "CellText must stay 16 bytes");
