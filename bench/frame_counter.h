#pragma once

#include <benchmark/benchmark.h>

namespace tessavilan {

// Adds the column "frame": an iteration's time divided by the frames in it.
inline void ReportFrames(benchmark::State& state, int frames) {
    state.counters["frame"] = {static_cast<double>(frames),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

}  // namespace tessavilan
