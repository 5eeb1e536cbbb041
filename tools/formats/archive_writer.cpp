#include "formats/archive_writer.h"

#include <algorithm>

#include "formats/table_writers.h"
#include "platform/byte_order.h"
#include "tonedata/archive_format.h"

namespace tessavilan {
namespace {

constexpr std::string_view kIdentification = "Tessavilan sound set";
static_assert(kIdentification.size() ==
              ArchiveFormat::kPermutationOffset - ArchiveFormat::kIdentificationOffset);

// Any permutation serves, since the header carries it; an odd factor makes this one.
constexpr uint8_t StoredPosition(size_t plainPosition) {
    return static_cast<uint8_t>(plainPosition * 77 + 19);
}

void AppendEntry(std::vector<uint8_t>& archive, BaseDataKind kind, int group,
                 std::span<const uint8_t> plain) {
    constexpr size_t kBlockSize = ArchiveFormat::kBlockSize;
    const size_t start = archive.size();
    const size_t size = (plain.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
    archive.resize(start + size);
    for (size_t i = 0; i < plain.size(); ++i) {
        archive[start + i - i % kBlockSize + StoredPosition(i)] = plain[i];
    }

    const size_t entry = ArchiveFormat::EntryOffset(kind, group);
    StoreLittle<uint32_t>(archive, entry, static_cast<uint32_t>(start - ArchiveFormat::kHeaderSize));
    StoreLittle<uint32_t>(archive, entry + ArchiveFormat::kEntrySizeOffset, static_cast<uint32_t>(size));
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildArchive(const CPatchContainer& tones,
                                                 const CRhythmContainer& rhythmSets,
                                                 std::span<const CWaveGroupWriter> groups) {
    const std::optional<std::vector<uint8_t>> patchImage = tones.SaveToMem(0, tones.GetCount());
    const std::optional<std::vector<uint8_t>> rhythmImage = rhythmSets.SaveToMem(0, rhythmSets.GetCount());
    if (!patchImage || !rhythmImage || groups.size() > kMaxWaveGroups) {
        return std::nullopt;
    }

    std::vector<uint8_t> archive(ArchiveFormat::kHeaderSize);
    StoreLittle<uint32_t>(archive, ArchiveFormat::kDataBaseOffset, ArchiveFormat::kHeaderSize);
    std::copy(kIdentification.begin(), kIdentification.end(), &archive[ArchiveFormat::kIdentificationOffset]);
    for (size_t i = 0; i < ArchiveFormat::kBlockSize; ++i) {
        archive[ArchiveFormat::kPermutationOffset + i] = StoredPosition(i);
    }
    StoreLittle<uint32_t>(archive, ArchiveFormat::kGroupCountOffset, static_cast<uint32_t>(groups.size()));

    AppendEntry(archive, BaseDataKind::PresetTones, 0, *patchImage);
    AppendEntry(archive, BaseDataKind::PresetRhythmSets, 0, *rhythmImage);
    int index = 0;
    for (const CWaveGroupWriter& group : groups) {
        AppendEntry(archive, BaseDataKind::KeySplits, index, BuildKeySplitImage(group.GetMaps()));
        AppendEntry(archive, BaseDataKind::WaveParams, index, BuildWaveParamImage(group.GetRecords()));
        AppendEntry(archive, BaseDataKind::WaveMemory, index, group.GetMemory());
        ++index;
    }
    if (archive.size() >= UINT32_MAX) {
        return std::nullopt;
    }
    return archive;
}

}  // namespace tessavilan
