// What it costs to render: beside FluidSynth, and beside the instrument itself.

#include <algorithm>
#include <iterator>

#include "contenders.h"
#include "measuring.h"
#include "platform/text.h"
#include "rows.h"

namespace tessavilan {
namespace {

constexpr int kRounds = 400;
constexpr int kBuffersPerRound = 32;
constexpr double kMicroseconds = 1e6;

constexpr double kLeastSpeed = 2.0;

// A signal this far below full scale, or a change this far below the signal, counts as absent.
constexpr double kAbsentDb = -50;

constexpr int kFadeWaves = 48;
constexpr int kFades = 5;
constexpr int kFadeSeconds = 60;
constexpr int kFadeRoundsPerSecond = 21;
constexpr int kBuffersPerFadeRound = kBuffersPerSecond / kFadeRoundsPerSecond;

// Until its notes have died, a fade does the very work of the sound, so the ratio scatters around 1.
constexpr double kFadeScatter = 0.05;

// Shows that the filter, the reverb and the chorus each shape the sound: without it, the output differs.
template <class Contender, class... Arguments>
std::string ProveEffects(const Chord& chord, const Arguments&... arguments) {
    const auto play = [&](const Chord& variant) {
        Contender synth(arguments...);
        Press(synth, variant);
        return Record(synth, kBuffersPerSecond);
    };
    const std::vector<float> whole = play(chord);
    Require(play(chord) == whole, "the same chord sounds different the second time");

    const auto measureShare = [&](const char* name, const Chord& without) {
        std::vector<float> change = play(without);
        std::ranges::transform(whole, change, change.begin(), std::minus());
        const double share = GetLevelDb(change) - GetLevelDb(whole);
        Require(share > kAbsentDb, Format("the %s is not heard", name));
        return Format("%s %.0f dB", name, share);
    };
    return measureShare("filter", {.notes = chord.notes, .program = Program::Unfiltered}) + ", " +
           measureShare("reverb", {.notes = chord.notes, .reverbSend = 0}) + ", " +
           measureShare("chorus", {.notes = chord.notes, .chorusSend = 0});
}

// Shows that a chord still sounds in full.
std::string ProveChord(CContender& synth, const Chord& chord) {
    const int waves = synth.CountSoundingWaves();
    const double level = GetLevelDb(Record(synth, kBuffersPerSecond));
    Require(waves == chord.notes && level > kAbsentDb,
            Format("%d notes sound as %d waves at %.0f dB", chord.notes, waves, level));
    return Format("%d waves at %.0f dBFS", waves, level);
}

Contest Race(CContender& first, CContender& second, int rounds, int buffers) {
    return Alternate(
        rounds, [&] { return TimeBuffers(first, buffers); }, [&] { return TimeBuffers(second, buffers); });
}

Row CompareSpeeds(const std::string& measure, CContender& peer, CContender& ours, double leastSpeed) {
    const Contest contest = Race(peer, ours, kRounds, kBuffersPerRound);
    const double speed = GetMedian(contest.GetRatios());
    return {measure,
            Format("%.2f x FluidSynth's speed", speed),
            Format("%.1f or better", leastSpeed),
            speed >= leastSpeed,
            {Format("%.1f against %.1f us a buffer; %s", kMicroseconds * GetMedian(contest.second),
                    kMicroseconds * GetMedian(contest.first), contest.DescribeSpread().c_str())}};
}

}  // namespace

Row MeasureChord(CInstallation& installation, int waves) {
    installation.UseWorkloadArchive();
    const Chord chord{.notes = waves};
    CPluginContender ours;
    CFluidSynthContender peer(installation.GetSoundFontPath());
    Press(ours, chord);
    Press(peer, chord);

    Row row = CompareSpeeds(Format("%d sounding waves", waves), peer, ours, kLeastSpeed);
    row.details.push_back("Tessavilan: " + ProveChord(ours, chord) + "; made by the " +
                          ProveEffects<CPluginContender>(chord));
    row.details.push_back("FluidSynth: " + ProveChord(peer, chord) + "; made by the " +
                          ProveEffects<CFluidSynthContender>(chord, installation.GetSoundFontPath()));
    return row;
}

Row MeasureSilence(CInstallation& installation) {
    installation.UseWorkloadArchive();
    CPluginContender ours;
    CFluidSynthContender peer(installation.GetSoundFontPath());
    return CompareSpeeds("silent instance", peer, ours, 1.0);
}

// One instance holds a chord while another lets it die away, and each second of the fade is judged by itself,
// as the median of several fades. The two instances take turns at fading, since even two that do the same
// work differ by a percent or two.
Row MeasureFade(CInstallation& installation) {
    installation.UseWorkloadArchive();
    const Chord chord{.notes = kFadeWaves};
    std::vector<std::vector<double>> costsBySecond(kFadeSeconds);
    int secondsWithNotes = 0;
    int secondsWithSound = 0;
    for (int fade = 0; fade < kFades; ++fade) {
        CPluginContender one;
        CPluginContender other;
        for (CPluginContender* synth : {&one, &other}) {
            Press(*synth, chord);
            Record(*synth, kBuffersPerSecond);
        }
        CPluginContender& fading = fade % 2 == 0 ? one : other;
        CPluginContender& holding = fade % 2 == 0 ? other : one;
        Release(fading, chord);

        secondsWithNotes = 0;
        secondsWithSound = 0;
        for (int second = 0; second < kFadeSeconds; ++second) {
            const bool silent = std::ranges::count(fading.RenderBuffer(), 0.0f) == kBufferFrames;
            secondsWithNotes += fading.CountSoundingWaves() > 0 ? 1 : 0;
            secondsWithSound += silent ? 0 : 1;
            costsBySecond[second].push_back(
                GetMedian(Race(fading, holding, kFadeRoundsPerSecond, kBuffersPerFadeRound).GetRatios()));
        }
        ProveChord(holding, chord);
    }
    Require(secondsWithNotes > 1 && secondsWithSound < kFadeSeconds, "the fade is too short, or never ends");

    std::vector<double> costs;
    std::ranges::transform(costsBySecond, std::back_inserter(costs), GetMedian);
    const double dearest = std::ranges::max(costs);
    const auto dearestSecond = std::ranges::max_element(costs) - costs.begin();
    return {
        "a long fade into silence",
        Format("%.2f x the sound's cost", dearest),
        Format("1, within %.2f", kFadeScatter),
        dearest <= 1.0 + kFadeScatter,
        {Format("the dearest of %d seconds (second %td), each the median of %d fades; the notes end after "
                "%d s, the output is all zeros after %d s",
                kFadeSeconds, dearestSecond + 1, kFades, secondsWithNotes, secondsWithSound),
         Format("the dearest second after the notes costs %.2f, the last %.2f",
                *std::max_element(costs.begin() + secondsWithNotes, costs.end()), costs.back())}};
}

}  // namespace tessavilan
