#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tonedata/archive_format.h"

namespace tessavilan {

// The registry value that names the archive. Without it the sound data comes as separate files.
inline constexpr char kBaseDataFileValue[] = "BaseDataFile";

// Reads the data archive. Nothing is reported unless the caller asks for it with ReportFailure.
// One thread at a time, never the audio thread.
class CBaseDataFile {
public:
    // Refuses an archive without a wave group or with more than five, or with an entry that reaches past its
    // end.
    bool Open(const std::string& path);
    void Close();

    int GetWaveGroupCount() const;

    // An entry that the archive does not have is empty, and lies at the data base.
    uint64_t GetEntryOffset(BaseDataKind kind, int group = 0) const;
    uint32_t GetEntrySize(BaseDataKind kind, int group = 0) const;

    // A whole entry in plain form, with the zeros that fill up its last block.
    std::optional<std::vector<uint8_t>> ReadEntry(BaseDataKind kind, int group = 0);

    // Fills the destination from `start` on. Both count whole blocks, and must lie within the entry.
    bool ReadEntry(BaseDataKind kind, std::span<uint8_t> destination, int group, uint32_t start);

    // Shows the archive's path and why the last operation failed.
    void ReportFailure() const;

private:
    bool CheckHeader();
    bool HasEntry(BaseDataKind kind, int group) const;
    void Unscramble(std::span<uint8_t> blocks) const;
    bool Fail(const char* problem);

    CInputFile m_file;
    std::string m_path;
    const char* m_problem = "its content is damaged";
    std::array<uint8_t, ArchiveFormat::kHeaderSize> m_header{};
};

}  // namespace tessavilan
