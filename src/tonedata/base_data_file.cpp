#include "tonedata/base_data_file.h"

#include <algorithm>
#include <bitset>

#include "platform/allocation.h"
#include "platform/byte_order.h"
#include "tonedata/sound_file.h"

namespace tessavilan {
namespace {

constexpr size_t kBlockSize = ArchiveFormat::kBlockSize;

constexpr BaseDataKind kKindsInUse[] = {BaseDataKind::PresetTones, BaseDataKind::PresetRhythmSets,
                                        BaseDataKind::KeySplits, BaseDataKind::WaveParams,
                                        BaseDataKind::WaveMemory};

}  // namespace

bool CBaseDataFile::Open(const std::string& path) {
    m_path = path;
    FileError error = m_file.Open(path);
    if (error == FileError::None) {
        error = m_file.Read(0, m_header);
    }
    const bool opened = error == FileError::None ? CheckHeader() : Fail(DescribeFileError(error));
    if (!opened) {
        Close();
    }
    return opened;
}

void CBaseDataFile::Close() {
    m_file.Close();
    m_header = {};
}

int CBaseDataFile::GetWaveGroupCount() const {
    return LoadLittle<int32_t>(m_header, ArchiveFormat::kGroupCountOffset);
}

uint64_t CBaseDataFile::GetEntryOffset(BaseDataKind kind, int group) const {
    const uint64_t base = LoadLittle<uint32_t>(m_header, ArchiveFormat::kDataBaseOffset);
    return HasEntry(kind, group)
               ? base + LoadLittle<uint32_t>(m_header, ArchiveFormat::EntryOffset(kind, group))
               : base;
}

uint32_t CBaseDataFile::GetEntrySize(BaseDataKind kind, int group) const {
    if (!HasEntry(kind, group)) {
        return 0;
    }
    return LoadLittle<uint32_t>(m_header,
                                ArchiveFormat::EntryOffset(kind, group) + ArchiveFormat::kEntrySizeOffset);
}

std::optional<std::vector<uint8_t>> CBaseDataFile::ReadEntry(BaseDataKind kind, int group) {
    std::vector<uint8_t> plain;
    const size_t size = GetEntrySize(kind, group);
    if (size > plain.max_size() || !TryAllocate([&] { plain.resize(size); })) {
        Fail("there is not enough memory");
        return std::nullopt;
    }
    if (!ReadEntry(kind, plain, group, 0)) {
        return std::nullopt;
    }
    return plain;
}

bool CBaseDataFile::ReadEntry(BaseDataKind kind, std::span<uint8_t> destination, int group, uint32_t start) {
    if (!m_file.IsOpen() || !HasEntry(kind, group) ||
        uint64_t{start} + destination.size() > GetEntrySize(kind, group)) {
        return Fail("it lacks the data that was asked for");
    }
    if (start % kBlockSize != 0 || destination.size() % kBlockSize != 0) {
        return Fail("an entry is not made of whole blocks");
    }
    const FileError error = m_file.Read(GetEntryOffset(kind, group) + start, destination);
    if (error != FileError::None) {
        return Fail(DescribeFileError(error));
    }
    Unscramble(destination);
    return true;
}

void CBaseDataFile::ReportFailure() const {
    ReportBadSoundFile(m_path, m_problem);
}

bool CBaseDataFile::CheckHeader() {
    std::bitset<kBlockSize> positions;
    for (const uint8_t position :
         std::span(m_header).subspan(ArchiveFormat::kPermutationOffset, kBlockSize)) {
        positions.set(position);
    }
    if (!positions.all()) {
        return Fail("its header is damaged, or it is not a sound archive");
    }
    // Without a wave group every note would be silent.
    if (GetWaveGroupCount() == 0) {
        return Fail("it has no wave group");
    }
    if (GetWaveGroupCount() < 0 || GetWaveGroupCount() > kMaxWaveGroups) {
        return Fail("it has more than 5 wave groups");
    }
    const uint64_t fileSize = m_file.GetSize();
    for (const BaseDataKind kind : kKindsInUse) {
        for (int group = 0; group < kMaxWaveGroups; ++group) {
            if (GetEntryOffset(kind, group) + GetEntrySize(kind, group) > fileSize) {
                return Fail("it is shorter than its header says");
            }
        }
    }
    return true;
}

bool CBaseDataFile::HasEntry(BaseDataKind kind, int group) const {
    if (kind < BaseDataKind::KeySplits) {
        return kind > BaseDataKind::Reserved;
    }
    return kind <= BaseDataKind::WaveMemory && group >= 0 && group < GetWaveGroupCount();
}

// In place, so that wave memory is read straight into its block and needs no buffer beside it.
void CBaseDataFile::Unscramble(std::span<uint8_t> blocks) const {
    const uint8_t* permutation = &m_header[ArchiveFormat::kPermutationOffset];
    for (size_t offset = 0; offset < blocks.size(); offset += kBlockSize) {
        const uint8_t* stored = &blocks[offset];
        std::array<uint8_t, kBlockSize> plain;
        for (size_t i = 0; i < kBlockSize; ++i) {
            plain[i] = stored[permutation[i]];
        }
        std::copy(plain.begin(), plain.end(), &blocks[offset]);
    }
}

bool CBaseDataFile::Fail(const char* problem) {
    m_problem = problem;
    return false;
}

}  // namespace tessavilan
