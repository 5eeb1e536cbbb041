/*
 * Turns the mixed buses of a block into interleaved stereo at the host's rate, with the master
 * gain applied as a ramp. Frames are copied once, written twice at the doubled host rate, or
 * interpolated under light load. Within a block, GetOutputFrames and OutputBus must come before
 * AdvancePhase, because the length and the read positions of every bus depend on the same phase.
 * That phase and the last frame of each bus carry the resampler from one block to the next.
 */
#include "dsp/output_stage.h"

#include <algorithm>

#include "dsp/allocate.h"
#include "dsp/simd/lanes.h"

namespace tessavilan {
namespace {

constexpr int kChannels = 2;

// The resampler counts in 1/32768 internal frames, and its rates in hundreds of Hz so that 32 bits suffice.
constexpr int kFractionBits = 15;
constexpr uint32_t kOneFrame = 1u << kFractionBits;
constexpr uint32_t kBlockDistance = kBlockFrames * kOneFrame;
constexpr uint32_t kRateUnit = 100;
// Divided by the host rate in the same unit, this gives the distance between host frames: 16384,
// half an internal frame, for a host at twice the light-load rate.
constexpr uint32_t kSourceDistancePerUnit = kLightLoadRate / kRateUnit * kOneFrame;

// The gains of two successive stereo frames.
template <class Lanes>
Lanes GetFirstGains(float gain, float step) {
    // Gain 0.5 and step 0.01 give 0.5, 0.5, 0.51, 0.51; adding twice the step then gives the next
    // two frames 0.52 and 0.53.
    return Lanes::Set(gain, gain, gain + step, gain + step);
}

}  // namespace

bool COutputStage::Init(int hostRate, CLevelMeters& meters) {
    if (!SetHostRate(hostRate) ||
        !AllocateOrReport(m_buses, kBusCount * kBlockFrames, "24F840BD-B805-40d1-BEC8-2A22FC22215C") ||
        !AllocateOrReport(m_parts, kMixPartCount * kBlockFrames, "1E2CC172-FC1E-4a65-A254-EFEB5C652C06")) {
        FreeBuffers();
        return false;
    }
    m_meters = &meters;
    return true;
}

void COutputStage::FreeBuffers() {
    m_buses.reset();
    m_parts.reset();
}

bool COutputStage::SetHostRate(int rate) {
    if (!IsHostRate(rate)) {
        return false;
    }
    m_hostRate = rate;
    RestartResampler();
    return true;
}

void COutputStage::SetLightLoad(bool on) {
    m_lightLoad = on;
    RestartResampler();
}

// CopyBus does not keep m_lastFrames up to date, so resampling that starts after it must not begin
// from them.
void COutputStage::RestartResampler() {
    m_phase = 0;
    m_lastFrames = {};
}

int COutputStage::GetInternalRate() const {
    if (m_lightLoad) {
        return kLightLoadRate;
    }
    return m_hostRate == kDoubledHostRate ? kDoubledHostRate / 2 : m_hostRate;
}

bool COutputStage::SetPartBus(int part, int bus) {
    if (part < 0 || part >= kMixPartCount || bus < 0 || bus >= kBusCount) {
        return false;
    }
    m_partBus[part] = static_cast<uint8_t>(bus);
    return true;
}

// Bit n stands for bus n: parts routed to buses 0 and 3 give 9. A part counts whether or not it
// sounds.
unsigned COutputStage::GetBusesInUse(bool auditionPlaying) const {
    unsigned buses = auditionPlaying ? 1 : 0;
    for (int part = 0; part < kMixPartCount; ++part) {
        buses |= 1u << GetRoutedBus(part);
    }
    return buses;
}

void COutputStage::SetMasterGain(float gain) {
    m_masterGain = gain;
    // Only the target moves here; OutputBus takes each bus there in the course of its next block.
    for (Ramp& busGain : m_busGains) {
        busGain.target = gain;
    }
}

int COutputStage::GetOutputFrames() const {
    if (m_lightLoad) {
        return static_cast<int>((kBlockDistance + m_phase) * (m_hostRate / kRateUnit) /
                                kSourceDistancePerUnit);
    }
    return m_hostRate == kDoubledHostRate ? 2 * kBlockFrames : kBlockFrames;
}

void COutputStage::AdvancePhase() {
    if (m_lightLoad) {
        // What the host frames did not use up is carried over. Their number was rounded down, so
        // the new phase cannot fall below 0.
        m_phase += kBlockDistance - GetOutputFrames() * kSourceDistancePerUnit / (m_hostRate / kRateUnit);
    }
}

void COutputStage::OutputBus(float* destination, int bus) {
    // Bus 0 is passed on even when no part is routed to it, since an audition counts as using it.
    if (bus != 0 && (GetBusesInUse(false) >> bus & 1) == 0) {
        // Nothing has refreshed this bus, so it may hold an old block.
        std::fill_n(destination, kChannels * GetOutputFrames(), 0.0f);
        // Otherwise the first frame resampled after the silence would be interpolated from an old
        // one.
        m_lastFrames[bus] = {};
    } else if (m_lightLoad) {
        RunKernel(m_form, [&]<class Lanes>() { ResampleBus<Lanes>(destination, bus); });
    } else {
        RunKernel(m_form, [&]<class Lanes>() { CopyBus<Lanes>(destination, bus); });
    }
    m_busGains[bus].Finish();
}

template <class Lanes>
void COutputStage::CopyBus(float* destination, int bus) {
    const MixBlock frames = GetBus(bus);
    const Ramp& ramp = m_busGains[bus];
    const bool doubled = m_hostRate == kDoubledHostRate;
    const Lanes gainStep = Lanes::Splat(2 * ramp.Step());
    Lanes gains = GetFirstGains<Lanes>(ramp.current, ramp.Step());

    for (int frame = 0; frame < kBlockFrames; frame += 2) {
        const Lanes two =
            LowHalves(LoadFrame<Lanes>(frames[frame]), LoadFrame<Lanes>(frames[frame + 1])) * gains;
        if (doubled) {
            // Each half is one stereo frame and fills four floats when doubled: frame 2 goes to
            // floats 8 to 11, frame 3 to 12 to 15.
            LowHalves(two, two).StoreUnaligned(destination + 2 * kChannels * frame);
            HighHalves(two, two).StoreUnaligned(destination + 2 * kChannels * (frame + 1));
        } else {
            two.StoreUnaligned(destination + kChannels * frame);
        }
        gains += gainStep;
    }
}

// Linear interpolation along the previous block's last frame and the frames of this block.
template <class Lanes>
void COutputStage::ResampleBus(float* destination, int bus) {
    const MixBlock frames = GetBus(bus);
    const int hostFrames = GetOutputFrames();
    const Ramp& ramp = m_busGains[bus];
    // The ramp is spread over the host frames, whose number can differ from that of the block.
    const Lanes gainStep = Lanes::Splat((ramp.target - ramp.current) / static_cast<float>(hostFrames));
    Lanes gain = Lanes::Splat(ramp.current);

    // Host frame n lies floor(n * kSourceDistancePerUnit / rate) - phase along; the division is carried on.
    const uint32_t rate = m_hostRate / kRateUnit;
    const auto wholeStep = static_cast<int32_t>(kSourceDistancePerUnit / rate);
    const uint32_t remainderStep = kSourceDistancePerUnit % rate;
    int32_t distance = -static_cast<int32_t>(m_phase);
    uint32_t remainder = 0;

    for (int hostFrame = 0; hostFrame < hostFrames; ++hostFrame) {
        distance += wholeStep;
        remainder += remainderStep;
        // As with 10 / 4, where the whole step is 2 and the remainder step 2: the distances run 2,
        // 5, 7, 10, each being n * 2.5 rounded down.
        if (remainder >= rate) {
            remainder -= rate;
            ++distance;
        }

        // Rounding can put the first position one unit early, and the last may fall on the block's very end.
        const auto position = static_cast<uint32_t>(std::max(distance, 0));
        // Position 0 is the previous block's last frame. Position 40960 gives next = 1 and a
        // fraction of 0.25, a quarter of the way from frames[0] to frames[1].
        const auto next = static_cast<int>(position >> kFractionBits);
        const Lanes from = LoadFrame<Lanes>(next == 0 ? m_lastFrames[bus] : frames[next - 1]);
        const Lanes to = LoadFrame<Lanes>(frames[std::min(next, kBlockFrames - 1)]);
        const Lanes fraction = Lanes::Splat(static_cast<float>(position % kOneFrame) / kOneFrame);

        MixFrame result;
        StoreFrame(result, (from + fraction * (to - from)) * gain);
        *destination++ = result.left;
        *destination++ = result.right;
        gain += gainStep;
    }
    // Kept without the gain, because the next block multiplies it by its own.
    m_lastFrames[bus] = frames.back();
}

void COutputStage::UpdateMeters(bool auditionPlaying) {
    const unsigned buses = GetBusesInUse(auditionPlaying);
    MixFrame peaks;
    RunKernel(m_form, [&]<class Lanes>() { StoreFrame(peaks, FindPeaks<Lanes>(buses)); });

    m_meters->RaiseOutput(OutputMeter::Left, peaks.left);
    m_meters->RaiseOutput(OutputMeter::Right, peaks.right);
    m_meters->RaiseOutput(OutputMeter::ChorusSend, peaks.chorusSend);
    m_meters->RaiseOutput(OutputMeter::ReverbSend, peaks.reverbSend);
}

// The highest signed sum of the buses over every second frame. Only the sends of bus 0 reach the effects.
template <class Lanes>
Lanes COutputStage::FindPeaks(unsigned buses) {
    const Lanes zero = Lanes::Zero();
    Lanes peaks = zero;
    for (int frame = 0; frame < kBlockFrames; frame += 2) {
        Lanes sum = (buses & 1) != 0 ? LoadFrame<Lanes>(GetBus(0)[frame]) : zero;
        for (int bus = 1; buses >> bus != 0; ++bus) {
            if ((buses >> bus & 1) != 0) {
                sum += LowHalves(LoadFrame<Lanes>(GetBus(bus)[frame]), zero);
            }
        }
        peaks = Max(peaks, sum);
    }
    // The buses are stored without the master gain, so the stereo peaks get it here, at its final
    // value and not along the ramp. The sends are metered without it.
    return peaks * Lanes::Set(m_masterGain, m_masterGain, 1.0f, 1.0f);
}

}  // namespace tessavilan
