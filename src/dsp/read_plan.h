#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "dsp/interpolation_table.h"
#include "dsp/oscillator.h"
#include "dsp/sample_reader.h"

namespace tessavilan {

// Where an oscillator reads in each frame of a block. Working that out beforehand keeps the loop start and
// the ring's wrap out of the kernel. Audio thread.
class alignas(16) CReadPlan {
public:
    // Also moves the oscillator on to the end of the block.
    void Make(COscillator& oscillator) {
        const int preLoopFrames = UsePreLoopCount(oscillator);
        const uint32_t loopStep = oscillator.loopStep;
        const uint32_t firstStep = preLoopFrames > 0 ? oscillator.step : loopStep;
        const uint32_t loopPosition = oscillator.readPosition + preLoopFrames * firstStep;

        // First as if the step never changed, which is a loop that the compiler vectorises.
        Fill(0, oscillator.readPosition, firstStep);
        if (firstStep != loopStep) {
            Fill(preLoopFrames, loopPosition, loopStep);
        }
        oscillator.readPosition = (loopPosition + (kBlockFrames - preLoopFrames) * loopStep) & kPositionMask;
    }

    // The four samples of a frame, each times its weight.
    template <class Lanes>
    Lanes Weigh(const float* ring, int frame) const {
        const auto* const read = reinterpret_cast<const uint8_t*>(&m_reads[frame]);
        uint16_t index;
        std::memcpy(&index, read + 2, sizeof index);
        const float* const weights = &kInterpolationTable[kInterpolationTaps / 2 * size_t{read[1]}];
        return Lanes::LoadUnaligned(ring + index) * Lanes::Load(weights);
    }

private:
    static constexpr uint32_t kPositionMask = (CSampleReader::kRingSize << kStepFractionBits) - 1;
    static constexpr int kIgnoredBits = kStepFractionBits - kInterpolationPhaseBits;

    // A read is the position times two, without the bits below the phase. Its second byte is then twice the
    // phase and its upper half the ring index, and the kernel loads each ready for use as an address.
    static constexpr uint32_t kReadMask = kPositionMask >> kIgnoredBits << (kIgnoredBits + 1);
    static_assert(kReadMask == 0x03FFFE00);

    void Fill(int firstFrame, uint32_t position, uint32_t step) {
        uint32_t doubled = 2 * position;
        for (int frame = firstFrame; frame < kBlockFrames; ++frame, doubled += 2 * step) {
            m_reads[frame] = doubled & kReadMask;
        }
    }

    // Counts down to the loop start, and returns the frames of this block that lie before it.
    static int UsePreLoopCount(COscillator& oscillator) {
        if (oscillator.preLoopCount <= 0) {
            return 0;
        }
        const int64_t perFrame = oscillator.step >> (kStepFractionBits - kPreLoopFractionBits);
        const int64_t frames = oscillator.preLoopCount >= perFrame * kBlockFrames
                                   ? kBlockFrames
                                   : (oscillator.preLoopCount + perFrame - 1) / perFrame;
        oscillator.preLoopCount -= frames * perFrame;
        return static_cast<int>(frames);
    }

    std::array<uint32_t, kBlockFrames> m_reads{};
};

}  // namespace tessavilan
