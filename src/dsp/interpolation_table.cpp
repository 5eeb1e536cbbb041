#include "dsp/interpolation_table.h"

#include "dsp/fitted_table.h"

namespace tessavilan {
namespace {

constexpr int kPhases = 1 << kInterpolationPhaseBits;

// The first, the middle and the last row, through which the spline is bent.
constexpr double kFirstRow[] = {0.173589, 0.653096, 0.173345, 0.0};
constexpr double kMiddleRow[] = {0.024659, 0.475356, 0.475600, 0.024415};
constexpr double kLastRow[] = {0.000244, 0.177007, 0.653340, 0.169439};

constexpr double CubicBSpline(double distance) {
    const auto cube = [](double x) { return x > 0 ? x * x * x : 0.0; };
    return (cube(2 - distance) - 4 * cube(1 - distance)) / 6;
}

constexpr InterpolationTable MakeInterpolationTable() {
    InterpolationTable table{};
    for (int tap = 0; tap < kInterpolationTaps; ++tap) {
        const auto weights = MakeFittedTable<float, kPhases>(
            [tap](int phase) {
                const double distance = 1 + static_cast<double>(phase) / kPhases - tap;
                return CubicBSpline(distance < 0 ? -distance : distance);
            },
            {{0, kFirstRow[tap]}, {kPhases / 2, kMiddleRow[tap]}, {kPhases - 1, kLastRow[tap]}});
        for (int phase = 0; phase < kPhases; ++phase) {
            table[kInterpolationTaps * phase + tap] = weights[phase];
        }
    }
    return table;
}

}  // namespace

// Made by the compiler: while the library loads, nothing is known yet of the processor.
alignas(16) constinit const InterpolationTable kInterpolationTable = MakeInterpolationTable();

}  // namespace tessavilan
