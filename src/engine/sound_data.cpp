/*
 * Loads the wave tables and the patch bank once per process and shares them among the instances by
 * counting users. Open reads the registry, builds the tables from one archive or from separate
 * files if no other instance has done so, and takes a share; Close gives it back, and the last one
 * frees everything. Lookups take no lock, because an instance's own share keeps the tables alive.
 */
#include "engine/sound_data.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/error_report.h"
#include "platform/lock.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tonedata/base_data_file.h"
#include "tonedata/patch_bank.h"
#include "tonedata/spf_file.h"
#include "tonedata/wpf_file.h"

namespace tessavilan {

// The tables of a group that is not installed stay empty.
struct SharedSounds {
    std::array<CWpfFile, kMaxWaveGroups> waveParams;
    std::array<CSpfFile, kMaxWaveGroups> splitMaps;
    CPatchBank patchBank;
};

namespace {

// Hosts open and close instances on several threads.
CLock g_lock;
// Both are guarded by g_lock. Whenever the lock is free, g_sounds is set exactly while g_userCount
// is above zero.
std::unique_ptr<SharedSounds> g_sounds;
int g_userCount = 0;

// The registry names the files of a kind "WPF", "WPF01", "WPF02" and so on, without a gap.
std::vector<std::string> ReadFileNames(const CRegistryKey& key, const char* kind) {
    std::vector<std::string> paths;
    for (int group = 0; group < kMaxWaveGroups; ++group) {
        const std::optional<std::string> path =
            key.GetString(group == 0 ? kind : Format("%s%02d", kind, group));
        // The first missing name ends the list: with "WPF" and "WPF02" but no "WPF01", just group
        // 0 is found.
        if (!path) {
            break;
        }
        paths.push_back(*path);
    }
    return paths;
}

template <typename Table>
bool LoadFromFiles(std::array<Table, kMaxWaveGroups>& tables, const std::vector<std::string>& paths,
                   const char* kind) {
    // ReadFileNames returns at most kMaxWaveGroups paths, so the index stays inside the array.
    for (size_t group = 0; group < paths.size(); ++group) {
        if (!tables[group].LoadFromFile(paths[group])) {
            ShowErrorBox(Format("can not load %s file [%s]", kind, paths[group].c_str()));
            return false;
        }
    }
    return true;
}

template <typename Table>
bool LoadEntries(std::array<Table, kMaxWaveGroups>& tables, CBaseDataFile& archive, BaseDataKind kind) {
    for (int group = 0; group < archive.GetWaveGroupCount(); ++group) {
        const std::optional<std::vector<uint8_t>> image = archive.ReadEntry(kind, group);
        if (!image || !tables[group].LoadFromMem(*image)) {
            return false;
        }
    }
    return true;
}

bool LoadFromArchive(SharedSounds& sounds, const std::string& path) {
    CBaseDataFile archive;
    if (!archive.Open(path) || !LoadEntries(sounds.waveParams, archive, BaseDataKind::WaveParams) ||
        !LoadEntries(sounds.splitMaps, archive, BaseDataKind::KeySplits)) {
        archive.ReportFailure();
        return false;
    }
    return true;
}

}  // namespace

// Each success adds a user, but Close takes away just one per object, so an open object must be
// closed before it is opened again.
bool CSoundData::Open(std::string_view productKey) {
    const std::optional<CRegistryKey> key = CRegistryKey::OpenOrReport(
        productKey, "Can not open registry. {4D53F593-BA45-418b-9CD6-EA60045133E5}");
    if (!key) {
        return false;
    }
    const std::string archivePath = key->GetString(kBaseDataFileValue).value_or("");
    const std::vector<std::string> wpfPaths = ReadFileNames(*key, "WPF");
    const std::vector<std::string> spfPaths = ReadFileNames(*key, "SPF");
    if (wpfPaths.size() != spfPaths.size()) {
        ShowErrorBox(Format("The registry names %d WPF and %d SPF files; each wave group needs one of each.",
                            static_cast<int>(wpfPaths.size()), static_cast<int>(spfPaths.size())));
        return false;
    }

    const CLockGuard guard(g_lock);
    if (!g_sounds) {
        // Built aside and published only when complete. A failure frees the partial tables and
        // leaves g_sounds null, so that the next Open tries again from the start.
        auto sounds = std::make_unique<SharedSounds>();
        // An archive path takes precedence over the separate files.
        const bool tablesLoaded = archivePath.empty() ? LoadFromFiles(sounds->waveParams, wpfPaths, "WPF") &&
                                                            LoadFromFiles(sounds->splitMaps, spfPaths, "SPF")
                                                      : LoadFromArchive(*sounds, archivePath);
        if (!tablesLoaded || !sounds->patchBank.Open(productKey)) {
            return false;
        }
        g_sounds = std::move(sounds);
    }
    ++g_userCount;
    m_sounds = g_sounds.get();
    return true;
}

void CSoundData::Close() {
    if (!m_sounds) {
        return;
    }
    m_sounds = nullptr;
    const CLockGuard guard(g_lock);
    // The bank is closed and freed under the lock, so that an Open on another thread waits and
    // then loads anew, rather than taking a share in sounds that are about to go.
    if (--g_userCount == 0) {
        g_sounds->patchBank.Close();
        g_sounds.reset();
    }
}

CPatchBank& CSoundData::GetPatchBank() const {
    return m_sounds->patchBank;
}

const WaveRecord* CSoundData::FindSample(int group, int waveNumber, int key) const {
    // Waves count from 1 and the map from 0: wave 1 is looked up as 0. The map yields a record
    // number within the same group, not the record itself.
    const std::optional<int> sample = m_sounds->splitMaps[group].Lookup(waveNumber - 1, key);
    return sample ? m_sounds->waveParams[group].GetRecord(*sample) : nullptr;
}

}  // namespace tessavilan
