#pragma once

#include <emmintrin.h>

namespace tessavilan {

// Four floats in one SSE register. ThreeDNowLanes has the same operations, and each adds in the same order
// in both, so that the two forms of a kernel agree to the bit. Lanes are listed from the lowest address.
struct SseLanes {
    __m128 all;

    static SseLanes Zero() { return {_mm_setzero_ps()}; }
    static SseLanes Splat(float value) { return {_mm_set1_ps(value)}; }
    static SseLanes Set(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }

    // Load and Store need 16-byte alignment.
    static SseLanes Load(const float* source) { return {_mm_load_ps(source)}; }
    static SseLanes LoadUnaligned(const float* source) { return {_mm_loadu_ps(source)}; }
    void Store(float* destination) const { _mm_store_ps(destination, all); }
    void StoreUnaligned(float* destination) const { _mm_storeu_ps(destination, all); }

    friend SseLanes operator+(SseLanes a, SseLanes b) { return {_mm_add_ps(a.all, b.all)}; }
    friend SseLanes operator-(SseLanes a, SseLanes b) { return {_mm_sub_ps(a.all, b.all)}; }
    friend SseLanes operator*(SseLanes a, SseLanes b) { return {_mm_mul_ps(a.all, b.all)}; }
    friend SseLanes Max(SseLanes a, SseLanes b) { return {_mm_max_ps(a.all, b.all)}; }

    // (a0 b0 a1 b1) and (a2 b2 a3 b3).
    friend SseLanes InterleaveLow(SseLanes a, SseLanes b) { return {_mm_unpacklo_ps(a.all, b.all)}; }
    friend SseLanes InterleaveHigh(SseLanes a, SseLanes b) { return {_mm_unpackhi_ps(a.all, b.all)}; }

    // (a0 a1 b0 b1) and (a2 a3 b2 b3).
    friend SseLanes LowHalves(SseLanes a, SseLanes b) { return {_mm_movelh_ps(a.all, b.all)}; }
    friend SseLanes HighHalves(SseLanes a, SseLanes b) { return {_mm_movehl_ps(b.all, a.all)}; }

    // (a0+a1 a2+a3 b0+b1 b2+b3).
    friend SseLanes AddPairs(SseLanes a, SseLanes b) {
        return {_mm_add_ps(_mm_shuffle_ps(a.all, b.all, _MM_SHUFFLE(2, 0, 2, 0)),
                           _mm_shuffle_ps(a.all, b.all, _MM_SHUFFLE(3, 1, 3, 1)))};
    }

    // One lane's value in all four. The integer shuffle leaves its source as it was, which saves the copy
    // that shufps would need in a kernel that broadcasts each lane of a value in turn.
    template <int Lane>
    friend SseLanes Broadcast(SseLanes a) {
        return {_mm_castsi128_ps(
            _mm_shuffle_epi32(_mm_castps_si128(a.all), _MM_SHUFFLE(Lane, Lane, Lane, Lane)))};
    }
};

}  // namespace tessavilan
