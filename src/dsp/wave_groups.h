#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "tonedata/wave_memory.h"

namespace tessavilan {

class CRegistryKey;

// The wave memory of all groups, which the instances of a process share and the last of them releases.
// Share on any thread but the audio thread; what it returns never changes, and any thread may read it.
class CWaveGroups {
public:
    // Loads from the archive or the files that the registry names, unless another instance has. A caller that
    // comes during a load waits for it. Null after a failure, which leaves nothing behind.
    static std::shared_ptr<const CWaveGroups> Share(std::string_view productKey, CLoadProgress* progress);

    // Empty for a group that is not loaded.
    std::span<const uint8_t> GetBytes(int group) const {
        return group >= 0 && group < kMaxWaveGroups ? m_groups[group].GetBytes() : std::span<const uint8_t>();
    }

private:
    bool LoadArchive(const std::string& path, CLoadProgress* progress);
    bool LoadFiles(const CRegistryKey& key, CLoadProgress* progress);

    std::array<CWaveMemory, kMaxWaveGroups> m_groups;
};

}  // namespace tessavilan
