#include "dsp/sample_reader.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "tonedata/wave_format.h"

namespace tessavilan {
namespace {

int GetShift(const uint8_t* memory, uint32_t position) {
    return WaveShiftOf(memory[WaveShiftIndex(position)], position);
}

// The 16 deltas of one shift in the order in which they are played, beginning with the one at `first`.
template <int Direction>
__m128i LoadDeltas(const uint8_t* first) {
    if constexpr (Direction > 0) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    } else {
        uint64_t halves[2];
        std::memcpy(halves, first - (kSamplesPerShift - 1), sizeof halves);
        return _mm_set_epi64x(static_cast<int64_t>(__builtin_bswap64(halves[0])),
                              static_cast<int64_t>(__builtin_bswap64(halves[1])));
    }
}

// ScaleWaveDelta and the running sum, for the 16 samples of each of so many whole shifts from a position on.
// Returns the sum after the last.
template <int Direction>
uint32_t DecodeWholeShifts(const uint8_t* memory, uint32_t position, uint32_t shifts, uint32_t sumBefore,
                           float* output) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = _mm_set1_epi32(static_cast<int32_t>(sumBefore));

    for (; shifts > 0; --shifts, position += Direction * kSamplesPerShift) {
        const __m128i shiftRight = _mm_cvtsi32_si128((kFullScaleShift - GetShift(memory, position)) & 31);

        // Each delta comes in as the top byte of its lane.
        const auto decodeFour = [&](__m128i four) {
            four = _mm_sra_epi32(four, shiftRight);
            four = _mm_add_epi32(four, _mm_slli_si128(four, 4));
            four = _mm_add_epi32(four, _mm_slli_si128(four, 8));
            _mm_storeu_ps(output, _mm_cvtepi32_ps(_mm_add_epi32(four, sum)));
            sum = _mm_add_epi32(sum, _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 3)));
            output += 4;
        };
        const __m128i deltas = LoadDeltas<Direction>(memory + position);
        const __m128i firstEight = _mm_unpacklo_epi8(zero, deltas);
        const __m128i lastEight = _mm_unpackhi_epi8(zero, deltas);
        decodeFour(_mm_unpacklo_epi16(zero, firstEight));
        decodeFour(_mm_unpackhi_epi16(zero, firstEight));
        decodeFour(_mm_unpacklo_epi16(zero, lastEight));
        decodeFour(_mm_unpackhi_epi16(zero, lastEight));
    }
    return static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
}

constexpr bool IsKnown(LoopMode mode) {
    return mode == LoopMode::Forward || mode == LoopMode::Alternating || mode == LoopMode::OneShot ||
           mode == LoopMode::Backward;
}

}  // namespace

bool CSampleReader::Start(const SlotSampleParams& wave, std::span<const uint8_t> memory) {
    if (!IsKnown(wave.loopMode) || wave.start <= 0 || wave.loopStart < 0 ||
        std::max(wave.start, wave.loopStart) > wave.loopEnd) {
        return false;
    }

    // A backward wave runs from the loop end to the start, and has its loop there.
    m_backward = wave.loopMode == LoopMode::Backward;
    m_alternating = wave.loopMode == LoopMode::Alternating;
    m_position = m_backward ? wave.loopEnd : wave.start;
    m_loopFirst = m_backward ? wave.start : wave.loopStart;
    m_loopLast = m_loopFirst + (wave.loopEnd - wave.loopStart);
    m_memory = memory.data();
    m_writeIndex = 0;
    m_sum = 0;

    // The shift of a sample lies before it, in the head of its page.
    return std::max(m_position, m_loopLast) < memory.size();
}

void CSampleReader::Decode(uint32_t count) {
    while (count > 0) {
        const uint32_t beforeTurn = 1 + (m_backward ? m_position - m_loopFirst : m_loopLast - m_position);
        const uint32_t stretch = std::min({count, beforeTurn, kRingSize - m_writeIndex});
        if (m_backward) {
            DecodeStretch<-1>(m_ring + m_writeIndex, stretch);
        } else {
            DecodeStretch<+1>(m_ring + m_writeIndex, stretch);
        }
        if (stretch == beforeTurn) {
            TurnAround();
        }
        m_writeIndex = (m_writeIndex + stretch) % kRingSize;
        count -= stretch;
    }
    std::copy_n(m_ring, kGuardSize, m_ring + kRingSize);
}

// An alternating loop reads the sample at either end twice.
void CSampleReader::TurnAround() {
    if (m_alternating) {
        m_backward = !m_backward;
    }
    m_position = m_backward ? m_loopLast : m_loopFirst;
}

// Deltas are added in either direction, so what is played backward comes out inverted.
template <int Direction>
void CSampleReader::DecodeStretch(float* output, uint32_t count) {
    const uint8_t* const memory = m_memory;
    uint32_t position = m_position;
    uint32_t sum = m_sum;

    while (count > 0) {
        const uint32_t offset = position % kSamplesPerShift;
        uint32_t run = std::min(count, Direction > 0 ? kSamplesPerShift - offset : offset + 1);
        if (run == kSamplesPerShift) {
            run = count - count % kSamplesPerShift;
            sum = DecodeWholeShifts<Direction>(memory, position, run / kSamplesPerShift, sum, output);
        } else {
            const int shift = GetShift(memory, position);
            for (uint32_t i = 0; i < run; ++i) {
                sum += ScaleWaveDelta(static_cast<int8_t>(memory[position + Direction * i]), shift);
                output[i] = static_cast<float>(static_cast<int32_t>(sum));
            }
        }
        position += Direction * run;
        output += run;
        count -= run;
    }
    m_position = position;
    m_sum = sum;
}

}  // namespace tessavilan
