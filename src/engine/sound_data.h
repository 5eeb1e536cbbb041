#pragma once

#include <string_view>

namespace tessavilan {

class CPatchBank;
struct SharedSounds;
struct WaveRecord;

// One instance's share in the sound data of the process: the patch bank, and the key-split maps and wave
// parameters of each wave group. The first to open loads them, all or nothing; the last to close writes the
// user's programs back and frees them.
// Open and Close: any thread but the audio thread, under no lock. The rest: any thread, while open.
class CSoundData {
public:
    CSoundData() = default;
    ~CSoundData() { Close(); }
    CSoundData(const CSoundData&) = delete;
    CSoundData& operator=(const CSoundData&) = delete;

    // A failure is reported.
    bool Open(std::string_view productKey);
    void Close();

    CPatchBank& GetPatchBank() const;

    // The sample that a wave, counted from 1, has for a key. Null when there is no such group, wave or
    // sample.
    const WaveRecord* FindSample(int group, int waveNumber, int key) const;

private:
    SharedSounds* m_sounds = nullptr;
};

}  // namespace tessavilan
