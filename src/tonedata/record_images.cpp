/*
 * Defines the big-endian images of tones and rhythm sets. Both begin with a header that holds the
 * record count. Tones follow it one after another, while a rhythm image has the heads of all sets
 * first and then the keys of all sets, which the heads find by offset. Check must accept an image
 * before Unpack reads it, since Unpack tests nothing itself and takes the number of records from
 * the span it is given.
 */
#include "tonedata/record_images.h"

#include "platform/byte_order.h"

namespace tessavilan {
namespace {

constexpr size_t kCountOffset = 0;
constexpr size_t kHeaderSizeOffset = 4;
constexpr size_t kRecordSizeOffset = 8;

constexpr size_t kEffectsSize =
    CPatchEffect::kPackedSize + CPatchChorus::kPackedSize + CPatchReverb::kPackedSize;
// Ties the record size, from which containers compute image sizes, to the blocks that Pack writes;
// a block that changes size stops the build here.
static_assert(PatchImageFormat::kRecordSize == CPatchCommon::kPackedSize + kEffectsSize +
                                                   CPatchPartialRange::kPackedSize +
                                                   CPatch::kPartialCount * CPatchPartial::kPackedSize);

// A set's head is its four blocks, then the offset of each key from the start of the image.
constexpr size_t kSetBlocksSize = CRhythmCommon::kPackedSize + kEffectsSize;
constexpr size_t kSetHeadSize = kSetBlocksSize + CRhythmSet::kKeyCount * sizeof(uint32_t);
constexpr size_t kSetKeysSize = CRhythmSet::kKeyCount * CRhythmKey::kPackedSize;
static_assert(RhythmImageFormat::kRecordSize == kSetHeadSize + kSetKeysSize);

constexpr size_t SetHeadOffset(size_t set) {
    return RhythmImageFormat::kHeaderSize + set * kSetHeadSize;
}

// Where the offset of a key is stored, not the key itself. For key 2 of set 1 this is one header,
// one whole head, the blocks of set 1 and 8 bytes.
constexpr size_t KeyPointerOffset(size_t set, size_t key) {
    return SetHeadOffset(set) + kSetBlocksSize + key * sizeof(uint32_t);
}

template <class Format>
std::optional<size_t> CheckCount(std::span<const uint8_t> image) {
    if (image.size() < Format::kHeaderSize) {
        return std::nullopt;
    }
    const size_t count = LoadBig<uint16_t>(image, kCountOffset);
    // The header was tested first, so the subtraction can not wrap. Bytes beyond the last record
    // are accepted.
    if (image.size() - Format::kHeaderSize < count * Format::kRecordSize) {
        return std::nullopt;
    }
    return count;
}

void WriteHeader(std::span<uint8_t> image, size_t count, size_t headerSize, size_t recordSize) {
    // The count fits in 16 bits because a container holds at most kMaxCount records.
    StoreBig<uint16_t>(image, kCountOffset, static_cast<uint16_t>(count));
    StoreBig<uint32_t>(image, kHeaderSizeOffset, static_cast<uint32_t>(headerSize));
    StoreBig<uint32_t>(image, kRecordSizeOffset, static_cast<uint32_t>(recordSize));
}

// Each block returns the span that is left after it, and the fold runs from left to right, so the
// order of the arguments is the order in the image. UnpackBlocks must be given the same order.
template <class... Blocks>
std::span<uint8_t> PackBlocks(std::span<uint8_t> packed, const Blocks&... blocks) {
    ((packed = blocks.Pack(packed)), ...);
    return packed;
}

template <class... Blocks>
std::span<const uint8_t> UnpackBlocks(std::span<const uint8_t> packed, Blocks&... blocks) {
    ((packed = blocks.Unpack(packed)), ...);
    return packed;
}

}  // namespace

std::optional<size_t> PatchImageFormat::Check(std::span<const uint8_t> image) {
    const std::optional<size_t> count = CheckCount<PatchImageFormat>(image);
    return count && LoadBig<uint32_t>(image, kRecordSizeOffset) == kRecordSize ? count : std::nullopt;
}

void PatchImageFormat::Unpack(std::span<const uint8_t> image, std::span<CPatch> tones) {
    std::span<const uint8_t> rest = image.subspan(kHeaderSize);
    for (CPatch& tone : tones) {
        rest = UnpackBlocks(rest, tone.common, tone.effect, tone.chorus, tone.reverb, tone.partialRange);
        for (CPatchPartial& partial : tone.partials) {
            rest = partial.Unpack(rest);
        }
    }
}

void PatchImageFormat::Pack(std::span<uint8_t> image, std::span<const CPatch> tones) {
    WriteHeader(image, tones.size(), kHeaderSize, kRecordSize);
    std::span<uint8_t> rest = image.subspan(kHeaderSize);
    for (const CPatch& tone : tones) {
        rest = PackBlocks(rest, tone.common, tone.effect, tone.chorus, tone.reverb, tone.partialRange);
        for (const CPatchPartial& partial : tone.partials) {
            rest = partial.Pack(rest);
        }
    }
}

std::optional<size_t> RhythmImageFormat::Check(std::span<const uint8_t> image) {
    const std::optional<size_t> count = CheckCount<RhythmImageFormat>(image);
    for (size_t set = 0; set < count.value_or(0); ++set) {
        for (size_t key = 0; key < CRhythmSet::kKeyCount; ++key) {
            // An offset may be at most the image size less one packed key, which lets the last key
            // end exactly at the end of the image. At least one whole set is present here, so the
            // subtraction can not wrap.
            if (LoadBig<uint32_t>(image, KeyPointerOffset(set, key)) >
                image.size() - CRhythmKey::kPackedSize) {
                return std::nullopt;
            }
        }
    }
    return count;
}

void RhythmImageFormat::Unpack(std::span<const uint8_t> image, std::span<CRhythmSet> sets) {
    for (size_t index = 0; index < sets.size(); ++index) {
        CRhythmSet& set = sets[index];
        UnpackBlocks(image.subspan(SetHeadOffset(index)), set.common, set.effect, set.chorus, set.reverb);
        for (size_t key = 0; key < set.keys.size(); ++key) {
            // Follows the stored offset, so the keys of an image may stand in another order than
            // the one Pack gives them.
            set.keys[key].Unpack(image.subspan(LoadBig<uint32_t>(image, KeyPointerOffset(index, key))));
        }
    }
}

void RhythmImageFormat::Pack(std::span<uint8_t> image, std::span<const CRhythmSet> sets) {
    // The size that the header gives for a set leaves out the key offsets.
    WriteHeader(image, sets.size(), kHeaderSize, kSetBlocksSize + kSetKeysSize);
    // The keys begin after the last head. The offset runs on through all sets and is not reset, so
    // key 0 of set 1 follows the last key of set 0.
    size_t keyOffset = SetHeadOffset(sets.size());
    for (size_t index = 0; index < sets.size(); ++index) {
        const CRhythmSet& set = sets[index];
        PackBlocks(image.subspan(SetHeadOffset(index)), set.common, set.effect, set.chorus, set.reverb);
        for (size_t key = 0; key < set.keys.size(); ++key) {
            StoreBig<uint32_t>(image, KeyPointerOffset(index, key), static_cast<uint32_t>(keyOffset));
            set.keys[key].Pack(image.subspan(keyOffset));
            keyOffset += CRhythmKey::kPackedSize;
        }
    }
}

}  // namespace tessavilan
