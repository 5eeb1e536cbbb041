#pragma once

#include "formats/wave_encoder.h"
#include "tonedata/spf_file.h"
#include "tonedata/wave_format.h"

namespace tessavilan {

// The pitch of a recording.
struct WaveTuning {
    int rootKey = 69;
    double cents = 0;  // to add when it is played
    int sampleRate = 44100;
};

// Collects the samples of a wave group in pages of wave memory, with their wave parameters and the key-split
// maps that choose among them. One thread at a time.
class CWaveGroupWriter {
public:
    // A wave cannot run through the head of a page, so none is longer than this: 23 s at 44,100 Hz.
    static constexpr size_t kMaxWaveLength = kWavePageSize - kWavePageHeadSize;

    // Returns the sample's index, for a KeyZone. Nothing when the wave is too long, the tuning cannot be
    // stored, or the group is full.
    std::optional<uint16_t> AddWave(const EncodedWave& wave, const WaveTuning& tuning);

    // A further record for the data of a sample that was added before, tuned differently.
    std::optional<uint16_t> AddRetunedWave(uint16_t sample, const WaveTuning& tuning);

    // The zones ascend. Returns the wave number, for a partial or a rhythm key.
    int AddMap(KeySplitMap zones);

    std::span<const KeySplitMap> GetMaps() const { return m_maps; }
    std::span<const WaveRecord> GetRecords() const { return m_records; }
    std::span<WaveRecord> GetRecords() { return m_records; }

    // Whole pages.
    std::span<const uint8_t> GetMemory() const { return m_memory; }

private:
    uint32_t Reserve(uint32_t length);

    std::vector<KeySplitMap> m_maps;
    std::vector<WaveRecord> m_records;
    std::vector<uint8_t> m_memory;
    std::vector<uint32_t> m_pageUsed;  // with the head
};

}  // namespace tessavilan
