#include "core/document/cell_matcher.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

// The search looks at eight bytes of a cell at once: a catalogue cell is
// short, and a byte-by-byte scan of a million rows misses the 100 ms a
// search may take.
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = kOnes * 0x80;
constexpr std::uint64_t kLowBits = kOnes * 0x7F;

unsigned char upperAscii(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// a to z turned to A to Z in each of the eight bytes.
std::uint64_t upperAscii(std::uint64_t word)
{
    const std::uint64_t low = word & kLowBits; // no carry can cross a byte below
    const std::uint64_t fromA = low + kOnes * (0x80 - 'a');
    const std::uint64_t pastZ = low + kOnes * (0x80 - 'z' - 1);
    const std::uint64_t lowerCase = fromA & ~pastZ & ~word & kHighBits;
    return word - (lowerCase >> 2); // 0x80 >> 2 is the distance from a to A
}

// The high bit of each byte that is zero, and of no other.
std::uint64_t zeroBytes(std::uint64_t word)
{
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// Up to eight bytes from `data`, the first in the lowest byte; missing ones are 0.
std::uint64_t loadWord(const unsigned char* data, std::size_t available)
{
    if (available >= 8)
        return qFromLittleEndian<std::uint64_t>(data);
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < available; ++i)
        word |= std::uint64_t(data[i]) << (8 * i);
    return word;
}

} // namespace

CellMatcher::CellMatcher(const QString& text, FindOptions options)
    : m_needle(text.toUtf8()), m_options(options)
{
    if (!options.matchCase)
        for (char& c : m_needle)
            c = char(upperAscii(static_cast<unsigned char>(c)));
    if (m_needle.size() >= 1)
        m_firstByteEverywhere = kOnes * static_cast<unsigned char>(m_needle[0]);
    if (m_needle.size() >= 2)
        m_secondByteEverywhere = kOnes * static_cast<unsigned char>(m_needle[1]);
}

bool CellMatcher::contains(const unsigned char* data, std::size_t size) const
{
    const std::size_t lastStart = size - std::size_t(m_needle.size());
    // With two bytes to look for, a window vouches for its first seven
    // places only (the eighth has its second byte in the next window).
    const bool twoBytes = m_needle.size() >= 2;
    const std::size_t step = twoBytes ? 7 : 8;
    for (std::size_t offset = 0; offset <= lastStart; offset += step) {
        std::uint64_t word = loadWord(data + offset, size - offset);
        if (!m_options.matchCase)
            word = upperAscii(word);
        // The places in this window where the text's first two bytes stand.
        std::uint64_t starts = zeroBytes(word ^ m_firstByteEverywhere);
        if (twoBytes)
            starts &= zeroBytes(word ^ m_secondByteEverywhere) >> 8;
        for (; starts; starts &= starts - 1) {
            const std::size_t start = offset + std::size_t(std::countr_zero(starts)) / 8;
            if (start > lastStart)
                break;
            if (equalsNeedleAt(data + start))
                return true;
        }
    }
    return false;
}

bool CellMatcher::equalsNeedleAt(const unsigned char* data) const
{
    const std::size_t n = std::size_t(m_needle.size());
    if (m_options.matchCase)
        return std::memcmp(data, m_needle.constData(), n) == 0;
    const auto* needle = reinterpret_cast<const unsigned char*>(m_needle.constData());
    for (std::size_t i = 0; i < n; ++i)
        if (upperAscii(data[i]) != needle[i])
            return false;
    return true;
}
