#include "soundset/records.h"

#include <algorithm>
#include <set>

#include "engine/voice_curves.h"
#include "platform/text.h"
#include "soundset/fail.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

// The loudness of a layer of 0 dB at the top velocity and volume. At the usual volume of 100, sixteen parts
// can play fortissimo together, with their reverb, and not clip.
constexpr double kLayerDecibels = -21;

constexpr int kFirstWaveGroupId = 30;
constexpr int kLowPassFilter = 1;
constexpr int kIgnoreVelocity = 0;
constexpr int kSineLfo = 0;
constexpr int kSmoothRandomLfo = 5;
constexpr int kPedalSustainType = 1;

// 10 dB from the top velocity down to 64, and 19 dB down to 32.
constexpr int kVelocitySensitivity = 28;

// The value of 0 to 127 that one of the engine's curves takes nearest to the wanted result.
template <class Curve>
int FindValue(double wanted, Curve curve) {
    int best = 0;
    for (int value = 1; value <= kMaxValue; ++value) {
        best = std::abs(curve(value) - wanted) < std::abs(curve(best) - wanted) ? value : best;
    }
    return best;
}

int ToTime(double seconds) {
    return FindValue(seconds, [](int value) { return GetScaledTime(value, kCentreKey, 0); });
}

int ToLfoRate(double hertz) {
    return FindValue(1 / hertz, [](int value) { return GetLfoRate(value, 0); });
}

int ToValue(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, kMaxValue);
}

// The amplitude envelope spans about 50 dB, in even steps.
int ToEnvelopeLevel(double decibels) {
    return ToValue(kMaxValue * (1 + decibels / 50));
}

// A wave gain of 6 dB a step, and a level, whose square is the gain, for the rest.
struct Gain {
    int waveGain = 0;
    int level = 0;
};

Gain ToGain(double decibels) {
    constexpr int kTopWaveGain = 3;
    double rest = 2 * DecibelsToGain(kLayerDecibels + decibels - kWaveDecibels);
    int waveGain = 0;
    for (; rest > 1 && waveGain < kTopWaveGain; rest /= 2) {
        ++waveGain;
    }
    return {waveGain, ToValue(kMaxValue * std::sqrt(rest))};
}

// The cutoff of a record names a frequency at middle C, in steps of 110 cents from this. A partial's cutoff
// rises half as fast as the pitch.
constexpr double kLowestCutoffHertz = 5;
constexpr double kCutoffStepsPerOctave = 1200.0 / 110;
constexpr int kCutoffKeyFollow = 5;
constexpr double kCentsPerKeyFollowed = kCutoffKeyFollow * kKeyFollowStep;

// The engine's low-pass filter opens no further than to a sixth of its rate, at 44.1 kHz: a cutoff named
// above it is heard there, and the velocity has to take it down that far before a note darkens.
constexpr double kOpenCutoffHertz = 44100 / 6.0;

constexpr int kStraightCurve = 1;
constexpr int kLastCurve = 7;

// How the cutoff follows the velocity: one of the engine's curves, and how far it reaches.
struct VelocityFilter {
    int curve = kStraightCurve;
    int sensitivity = 0;  // signed steps
};

VelocityFilter ToVelocityFilter(const Shape& shape) {
    constexpr double kVelocityStepsPerOctave = kMaxSigned / 12.0;
    return {kStraightCurve, ToValue(shape.softOctaves * kVelocityStepsPerOctave)};
}

// Where the source's velocity moves the cutoff by less than this, the shape's own darkening stays.
constexpr double kLeastVelocityCents = 100;

// The sensitivities from none outwards, so that of two that fit as well the smaller is taken.
std::vector<int> ListSensitivities() {
    std::vector<int> sensitivities{0};
    for (int size = 1; size <= kCentre; ++size) {
        if (size <= kMaxSigned) {
            sensitivities.push_back(size);
        }
        sensitivities.push_back(-size);
    }
    return sensitivities;
}

// Where a note should have its cutoff, in cents above the open filter, from where the source has it at its
// velocity and at the loudest one, and where the layer has it at the top velocity: as low as the source's but
// never above the layer's own, which the loud notes keep; and where the source's lies lower even at the
// loudest, as far below the layer's own as the source's falls from there.
double Aim(double source, double loudestSource, double top) {
    const double loudest = std::min(top, 0.0);
    return std::min(loudest, std::max(source, loudest + source - loudestSource));
}

// The curve and sensitivity with which the cutoff that is heard comes nearest to the one aimed at, over the
// keys and the velocities that a layer plays. Where the source's cutoff hardly moves there, the shape's own;
// but a recording that only soft notes play was played softly, and is as dark as it should be.
VelocityFilter FitVelocityFilter(const CutoffByVelocity& cutoffs, const Layer& layer, Range keys, bool soft) {
    constexpr int kKeysTried = 5;
    const Range velocities{std::max(layer.velocities.low, 1), layer.velocities.high};
    const auto played = std::span(cutoffs).subspan(velocities.low, velocities.high - velocities.low + 1);
    const auto [lowest, highest] = std::ranges::minmax(played);
    if (highest - lowest < kLeastVelocityCents) {
        return soft ? VelocityFilter{} : ToVelocityFilter(layer.shape);
    }

    // Cents above the open filter, which the engine's filter cannot pass: at the top velocity on each key,
    // and the source's at each velocity.
    keys = {std::max(keys.low, layer.keys.low), std::min(keys.high, layer.keys.high)};
    std::vector<double> tops;
    for (int i = 0; i < kKeysTried; ++i) {
        const int key = keys.low + (keys.high - keys.low) * i / (kKeysTried - 1);
        tops.push_back(1200 * std::log2(layer.shape.brightness / kOpenCutoffHertz) +
                       kCentsPerKeyFollowed * (key - kCentreKey));
    }
    std::array<double, kVelocityCount> wanted{};
    for (int velocity = velocities.low; velocity <= velocities.high; ++velocity) {
        wanted[velocity] = cutoffs[velocity] - 1200 * std::log2(kOpenCutoffHertz / kKeyZeroHertz);
    }

    // Where the shape darkens a soft note further, as the brass's and the drums' do, it keeps its own.
    const VelocityFilter own = ToVelocityFilter(layer.shape);
    std::vector<std::vector<double>> aims(kVelocityCount);
    for (int velocity = velocities.low; velocity <= velocities.high; ++velocity) {
        const double ownMove = GetKeyCurveDepth(velocity, own.sensitivity, own.curve);
        for (const double top : tops) {
            aims[velocity].push_back(
                std::min(Aim(wanted[velocity], wanted[velocities.high], top), std::min(top + ownMove, 0.0)));
        }
    }

    VelocityFilter best{};
    double bestError = INFINITY;
    for (int curve = kStraightCurve; curve <= kLastCurve; ++curve) {
        for (const int sensitivity : ListSensitivities()) {
            double error = 0;
            for (int velocity = velocities.low; velocity <= velocities.high; ++velocity) {
                const double moved = GetKeyCurveDepth(velocity, sensitivity, curve);
                for (size_t key = 0; key < tops.size(); ++key) {
                    error += std::pow(std::min(tops[key] + moved, 0.0) - aims[velocity][key], 2);
                }
            }
            if (error < bestError) {
                best = {curve, sensitivity};
                bestError = error;
            }
        }
    }
    return best;
}

// What a partial and a rhythm key have in common.
template <class Record>
void ApplyShape(Record& record, const Shape& shape, const VelocityFilter& velocity) {
    constexpr double kEnvelopeStepsPerOctave = kMaxSigned / 16.0;
    constexpr double kFadeDecibels = 12;
    constexpr double kFadeRange = 2;  // the filter envelope spans twice that

    // The cutoff that a record names is the one with its filter envelope at 0.
    const int depth = ToValue(kFadeRange * shape.fadeOctaves * kEnvelopeStepsPerOctave);
    const double octaves = std::log2(shape.brightness / kLowestCutoffHertz) - depth / kEnvelopeStepsPerOctave;
    record.SetFilterType(kLowPassFilter);
    record.SetCutoff(ToValue(octaves * kCutoffStepsPerOctave));
    record.SetCutoffVelocityCurve(velocity.curve);
    record.SetCutoffVelocitySens(kCentre + velocity.sensitivity);
    record.SetFilterEnvDepth(kCentre + depth);
    record.SetFilterEnvVelocityCurve(kIgnoreVelocity);
    record.SetLevelVelocitySens(kCentre + kVelocitySensitivity);
    record.SetEnvSustain(!shape.ignoresRelease);

    const Shape::Step steps[] = {shape.attack, shape.decay, shape.settle, {shape.release, Shape::kSilence}};
    for (int i = 0; i < std::ssize(steps); ++i) {
        const Shape::Step& step = steps[i];
        record.SetAmpEnvTime(i, ToTime(step.seconds));
        record.SetFilterEnvTime(i, ToTime(step.seconds));
        record.SetFilterEnvLevel(i + 1,
                                 ToValue(kMaxValue * (1 + step.decibels / (kFadeRange * kFadeDecibels))));
        record.SetPitchEnvLevel(i + 1, kCentre);
        if (i + 1 < std::ssize(steps)) {
            record.SetAmpEnvLevel(i, ToEnvelopeLevel(step.decibels));
        }
    }
    record.SetPitchEnvDepth(kCentre + shape.scoopSemitones);
    record.SetPitchEnvLevel(0, kCentre - kMaxSigned);
    record.SetPitchEnvTime(0, ToTime(shape.scoopSeconds));
}

// The first LFO waits for the modulation wheel or the part's vibrato depth.
void SetUpLfos(CPatchPartial& partial, const Shape& shape) {
    constexpr double kVibratoHertz = 5.5;
    constexpr double kWaverHertz = 3;
    constexpr int kWaverDepth = 3;
    constexpr int kRateDetune = 24;

    partial.SetLfoWaveform(0, kSineLfo);
    partial.SetLfoRate(0, ToLfoRate(kVibratoHertz));
    partial.SetLfoRateDetune(0, kRateDetune);
    partial.SetLfoKeySync(0, true);
    partial.SetLfoWaveform(1, kSmoothRandomLfo);
    partial.SetLfoRate(1, ToLfoRate(kWaverHertz));
    partial.SetLfoPitchDepth(1, kCentre + (shape.wavers ? kWaverDepth : 0));
}

// The mean of the source's cutoffs over the layer's recordings.
CutoffByVelocity ReadCutoffByVelocity(const CSoundFont& source, const Layer& layer) {
    return AverageCutoffs(layer.stretches, [&](const Stretch& stretch) {
        return ReadCutoffByVelocity(source, stretch.recipe);
    });
}

void SetUpPartial(CPatch& tone, int index, const Layer& layer, Range keys, bool soft,
                  const CSoundFont& source, CWaveLibrary& waves) {
    CPatchPartialRange& range = tone.partialRange;
    range.SetPartialSwitch(index, true);
    range.SetKeyRangeLower(index, layer.keys.low);
    range.SetKeyRangeUpper(index, layer.keys.high);
    range.SetVelocityRangeLower(index, layer.velocities.low);
    range.SetVelocityRangeUpper(index, layer.velocities.high);

    CPatchPartial& partial = tone.partials[index];
    const WaveNumbers numbers = waves.Request(layer.stretches);
    const Gain gain = ToGain(layer.decibels);
    partial.SetWaveGroup(kFirstWaveGroupId);
    partial.SetWaveNumberL(numbers.left);
    partial.SetWaveNumberR(numbers.right);
    partial.SetWaveGain(gain.waveGain);
    partial.SetLevel(gain.level);
    partial.SetCoarseTune(kCentre + layer.semitones);
    partial.SetFineTune(kCentre + layer.cents);
    partial.SetPan(kCentre + layer.pan);
    partial.SetCutoffKeyfollow(kCentre + kCutoffKeyFollow);
    ApplyShape(partial, layer.shape,
               FitVelocityFilter(ReadCutoffByVelocity(source, layer), layer, keys, soft));
    SetUpLfos(partial, layer.shape);
}

// The tone's keys are those of the real instrument.
CPatch BuildTone(const ToneRow& row, Range keys, const CSoundFont& source, CWaveLibrary& waves) {
    constexpr int kFirstFadingIn = 2;

    CPatch tone;
    const Shape& shape = row.voicing.layers.front().shape;
    tone.common.SetName(row.name);
    tone.common.SetSustainType(shape.pedal ? kPedalSustainType : 0);
    tone.common.SetStretchTuneDepth(shape.stretched ? 1 : 0);

    // A solo line changes its recording with each note, but carries on the envelopes of the note before.
    tone.common.SetSoloRetrigger(true);

    int index = 0;
    for (const Layer& layer : row.voicing.layers) {
        index = std::max(index, layer.fadesIn ? kFirstFadingIn : 0);
        if (index == CPatch::kPartialCount) {
            FailSoundSet(std::string(row.name) + " has too many layers");
        }
        // Its recordings are soft ones where no louder layer plays them.
        const bool soft =
            layer.velocities.high < kMaxValue &&
            std::ranges::none_of(row.voicing.layers, [&](const Layer& other) {
                return other.velocities.low > layer.velocities.high && other.stretches == layer.stretches;
            });
        SetUpPartial(tone, index++, layer, keys, soft, source, waves);
    }
    return tone;
}

// The source's velocity layers on a key, from the softest.
std::vector<Range> ListVelocityLayers(const CSoundFont& source, const Drum& drum) {
    std::set<int> tops;
    for (const SoundFontZone& zone : source.GetInstrument(drum.instrument)) {
        if (zone.keys.Contains(drum.sourceKey)) {
            tops.insert(zone.velocities.high);
        }
    }
    while (tops.size() > CRhythmKey::kWaveCount) {
        tops.erase(tops.begin());
    }
    std::vector<Range> layers;
    for (const int top : tops) {
        layers.push_back({layers.empty() ? 1 : layers.back().high + 1, top});
    }
    return layers;
}

void SetUpDrum(CRhythmKey& key, const Drum& drum, const CSoundFont& source, CWaveLibrary& waves) {
    // A stroke rings until its wave ends, unless it is damped.
    constexpr Shape kStroke{.decay = {30, 0}, .ignoresRelease = true, .softOctaves = 2};
    constexpr Shape kRoll{.release = 0.9, .softOctaves = 2};

    const bool rolls = drum.recipe.roll > 0 || drum.recipe.ring == 0;
    const Gain gain = ToGain(drum.decibels);
    ApplyShape(key, rolls ? kRoll : kStroke, ToVelocityFilter(rolls ? kRoll : kStroke));
    key.SetLevel(gain.level);
    key.SetSourceKey(drum.sourceKey + drum.semitones);
    key.SetPan(kCentre + drum.pan);
    key.SetExclusiveClass(drum.exclusiveClass);
    key.SetChorusSend(kMaxValue);
    key.SetReverbSend(kMaxValue);

    Recipe recipe = drum.recipe;
    recipe.instrument = drum.instrument;
    if (recipe.tunedBy == Recipe::kUnpitched) {
        recipe.onlyKey = drum.sourceKey;
    }
    const std::vector<Range> layers = ListVelocityLayers(source, drum);
    for (int wave = 0; wave < std::ssize(layers); ++wave) {
        recipe.velocity = layers.size() > 1 ? layers[wave].high : recipe.velocity;
        const WaveNumbers numbers = waves.Request({{recipe}});
        key.SetWaveSwitch(wave, true);
        key.SetWaveGroup(wave, kFirstWaveGroupId);
        key.SetWaveNumberL(wave, numbers.left);
        key.SetWaveNumberR(wave, numbers.right);
        key.SetWaveGain(wave, gain.waveGain);
        key.SetWaveVelocityRangeLower(wave, layers[wave].low);
        key.SetWaveVelocityRangeUpper(wave, layers[wave].high);
    }
}

// Presets are known by their place alone, so a row that has slipped would put a wrong sound under each name.
template <class Container, class Row>
Container CreateContainer(std::span<const Row> rows, std::span<const ToneTableRow> presets) {
    const auto sameName = [](const Row& row, const ToneTableRow& preset) {
        return row.name == Trim(preset.name);
    };
    Container container;
    if (!std::ranges::equal(rows, presets, sameName) || !container.Create(rows.size())) {
        FailSoundSet("the orchestra's table does not match the instrument's list of presets");
    }
    return container;
}

}  // namespace

CPatchContainer BuildTones(std::span<const ToneRow> rows, const CSoundFont& source, CWaveLibrary& waves) {
    auto tones = CreateContainer<CPatchContainer>(rows, kToneTable);
    for (size_t i = 0; i < rows.size(); ++i) {
        tones[i] = BuildTone(rows[i], {kToneTable[i].keyLow, kToneTable[i].keyHigh}, source, waves);
    }
    return tones;
}

CRhythmContainer BuildKits(std::span<const KitRow> rows, const CSoundFont& source, CWaveLibrary& waves) {
    auto kits = CreateContainer<CRhythmContainer>(rows, kKitTable);
    for (size_t i = 0; i < rows.size(); ++i) {
        kits[i].common.SetName(rows[i].name);
        for (CRhythmKey& key : kits[i].keys) {
            key.SetWaveSwitch(0, false);
        }
        for (const Drum& drum : rows[i].drums) {
            CRhythmKey& key = kits[i].KeyOfNote(drum.note);
            key.SetName(drum.name);
            if (!drum.instrument.empty()) {
                SetUpDrum(key, drum, source, waves);
            }
        }
    }
    return kits;
}

}  // namespace tessavilan
