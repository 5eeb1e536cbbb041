#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "tonedata/load_progress.h"
#include "tonedata/wave_format.h"

namespace tessavilan {

// The sample data of one wave group in one block, as it is stored (see wave_format.h).
// Loaded once, by one thread; after that any thread may read it.
class CWaveMemory {
public:
    // Both step the progress once for each MiB, and leave Begin and End to the caller. A load that fails
    // tells the user which file is at fault and why, and keeps nothing. A second load is silently refused.

    // Each file is one page of exactly 1 MiB.
    bool LoadFromFiles(std::span<const std::string> paths, CLoadProgress* progress = nullptr);

    // Whole pages only: what the entry has beyond them stays zero.
    bool LoadFromArchive(const std::string& archivePath, int group, CLoadProgress* progress = nullptr);

    // Empty, with null data, while nothing is loaded.
    std::span<const uint8_t> GetBytes() const { return {m_block.get(), m_size}; }

private:
    template <class ReadPage>
    bool Load(const std::string& path, uint64_t size, CLoadProgress* progress, ReadPage readPage);

    std::unique_ptr<uint8_t[]> m_block;
    size_t m_size = 0;
};

}  // namespace tessavilan
