#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "dsp/audio_format.h"
#include "dsp/level_meters.h"
#include "dsp/ramp.h"
#include "dsp/simd/cpu_features.h"

namespace tessavilan {

// The engine's audio configuration and its boundary to the host: the part and bus buffers of the current
// block, their routing, the master volume, and the copy of a bus to the host's rate.
// Any thread, under the DSP engine lock.
class COutputStage {
public:
    // Every unit bound to this stage runs its kernels in the stage's form.
    explicit COutputStage(SimdForm form = SelectSimdForm(GetCpuSimdFlags())) : m_form(form) {}

    bool Init(int hostRate, CLevelMeters& meters);
    void FreeBuffers();

    SimdForm GetSimdForm() const { return m_form; }

    // Both restart the resampler. A running engine is changed through CDspEngine, which re-rates its units.
    bool SetHostRate(int rate);
    void SetLightLoad(bool on);

    int GetHostRate() const { return m_hostRate; }
    bool IsLightLoad() const { return m_lightLoad; }
    int GetInternalRate() const;

    MixBlock GetBus(int bus) { return MixBlock(&m_buses[bus * kBlockFrames], kBlockFrames); }
    MixBlock GetPartBuffer(int part) { return MixBlock(&m_parts[part * kBlockFrames], kBlockFrames); }

    // The part-to-bus map. A part or bus out of range is refused.
    bool SetPartBus(int part, int bus);
    int GetPartBus(int part) const { return m_partBus[part]; }

    // With multi-output routing off every part goes to bus 0, whatever the map says.
    void SetMultiOutput(bool on) { m_multiOutput = on; }
    bool IsMultiOutput() const { return m_multiOutput; }
    int GetRoutedBus(int part) const { return m_multiOutput ? m_partBus[part] : 0; }

    // Bit b is set when a part is routed to bus b; bit 0 also while an ensemble audition plays.
    unsigned GetBusesInUse(bool auditionPlaying) const;

    // The buses glide to the gain across the next block; the output meters follow it at once.
    void SetMasterGain(float gain);
    float GetMasterGain() const { return m_masterGain; }

    // Stereo frames that a destination of OutputBus must hold: the most that a block yields, and a margin.
    static constexpr int GetFifoFrames() { return 3 * kBlockFrames + 10; }

    // Host frames that the next block yields. It holds until AdvancePhase or a change of rate.
    int GetOutputFrames() const;

    // Writes GetOutputFrames() interleaved stereo frames. Once for each bus and block, then AdvancePhase.
    void OutputBus(float* destination, int bus);
    void AdvancePhase();

    void UpdateMeters(bool auditionPlaying);

private:
    void RestartResampler();

    template <class Lanes>
    void CopyBus(float* destination, int bus);
    template <class Lanes>
    void ResampleBus(float* destination, int bus);
    template <class Lanes>
    Lanes FindPeaks(unsigned buses);

    SimdForm m_form;
    CLevelMeters* m_meters = nullptr;
    std::unique_ptr<MixFrame[]> m_buses;
    std::unique_ptr<MixFrame[]> m_parts;

    int m_hostRate = 44100;
    bool m_lightLoad = false;
    bool m_multiOutput = true;
    std::array<uint8_t, kMixPartCount> m_partBus{};

    float m_masterGain = 1.0f;
    std::array<Ramp, kBusCount> m_busGains{{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}};

    // How far the last host frame lay before the end of its block, in 1/32768 internal frames.
    uint32_t m_phase = 0;
    std::array<MixFrame, kBusCount> m_lastFrames{};
};

}  // namespace tessavilan
