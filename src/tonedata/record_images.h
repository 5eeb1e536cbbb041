// The packed images of a run of tones and of a run of rhythm sets. All numbers are big-endian.
#pragma once

#include <optional>

#include "tonedata/patch.h"
#include "tonedata/rhythm_set.h"

namespace tessavilan {

// A header, then a record of 574 bytes for each tone.
struct PatchImageFormat {
    using Record = CPatch;
    static constexpr size_t kHeaderSize = 14;
    static constexpr size_t kRecordSize = 574;

    // The number of records, if the image holds all that it claims to. Bytes after them are allowed.
    static std::optional<size_t> Check(std::span<const uint8_t> image);

    // The image has passed Check with this many records.
    static void Unpack(std::span<const uint8_t> image, std::span<CPatch> tones);

    // The image is zeroed, and of the size that the records need.
    static void Pack(std::span<uint8_t> image, std::span<const CPatch> tones);
};

// A header, a head of 512 bytes for each set, then the keys, which the heads point to. Operations as above.
struct RhythmImageFormat {
    using Record = CRhythmSet;
    static constexpr size_t kHeaderSize = 20;
    static constexpr size_t kRecordSize = 11160;

    static std::optional<size_t> Check(std::span<const uint8_t> image);
    static void Unpack(std::span<const uint8_t> image, std::span<CRhythmSet> sets);
    static void Pack(std::span<uint8_t> image, std::span<const CRhythmSet> sets);
};

}  // namespace tessavilan
