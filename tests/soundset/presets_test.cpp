// Every preset of the installed sound set, played through the installed plug-in on part 1 (part 10 for the
// rhythm sets), dry and in the middle, as a player would try a new instrument.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/text.h"
#include "soundset/heard_pitch.h"
#include "soundset/home.h"
#include "soundset/played_ranges.h"
#include "soundset/spectrum.h"
#include "soundset/try_out.h"
#include "support/audio_measures.h"
#include "tonedata/base_data_file.h"
#include "tonedata/record_container.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

constexpr int kRate = CTryOut::kRate;

// Levels, in dB of full scale: a held note's RMS.
constexpr double kAudible = -60;
constexpr double kQuietestTone = -48, kLoudestTone = -24;
constexpr double kMaxKeyStep = 9;     // between keys three semitones apart
constexpr double kMaxToneStep = 12;   // between neighbours in a bank
constexpr double kSilence = -80;      // a peak, once everything has been released
constexpr double kAudiblePeak = -50;  // of a rhythm key

constexpr double kMaxCents = 15;
constexpr double kHeldSeconds = 20;
constexpr double kMaxSwell = 6;    // dB between the loudest and the softest second of a held note
constexpr double kMaxDc = 0.02;    // of the RMS
constexpr double kMaxClick = 3.5;  // of the usual peak, over a twentieth of a second, of what is not foreseen

struct PresetSet {
    const char* name;
    int bankKey;
};

const PresetSet kSets[] = {{"Strings", 0}, {"Soloists", 1},  {"Brass", 2}, {"SoloBrass", 3},
                           {"Winds", 4},   {"Keyboards", 5}, {"Rhythm", 6}};

// Their notes die away by themselves, so they are not held.
constexpr std::string_view kDecaying[] = {"Spiccato",  "Pizzcato",    "Staccato",    "Piano",
                                          "Harp",      "Harpsichord", "Celesta",     "Marimba",
                                          "Xylophone", "Glocken",     "Tubular-bell"};

// Where a preset has both strokes and rolls of the timpani, the rolls lie two octaves above the drums.
constexpr int kTimpaniRollOffset = 24, kFirstTimpaniRoll = 60;

bool IsDecaying(std::string_view name) {
    return (name.starts_with("Timpani") && name != "Timpani Roll") ||
           std::any_of(std::begin(kDecaying), std::end(kDecaying),
                       [&](std::string_view word) { return name.find(word) != name.npos; });
}

double Decibels(double level) {
    return ToDecibels(std::max(level, 1e-12));
}

struct Note {
    std::vector<float> held;
    std::vector<float> after;  // the release
};

Note PlayNote(CTryOut& tryOut, int channel, int key, double held, double after) {
    tryOut.Play(channel, key);
    Note note{tryOut.Render(held)};
    tryOut.Release(channel, key);
    note.after = tryOut.Render(after);
    return note;
}

double LevelOf(const std::vector<float>& held, double from, double to) {
    return Decibels(MeasureRms(SliceSeconds(held, kRate, from, to)));
}

// Of a struck note early, of a slowly bowed or swelling one later.
double LevelOfNote(const std::vector<float>& held) {
    return std::max(LevelOf(held, 0.02, 0.5), LevelOf(held, 0.4, 0.9));
}

// How a note's pitch is heard. A bowed, blown or plucked note has harmonics, whose period is the pitch. The
// partials of struck bars, membranes and tubes are not harmonic; the pitch is the one partial that they are
// tuned by: the fundamental of a bar or a drum (the principal tone of a timpano), and of a tubular bell the
// strong partial an octave above the note that is heard.
struct Hearing {
    int partial = 0;  // 0: by the period
    // A note that dies away is judged in its first half second, a bar or a drum over the first second and a
    // half of its ring, which so low a partial needs; a held note after its attack.
    bool early = false;
    bool stretched = false;  // the partials of a stiff string lie a little above its harmonics
    bool swings = false;  // a held note with vibrato, or of a section whose players are never quite together
    // Plucked, or trembling, so that each player's pitch moves and their partials spread: the pitch is the
    // middle of the spread, which the period of the whole misses by tens of cents.
    bool spread = false;
    // A tremolo's or a roll's partials change from stroke to stroke; they are judged over three seconds.
    bool lasting = false;

    double From() const { return early ? 0.05 : 0.3; }
    double To() const { return lasting ? 3.4 : partial == 1 ? 1.5 : early ? 0.6 : 0.9; }
    double Held() const { return std::max(To(), 0.9); }
};

Hearing StruckHearing(bool rolled) {
    return {.partial = 1, .early = !rolled, .lasting = rolled};
}

Hearing HearingOf(std::string_view name) {
    constexpr std::string_view kStruck[] = {"Timpani", "Celesta", "Marimba", "Xylophone", "Glocken"};
    const bool trembles = name.find("Tremolo") != name.npos;
    if (name.starts_with("Tubular-bell")) {
        return {.partial = 2, .early = true};
    }
    if (std::any_of(std::begin(kStruck), std::end(kStruck),
                    [&](std::string_view word) { return name.find(word) != name.npos; })) {
        return StruckHearing(name == "Timpani Roll");
    }
    constexpr std::string_view kSwinging[] = {"Vibrato", "/Vsw", "Section"};
    const bool decaying = IsDecaying(name);
    return {.early = decaying,
            .stretched = name.find("Piano") != name.npos,
            .swings =
                !decaying && std::any_of(std::begin(kSwinging), std::end(kSwinging),
                                         [&](std::string_view word) { return name.find(word) != name.npos; }),
            .spread = trembles || name.find("Pizzcato") != name.npos,
            .lasting = trembles};
}

// The frequency of the strongest partial within `reach` cents of `near` (a semitone unless told), found to
// five cents and then to one.
std::pair<double, double> FindPartial(const CSpectrum& spectrum, double near, int reach = 100) {
    std::pair<double, double> best{near, 0};
    const auto search = [&](double centre, int span, int step) {
        for (int cents = -span; cents <= span; cents += step) {
            const double frequency = centre * std::exp2(cents / 1200.0);
            const double amplitude = spectrum.AmplitudeAt(frequency);
            if (amplitude > best.second) {
                best = {frequency, amplitude};
            }
        }
    };
    search(near, reach, 5);
    search(best.first, 4, 1);
    return best;
}

// How far above `guess` the harmonic series lies that fits the partials of a stiff string best, in cents.
// Each partial counts by its amplitude, so that a low piano note is judged by the many partials above its
// faint fundamental, which its stretch spreads by a few cents either way; the period of the whole wave,
// which repeats only roughly, reads it tens of cents sharp.
double FitHarmonicSeries(const CSpectrum& spectrum, double guess) {
    constexpr int kHarmonics = 8;
    constexpr double kFaintest = 0.03;                // -30 dB of the strongest partial
    std::vector<std::pair<double, double>> partials;  // cents above the guess, amplitude
    for (int harmonic = 1; harmonic <= kHarmonics && harmonic * guess < kRate / 4; ++harmonic) {
        const auto [frequency, amplitude] = FindPartial(spectrum, harmonic * guess);
        partials.emplace_back(CentsBetween(frequency, harmonic * guess), amplitude);
    }
    const double strongest = std::ranges::max(partials, {}, &std::pair<double, double>::second).second;
    double sum = 0, weight = 0;
    for (const auto& [cents, amplitude] : partials) {
        if (amplitude >= kFaintest * strongest) {
            sum += amplitude * cents;
            weight += amplitude;
        }
    }
    return weight > 0 ? sum / weight : 0;
}

// The cents that a note is heard above `expected`, unless its harmonics show it to be an octave off: then
// 1200 or -1200.
double CheckOctave(const CSpectrum& spectrum, double expected, double cents) {
    // The harmonics tell: a note an octave too high has no odd ones up to the seventh, one an
    // octave too low has partials at half and one and a half times the key's frequency. A high partial's peak
    // is only a few cents wide, and a section's or a pluck's may lie a little off the pitch that the period
    // gives, so a verdict of the harmonics at the pitch is checked by the strongest partials near it.
    const double tuned = expected * std::exp2(cents / 1200);
    const auto octaveOff = [&](int reach) {
        const auto at = [&](double harmonic) {
            const double frequency = harmonic * tuned;
            return frequency >= kRate / 2 ? 0.0
                   : reach == 0           ? spectrum.AmplitudeAt(frequency)
                                          : FindPartial(spectrum, frequency, reach).second;
        };
        const double odd = std::max({at(1), at(3), at(5), at(7)});
        const double even = std::max({at(2), at(4), at(6), at(8)});
        constexpr double kWeakestOdd = 0.03;       // -30 dB
        constexpr double kStrongestBetween = 0.3;  // -10 dB
        if (odd < kWeakestOdd * even) {
            return 1200;
        }
        return std::max(at(0.5), at(1.5)) > kStrongestBetween * std::max(odd, even) ? -1200 : 0;
    };
    constexpr int kPartialReach = 30;
    if (const int octave = octaveOff(0); octave != 0 && octaveOff(kPartialReach) == octave) {
        return octave;
    }
    return cents;
}

// In cents from the key; an octave off counts as 1200.
double CentsOff(const std::vector<float>& held, double expectedKey, const Hearing& hearing) {
    const double from = hearing.From(), to = hearing.To();
    const Signal window = SliceSeconds(held, kRate, from, to);
    const CSpectrum spectrum(window, kRate);
    const double expected = KeyToFrequency(expectedKey);
    if (hearing.partial != 0) {
        // The peak of a partial that falls as it rings leans; the centre of its power does not.
        constexpr double kReach = 50;
        const double frequency = hearing.partial * expected;
        constexpr double kFaintest = 0.1;  // -20 dB of a partial an octave away
        const double octaveAway = std::max(FindPartial(spectrum, frequency / 2).second,
                                           FindPartial(spectrum, frequency * 2).second);
        return FindPartial(spectrum, frequency).second < kFaintest * octaveAway ? 1200
               : hearing.lasting ? MeasureRunningPartial(window, kRate, frequency)
                                 : spectrum.CentreNear(frequency, kReach).cents;
    }
    if (hearing.spread) {
        return CheckOctave(spectrum, expected, MeasureHarmonicSpread(spectrum, expected, kHeardHarmonics));
    }

    // Estimates a twentieth of a second apart, and their median; of a note that swings, the mean of their
    // middle half, each within half an octave of the median. That is the centre of the swing: a vibrato
    // spends most of its time near the ends, where the median falls on one or the other. A held note whose
    // middle half spreads over more than a few cents swings, whatever its name says: a saxophone, say, that
    // was recorded with vibrato.
    constexpr double kHop = 0.05;
    std::vector<double> cents;
    for (double start = from; start + kHop < to; start += kHop) {
        const double frequency = EstimatePitch(SliceSeconds(held, kRate, start, to + 0.1), kRate, expected);
        if (frequency > 0) {
            cents.push_back(CentsBetween(frequency, expected));
        }
    }
    if (cents.empty()) {
        return INFINITY;
    }
    std::ranges::sort(cents);
    const double median = cents[cents.size() / 2];
    for (double& estimate : cents) {
        estimate -= 1200 * std::round((estimate - median) / 1200);
    }
    std::ranges::sort(cents);
    constexpr double kWidestSteady = 15;  // cents between the quartiles
    const size_t quarter = cents.size() / 4;
    const bool swings =
        hearing.swings ||
        (!hearing.early && cents[cents.size() - 1 - quarter] - cents[quarter] > kWidestSteady);
    const double heard = swings ? std::accumulate(cents.begin() + quarter, cents.end() - quarter, 0.0) /
                                      (cents.size() - 2 * quarter)
                                : median;
    const double coarse = heard - 1200 * std::round(heard / 1200);
    const double fine = hearing.stretched
                            ? coarse + FitHarmonicSeries(spectrum, expected * std::exp2(coarse / 1200))
                            : coarse;

    return CheckOctave(spectrum, expected, fine);
}

// What is left of a note once each sample has been predicted from the `order` before it, by the linear
// predictor that fits the whole note best (Levinson and Durbin's recursion on its autocorrelation). A held
// note repeats, so little is left of it; a click cannot be foreseen, and stands out.
std::vector<double> PredictionResidual(Signal signal, int order) {
    std::vector<double> correlation(order + 1);
    for (int lag = 0; lag <= order; ++lag) {
        for (size_t i = lag; i < signal.size(); ++i) {
            correlation[lag] += static_cast<double>(signal[i]) * signal[i - lag];
        }
    }
    std::vector<double> predictor(order + 1);
    predictor[0] = 1;
    double error = correlation[0];
    for (int step = 1; step <= order && error > 0; ++step) {
        double sum = correlation[step];
        for (int k = 1; k < step; ++k) {
            sum += predictor[k] * correlation[step - k];
        }
        const double reflection = -sum / error;
        const std::vector<double> previous = predictor;
        for (int k = 1; k <= step; ++k) {
            predictor[k] = previous[k] + reflection * previous[step - k];
        }
        error *= 1 - reflection * reflection;
    }
    std::vector<double> residual(signal.size() - order);
    for (size_t i = order; i < signal.size(); ++i) {
        for (int k = 0; k <= order; ++k) {
            residual[i - order] += predictor[k] * signal[i - k];
        }
    }
    return residual;
}

// The highest peak of what a note's own past does not predict, against its usual peak over a twentieth of a
// second. A step, a dropout or the jump of a badly closed loop is broadband, and far above it; the noise of
// the bow or the breath is not.
double MeasureClick(Signal signal) {
    constexpr int kOrder = 24;
    constexpr size_t kStretch = kRate / 20;
    const std::vector<double> residual = PredictionResidual(signal, kOrder);
    std::vector<double> peaks;
    for (size_t at = 0; at + kStretch <= residual.size(); at += kStretch) {
        peaks.push_back(std::abs(*std::ranges::max_element(std::span(residual).subspan(at, kStretch), {},
                                                           [](double value) { return std::abs(value); })));
    }
    if (peaks.empty()) {
        return 0;
    }
    const double highest = std::ranges::max(peaks);
    std::ranges::nth_element(peaks, peaks.begin() + peaks.size() / 2);
    return highest / std::max(peaks[peaks.size() / 2], 1e-12);
}

void CheckHeldNote(CTryOut& tryOut, int key) {
    const Note note = PlayNote(tryOut, 0, key, kHeldSeconds + 1, 6);
    std::vector<double> seconds;
    for (double from = 1; from < kHeldSeconds + 1; ++from) {
        seconds.push_back(LevelOf(note.held, from, from + 1));
    }
    const auto [softest, loudest] = std::minmax_element(seconds.begin(), seconds.end());
    EXPECT_LT(*loudest - *softest, kMaxSwell) << "held key " << key << " swells or fades";
    const Signal held = SliceSeconds(note.held, kRate, 1, kHeldSeconds + 1);
    const double mean = std::accumulate(held.begin(), held.end(), 0.0) / held.size();
    EXPECT_LT(std::abs(mean), kMaxDc * MeasureRms(held)) << "DC on held key " << key;
    EXPECT_LT(MeasureClick(held), kMaxClick) << "a click on held key " << key;
    EXPECT_LT(Decibels(MeasurePeak(SliceSeconds(note.after, kRate, 5.5, 6))), kSilence)
        << "held key " << key << " after its release";
}

class PresetsTest : public testing::TestWithParam<PresetSet> {
protected:
    void SetUp() override {
        Home::UseRegistry();
        m_instance.emplace();
        ASSERT_TRUE(m_instance->GetError().empty()) << m_instance->GetError();
    }

    CTryOut& TryOut() { return *m_instance; }

    std::optional<CTryOut> m_instance;
};

TEST_P(PresetsTest, EveryToneSoundsInTuneAndEvenAcrossItsRangeHoldsAndFallsSilent) {
    if (GetParam().bankKey >= 6) {
        GTEST_SKIP() << "rhythm sets";
    }
    double previousLevel = NAN;
    for (const ToneTableRow& row : kToneTable) {
        if (row.bankKey != GetParam().bankKey) {
            continue;
        }
        const std::string_view name = Trim(row.name);
        SCOPED_TRACE(std::string(name));
        const auto [low, high] = GetPlayedRange(row);
        const bool rolls = name == "Timpani/Timpani Roll";
        TryOut().Select(0, row.bankKey, row.program);

        std::vector<int> keys;
        for (int key = low; key < high; key += 3) {
            keys.push_back(key);
        }
        keys.push_back(high);
        double lastLevel = NAN;
        for (const int key : keys) {
            const bool rolled = rolls && key >= kFirstTimpaniRoll;
            const Hearing hearing = rolls ? StruckHearing(rolled) : HearingOf(name);
            const Note note = PlayNote(TryOut(), 0, key, hearing.Held(), 0.3);
            const double level = LevelOfNote(note.held);
            EXPECT_GT(level, kAudible) << "key " << key;
            if (!std::isnan(lastLevel)) {
                EXPECT_LT(std::abs(level - lastLevel), kMaxKeyStep)
                    << "key " << key << " beside the one below";
            }
            lastLevel = level;
            const double sounding = rolled ? key - kTimpaniRollOffset : key;
            EXPECT_LT(std::abs(CentsOff(note.held, sounding, hearing)), kMaxCents) << "key " << key;
            TryOut().Silence(0);
        }

        const int middle = (low + high) / 2;
        const Note note = PlayNote(TryOut(), 0, middle, 1, 6);
        const double level = LevelOfNote(note.held);
        EXPECT_GT(level, kQuietestTone);
        EXPECT_LT(level, kLoudestTone);
        if (!std::isnan(previousLevel)) {
            EXPECT_LT(std::abs(level - previousLevel), kMaxToneStep) << "beside the tone before";
        }
        previousLevel = level;
        EXPECT_LT(Decibels(MeasurePeak(SliceSeconds(note.after, kRate, 5.5, 6))), kSilence)
            << "after release";
        if (!IsDecaying(name)) {
            for (const int key : {low, middle, high}) {
                CheckHeldNote(TryOut(), key);
            }
        }
    }
}

TEST_P(PresetsTest, EveryRhythmKeyWithANameSoundsAndDiesAway) {
    if (GetParam().bankKey < 6) {
        GTEST_SKIP() << "tones";
    }
    CBaseDataFile archive;
    ASSERT_TRUE(archive.Open(std::string(Home::kData) + "/base.dat"));
    const std::optional<std::vector<uint8_t>> image = archive.ReadEntry(BaseDataKind::PresetRhythmSets);
    ASSERT_TRUE(image);
    CRhythmContainer sets;
    ASSERT_TRUE(sets.LoadFromMem(*image));
    ASSERT_EQ(sets.GetCount(), kKitTable.size());

    constexpr int kRhythmChannel = 9;
    constexpr double kRhythmTail = 12;  // a tam-tam rings long
    for (size_t program = 0; program < sets.GetCount(); ++program) {
        SCOPED_TRACE(std::string(kKitTable[program].name));
        const bool timpani = Trim(kKitTable[program].name) == "Timpani Kit";
        TryOut().Select(kRhythmChannel, kKitTable[program].bankKey, kKitTable[program].program);
        for (int key = CRhythmSet::kFirstNote; key <= CRhythmSet::kLastNote; ++key) {
            const std::string_view name = Trim(sets[program].KeyOfNote(key).GetName());
            if (name.empty() || name.find("Damp") != name.npos) {
                continue;
            }
            const Hearing hearing = StruckHearing(key >= kFirstTimpaniRoll);
            const Note note =
                PlayNote(TryOut(), kRhythmChannel, key, timpani ? hearing.Held() : 0.6, kRhythmTail);
            EXPECT_GT(Decibels(MeasurePeak(note.held)), kAudiblePeak) << key << " " << name;
            EXPECT_LT(Decibels(MeasurePeak(SliceSeconds(note.after, kRate, kRhythmTail - 0.5, kRhythmTail))),
                      kSilence)
                << key << " " << name;
            if (timpani) {
                const int drum = key >= kFirstTimpaniRoll ? key - kTimpaniRollOffset : key;
                EXPECT_LT(std::abs(CentsOff(note.held, drum, hearing)), kMaxCents) << key << " " << name;
            }
        }
    }
}

// Songs play their drums on the common drum map's keys, 35 (a bass drum) to 87 (an open surdo), and expect
// each of them to sound.
TEST_P(PresetsTest, TheOrchestraKitSoundsOnEveryKeyOfTheCommonDrumMap) {
    if (GetParam().bankKey < 6) {
        GTEST_SKIP() << "tones";
    }
    constexpr int kRhythmChannel = 9;
    const auto kit =
        std::ranges::find(kKitTable, "Orchestra Kit", [](const auto& row) { return Trim(row.name); });
    ASSERT_NE(kit, std::end(kKitTable));
    TryOut().Select(kRhythmChannel, kit->bankKey, kit->program);
    for (int key = 35; key <= 87; ++key) {
        const Note note = PlayNote(TryOut(), kRhythmChannel, key, 0.6, 0.1);
        EXPECT_GT(Decibels(MeasurePeak(note.held)), kAudiblePeak) << "key " << key;
        TryOut().Silence(kRhythmChannel);
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetsTest, testing::ValuesIn(kSets),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tessavilan
