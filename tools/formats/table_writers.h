// The images that CSpfFile and CWpfFile read. Each holds at most 65,535 entries.
#pragma once

#include "tonedata/spf_file.h"
#include "tonedata/wpf_file.h"

namespace tessavilan {

std::vector<uint8_t> BuildKeySplitImage(std::span<const KeySplitMap> maps);
std::vector<uint8_t> BuildWaveParamImage(std::span<const WaveRecord> records);

}  // namespace tessavilan
