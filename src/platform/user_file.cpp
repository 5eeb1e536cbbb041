#include "platform/user_file.h"

#include <algorithm>
#include <vector>

#include "platform/error_report.h"
#include "platform/file.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

// Tells one content from another by its length and its first megabyte; 0 for a file that cannot be read.
uint64_t Fingerprint(const std::string& path) {
    constexpr uint64_t kExamined = 1 << 20;
    CInputFile file;
    if (file.Open(path) != FileError::None) {
        return 0;
    }
    std::vector<uint8_t> head(static_cast<size_t>(std::min(file.GetSize(), kExamined)));
    if (file.Read(0, head) != FileError::None) {
        return 0;
    }
    return file.GetSize() + std::hash<std::string_view>{}(AsText(head));
}

}  // namespace

bool CUserFile::Load(const std::string& path, size_t size, const Loader& loader) {
    m_path = path;
    std::vector<uint8_t> bytes;
    const bool loaded =
        ReadWholeFile(path, size, bytes) == FileError::None && bytes.size() == size && loader(bytes);
    m_refused = !loaded && FileExists(path);
    m_refusedPrint = m_refused ? Fingerprint(path) : 0;
    return loaded;
}

bool CUserFile::Save(std::span<const uint8_t> bytes) {
    if (m_path.empty()) {
        return false;
    }
    FileError error = HoldsRefusedContent() ? RenameFile(m_path, m_path + ".bad") : FileError::None;
    if (error == FileError::None) {
        m_refused = false;
        error = WriteFileSafely(m_path, bytes);
    }
    if (error != FileError::None) {
        ShowErrorBox(Format("Can not save [%s]: %s.", m_path.c_str(), DescribeFileError(error)));
    }
    return error == FileError::None;
}

// Another instance may have set the file aside since and written a good one, which must not displace it.
bool CUserFile::HoldsRefusedContent() const {
    return m_refused && FileExists(m_path) && (m_refusedPrint == 0 || Fingerprint(m_path) == m_refusedPrint);
}

}  // namespace tessavilan
