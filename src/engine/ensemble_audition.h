#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/wave_file.h"

namespace tessavilan {

class CDspEngine;

// Plays the recorded example of an ensemble template straight into the first bus.
// MixBlock and IsPlaying: under the DSP engine lock. The rest: the editor's thread, without that lock.
class CEnsembleAudition {
public:
    static constexpr int kExampleCount = 14;

    // "stl000.trs" for example 0.
    static std::string GetFileName(int example);

    void Init(CDspEngine& dsp) { m_dsp = &dsp; }

    // Takes the examples' folder from "InstallPath"; false when the key does not name one.
    bool ReadInstallPath(std::string_view registryKey);

    // Stops what is playing. False, and silent, when the file is missing or unusable.
    bool Play(int example);
    void FadeOut();
    void Stop();

    void MixBlock();
    bool IsPlaying() const { return m_playing; }

private:
    void Replace(StereoRecording recording);

    CDspEngine* m_dsp = nullptr;
    std::string m_folder;

    StereoRecording m_recording;  // stays until the next Play or Stop: the render must not free it
    bool m_playing = false;
    int m_rate = 0;           // the internal rate at Play, Hz
    uint64_t m_step = 0;      // source frames for each output frame, 16.16
    uint64_t m_position = 0;  // 16.16
    float m_gain = 0.0f;
    float m_gainStep = 0.0f;
};

}  // namespace tessavilan
