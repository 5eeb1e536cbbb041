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

// Copies are counted from 1.
std::string NameCopy(const std::string& path, int copy) {
    return copy == 1 ? path + ".bad" : Format("%s.bad-%d", path.c_str(), copy);
}

std::string DescribeNoRoom() {
    return Format("%d copies of it are kept beside it already", CUserFile::kMaxKeptCopies);
}

// Renames the file to the first free copy's name. Empty, or why it could not.
std::string KeepCopy(const std::string& path) {
    for (int copy = 1; copy <= CUserFile::kMaxKeptCopies; ++copy) {
        const FileError error = RenameFileUnlessTaken(path, NameCopy(path, copy));
        if (error == FileError::None) {
            return {};
        }
        if (error != FileError::AlreadyExists) {
            return DescribeFileError(error);
        }
    }
    return DescribeNoRoom();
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
    std::string problem = HoldsRefusedContent() ? KeepCopy(m_path) : std::string();
    if (problem.empty()) {
        m_refused = false;
        if (const FileError error = WriteFileSafely(m_path, bytes); error != FileError::None) {
            problem = DescribeFileError(error);
        }
    }
    if (!problem.empty()) {
        ShowErrorBox(Format("Can not save [%s]: %s.", m_path.c_str(), problem.c_str()));
    }
    return problem.empty();
}

// Another instance may have set the file aside since and written a good one, which must not displace it.
bool CUserFile::HoldsRefusedContent() const {
    return m_refused && FileExists(m_path) && (m_refusedPrint == 0 || Fingerprint(m_path) == m_refusedPrint);
}

}  // namespace tessavilan
