#include "formats/wave_encoder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tonedata/wave_format.h"

namespace tessavilan {
namespace {

// Levels are counted in the finest step, that of shift 0: a delta d at shift n adds d * 2^n.
constexpr int kFullScale = 128 << kFullScaleShift;
constexpr float kLargestDelta = INT8_MAX << kFullScaleShift;

// The rest of the last sounding run, two runs to settle on zero, and the loop.
constexpr size_t kSilentTail = 4 * kSamplesPerShift;

std::vector<float> ToLevels(std::span<const float> samples) {
    std::vector<float> levels(samples.size());
    std::transform(samples.begin(), samples.end(), levels.begin(), [](float sample) {
        return std::isnan(sample) ? 0 : std::clamp(sample, -kMaxWavePeak, kMaxWavePeak) * kFullScale;
    });
    return levels;
}

float SteepestSlope(std::span<const float> values, float previous) {
    float steepest = 0;
    for (const float value : values) {
        steepest = std::max(steepest, std::abs(value - previous));
        previous = value;
    }
    return steepest;
}

// Up to 16 samples, coded at one shift.
struct Run {
    std::array<int8_t, kSamplesPerShift> deltas{};
    int shift = 0;
    int endLevel = 0;
    float squaredError = 0;
};

// Each delta is taken from the level that the decoder will have, so that no error outlives its sample.
Run CodeRun(std::span<const float> targets, int level, int shift) {
    Run run;
    run.shift = shift;
    const int step = 1 << shift;
    const float perStep = 1.0f / static_cast<float>(step);
    for (size_t i = 0; i < targets.size(); ++i) {
        const float steps =
            std::clamp<float>((targets[i] - static_cast<float>(level)) * perStep, INT8_MIN, INT8_MAX);
        run.deltas[i] = static_cast<int8_t>(steps + std::copysign(0.5f, steps));
        level += run.deltas[i] * step;
        const float error = targets[i] - static_cast<float>(level);
        run.squaredError += error * error;
    }
    run.endLevel = level;
    return run;
}

// The finest shift whose deltas reach the steepest slope usually wins, but one finer can: it lags at that
// slope and halves the error everywhere else.
Run CodeRunAtBestShift(std::span<const float> targets, int level, int finestShift) {
    const float steepest = SteepestSlope(targets, static_cast<float>(level));
    int fitting = finestShift;
    while (fitting < kFullScaleShift && steepest > static_cast<float>(INT8_MAX << fitting)) {
        ++fitting;
    }

    Run best = CodeRun(targets, level, fitting);
    for (const int shift : {fitting - 1, fitting + 1}) {
        if (shift >= finestShift && shift <= kFullScaleShift) {
            const Run run = CodeRun(targets, level, shift);
            best = run.squaredError < best.squaredError ? run : best;
        }
    }
    return best;
}

EncodedWave CodeLevels(std::span<const float> levels, int finestShift) {
    EncodedWave wave;
    wave.deltas.reserve(levels.size());
    int level = 0;
    for (size_t first = 0; first < levels.size(); first += kSamplesPerShift) {
        const size_t count = std::min<size_t>(kSamplesPerShift, levels.size() - first);
        const Run run = CodeRunAtBestShift(levels.subspan(first, count), level, finestShift);
        wave.deltas.insert(wave.deltas.end(), run.deltas.begin(), run.deltas.begin() + count);
        wave.shifts.push_back(static_cast<uint8_t>(run.shift));
        level = run.endLevel;
    }
    return wave;
}

int StepAt(const EncodedWave& wave, size_t index) {
    return 1 << wave.shifts[index / kSamplesPerShift];
}

// Rounding leaves the end of the loop up to a step away from its start. Going back from the end, each delta
// that is fine enough to bring the two closer is moved by one, so the level is never off by more than that
// gap. The gap is a sum of the loop's own steps, so the finest of them can close it unless they are full.
bool CloseLoop(EncodedWave& wave) {
    int gap = 0;
    for (size_t i = wave.loopStart; i < wave.deltas.size(); ++i) {
        gap += wave.deltas[i] * StepAt(wave, i);
    }
    for (bool moved = true; gap != 0 && moved;) {
        moved = false;
        for (size_t i = wave.deltas.size(); gap != 0 && i-- > wave.loopStart;) {
            const int change = gap > 0 ? -1 : 1;
            const int delta = wave.deltas[i] + change;
            if (StepAt(wave, i) < 2 * std::abs(gap) && delta >= INT8_MIN && delta <= INT8_MAX) {
                wave.deltas[i] = static_cast<int8_t>(delta);
                gap += change * StepAt(wave, i);
                moved = true;
            }
        }
    }
    return gap == 0;
}

bool StaysWithinFullScale(const EncodedWave& wave) {
    int level = 0;
    for (size_t i = 0; i < wave.deltas.size() && std::abs(level) < kFullScale; ++i) {
        level += wave.deltas[i] * StepAt(wave, i);
    }
    return std::abs(level) < kFullScale;
}

}  // namespace

float GetMaxCleanGain(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return std::min(kMaxWavePeak / peak, kLargestDelta / kFullScale / SteepestSlope(samples, 0));
}

std::optional<EncodedWave> EncodeLoopedWave(std::span<const float> samples, size_t loopStart) {
    if (loopStart >= samples.size()) {
        return std::nullopt;
    }
    // A loop of deltas ends on the level from which it began. So it is moved on by one sample, and ends with
    // a copy of the source loop's first.
    std::vector<float> levels = ToLevels(samples);
    if (std::abs(levels[loopStart] - levels.back()) > kLargestDelta) {
        return std::nullopt;
    }
    levels.push_back(levels[loopStart]);

    // If the fine deltas are too few to close the loop, it is coded again without them.
    for (int finestShift = 0; finestShift <= kFullScaleShift; ++finestShift) {
        EncodedWave wave = CodeLevels(levels, finestShift);
        wave.loopStart = static_cast<uint32_t>(loopStart + 1);
        if (CloseLoop(wave) && StaysWithinFullScale(wave)) {
            return wave;
        }
    }
    return std::nullopt;
}

EncodedWave EncodeOneShotWave(std::span<const float> samples) {
    std::vector<float> levels = ToLevels(samples);
    levels.resize(levels.size() + kSilentTail);
    EncodedWave wave = CodeLevels(levels, 0);
    wave.loopMode = WaveRecord::kOneShot;
    wave.loopStart = static_cast<uint32_t>(levels.size() - kSamplesPerShift);
    return wave;
}

}  // namespace tessavilan
