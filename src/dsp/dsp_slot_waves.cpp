// What a slot writes into its oscillators.
#include <algorithm>
#include <bit>

#include "dsp/dsp_slot.h"
#include "dsp/wave_store.h"

namespace tessavilan {
namespace {

// Turns the current parameter set and the layers' modulators into the state that the slot's
// oscillators render from. SetUpWaves starts the wave readers and notes in m_playableMask which
// oscillators have something to play. GetOscillatorMask narrows a layer to those, so it and
// JumpToTargets are of use only after that set-up. SetTargets then gives ramp targets for filter,
// amplitude and gains, while steps and filter type take effect directly. Silence bypasses the
// modulators and fades whatever is still active.
constexpr unsigned kPairMask = 0b11;
constexpr unsigned kWholeSlotMask = (1u << kSlotOscillatorCount) - 1;

// Layers from this one on take the crossfade's rising side.
constexpr int kFirstRisingLayer = 2;

constexpr float kGainOfCode[] = {0.5f, 1.0f, 2.0f, 4.0f};

constexpr uint32_t kMostFrequency = 32767;
constexpr float kFrequencyScale = 1.0f / 32768;
// The damping is read as word >> 17, which drops its lowest bit so that 65535 becomes 32767. A
// damping of 1, stored as 32768, thus arrives as 16384 and scales back to 1.0.
constexpr float kDampingScale = 1.0f / 16384;

// Full resonance has no damping at all, and a note at the cutoff would swell without end. This is a Q of 64,
// one step beyond the resonance below it.
constexpr uint32_t kLeastDamping = 256;

template <class Visitor>
void ForEachBit(unsigned mask, Visitor visit) {
    // Each round clears the lowest set bit. The mask is a copy, so a visitor may change the mask
    // it came from.
    for (; mask != 0; mask &= mask - 1) {
        visit(std::countr_zero(mask));
    }
}

// Oscillators 2k and 2k + 1 play layer k of a melodic slot, or wave k of a rhythm slot.
const SlotWaveParams& GetWave(const SlotParamSet& set, int oscillator) {
    // Oscillator 5 gives pair 2: wave 2 of layer 0 in a rhythm slot, wave 0 of layer 2 in a
    // melodic one.
    const int pair = oscillator / 2;
    return set.rhythm ? set.layers[0].waves[pair] : set.layers[pair].waves[0];
}

// Layer 2 of a melodic slot gets bits 4 and 5, or 0x30.
unsigned GetLayerMask(const SlotParamSet& set, int layer) {
    return set.rhythm ? kWholeSlotMask : kPairMask << 2 * layer;
}

// A code outside the table leaves the level unchanged.
float GetCodedGain(int32_t code) {
    return code >= 0 && code < std::ssize(kGainOfCode) ? kGainOfCode[code] : 1.0f;
}

// A start of 0 in the second sample means that the wave has no partner, so it is panned on its
// own.
CDspSlot::PanRole GetPanRole(const SlotWaveParams& wave, int oscillator) {
    if (wave.samples[1].start == 0) {
        return CDspSlot::PanRole::Single;
    }
    return oscillator % 2 == 0 ? CDspSlot::PanRole::PairA : CDspSlot::PanRole::PairB;
}

// A value outside the known range switches the filter off, so the later choice of a design never
// sees it.
FilterType GetFilterType(const SlotLayerParams& layer) {
    const bool known = layer.filterType >= FilterType::Off && layer.filterType <= FilterType::LowPassC;
    return known ? layer.filterType : FilterType::Off;
}

}  // namespace

COscillator& CDspSlot::GetOscillator(int k) {
    // With eight oscillators a slot, oscillator 2 of slot 3 is number 26 in the store.
    return m_store->GetOscillator(m_index * kSlotOscillatorCount + k);
}

unsigned CDspSlot::GetOscillatorMask(int layer) const {
    return GetLayerMask(GetSet(), layer) & m_playableMask;
}

// Bits are only added to m_playableMask here, so those of an earlier note must be cleared
// beforehand. Both oscillators of a pair test the first sample: without it, the second does not
// play either.
void CDspSlot::SetUpWaves(int layer) {
    const SlotParamSet& set = GetSet();
    if (!set.layers[layer].on) {
        return;
    }
    ForEachBit(GetLayerMask(set, layer), [&](int k) {
        const SlotWaveParams& wave = GetWave(set, k);
        const SlotSampleParams& sample = wave.samples[k % 2];
        const int index = m_index * kSlotOscillatorCount + k;
        if (wave.samples[0].start == 0 ||
            !m_store->GetReader(index).Start(sample, m_store->GetWaveMemory(sample.group))) {
            return;
        }
        m_playableMask |= 1u << k;

        const bool playsOnce = sample.loopMode == LoopMode::OneShot || sample.loopMode == LoopMode::Backward;
        COscillator& oscillator = m_store->GetOscillator(index);
        oscillator.part = set.part % kMixPartCount;
        oscillator.readPosition = 0;
        // Widened to 64 bits before scaling, so that the fraction bits cannot push a long lead-in
        // out of range.
        oscillator.preLoopCount = int64_t{sample.loopStart - sample.start} * (1 << kPreLoopFractionBits);
        oscillator.oneShotLength = playsOnce ? sample.loopEnd - sample.start : 0;
        oscillator.playedCount = 0;
        oscillator.band = 0.0f;
        oscillator.low = 0.0f;
    });
}

// A one-shot that has reached its end stays off, even if its layer is switched on again.
void CDspSlot::SwitchOn(unsigned mask) {
    ForEachBit(mask, [&](int k) {
        if (!GetOscillator(k).HasPlayedOut()) {
            m_store->GetActiveMask(m_index) |= 1u << k;
        }
    });
}

void CDspSlot::SetTargets(int layer, unsigned mask) {
    if (mask == 0) {
        return;
    }
    const SlotParamSet& set = GetSet();
    const SlotLayerParams& params = set.layers[layer];
    const CSlotLayer& modulators = m_layers[layer];

    const float pitch = modulators.GetPitch();
    const FilterCoefs filter = GetFilterCoefs(layer);
    const float fade =
        m_fade.GetGain(layer < kFirstRisingLayer ? FadeDirection::Falling : FadeDirection::Rising);
    const float amplitude = modulators.GetAmplitude() * fade;
    const int pan = modulators.GetPan();

    ForEachBit(mask, [&](int k) {
        const SlotWaveParams& wave = GetWave(set, k);
        const SlotSampleParams& sample = wave.samples[k % 2];
        COscillator& oscillator = GetOscillator(k);
        oscillator.ending = modulators.IsEnding();

        const float cents = pitch + sample.pitchOffset;
        oscillator.step = CentsToStep(cents, CWaveStore::kMaxPitchRatio);
        // Without an offset the loop shares the step, which saves a second conversion.
        oscillator.loopStep = sample.loopPitchOffset == 0.0f
                                  ? oscillator.step
                                  : CentsToStep(cents + sample.loopPitchOffset, CWaveStore::kMaxPitchRatio);

        oscillator.filterType = GetFilterType(params);
        oscillator.frequency.target = filter.frequency;
        oscillator.damping.target = filter.damping;

        // An amplitude of 0.8 at a fade of 0.5, with a wave gain of 0.5 and gain code 2, gives 0.8
        // * 0.5 * 0.5 * 2 = 0.4. The layer's level is not in here: it goes into the left and right
        // gains below.
        oscillator.amplitude.target =
            amplitude * (set.rhythm ? wave.gain : 1.0f) * GetCodedGain(wave.gainCode);
        const StereoGains sides =
            PanGains(set.rhythm ? AddToPan(pan, wave.panOffset) : pan, params.level, GetPanRole(wave, k));
        oscillator.gainTargets = {sides.left, sides.right, params.reverbSend, params.chorusSend};
    });
}

// The targets have to be written first, since finishing the ramps uses them. This spares a layer
// the glide from whatever values its oscillators held before.
void CDspSlot::JumpToTargets(int layer) {
    const unsigned mask = GetOscillatorMask(layer);
    SetTargets(layer, mask);
    ForEachBit(mask, [&](int k) { GetOscillator(k).FinishRamps(); });
}

CDspSlot::FilterCoefs CDspSlot::GetFilterCoefs(int layer) {
    const SlotLayerParams& params = GetSet().layers[layer];
    const FilterType type = GetFilterType(params);
    if (type == FilterType::Off) {
        return {};
    }
    const FilterInputs inputs{.type = type,
                              .keyIndex = params.keyIndex,
                              .cutoff = m_layers[layer].GetCutoff(),
                              .envelope = m_layers[layer].GetCutoffEnvelope(),
                              .resonance = params.resonance};
    FilterMemo& memo = m_filterMemos[layer];
    // A fresh memo has type Off, which has already returned above, so it cannot match by accident.
    // The sample rate is not among the inputs: a memo holds only as long as the rate stays the
    // same.
    if (inputs == memo.inputs) {
        return memo.coefs;
    }

    const uint32_t word =
        inputs.type == FilterType::LowPassB ? CalcFilterCoefB(inputs.keyIndex, inputs.cutoff, inputs.envelope)
        : inputs.type == FilterType::LowPassC
            ? CalcFilterCoefC(inputs.keyIndex, inputs.cutoff, inputs.envelope)
            : CalcFilterCoefA(inputs.keyIndex, inputs.cutoff, inputs.envelope, inputs.resonance);

    // With the frequency below 1, each of the three designs keeps F * F + 2 * F * G under 4, and so is
    // stable.
    memo = {inputs,
            {static_cast<float>(std::min(word & 0xFFFF, kMostFrequency)) * kFrequencyScale,
             static_cast<float>(std::max(word >> 17, kLeastDamping)) * kDampingScale}};
    return memo.coefs;
}

void CDspSlot::Silence() {
    if (!IsRunning()) {
        return;
    }
    // From here the slot no longer counts as running, so a second call does nothing. A request
    // that waits is left in place.
    m_flags = 0;
    // The active bits stay set, because the oscillators must still render the fade. Holding the
    // filter at its current values keeps it from moving while the amplitude falls to zero.
    ForEachBit(m_store->GetActiveMask(m_index), [&](int k) {
        COscillator& oscillator = GetOscillator(k);
        oscillator.amplitude.target = 0.0f;
        oscillator.frequency.target = oscillator.frequency.current;
        oscillator.damping.target = oscillator.damping.current;
        oscillator.ending = true;
    });
}

}  // namespace tessavilan
