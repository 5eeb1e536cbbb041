// The layout of the data archive: a header of 428 bytes, little-endian, then the entries' data. An entry is
// stored in whole blocks of 256 bytes, each shuffled by the permutation that the header gives.
#pragma once

#include <cstddef>

#include "tonedata/wave_format.h"

namespace tessavilan {

// The last three kinds have an entry for each wave group.
enum class BaseDataKind { Reserved, PresetTones, PresetRhythmSets, KeySplits, WaveParams, WaveMemory };

struct ArchiveFormat {
    static constexpr size_t kHeaderSize = 428;
    static constexpr size_t kBlockSize = 256;

    static constexpr size_t kDataBaseOffset = 0;  // where the entries' offsets count from
    static constexpr size_t kIdentificationOffset = 4;
    static constexpr size_t kPermutationOffset = 24;  // plain byte i of a block is stored at permutation[i]
    static constexpr size_t kSingleEntriesOffset = 280;
    static constexpr size_t kGroupCountOffset = 304;
    static constexpr size_t kGroupEntriesOffset = 308;

    // An entry is its data's offset, then its size, 32 bits each.
    static constexpr size_t kEntrySize = 8;
    static constexpr size_t kEntrySizeOffset = 4;

    static constexpr size_t EntryOffset(BaseDataKind kind, int group) {
        const int index = static_cast<int>(kind);
        const int row = index - static_cast<int>(BaseDataKind::KeySplits);
        return row < 0 ? kSingleEntriesOffset + index * kEntrySize
                       : kGroupEntriesOffset + (row * kMaxWaveGroups + group) * kEntrySize;
    }
};

}  // namespace tessavilan
