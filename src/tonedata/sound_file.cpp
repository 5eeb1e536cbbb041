#include "tonedata/sound_file.h"

#include "platform/allocation.h"
#include "platform/error_report.h"
#include "platform/file.h"
#include "platform/text.h"

namespace tessavilan {

std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& path) {
    // Far above any real table; it keeps a path that names the wrong file from filling the memory.
    constexpr size_t kMaxSize = size_t{64} << 20;

    std::vector<uint8_t> bytes;
    FileError error = FileError::None;
    if (!TryAllocate([&] { error = ReadWholeFile(path, kMaxSize, bytes); }) || error != FileError::None) {
        return std::nullopt;
    }
    return bytes;
}

void ReportBadSoundFile(const std::string& path, const std::string& problem) {
    ShowErrorBox(Format("Can not load sound data [%s]: %s.", path.c_str(), problem.c_str()));
}

}  // namespace tessavilan
