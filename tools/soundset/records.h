// From the rows of the orchestra's tables to the records that the instrument loads.
#pragma once

#include "soundset/voicing.h"
#include "tonedata/record_container.h"

namespace tessavilan {

CPatchContainer BuildTones(std::span<const ToneRow> rows, const CSoundFont& source, CWaveLibrary& waves);
CRhythmContainer BuildKits(std::span<const KitRow> rows, const CSoundFont& source, CWaveLibrary& waves);

}  // namespace tessavilan
