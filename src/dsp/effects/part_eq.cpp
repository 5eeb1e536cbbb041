/*
 * Equalises the sound of each part and adds it to the bus the part is routed to. The setters store
 * an index and redesign only the filter that depends on it; Process then runs two shelves and a
 * peak over all four lanes of a frame. One lock covers the settings, coefficients and filter
 * history, so a block can't run with a half-written design. The switch is atomic as well, for
 * readers that don't take the lock. Init has to succeed before Process, which uses the stage, the
 * meters and the sounded flags unchecked.
 */
#include "dsp/effects/part_eq.h"

#include <algorithm>
#include <bitset>

#include "dsp/effects/effect_curves.h"
#include "dsp/level_meters.h"
#include "dsp/output_stage.h"
#include "dsp/simd/lanes.h"

namespace tessavilan {
namespace {

// Index 0 is -15 dB, 15 is flat and 30 is +15 dB.
constexpr int kHighestGain = 2 * CPartEq::kFlatGain;
constexpr int kHighestFreq = kThirdOctaves.size() - 1;
constexpr int kHighestQ = 4;
constexpr double kLowestQ = 0.5;

constexpr bool IsPart(int part) {
    return part >= 0 && part < kMixPartCount;
}

// A shelf that works on the four lanes of a frame.
template <LaneType Lanes>
struct FrameShelf {
    // Each coefficient is repeated in all four lanes. The shelf holds no samples of its own; the
    // caller passes in the last ones.
    Lanes b0, b1, a1;

    explicit FrameShelf(const FirstOrder& design)
        : b0(Lanes::Splat(design.b0)), b1(Lanes::Splat(design.b1)), a1(Lanes::Splat(design.a1)) {}

    Lanes operator()(Lanes input, Lanes lastInput, Lanes lastOutput) const {
        return b0 * input + b1 * lastInput + a1 * lastOutput;
    }
};

// Adds the source to the bus through the filter. Returns the highest sample of left and right, at least 0.
template <LaneType Lanes, class Filter>
float Mix(MixBlock source, MixBlock bus, Filter filter) {
    // Starting from zero is what keeps an all-negative block at 0. The sends go through Max too,
    // but are dropped at the end. The peak is that of the filtered part, not of the bus sum.
    Lanes peaks = Lanes::Zero();
    for (int frame = 0; frame < kBlockFrames; ++frame) {
        const Lanes output = filter(LoadFrame<Lanes>(source[frame]));
        StoreFrame(bus[frame], LoadFrame<Lanes>(bus[frame]) + output);
        peaks = Max(peaks, output);
    }
    MixFrame peak;
    StoreFrame(peak, peaks);
    return std::max(peak.left, peak.right);
}

}  // namespace

bool CPartEq::Init(int sampleRate, const bool* partSounded, COutputStage& stage, CLevelMeters& meters) {
    // Checked before anything is stored, so a refused rate leaves the old state in place.
    if (!IsInternalRate(sampleRate)) {
        return false;
    }
    m_partSounded = partSounded;
    m_stage = &stage;
    m_meters = &meters;
    // This comes before SetSampleRate, which derives all three filters from the settings.
    for (Part& part : m_parts) {
        part.settings = {};
    }
    return SetSampleRate(sampleRate);
}

bool CPartEq::SetSampleRate(int rate) {
    if (!IsInternalRate(rate)) {
        return false;
    }
    const CLockGuard guard(m_lock);
    m_sampleRate = rate;
    for (Part& part : m_parts) {
        // The history belongs to the filters of the old rate. The settings stay, and are
        // redesigned for the new one.
        part.history = {};
        CalcLow(part);
        CalcHigh(part);
        CalcMid(part);
    }
    return true;
}

void CPartEq::SetSwitch(int part, bool on) {
    const CLockGuard guard(m_lock);
    // IsPart goes first because IsSwitchOn indexes the array unchecked. Repeating the present
    // state keeps the history, so running filters aren't cut off in mid-sound.
    if (IsPart(part) && on != IsSwitchOn(part)) {
        m_parts[part].history = {};
        m_parts[part].on.store(on, std::memory_order_relaxed);
    }
}

void CPartEq::SetLowGain(int part, int index) {
    Set(part, &Settings::lowGain, index, kHighestGain, &CPartEq::CalcLow);
}

void CPartEq::SetHighGain(int part, int index) {
    Set(part, &Settings::highGain, index, kHighestGain, &CPartEq::CalcHigh);
}

void CPartEq::SetMidGain(int part, int index) {
    Set(part, &Settings::midGain, index, kHighestGain, &CPartEq::CalcMid);
}

void CPartEq::SetMidFreq(int part, int index) {
    Set(part, &Settings::midFreq, index, kHighestFreq, &CPartEq::CalcMid);
}

void CPartEq::SetMidQ(int part, int index) {
    Set(part, &Settings::midQ, index, kHighestQ, &CPartEq::CalcMid);
}

// The common path of the five setters: one pointer names the setting, the other the filter to
// redo. The history is kept, so a sounding part carries on from its present state with the new
// coefficients.
void CPartEq::Set(int part, int Settings::*setting, int index, int highest,
                  void (CPartEq::*calc)(Part&) const) {
    if (IsPart(part) && index >= 0 && index <= highest) {
        const CLockGuard guard(m_lock);
        m_parts[part].settings.*setting = index;
        (this->*calc)(m_parts[part]);
    }
}

void CPartEq::CalcLow(Part& part) const {
    part.low = DesignLowShelf(part.settings.lowGain - kFlatGain, m_sampleRate);
}

void CPartEq::CalcHigh(Part& part) const {
    part.high = DesignHighShelf(part.settings.highGain - kFlatGain, m_sampleRate);
}

// Shared by three setters, as gain, centre and Q all enter one design. Q doubles with each step:
// index 3 gives 0.5 * 8 = 4.
void CPartEq::CalcMid(Part& part) const {
    const Settings& settings = part.settings;
    part.mid = DesignPeakBand(settings.midGain - kFlatGain, kThirdOctaves[settings.midFreq],
                              kLowestQ * (1 << settings.midQ), m_sampleRate);
}

void CPartEq::Process() {
    const CLockGuard guard(m_lock);

    // Bus 0 is the renderer's to clear: it has already mixed the plain parts into it.
    std::bitset<kBusCount> named;
    // Parts that didn't sound count too: their bus must still be cleared, or it would keep the
    // sound of an earlier block.
    for (int part = 0; part < kMixPartCount; ++part) {
        named[m_stage->GetPartBus(part)] = true;
    }
    for (int bus = 1; bus < kBusCount; ++bus) {
        if (named[bus]) {
            std::fill_n(m_stage->GetBus(bus).begin(), kBlockFrames, MixFrame{});
        }
    }

    for (int part = 0; part < kMixPartCount; ++part) {
        // The buffer wasn't filled in this block. The part's filter history stands still
        // meanwhile.
        if (!m_partSounded[part]) {
            continue;
        }
        const MixBlock source = m_stage->GetPartBuffer(part);
        const MixBlock bus = m_stage->GetBus(m_stage->GetRoutedBus(part));
        float peak = 0;
        RunKernel(m_stage->GetSimdForm(), [&]<class Lanes>() {
            peak = IsSwitchOn(part) ? MixEqualised<Lanes>(m_parts[part], source, bus)
                                    : Mix<Lanes>(source, bus, [](Lanes frame) { return frame; });
        });
        m_meters->RaisePart(part, peak);
    }
}

// Low shelf, high shelf, peak. The last output of each is the last input of the next.
template <class Lanes>
float CPartEq::MixEqualised(Part& part, MixBlock source, MixBlock bus) {
    const FrameShelf<Lanes> lowShelf(part.low), highShelf(part.high);
    const Lanes midInput = Lanes::Splat(part.mid.input), coupling = Lanes::Splat(part.mid.coupling);
    const Lanes keep = Lanes::Splat(part.mid.keep), feedback = Lanes::Splat(part.mid.feedback);

    History& history = part.history;
    // The history is worked on in locals and stored back after the loop, so the next block
    // continues where this one stopped.
    Lanes lastInput = LoadFrame<Lanes>(history.input);
    Lanes lastLow = LoadFrame<Lanes>(history.lowOutput);
    Lanes lastHigh = LoadFrame<Lanes>(history.highOutput);
    Lanes s1 = LoadFrame<Lanes>(history.s1);
    Lanes s2 = LoadFrame<Lanes>(history.s2);

    const float peak = Mix<Lanes>(source, bus, [&](Lanes input) {
        const Lanes low = lowShelf(input, lastInput, lastLow);
        const Lanes high = highShelf(low, lastLow, lastHigh);
        // This line and the next both need the s1 of the last frame, so s1 is replaced only after
        // s2 has moved on. With a flat gain midInput is 0, and from a cleared history the band
        // stays at zero.
        const Lanes band = midInput * (high + lastHigh) + coupling * s2 + keep * s1;
        s2 += feedback * s1;
        s1 = band;
        lastInput = input;
        lastLow = low;
        lastHigh = high;
        return high + band;
    });

    StoreFrame(history.input, lastInput);
    StoreFrame(history.lowOutput, lastLow);
    StoreFrame(history.highOutput, lastHigh);
    StoreFrame(history.s1, s1);
    StoreFrame(history.s2, s2);
    return peak;
}

}  // namespace tessavilan
