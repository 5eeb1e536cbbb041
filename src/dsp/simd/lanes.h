#pragma once

#include <concepts>

#include "dsp/audio_format.h"
#include "dsp/simd/cpu_features.h"
#include "dsp/simd/float_mode.h"
#include "dsp/simd/sse_lanes.h"
#include "dsp/simd/three_d_now_lanes.h"

namespace tessavilan {

template <class Lanes>
concept LaneType = std::same_as<Lanes, SseLanes> || std::same_as<Lanes, ThreeDNowLanes>;

template <LaneType Lanes>
Lanes& operator+=(Lanes& a, Lanes b) {
    return a = a + b;
}

template <LaneType Lanes>
Lanes LoadFrame(const MixFrame& frame) {
    return Lanes::Load(&frame.left);
}

template <LaneType Lanes>
void StoreFrame(MixFrame& frame, Lanes lanes) {
    lanes.Store(&frame.left);
}

// The sums of the four lanes of a, b, c and d, in that order.
template <LaneType Lanes>
Lanes SumEach(Lanes a, Lanes b, Lanes c, Lanes d) {
    return AddPairs(AddPairs(a, b), AddPairs(c, d));
}

// Rows become columns: afterwards a holds lane 0 of all four, b lane 1, and so on.
template <LaneType Lanes>
void Transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d) {
    const Lanes abLow = InterleaveLow(a, b);
    const Lanes abHigh = InterleaveHigh(a, b);
    const Lanes cdLow = InterleaveLow(c, d);
    const Lanes cdHigh = InterleaveHigh(c, d);
    a = LowHalves(abLow, cdLow);
    b = HighHalves(abLow, cdLow);
    c = LowHalves(abHigh, cdHigh);
    d = HighHalves(abHigh, cdHigh);
}

// Never inlined, so that no arithmetic moves across the change of mode around it. Everything it calls is:
// on 32-bit x86 a call returns a float on the x87 stack, which the 3DNow! form occupies.
template <LaneType Lanes, class Kernel>
[[gnu::noinline, gnu::flatten]] void RunKernelWith(Kernel& kernel) {
    kernel.template operator()<Lanes>();
}

// Runs a kernel, written once over a lane type, in the given form and in the engine's floating-point mode:
//
//     RunKernel(form, [&]<class Lanes>() { Mix<Lanes>(bus); });
//
// A kernel may use plain floats beside its lanes, but may call no function of another source file that
// works with them.
template <class Kernel>
void RunKernel(SimdForm form, Kernel&& kernel) {
    const CFloatModeGuard floatMode;
    if (form == SimdForm::Sse) {
        RunKernelWith<SseLanes>(kernel);
    } else {
        RunKernelWith<ThreeDNowLanes>(kernel);
        ThreeDNowLanes::LeaveMmxState();
    }
}

}  // namespace tessavilan
