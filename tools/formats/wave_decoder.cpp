#include "formats/wave_decoder.h"

#include "tonedata/wave_format.h"

namespace tessavilan {

std::vector<float> DecodeWave(std::span<const uint8_t> memory, const WaveRecord& record, size_t count) {
    constexpr float kPerFullScale = 0x1p-31f;

    std::vector<float> samples(count);
    uint32_t position = record.start;
    uint32_t sum = 0;
    for (float& sample : samples) {
        const int shift = WaveShiftOf(memory[WaveShiftIndex(position)], position);
        sum += static_cast<uint32_t>(ScaleWaveDelta(static_cast<int8_t>(memory[position]), shift));
        sample = static_cast<float>(static_cast<int32_t>(sum)) * kPerFullScale;
        position = position == record.loopEnd ? record.loopStart : position + 1;
    }
    return samples;
}

}  // namespace tessavilan
