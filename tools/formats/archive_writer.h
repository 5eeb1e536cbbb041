#pragma once

#include "formats/wave_group_writer.h"
#include "tonedata/record_container.h"

namespace tessavilan {

// The content of a data archive, as CBaseDataFile reads it. Nothing for more than five groups or 4 GiB.
std::optional<std::vector<uint8_t>> BuildArchive(const CPatchContainer& tones,
                                                 const CRhythmContainer& rhythmSets,
                                                 std::span<const CWaveGroupWriter> groups);

}  // namespace tessavilan
