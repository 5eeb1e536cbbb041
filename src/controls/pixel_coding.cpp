/*
 * Packs a bitmap into runs of literal pixels and copies of earlier ones, and unpacks it again.
 * EncodePixels walks the pixels in order and asks CMatchFinder for an earlier occurrence at each
 * position that no copy has covered. DecodePixels reads the numbers back through CByteReader and
 * rebuilds the pixels in the same order, since a copy can only refer to what is already filled.
 * Any change to the sequence of fields has to be made on both sides.
 */
#include "controls/pixel_coding.h"

#include <algorithm>
#include <cstddef>

namespace tessavilan {
namespace {

// Checked before the decoder creates its bitmap, so a damaged header cannot ask for more than 8192
// x 8192 = 67,108,864 pixels.
constexpr size_t kMaxSide = 8192;
constexpr int kDigitBits = 7;
constexpr uint8_t kMoreDigits = 1 << kDigitBits;

// The cast drops the bits above the lowest eight, and the loop shifts them down for later bytes.
// 300 becomes AC 02: its low seven bits are 2C, marked with 80, and 300 >> 7 is 2.
void AppendNumber(std::vector<uint8_t>& bytes, size_t number) {
    for (; number >= kMoreDigits; number >>= kDigitBits) {
        bytes.push_back(static_cast<uint8_t>(number | kMoreDigits));
    }
    bytes.push_back(static_cast<uint8_t>(number));
}

// Reads zeros past the end, and remembers that it did.
class CByteReader {
public:
    explicit CByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    // The position advances even when there is nothing left to read; that is how IsPastEnd can
    // tell a short input from one that ended exactly.
    uint8_t Byte() { return ++m_position <= m_bytes.size() ? m_bytes[m_position - 1] : 0; }

    size_t Number() {
        // Four digits reach 268,435,455, more than the pixels of the largest bitmap accepted, and
        // the limit keeps the shift small whatever the bytes say.
        constexpr int kMaxBits = 4 * kDigitBits;
        size_t number = 0;
        uint8_t digit = kMoreDigits;
        for (int shift = 0; shift < kMaxBits && digit >= kMoreDigits; shift += kDigitBits) {
            digit = Byte();
            number |= static_cast<size_t>(digit % kMoreDigits) << shift;
        }
        return number;
    }

    bool IsPastEnd() const { return m_position > m_bytes.size(); }
    bool IsAtEnd() const { return m_position == m_bytes.size(); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
};

struct Match {
    size_t count = 0;
    size_t distance = 0;
};

// Finds earlier occurrences of the pixels at a position, through chains of the positions that begin with the
// same two pixels.
class CMatchFinder {
public:
    CMatchFinder(std::span<const Color> pixels, size_t width)
        : m_pixels(pixels),
          m_width(width),
          m_latest(size_t{1} << kHashBits, kNone),
          m_earlier(pixels.size()) {}

    // Positions must be asked for in rising order.
    Match Find(size_t position) {
        // Enters the positions before this one, including those that a copy skipped, but not the
        // position itself, which would otherwise match itself. Each links to the previous one with
        // its hash, so a chain runs from the nearest source to the farthest.
        for (; m_entered < position; ++m_entered) {
            size_t& latest = m_latest[HashAt(m_entered)];
            m_earlier[m_entered] = latest;
            latest = m_entered;
        }

        Match best;
        // The pixel directly above is tried separately, because the limited walk along the chain
        // may not reach it. On equal counts the earlier candidate stays.
        if (position >= m_width) {
            best = Compare(position, position - m_width);
        }
        size_t source = m_latest[HashAt(position)];
        // The limit bounds the time spent in flat areas, where chains grow long, at the price of
        // sometimes missing a longer match.
        for (int tries = 0; tries < kMaxTries && source != kNone; ++tries, source = m_earlier[source]) {
            const Match match = Compare(position, source);
            best = match.count > best.count ? match : best;
        }
        return best;
    }

private:
    static constexpr int kHashBits = 16;
    static constexpr int kMaxTries = 48;
    static constexpr size_t kNone = SIZE_MAX;

    size_t HashAt(size_t position) const {
        constexpr uint32_t kGoldenRatio = 0x9E3779B1;
        // The last pixel has no successor and is paired with itself.
        const Color next = m_pixels[std::min(position + 1, m_pixels.size() - 1)];
        // Different pairs can share a hash, so a chain only suggests sources; Compare decides how
        // many pixels really agree.
        return (m_pixels[position] * kGoldenRatio + next) * kGoldenRatio >> (32 - kHashBits);
    }

    Match Compare(size_t position, size_t source) const {
        size_t count = 0;
        // Checking the end for the target suffices, as the source lies before it. The source may
        // run into the target, which gives an overlapping copy.
        while (position + count < m_pixels.size() && m_pixels[source + count] == m_pixels[position + count]) {
            ++count;
        }
        return {count, position - source};
    }

    std::span<const Color> m_pixels;
    size_t m_width;
    std::vector<size_t> m_latest;   // by hash
    std::vector<size_t> m_earlier;  // by position
    size_t m_entered = 0;
};

}  // namespace

std::vector<uint8_t> EncodePixels(const CBitmap& bitmap) {
    // A copy of a single pixel would replace three bytes with a count and a distance, and break up
    // the run besides.
    constexpr size_t kShortestCopy = 2;
    const std::span<const Color> pixels = bitmap.Pixels();
    CMatchFinder finder(pixels, static_cast<size_t>(bitmap.Width()));

    std::vector<uint8_t> bytes;
    AppendNumber(bytes, static_cast<size_t>(bitmap.Width()));
    AppendNumber(bytes, static_cast<size_t>(bitmap.Height()));
    // Each pass writes one run and one copy. Four equal pixels in a row of width 4 give a run of
    // 1, then a copy of 3 from distance 1. If no match turns up before the end, the copy's count
    // is 0 and no distance follows.
    for (size_t start = 0; start < pixels.size();) {
        size_t end = start;
        Match copy;
        for (; end < pixels.size(); ++end) {
            if (const Match match = finder.Find(end); match.count >= kShortestCopy) {
                copy = match;
                break;
            }
        }

        AppendNumber(bytes, end - start);
        for (const Color pixel : pixels.subspan(start, end - start)) {
            for (const int shift : {16, 8, 0}) {
                bytes.push_back(static_cast<uint8_t>(pixel >> shift));
            }
        }
        AppendNumber(bytes, copy.count);
        if (copy.count > 0) {
            AppendNumber(bytes, copy.distance);
        }
        start = end + copy.count;
    }
    return bytes;
}

std::optional<CBitmap> DecodePixels(std::span<const uint8_t> bytes) {
    CByteReader reader(bytes);
    const size_t width = reader.Number();
    const size_t height = reader.Number();
    if (width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }

    CBitmap bitmap({static_cast<int32_t>(width), static_cast<int32_t>(height)});
    const std::span<Color> pixels = bitmap.Pixels();
    size_t filled = 0;
    // Past the end every number reads as 0, so without the second condition a truncated input
    // would loop here forever.
    while (filled < pixels.size() && !reader.IsPastEnd()) {
        const size_t runCount = reader.Number();
        // Comparing with the space left, rather than adding to `filled`, keeps the subtraction
        // from wrapping, because `filled` never exceeds the size.
        if (runCount > pixels.size() - filled) {
            return std::nullopt;
        }
        for (Color& pixel : pixels.subspan(filled, runCount)) {
            // Red and green are read in statements of their own, because C++ leaves the order in
            // which arguments are evaluated open.
            const uint8_t red = reader.Byte();
            const uint8_t green = reader.Byte();
            pixel = MakeColor(red, green, reader.Byte());
        }
        filled += runCount;

        const size_t copyCount = reader.Number();
        const size_t distance = copyCount > 0 ? reader.Number() : 0;
        if (copyCount > pixels.size() - filled || distance > filled) {
            return std::nullopt;
        }
        // Goes forward one pixel at a time, so that an overlapping copy reads what it has just
        // written: distance 1 repeats the last pixel `copyCount` times. A block move would not do
        // that.
        for (const size_t end = filled + copyCount; filled < end; ++filled) {
            pixels[filled] = pixels[filled - distance];
        }
    }
    // Refuses truncated data and left-over bytes alike. Empty input also ends here: it reads as 0
    // x 0, with the position at 2 of 0 bytes.
    if (!reader.IsAtEnd()) {
        return std::nullopt;
    }
    return bitmap;
}

}  // namespace tessavilan
