// The metals of the rhythm sets, played on part 10 through the installed plug-in beside their recordings as
// the source SoundFont's own drum kits play them: they keep their recordings' treble, and their place in the
// kit.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "soundset/home.h"
#include "soundset/source_player.h"
#include "soundset/spectrum.h"
#include "soundset/try_out.h"
#include "support/audio_measures.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

constexpr int kRate = CTryOut::kRate;
constexpr int kRhythmChannel = 9;
constexpr double kStrokeSeconds = 3;

// The source's drum kits, by program: the orchestra's, a room kit that has its hi-hats and its cymbals on the
// common drum map, and the marching cymbals.
constexpr int kSourceDrumBank = 128;
constexpr int kSourceOrchestra = 48, kSourceRoom = 10, kSourceMarching = 58;

struct FrequencyBand {
    double low, high;  // Hz
};
constexpr FrequencyBand kUpperTreble{16000, kRate / 2.0}, kTreble{8000, 16000};

// Of the energy of the whole stroke, in dB: the power of frames of 4096 samples under a Hann window, summed.
double ShareOf(const std::vector<float>& stroke, FrequencyBand band) {
    constexpr size_t kFrame = 4096;
    constexpr double kStep = 2;  // Hz; the spectrum's bins are 2.7 Hz wide, a partial's peak four bins
    double inBand = 0, all = 0;
    for (size_t at = 0; at + kFrame <= stroke.size(); at += kFrame / 2) {
        const CSpectrum spectrum(std::span<const float>(stroke).subspan(at, kFrame), kRate);
        for (double hertz = kStep; hertz < kRate / 2.0; hertz += kStep) {
            const double power = std::pow(spectrum.AmplitudeAt(hertz), 2);
            all += power;
            inBand += hertz >= band.low && hertz < band.high ? power : 0;
        }
    }
    return 10 * std::log10(inBand / all);
}

// The loudest 400 ms, in dB of full scale: how loud a stroke stands out in the kit.
double LevelOf(const std::vector<float>& stroke) {
    constexpr size_t kWindow = kRate * 2 / 5;
    double loudest = 0;
    for (size_t at = 0; at + kWindow <= stroke.size(); at += kWindow / 4) {
        loudest = std::max(loudest, MeasureRms(Signal(stroke).subspan(at, kWindow)));
    }
    return ToDecibels(loudest);
}

class Treble : public testing::Test {
protected:
    static void SetUpTestSuite() { Home::UseRegistry(); }

    void SetUp() override {
        ASSERT_EQ(m_tryOut.GetError(), "");
        ASSERT_EQ(m_source.GetError(), "");
    }

    // A stroke at the usual velocity, from the key down on.
    std::vector<float> PlayOurs(std::string_view kit, int key) {
        const auto row =
            std::ranges::find(kKitTable, kit, [](const auto& preset) { return Trim(preset.name); });
        EXPECT_NE(row, std::end(kKitTable)) << kit;
        m_tryOut.Select(kRhythmChannel, row->bankKey, row->program);
        m_tryOut.Play(kRhythmChannel, key);
        std::vector<float> stroke = m_tryOut.Render(kStrokeSeconds);
        m_tryOut.Silence(kRhythmChannel);
        return stroke;
    }

    std::vector<float> PlaySource(int program, int key) {
        return m_source.PlayNote(kSourceDrumBank, program, key, CTryOut::kVelocity, kStrokeSeconds, 0);
    }

private:
    CTryOut m_tryOut;
    CSourcePlayer m_source{kRate};
};

// The voices' interpolation softens the top octave; the waves make up for it.
TEST_F(Treble, EachMetalKeepsTheTrebleOfItsRecording) {
    constexpr double kLargestLoss = 3;  // dB of the share in each band
    const struct {
        const char* kit;
        int key;
        int sourceProgram, sourceKey;
        // The orchestral crash was recorded at 32 kHz. The cowbell has next to nothing up there (-50 dB), and
        // what is measured is each player's own noise.
        bool reachesTop = true;
    } metals[] = {
        {"Orchestra Kit", 42, kSourceRoom, 42},      {"Orchestra Kit", 44, kSourceRoom, 44},
        {"Orchestra Kit", 46, kSourceRoom, 46},      {"Orchestra Kit", 49, kSourceOrchestra, 59, false},
        {"Orchestra Kit", 51, kSourceRoom, 49},      {"Orchestra Kit", 53, kSourceRoom, 53},
        {"Orchestra Kit", 55, kSourceOrchestra, 55}, {"Orchestra Kit", 56, kSourceOrchestra, 56, false},
        {"Orchestra Kit", 57, kSourceMarching, 72},  {"Orchestra Kit", 59, kSourceRoom, 57},
        {"Orchestra Kit", 54, kSourceOrchestra, 54}, {"Orchestra Kit", 67, kSourceOrchestra, 67},
        {"Orchestra Kit", 68, kSourceOrchestra, 68}, {"Orchestra Kit", 80, kSourceOrchestra, 80},
        {"Orchestra Kit", 81, kSourceOrchestra, 81}, {"Orchestra Kit", 83, kSourceOrchestra, 83},
        {"Orchestra Kit", 84, kSourceOrchestra, 84}, {"Marching Kit", 51, kSourceRoom, 51},
        {"Marching Kit", 52, kSourceMarching, 89},   {"Marching Kit", 53, kSourceMarching, 84},
        {"Marching Kit", 55, kSourceMarching, 81},   {"Marching Kit", 57, kSourceMarching, 79},
        {"Marching Kit", 59, kSourceMarching, 77},
    };
    for (const auto& metal : metals) {
        SCOPED_TRACE(Format("%s, key %d", metal.kit, metal.key));
        const std::vector<float> ours = PlayOurs(metal.kit, metal.key);
        const std::vector<float> source = PlaySource(metal.sourceProgram, metal.sourceKey);
        EXPECT_NEAR(ShareOf(ours, kTreble), ShareOf(source, kTreble), kLargestLoss);
        if (metal.reachesTop) {
            EXPECT_NEAR(ShareOf(ours, kUpperTreble), ShareOf(source, kUpperTreble), kLargestLoss);
        }
    }
}

// Each metal stands as far out of the Orchestra Kit as in the source's, judged against the kit's drums, woods
// and skins that play the same recordings on the same keys.
TEST_F(Treble, TheMetalsStandInTheOrchestraKitAsInItsSource) {
    constexpr double kLargestShift = 2;  // dB
    constexpr int kOthers[] = {36, 37, 38, 60, 61, 62, 63, 64, 65, 66, 75, 76, 77, 85, 86};
    const struct {
        int key, sourceKey;
    } metals[] = {{49, 59}, {54, 54}, {55, 55}, {56, 56}, {67, 67},
                  {68, 68}, {80, 80}, {81, 81}, {83, 83}, {84, 84}};

    // How much louder than in the source.
    const auto louder = [&](int key, int sourceKey) {
        return LevelOf(PlayOurs("Orchestra Kit", key)) - LevelOf(PlaySource(kSourceOrchestra, sourceKey));
    };
    std::vector<double> others;
    for (const int key : kOthers) {
        others.push_back(louder(key, key));
    }
    std::ranges::nth_element(others, others.begin() + others.size() / 2);
    const double kit = others[others.size() / 2];
    for (const auto& metal : metals) {
        EXPECT_NEAR(louder(metal.key, metal.sourceKey), kit, kLargestShift) << "key " << metal.key;
    }
}

}  // namespace
}  // namespace tessavilan
