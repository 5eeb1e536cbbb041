/*
 * Lets a kernel written over a lane type run on MMX registers, by applying one two-float
 * instruction to the low pair and one to the high pair. Values enter through Load, pass through
 * the operators and leave through Store. Because x87 code shares these registers, LeaveMmxState
 * has to follow the last operation before any x87 arithmetic; RunKernel sees to that.
 */
#pragma once

#include <mmintrin.h>
#include <cstring>

namespace tessavilan {

// Four floats as two pairs in MMX registers, with the operations of SseLanes. It is written in assembly
// because compilers for x86-64 turn the 3DNow! intrinsics into SSE instructions.
struct ThreeDNowLanes {
    // Lanes 0 and 1, then lanes 2 and 3. Load and Store copy the struct whole, so the order of the
    // two fields is the order in memory.
    __m64 low;
    __m64 high;

    static ThreeDNowLanes Zero() { return Splat(0.0f); }
    static ThreeDNowLanes Splat(float value) { return Set(value, value, value, value); }
    static ThreeDNowLanes Set(float a, float b, float c, float d) {
        const float values[] = {a, b, c, d};
        return Load(values);
    }

    static ThreeDNowLanes Load(const float* source) {
        ThreeDNowLanes lanes;
        std::memcpy(&lanes, source, sizeof lanes);
        return lanes;
    }
    // memcpy asks for no alignment, so the unaligned forms need no code of their own.
    static ThreeDNowLanes LoadUnaligned(const float* source) { return Load(source); }
    void Store(float* destination) const { std::memcpy(destination, this, sizeof *this); }
    void StoreUnaligned(float* destination) const { Store(destination); }

    friend ThreeDNowLanes operator+(ThreeDNowLanes a, ThreeDNowLanes b) {
        return {PfAdd(a.low, b.low), PfAdd(a.high, b.high)};
    }
    friend ThreeDNowLanes operator-(ThreeDNowLanes a, ThreeDNowLanes b) {
        return {PfSub(a.low, b.low), PfSub(a.high, b.high)};
    }
    friend ThreeDNowLanes operator*(ThreeDNowLanes a, ThreeDNowLanes b) {
        return {PfMul(a.low, b.low), PfMul(a.high, b.high)};
    }
    friend ThreeDNowLanes Max(ThreeDNowLanes a, ThreeDNowLanes b) {
        return {PfMax(a.low, b.low), PfMax(a.high, b.high)};
    }

    friend ThreeDNowLanes InterleaveLow(ThreeDNowLanes a, ThreeDNowLanes b) {
        return {Firsts(a.low, b.low), Seconds(a.low, b.low)};
    }
    friend ThreeDNowLanes InterleaveHigh(ThreeDNowLanes a, ThreeDNowLanes b) {
        return {Firsts(a.high, b.high), Seconds(a.high, b.high)};
    }

    friend ThreeDNowLanes LowHalves(ThreeDNowLanes a, ThreeDNowLanes b) { return {a.low, b.low}; }
    friend ThreeDNowLanes HighHalves(ThreeDNowLanes a, ThreeDNowLanes b) { return {a.high, b.high}; }

    // PfAcc sums within each operand: for a = (1 2 3 4) the low pair becomes (3 7), added in the
    // same order as in SseLanes.
    friend ThreeDNowLanes AddPairs(ThreeDNowLanes a, ThreeDNowLanes b) {
        return {PfAcc(a.low, a.high), PfAcc(b.low, b.high)};
    }

    template <int Lane>
    friend ThreeDNowLanes Broadcast(ThreeDNowLanes a) {
        // Lane 3, for example, is the second float of the high pair, so Seconds of that pair with
        // itself doubles it.
        const __m64 pair = Lane < 2 ? a.low : a.high;
        const __m64 both = Lane % 2 == 0 ? Firsts(pair, pair) : Seconds(pair, pair);
        return {both, both};
    }

    // The MMX registers are the x87 stack; this hands them back.
    static void LeaveMmxState() { asm volatile("femms" ::: "memory"); }

    // The instructions. They are volatile so that none is moved ahead of the choice of form.
#define TESSAVILAN_MMX_OPERATION(Name, mnemonic)             \
    static __m64 Name(__m64 a, __m64 b) {                    \
        asm volatile(mnemonic " %1, %0" : "+y"(a) : "y"(b)); \
        return a;                                            \
    }
    // The first argument is the destination, so PfSub(a, b) is a - b. It is passed by value, which
    // leaves the caller's operand intact.
    TESSAVILAN_MMX_OPERATION(PfAdd, "pfadd")
    TESSAVILAN_MMX_OPERATION(PfSub, "pfsub")
    TESSAVILAN_MMX_OPERATION(PfMul, "pfmul")
    TESSAVILAN_MMX_OPERATION(PfMax, "pfmax")
    TESSAVILAN_MMX_OPERATION(PfAcc, "pfacc")
    TESSAVILAN_MMX_OPERATION(Firsts, "punpckldq")
    TESSAVILAN_MMX_OPERATION(Seconds, "punpckhdq")
#undef TESSAVILAN_MMX_OPERATION
};

}  // namespace tessavilan
