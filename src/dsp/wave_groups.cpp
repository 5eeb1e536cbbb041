/*
 * Loads the wave memory from one archive or from a list of files, both named in the registry, and
 * lets later callers share the result. Share holds the lock for the whole load, chooses the loader
 * and publishes the groups only after it has succeeded. Both loaders count the pages first, so
 * that the progress has its total before the first group is read.
 */
#include "dsp/wave_groups.h"

#include <vector>

#include "platform/lock.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tonedata/base_data_file.h"

namespace tessavilan {
namespace {

constexpr size_t kMaxFilesPerGroup = 32;

CLock g_sharingLock;
// Weak, so that it does not keep the memory alive: once the last holder lets go, the next Share
// loads anew.
std::weak_ptr<const CWaveGroups> g_sharedGroups;

// Shows the progress for as long as it lives.
class CProgressScope {
public:
    CProgressScope(CLoadProgress* progress, size_t pages) : m_progress(progress) {
        if (m_progress) {
            m_progress->Begin(static_cast<int>(pages));
        }
    }
    // Also runs when a loader returns early, so a failed load ends its progress too.
    ~CProgressScope() {
        if (m_progress) {
            m_progress->End();
        }
    }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;

private:
    CLoadProgress* m_progress;
};

// The first missing value ends the list.
std::vector<std::string> ListWaveFiles(const CRegistryKey& key, int group) {
    // Both numbers are hexadecimal, and group 0 has no suffix: its eleventh file is ROM00A, that
    // of group 2 is ROM00A_02. The length is not limited here; LoadFiles checks it.
    std::vector<std::string> paths;
    for (int file = 0;; ++file) {
        const auto path =
            key.GetString(group == 0 ? Format("ROM%03X", file) : Format("ROM%03X_%02X", file, group));
        if (!path) {
            return paths;
        }
        paths.push_back(*path);
    }
}

}  // namespace

std::shared_ptr<const CWaveGroups> CWaveGroups::Share(std::string_view productKey, CLoadProgress* progress) {
    const CLockGuard guard(g_sharingLock);
    if (auto shared = g_sharedGroups.lock()) {
        return shared;
    }

    const auto key = CRegistryKey::OpenOrReport(
        productKey, "Can not open registry. {C25C3D7B-0FBC-4dbb-BA9F-3A7DDEE3818D}");
    if (!key) {
        return nullptr;
    }
    const auto groups = std::make_shared<CWaveGroups>();
    const std::string archive = key->GetString(kBaseDataFileValue).value_or("");
    // Without an archive path, the files listed in the same key are loaded.
    if (!(archive.empty() ? groups->LoadFiles(*key, progress) : groups->LoadArchive(archive, progress))) {
        return nullptr;
    }

    // Without any wave data the next instance looks again.
    if (!groups->GetBytes(0).empty()) {
        g_sharedGroups = groups;
    }
    return groups;
}

bool CWaveGroups::LoadArchive(const std::string& path, CLoadProgress* progress) {
    CBaseDataFile archive;
    if (!archive.Open(path)) {
        archive.ReportFailure();
        return false;
    }
    const int groupCount = archive.GetWaveGroupCount();
    size_t pages = 0;
    for (int group = 0; group < groupCount; ++group) {
        pages += archive.GetEntrySize(BaseDataKind::WaveMemory, group) / kWavePageSize;
    }
    // Opened only for the sizes; each group is then loaded by path.
    archive.Close();

    const CProgressScope scope(progress, pages);
    for (int group = 0; group < groupCount; ++group) {
        if (!m_groups[group].LoadFromArchive(path, group, progress)) {
            return false;
        }
    }
    return true;
}

bool CWaveGroups::LoadFiles(const CRegistryKey& key, CLoadProgress* progress) {
    std::vector<std::vector<std::string>> files;
    size_t pages = 0;
    for (int group = 0;; ++group) {
        auto paths = ListWaveFiles(key, group);
        // The first group without files ends the search, so groups after a gap are not found.
        if (paths.empty()) {
            break;
        }
        // Tested after the empty list, so exactly kMaxWaveGroups groups still load, and only files
        // for one more are refused.
        if (group == kMaxWaveGroups || paths.size() > kMaxFilesPerGroup) {
            return false;
        }
        // Each file counts as one page of progress.
        pages += paths.size();
        files.push_back(std::move(paths));
    }

    const CProgressScope scope(progress, pages);
    for (size_t group = 0; group < files.size(); ++group) {
        if (!m_groups[group].LoadFromFiles(files[group], progress)) {
            return false;
        }
    }
    return true;
}

}  // namespace tessavilan
