/*
 * Reads a user's file for an instance and, at saving time, moves whatever the process does not
 * recognise out of the way before it writes. Load leaves a fingerprint of what it found and the
 * number of saves so far; Save compares them with what the path holds now and with the record that
 * the instances share. Those records live under g_lock, which is released before an error box is
 * shown. A Load without a path queues its value for ReportUnnamedUserFiles instead.
 */
#include "platform/user_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/error_report.h"
#include "platform/file.h"
#include "platform/lock.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

using Contents = CUserFile::Contents;

// Describe and Examine must share this limit: Load may fingerprint a whole file from memory and
// Save only its head from disk, and the two have to match.
constexpr uint64_t kExamined = 1 << 20;

// What the process knows of one path, for all its instances.
struct PathRecord {
    Contents written;     // by this process, last
    uint64_t writes = 0;  // by this process
    Contents told;        // refused, and reported as such
};

struct UnnamedFile {
    std::string value;
    std::string content;
};

// Guards the records; held across a save, so that the instances of the process write a path one at a time.
CLock g_lock;
std::map<std::string, PathRecord> g_paths;
std::vector<UnnamedFile> g_unnamed;  // to be reported
std::set<std::string> g_unnamedReported;

Contents Describe(std::span<const uint8_t> bytes) {
    return {Contents::Kind::Bytes, bytes.size(),
            std::hash<std::string_view>{}(AsText(bytes.first(std::min<uint64_t>(bytes.size(), kExamined))))};
}

Contents Examine(const std::string& path) {
    if (!FileExists(path)) {
        return {};
    }
    CInputFile file;
    std::vector<uint8_t> head;
    if (file.Open(path) == FileError::None) {
        head.resize(static_cast<size_t>(std::min(file.GetSize(), kExamined)));
    }
    if (!file.IsOpen() || file.Read(0, head) != FileError::None) {
        return {Contents::Kind::Unreadable};
    }
    Contents contents = Describe(head);
    // For a file of 5,000,000 bytes, Describe saw 1,048,576, so its length is replaced by the real
    // one.
    contents.length = file.GetSize();
    return contents;
}

// Copies are counted from 1.
std::string NameCopy(const std::string& path, int copy) {
    return copy == 1 ? path + ".bad" : Format("%s.bad-%d", path.c_str(), copy);
}

// Only a forecast for the message: KeepCopy searches again at saving time and may end at another
// name.
std::optional<std::string> FindFreeCopyName(const std::string& path) {
    for (int copy = 1; copy <= CUserFile::kMaxKeptCopies; ++copy) {
        if (!FileExists(NameCopy(path, copy))) {
            return NameCopy(path, copy);
        }
    }
    return std::nullopt;
}

std::string DescribeNoRoom() {
    return Format("%d copies of it are kept beside it already", CUserFile::kMaxKeptCopies);
}

// Renames the file to the first free copy's name. Empty, or why it could not.
std::string KeepCopy(const std::string& path, std::string& copyName) {
    for (int copy = 1; copy <= CUserFile::kMaxKeptCopies; ++copy) {
        // The rename itself finds out whether the name is taken, so a copy that appears meanwhile
        // is passed over, not overwritten. Any other error ends the search.
        const FileError error = RenameFileUnlessTaken(path, NameCopy(path, copy));
        if (error == FileError::None) {
            copyName = NameCopy(path, copy);
            return {};
        }
        if (error != FileError::AlreadyExists) {
            return DescribeFileError(error);
        }
    }
    return DescribeNoRoom();
}

// "a", "a and b", "a, b and c".
std::string JoinList(const std::vector<std::string>& items) {
    std::string list;
    for (size_t index = 0; index < items.size(); ++index) {
        list += (index == 0 ? "" : index + 1 == items.size() ? " and " : ", ") + items[index];
    }
    return list;
}

}  // namespace

CUserFile::CUserFile(std::string value, std::string content)
    : m_value(std::move(value)), m_content(std::move(content)) {}

bool CUserFile::Load(std::string_view productKey, size_t size, const Loader& loader) {
    m_path = ReadRegistryString(productKey, m_value);
    {
        const CLockGuard guard(g_lock);
        // Withdrawing the value's earlier entry first means that a reload never lists it twice,
        // and drops it once it names a file.
        std::erase_if(g_unnamed, [&](const UnnamedFile& file) { return file.value == m_value; });
        if (m_path.empty() && !g_unnamedReported.contains(m_value)) {
            g_unnamed.push_back({m_value, m_content});
        }
        // Counted before the file is read: a save by another instance in between then counts as
        // later, and Save can recognise its contents.
        m_writesAtLoad = m_path.empty() ? 0 : g_paths[m_path].writes;
    }
    m_found = {};
    m_refused = false;
    if (m_path.empty()) {
        return false;
    }

    std::vector<uint8_t> bytes;
    FileError error = ReadWholeFile(m_path, size, bytes);
    if (error == FileError::None && bytes.size() < size) {
        error = FileError::EndOfFile;
    }
    const bool loaded = error == FileError::None && loader(bytes);
    // Fingerprints the bytes that the loader saw, since a second look at the disk could meet a
    // newer file.
    m_found = error == FileError::None ? Describe(bytes) : Examine(m_path);
    // A missing file is no refusal: Load answers false without a report, and Save has nothing to
    // keep.
    m_refused = !loaded && m_found.kind != Contents::Kind::Nothing;
    if (m_refused) {
        ReportRefusal(error == FileError::None ? "it is damaged" : DescribeFileError(error));
    }
    return loaded;
}

void CUserFile::ReportRefusal(const char* cause) const {
    // Stores and compares in one step under the lock, so of two instances that refuse the same
    // content only the first reports it.
    if (const CLockGuard guard(g_lock); std::exchange(g_paths[m_path].told, m_found) == m_found) {
        return;
    }
    const std::optional<std::string> copyName = FindFreeCopyName(FollowLinks(m_path));
    const std::string fate =
        copyName ? Format("It will be kept as [%s] when the instrument closes.", copyName->c_str())
                 : Format("It will stay as it is, since %s.", DescribeNoRoom().c_str());
    ShowErrorBox(Format("Can not load [%s]: %s. %s", m_path.c_str(), cause, fate.c_str()));
}

bool CUserFile::Save(std::span<const uint8_t> bytes) {
    if (m_path.empty()) {
        return false;
    }
    std::string problem;
    std::string copyName;
    bool changed = false;
    {
        const CLockGuard guard(g_lock);
        PathRecord& record = g_paths[m_path];
        const Contents present = Examine(m_path);
        // Another instance of the process may have saved since; what it saved before may have been put back.
        const bool ours = present.kind == Contents::Kind::Nothing || (present == m_found && !m_refused) ||
                          (record.writes > m_writesAtLoad && present == record.written);
        // A refused file that is still there was reported when it was loaded.
        changed = !ours && present != m_found;
        // Through a link, the file that it leads to is kept, and the link then leads to the new one.
        if (!ours) {
            problem = KeepCopy(FollowLinks(m_path), copyName);
        }
        if (problem.empty()) {
            const FileError error = WriteFileSafely(m_path, bytes);
            if (error == FileError::None) {
                // Forgets `told` as well, so that a later refusal is reported even for contents
                // that were refused before.
                record = {Describe(bytes), record.writes + 1, {}};
                m_found = record.written;
                m_writesAtLoad = record.writes;
                m_refused = false;
            } else {
                problem = DescribeFileError(error);
            }
        }
    }
    if (changed && !copyName.empty()) {
        ShowErrorBox(Format("[%s] was changed while the instrument was open; that version is kept as [%s].",
                            m_path.c_str(), copyName.c_str()));
    }
    if (!problem.empty()) {
        ShowErrorBox(Format("Can not save [%s]: %s.", m_path.c_str(), problem.c_str()));
    }
    return problem.empty();
}

void CUserFile::SetPath(const std::string& path) {
    if (path == m_path) {
        return;
    }
    const CLockGuard guard(g_lock);
    m_path = path;
    // Kind::Nothing matches no existing file, and the count leaves out earlier saves, so even a
    // file that the process wrote there before is kept.
    m_found = {};
    m_refused = false;
    m_writesAtLoad = path.empty() ? 0 : g_paths[path].writes;
}

void ReportUnnamedUserFiles() {
    std::vector<std::string> values;
    std::vector<std::string> contents;
    {
        const CLockGuard guard(g_lock);
        // Values are marked as reported in the same locked step that empties the queue, so no Load
        // can queue one again in between.
        for (UnnamedFile& file : std::exchange(g_unnamed, {})) {
            g_unnamedReported.insert(file.value);
            values.push_back('"' + file.value + '"');
            contents.push_back(std::move(file.content));
        }
    }
    if (values.empty()) {
        return;
    }
    ShowErrorBox(Format(values.size() == 1 ? "The registry value %s names no file, so %s will not be saved."
                                           : "The registry values %s name no file, so %s will not be saved.",
                        JoinList(values).c_str(), JoinList(contents).c_str()));
}

}  // namespace tessavilan
