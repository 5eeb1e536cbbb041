#pragma once

#include <span>
#include <vector>

#include "tonedata/wpf_file.h"

namespace tessavilan {

// The first `count` samples of a wave that plays forward, at a full scale of 1, for checking what was
// encoded. The record's positions must lie within the memory.
std::vector<float> DecodeWave(std::span<const uint8_t> memory, const WaveRecord& record, size_t count);

}  // namespace tessavilan
