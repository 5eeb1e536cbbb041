#pragma once

#include <array>
#include <atomic>

#include "dsp/audio_format.h"
#include "dsp/effects/eq_design.h"
#include "platform/lock.h"

namespace tessavilan {

class CLevelMeters;
class COutputStage;

// The three-band equaliser of each part, and the stage that sums the part buffers into the buses. A part's
// sends go through its equaliser along with its left and right.
// Any thread; nothing here allocates. A part or a setting that is out of range is ignored.
class CPartEq {
public:
    // A gain setting is the gain in dB plus this.
    static constexpr int kFlatGain = 15;

    // `partSounded` is the renderer's: for each of the 16 parts, whether its buffer was filled in this block.
    // Every part becomes flat; the switches stay. Anything but an internal rate is refused.
    bool Init(int sampleRate, const bool* partSounded, COutputStage& stage, CLevelMeters& meters);
    bool SetSampleRate(int rate);

    // Switching on starts the filters from silence. The renderer routes by the switch, without the lock.
    void SetSwitch(int part, bool on);
    bool IsSwitchOn(int part) const { return m_parts[part].on.load(std::memory_order_relaxed); }

    // Gains: 0 to 30. Frequency: 0 to 16, 200 Hz to 8 kHz. Q: 0 to 4, 0.5 to 8. All take effect at once.
    void SetLowGain(int part, int index);
    void SetHighGain(int part, int index);
    void SetMidGain(int part, int index);
    void SetMidFreq(int part, int index);
    void SetMidQ(int part, int index);

    // Clears the buses 1 to 3 that the map names, adds each part that sounded to its bus, and meters it.
    void Process();

private:
    struct Settings {
        int lowGain = kFlatGain;
        int highGain = kFlatGain;
        int midGain = kFlatGain;
        int midFreq = 3;  // 400 Hz
        int midQ = 2;     // 2.0
    };

    struct History {
        MixFrame input;
        MixFrame lowOutput;
        MixFrame highOutput;
        MixFrame s1;
        MixFrame s2;
    };

    struct Part {
        std::atomic<bool> on = false;
        Settings settings;
        FirstOrder low;
        FirstOrder high;
        PeakBand mid;
        History history;
    };

    void Set(int part, int Settings::*setting, int index, int highest, void (CPartEq::*calc)(Part&) const);
    void CalcLow(Part& part) const;
    void CalcHigh(Part& part) const;
    void CalcMid(Part& part) const;

    template <class Lanes>
    static float MixEqualised(Part& part, MixBlock source, MixBlock bus);

    CLock m_lock;
    int m_sampleRate = 44100;
    const bool* m_partSounded = nullptr;
    COutputStage* m_stage = nullptr;
    CLevelMeters* m_meters = nullptr;
    std::array<Part, kMixPartCount> m_parts;
};

}  // namespace tessavilan
