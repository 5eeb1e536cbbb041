// The sound set beside the recordings it is made from, as the source's own file has them played: how long
// the notes that die away by themselves ring.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/text.h"
#include "soundset/home.h"
#include "soundset/orchestra.h"
#include "soundset/source_player.h"
#include "soundset/try_out.h"
#include "support/audio_measures.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

constexpr int kRate = CTryOut::kRate;
constexpr int kRhythmChannel = 9;

// A preset of the sound set, and the source's that it is made from.
struct Pairing {
    const char* name;
    int bankKey, program;  // of the sound set
    int sourceBank, sourceProgram;
    bool rhythm = false;
};

constexpr double kMaxRingRatio = 1.25;  // either way
constexpr double kRingHeld = 8, kRingAfter = 1;

// Seconds from the loudest moment to the first that is 40 dB softer. A moment is a tenth of a second, so that
// a note whose level wavers about that threshold is not judged by a single dip.
double MeasureRing(const std::vector<float>& note) {
    constexpr size_t kStep = kRate / 100;
    constexpr size_t kMoment = kRate / 10;
    constexpr double kFall = 40;
    std::vector<double> levels;
    for (size_t at = 0; at + kMoment <= note.size(); at += kStep) {
        levels.push_back(ToDecibels(std::max(MeasureRms(Signal(note).subspan(at, kMoment)), 1e-12)));
    }
    const auto peak = std::ranges::max_element(levels);
    const auto end = std::find_if(peak, levels.end(), [&](double level) { return level < *peak - kFall; });
    return static_cast<double>(end - peak) * kStep / kRate;
}

class SourceTest : public testing::Test {
protected:
    void SetUp() override {
        Home::UseRegistry();
        m_instance.emplace();
        ASSERT_TRUE(m_instance->GetError().empty()) << m_instance->GetError();
        ASSERT_TRUE(m_source.GetError().empty()) << m_source.GetError();
    }

    // The same note on both, struck, held for long enough to die away, and released.
    void ExpectRingsAlike(const std::string& what, const Pairing& pairing, int key, int sourceKey,
                          int velocity) {
        const int channel = pairing.rhythm ? kRhythmChannel : 0;
        m_instance->Select(channel, pairing.bankKey, pairing.program);
        m_instance->Play(channel, key, velocity);
        std::vector<float> own = m_instance->Render(kRingHeld);
        m_instance->Release(channel, key);
        const std::vector<float> release = m_instance->Render(kRingAfter);
        own.insert(own.end(), release.begin(), release.end());
        m_instance->Silence(channel);
        const std::vector<float> source = m_source.PlayNote(pairing.sourceBank, pairing.sourceProgram,
                                                            sourceKey, velocity, kRingHeld, kRingAfter);

        const double ownRing = MeasureRing(own), sourceRing = MeasureRing(source);
        EXPECT_LT(std::max(ownRing / sourceRing, sourceRing / ownRing), kMaxRingRatio)
            << what << " rings " << ownRing << " s, the source's " << sourceRing << " s";
    }

    std::optional<CTryOut> m_instance;
    CSourcePlayer m_source{kRate};
};

// The stages of the format's volume envelope, on a zone that holds for 1 s at middle C, falls by 100 dB in
// 2 s, and stays 30 dB down; each key an octave lower doubles both times.
TEST(SourceEnvelope, FollowsTheStagesAndScalesItsTimesByKey) {
    const SoundFontZone zone{.delay = 0.5,
                             .attack = 0.5,
                             .hold = 1,
                             .decay = 2,
                             .sustain = 30,
                             .holdPerKey = 100,
                             .decayPerKey = 100};
    struct Moment {
        int key;
        double seconds, decibels;
    };
    constexpr double kSilent = -999;
    const Moment kMoments[] = {
        {60, 0.25, kSilent},               // delayed
        {60, 0.75, 20 * std::log10(0.5)},  // halfway up
        {60, 1.9, 0},                      // held
        {60, 2.2, -10},                    // a tenth of the fall
        {60, 9, -30},                      // sustained
        {48, 2.9, 0},                      // held twice as long
        {48, 3.4, -10},                    // and falling half as fast
        {72, 1.6, -10},
    };
    for (const Moment& moment : kMoments) {
        const double gain = zone.GetEnvelopeGainAt(moment.key, moment.seconds);
        if (moment.decibels == kSilent) {
            EXPECT_EQ(gain, 0) << moment.seconds << " s";
        } else {
            EXPECT_NEAR(20 * std::log10(gain), moment.decibels, 1e-9)
                << "key " << moment.key << ", " << moment.seconds << " s";
        }
    }
}

// Notes that die away by themselves, at the bottom, the middle and the top of their range.
TEST_F(SourceTest, StruckAndPluckedTonesRingAsLongAsTheSources) {
    struct Ring {
        Pairing pairing;
        std::vector<int> keys;
        int velocity = 100;
    };
    const Ring kRings[] = {
        {{"Timpani", 5, 10, 0, 47}, {40, 45, 50}, 110},
        {{"Harp 1", 1, 28, 0, 46}, {40, 64, 88}},
        {{"Concert Piano", 5, 0, 0, 0}, {33, 60, 84}, 90},  // of both, the mezzo-forte layer
        {{"Harpsichord", 5, 1, 0, 6}, {36, 60, 84}},
        {{"Celesta", 5, 2, 0, 8}, {62, 84, 100}},
        {{"Marimba", 5, 3, 0, 12}, {55, 76, 96}},
        {{"Xylophone", 5, 5, 0, 13}, {70, 82, 94}},
        {{"Glocken 1", 5, 6, 0, 9}, {80, 94, 106}},
        {{"Tubular-bell", 5, 8, 0, 14}, {60, 68, 76}},
        // The source's pizzicato strings are basses up to key 41, cellos to 58, violas to 63 and then
        // violins. Left out are the keys where it plays another recording than the tone does at this
        // velocity: below key 33 the basses' loud pizzicato, of which the tones keep only the soft one; at
        // key 45 the cellos' soft one, which it sounds 20 dB under the loud one, and which outrings it; and
        // all of the solo viola, which is one microphone of the section's soft pizzicato.
        {{"Violins Pizzcato", 0, 5, 0, 45}, {64, 76, 96}},
        {{"Violas Pizzcato", 0, 12, 0, 45}, {55, 60}},
        {{"Cellos Pizzcato", 0, 18, 0, 45}, {42, 48, 56}},
        {{"ContraBassesPizzcato", 0, 22, 0, 45}, {33, 36, 40}},
        {{"Violin Pizzcato", 1, 5, 0, 45}, {64, 76, 96}},
        {{"Cello Pizzcato", 1, 19, 0, 45}, {42, 45, 48, 52, 56}},
        // Below key 40 the source's loop holds the tail at -30 dB for longer than the note is held here;
        // the tone lets a pizzicato ring for six seconds at most.
        {{"ContraBass Pizzcato", 1, 26, 0, 32}, {40, 55}},
    };
    for (const Ring& ring : kRings) {
        for (const int key : ring.keys) {
            ExpectRingsAlike(Format("%s, key %d", ring.pairing.name, key), ring.pairing, key, key,
                             ring.velocity);
        }
    }
}

// Each drum of the rhythm sets that dies away by itself, beside the stroke of the source that it is made of.
TEST_F(SourceTest, DrumsRingAsLongAsTheSources) {
    struct SourceKit {
        std::string_view instrument;
        int bank, program;
    };
    constexpr SourceKit kSourceKits[] = {
        {"OrchPerc27-40", 128, 48},  {"OrchPerc54-72", 128, 48},   {"OrchPerc73-84", 128, 48},
        {"Std Tom", 128, 0},         {"Crashes & Rides", 128, 0},  {"Misc. Percussion", 128, 0},
        {"Hi Hats", 128, 32},        {"MDL Cymbal 1", 128, 58},    {"MDL Snare", 128, 56},
        {"MDL Bass Drums", 128, 59}, {"MDL Tenor Drums", 128, 96}, {"Temple Blocks", 1, 115},
        {"Timpani", 0, 47},
    };
    // Strokes that ring otherwise on purpose.
    constexpr std::string_view kUnlike[] = {
        "Tam-tam",    // a cymbal played 19 semitones down, so that it rings three times as long
        "Vibraslap",  // the source's recording stops short while it still rattles at -35 dB; ours fades out
    };
    const std::vector<KitRow> kits = ListKits();
    for (size_t program = 0; program < kits.size(); ++program) {
        for (const Drum& drum : kits[program].drums) {
            const bool rolls = drum.recipe.roll > 0 || drum.recipe.ring == 0;
            if (drum.instrument.empty() || rolls || std::ranges::count(kUnlike, drum.name) != 0) {
                continue;
            }
            const auto kit = std::ranges::find(kSourceKits, drum.instrument, &SourceKit::instrument);
            ASSERT_NE(kit, std::end(kSourceKits)) << drum.instrument;
            const Pairing pairing{drum.name.c_str(),
                                  kKitTable[program].bankKey,
                                  kKitTable[program].program,
                                  kit->bank,
                                  kit->program,
                                  true};
            ExpectRingsAlike(Format("%s, key %d %s", std::string(Trim(kKitTable[program].name)).c_str(),
                                    drum.note, drum.name.c_str()),
                             pairing, drum.note, drum.sourceKey, CTryOut::kVelocity);
        }
    }
}

}  // namespace
}  // namespace tessavilan
