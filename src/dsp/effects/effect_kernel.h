#pragma once

#include <concepts>
#include <cstdint>

#include "dsp/effects/delay_ring.h"
#include "dsp/effects/first_order.h"
#include "dsp/ramp.h"
#include "dsp/simd/lanes.h"

// What the kernels of the send effects are built from. Here the four lanes hold four successive frames of
// one signal, a "quad", so that a kernel reads like its block diagram. Only a loop shorter than a quad has to
// go frame by frame, in plain floats.

namespace tessavilan {

inline constexpr int kQuadFrames = 4;

// One block's work for an algorithm.
struct EffectPass {
    MixBlock bus;
    SimdForm form;
    CDelayRing& ring;
    Ramp input;
    Ramp output;
    Ramp reverbSend;
};

// Four frames of the bus, signal by signal.
template <LaneType Lanes>
struct BusQuad {
    Lanes left, right, reverbSend, chorusSend;

    explicit BusQuad(const MixFrame* frames)
        : left(LoadFrame<Lanes>(frames[0])),
          right(LoadFrame<Lanes>(frames[1])),
          reverbSend(LoadFrame<Lanes>(frames[2])),
          chorusSend(LoadFrame<Lanes>(frames[3])) {
        Transpose(left, right, reverbSend, chorusSend);
    }

    void Store(MixFrame* frames) const {
        Lanes first = left, second = right, third = reverbSend, fourth = chorusSend;
        Transpose(first, second, third, fourth);
        StoreFrame(frames[0], first);
        StoreFrame(frames[1], second);
        StoreFrame(frames[2], third);
        StoreFrame(frames[3], fourth);
    }
};

// Lets `process` change each quad of the bus in turn.
template <LaneType Lanes, class Process>
void ForEachQuad(MixBlock bus, Process process) {
    for (int frame = 0; frame < kBlockFrames; frame += kQuadFrames) {
        BusQuad<Lanes> quad(&bus[frame]);
        process(quad);
        quad.Store(&bus[frame]);
    }
}

// A quad laid out for a loop that goes frame by frame.
struct alignas(16) QuadSamples {
    float frames[kQuadFrames];

    QuadSamples() = default;

    template <LaneType Lanes>
    explicit QuadSamples(Lanes lanes) {
        lanes.Store(frames);
    }

    float& operator[](int frame) { return frames[frame]; }

    // Gathered one by one: a wide load would stall on the four narrow stores just made.
    template <LaneType Lanes>
    Lanes ToLanes() const {
        return Lanes::Set(frames[0], frames[1], frames[2], frames[3]);
    }
};

// The values of a ramp, quad by quad.
template <LaneType Lanes>
class CQuadRamp {
public:
    explicit CQuadRamp(const Ramp& ramp)
        : m_value(Lanes::Splat(ramp.current) + Lanes::Set(0, 1, 2, 3) * Lanes::Splat(ramp.Step())),
          m_stride(Lanes::Splat(kQuadFrames * ramp.Step())) {}

    Lanes Next() {
        const Lanes value = m_value;
        m_value += m_stride;
        return value;
    }

private:
    Lanes m_value;
    Lanes m_stride;
};

// Runs a first-order filter a quad at a time, and hands its history back when the block ends. The output is
// the sum of the filter's responses to each of the four inputs and to what came before them, which leaves
// only one step of the recursion to each quad.
template <LaneType Lanes>
class CQuadFilter {
public:
    explicit CQuadFilter(FirstOrderFilter& filter)
        : m_filter(filter),
          m_lastInput(Lanes::Splat(filter.lastInput)),
          m_lastOutput(Lanes::Splat(filter.lastOutput)) {
        const auto [b0, b1, a1] = filter.design;
        const float h1 = b1 + a1 * b0;
        const float h2 = a1 * h1;
        m_toInput[0] = Lanes::Set(b0, h1, h2, a1 * h2);
        m_toInput[1] = Lanes::Set(0, b0, h1, h2);
        m_toInput[2] = Lanes::Set(0, 0, b0, h1);
        m_toInput[3] = Lanes::Set(0, 0, 0, b0);
        const Lanes decay = Lanes::Set(1, a1, a1 * a1, a1 * a1 * a1);
        m_toLastInput = Lanes::Splat(b1) * decay;
        m_toLastOutput = Lanes::Splat(a1) * decay;
    }

    ~CQuadFilter() {
        m_filter.lastInput = QuadSamples(m_lastInput)[0];
        m_filter.lastOutput = QuadSamples(m_lastOutput)[0];
    }

    CQuadFilter(const CQuadFilter&) = delete;
    CQuadFilter& operator=(const CQuadFilter&) = delete;

    Lanes operator()(Lanes input) {
        const Lanes past = m_lastInput * m_toLastInput + m_lastOutput * m_toLastOutput;
        m_lastInput = Broadcast<3>(input);
        const Lanes output = (Broadcast<0>(input) * m_toInput[0] + Broadcast<1>(input) * m_toInput[1]) +
                             (Broadcast<2>(input) * m_toInput[2] + m_lastInput * m_toInput[3]) + past;
        m_lastOutput = Broadcast<3>(output);
        return output;
    }

private:
    FirstOrderFilter& m_filter;
    Lanes m_lastInput;
    Lanes m_lastOutput;
    Lanes m_toInput[kQuadFrames];
    Lanes m_toLastInput;
    Lanes m_toLastOutput;
};

// The coefficients of an all-pass, as plain floats or in lanes; `through` is 1 - gain^2.
template <class Signal>
struct AllPassGains {
    Signal gain;
    Signal through;
};

// A kernel's place in the ring during one block. A signal is a plain float or a quad; a kernel writes only
// one of the two kinds.
class CRingCursor {
public:
    explicit CRingCursor(CDelayRing& ring) : m_samples(ring.m_samples.data()), m_now(ring.m_now) {}

    void Advance(int frames) { m_now += frames; }

    template <class Signal = float>
    Signal Read(uint32_t position) const {
        if constexpr (LaneType<Signal>) {
            return Signal::LoadUnaligned(m_samples + IndexOf(position));
        } else {
            return m_samples[IndexOf(position)];
        }
    }

    void Write(uint32_t position, float sample) { m_samples[IndexOf(position)] = sample; }

    // The position is a multiple of four. The three positions before it are overwritten too.
    template <LaneType Lanes>
    void Write(uint32_t position, Lanes quad) {
        const uint32_t index = IndexOf(position);
        quad.Store(m_samples + index);
        if (index == 0) [[unlikely]] {
            quad.Store(m_samples + CDelayRing::kSize);
        }
    }

    template <class Signal>
    Signal Delay(DelayLine line, Signal input) {
        Write(line.write, input);
        return Read<Signal>(line.read);
    }

    // Schroeder's all-pass. It reads before it writes, so a quad needs a line of at least four frames.
    template <class Signal>
    Signal AllPass(DelayLine line, const AllPassGains<Signal>& gains, Signal input) {
        const Signal delayed = Read<Signal>(line.read);
        Write(line.write, input - gains.gain * delayed);
        return gains.gain * input + gains.through * delayed;
    }

private:
    uint32_t IndexOf(uint32_t position) const { return (m_now - position) % CDelayRing::kSize; }

    float* m_samples;
    uint32_t m_now;
};

}  // namespace tessavilan
