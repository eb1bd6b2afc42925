#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

struct FindOptions
{
    bool matchCase = false; // otherwise the letters a to z match A to Z, nothing else folds
    bool wholeCell = false; // the whole cell must be the text, not just hold it
    bool operator==(const FindOptions&) const = default;
};

// Whether a cell's text, as UTF-8, matches a search text. Without match case
// both are compared with a to z turned to A to Z and every other character
// as it is, accented letters included; on UTF-8 that is exact, since bytes
// below 0x80 never occur inside the encoding of another character. The
// empty search text matches nothing.
class CellMatcher
{
public:
    CellMatcher(const QString& text, FindOptions options);

    bool matches(QByteArrayView cell) const
    {
        const std::size_t size = std::size_t(cell.size());
        if (m_needle.isEmpty() || size < std::size_t(m_needle.size()))
            return false;
        const auto* data = reinterpret_cast<const unsigned char*>(cell.data());
        // Holding the text and equal to it once both are upper-cased: under
        // match case together that is plain equality.
        if (m_options.wholeCell)
            return size == std::size_t(m_needle.size()) && equalsNeedleAt(data);
        return contains(data, size);
    }

private:
    bool contains(const unsigned char* data, std::size_t size) const;
    bool equalsNeedleAt(const unsigned char* data) const;

    QByteArray m_needle; // upper-cased unless matching case
    FindOptions m_options;
    // The needle's first and second byte, each repeated in all eight bytes.
    std::uint64_t m_firstByteEverywhere = 0;
    std::uint64_t m_secondByteEverywhere = 0;
};
