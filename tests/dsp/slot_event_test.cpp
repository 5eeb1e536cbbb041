// The life of a note. The wave is a constant, so what is rendered is the note's gain.
#include <algorithm>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "support/audio_measures.h"
#include "support/slot_rig.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A time that counts as so many whole blocks.
constexpr float Blocks(int count) {
    return (count + 0.5f) * 128 / 44100;
}

// The amplitude curve at a quarter, a half and three quarters of its range.
constexpr float kQuarter = 0.0107576f, kHalf = 0.0552529f, kThreeQuarters = 0.239231f;

auto Near(const std::vector<float>& expected) {
    return testing::Pointwise(testing::FloatNear(5e-4f), expected);
}

class SlotEvents : public testing::Test {
protected:
    SlotEvents() { m_layer.ampEnvelope.times[EnvelopeShape::kRelease] = Blocks(4); }

    void Post(SlotEvent event, int slot = 0) { m_dsp.PostSlotEvent(slot, event); }

    void TakeOver(int slot, int linked) {
        m_dsp.GetSlot(slot).GetPendingSet() = {.layers = {m_layer}};
        m_dsp.PostSlotEventLinked(slot, SlotEvent::TakeOver, linked);
    }

    // Until the envelope holds.
    void StartAndSustain(int slot = 0) {
        m_rig.Start(slot, m_layer);
        m_rig.Render(8);
    }

    CSlotRig m_rig;
    CDspEngine& m_dsp = m_rig.Dsp();
    SlotLayerParams m_layer = MakePlainLayer(kTestLevel);
};

TEST_F(SlotEvents, ANoteRunsIsReleasedAndReportsItsEndOnce) {
    m_layer.waves[0].samples[1] = kTestLevel;
    m_layer.level = 0.5;
    m_rig.Start(3, m_layer);
    EXPECT_EQ(m_dsp.GetSlotFlags(3), 2);
    EXPECT_EQ(m_dsp.GetActiveVoiceCount(true), 2);
    EXPECT_EQ(m_dsp.GetActiveVoiceCount(false), 0);

    EXPECT_THAT(m_rig.RenderGains(3), Near({1, 1, 1}));
    EXPECT_EQ(m_dsp.GetSlotFlags(3), 1);
    EXPECT_EQ(m_dsp.GetActiveVoiceCount(false), 2);

    // The count is still this note's, not that of the set which waits to be filled.
    Post(SlotEvent::Release, 3);
    EXPECT_EQ(m_dsp.GetActiveVoiceCount(true), 2);
    EXPECT_THAT(m_rig.RenderGains(2), Near({1, kThreeQuarters}));
    EXPECT_EQ(m_dsp.GetSlotFlags(3), 5);
    EXPECT_NEAR(m_dsp.GetSlotLevel(3), kHalf, 1e-4);

    EXPECT_THAT(m_rig.RenderGains(4), Near({kHalf, kQuarter, 0, 0}));
    EXPECT_THAT(m_rig.GetResets(), ElementsAre(3));
    EXPECT_EQ(m_dsp.GetSlotFlags(3), 0);
    EXPECT_EQ(m_dsp.GetActiveVoiceCount(true) + m_dsp.GetActiveVoiceCount(false), 0);
}

TEST_F(SlotEvents, OnlyADampedReleaseShortensAOneShotEnvelope) {
    m_layer.sustain = false;
    m_layer.ampEnvelope.times[1] = 10;
    StartAndSustain();
    Post(SlotEvent::Release);
    EXPECT_THAT(m_rig.RenderGains(3), Near({1, 1, 1}));
    Post(SlotEvent::DampedRelease);
    EXPECT_THAT(m_rig.RenderGains(5), Near({1, kThreeQuarters, kHalf, kQuarter, 0}));
}

TEST_F(SlotEvents, ThePedalCatchesAReleaseAndLetsGoAgain) {
    m_layer.ampEnvelope.times[EnvelopeShape::kSecondDecay] = Blocks(2);
    StartAndSustain();
    Post(SlotEvent::Release);
    m_rig.Render(2);
    Post(SlotEvent::Resume);
    EXPECT_THAT(m_rig.RenderGains(6), Near({kHalf, kThreeQuarters, 1, 1, 1, 1}));
    EXPECT_EQ(m_dsp.GetSlotFlags(0), 1);
    Post(SlotEvent::Release);
    EXPECT_THAT(m_rig.RenderGains(5), Near({1, kThreeQuarters, kHalf, kQuarter, 0}));
}

TEST_F(SlotEvents, AStopFadesAcrossOneBlockWithoutAReport) {
    StartAndSustain();
    Post(SlotEvent::Stop);
    EXPECT_EQ(m_dsp.GetActiveVoiceCount(true), 0);
    const std::vector<float> audio = m_rig.RenderLeft(3);
    EXPECT_NEAR(audio[64], kTestWaveLevel / 2, 1e-3);
    EXPECT_EQ(MeasurePeak(Signal(audio).subspan(128)), 0);
    EXPECT_THAT(m_rig.GetResets(), IsEmpty());
}

TEST_F(SlotEvents, EventsThatFollowAStartInTheSameBlock) {
    const std::vector<float> held = {1, 1, 1, 1, 1};
    const std::vector<float> released = {1, kThreeQuarters, kHalf, kQuarter, 0};
    const struct {
        std::vector<SlotEvent> events;
        std::vector<float> gains;
        size_t reports;
    } cases[] = {
        {{SlotEvent::Release}, released, 1},
        {{SlotEvent::Stop}, {0, 0, 0, 0, 0}, 0},
        {{SlotEvent::Cancel}, {0, 0, 0, 0, 0}, 0},
        {{SlotEvent::RestartGlide}, held, 0},
        {{SlotEvent::Release, SlotEvent::Resume}, held, 0},
    };
    for (const auto& test : cases) {
        const size_t before = m_rig.GetResets().size();
        m_rig.Start(0, m_layer);
        for (const SlotEvent event : test.events) {
            Post(event);
        }
        EXPECT_THAT(m_rig.RenderGains(5), Near(test.gains));
        EXPECT_EQ(m_rig.GetResets().size() - before, test.reports);
        EXPECT_EQ(m_dsp.GetSlotFlags(0), test.gains == held ? 1 : 0);
        Post(SlotEvent::Stop);
        m_rig.Render(1);
    }
}

TEST_F(SlotEvents, AReleaseOfARunningNoteSurvivesWhatFollowsItInTheSameBlock) {
    const std::vector<float> held = {1, 1, 1, 1, 1};
    const std::vector<float> released = {1, kThreeQuarters, kHalf, kQuarter, 0};
    const struct {
        std::vector<SlotEvent> events;
        std::vector<float> gains;
        bool glides;
    } cases[] = {
        {{SlotEvent::Release, SlotEvent::RestartGlide}, released, true},
        {{SlotEvent::RestartGlide, SlotEvent::Release}, released, true},
        {{SlotEvent::Release, SlotEvent::Cancel}, released, false},
        {{SlotEvent::Release, SlotEvent::Resume}, held, false},
    };
    for (const auto& test : cases) {
        StartAndSustain();
        SlotLayerParams& layer = m_dsp.GetSlot(0).GetCurrentSet().layers[0];
        layer.glideStart = -1200;
        layer.glideTime = Blocks(100);
        for (const SlotEvent event : test.events) {
            Post(event);
        }
        EXPECT_THAT(m_rig.RenderGains(5), Near(test.gains));
        // Five blocks into a glide of a hundred, of twelve cents each.
        EXPECT_NEAR(m_dsp.GetSlot(0).GetGlideValue(0), test.glides ? -1200 : 0, 5 * 12);
        Post(SlotEvent::Stop);
        m_rig.Render(1);
        m_dsp.GetSlot(0).ClearGlideValue(0);
    }
}

TEST_F(SlotEvents, AStartOnARunningSlotFadesItFirstAndKeepsItsRelease) {
    StartAndSustain();
    m_layer.level = 2;
    m_rig.Start(0, m_layer);
    Post(SlotEvent::Release);
    EXPECT_NEAR(m_rig.RenderLeft(1)[96], kTestWaveLevel / 4, 1e-3);
    EXPECT_EQ(m_dsp.GetSlotFlags(0), 2);
    EXPECT_THAT(m_rig.RenderGains(5), Near({2, 2 * kThreeQuarters, 2 * kHalf, 2 * kQuarter, 0}));
}

TEST_F(SlotEvents, ATakeOverCarriesOnTheEnvelopesAndLfosOfTheLinkedSlot) {
    m_layer.ampEnvelope.times[EnvelopeShape::kAttack] = Blocks(60);
    m_layer.lfos[0] = {.settings = {.period = Blocks(9)}, .ampDepth = 1};
    m_rig.Start(0, m_layer);
    const std::vector<float> undisturbed = m_rig.RenderGains(30);
    Post(SlotEvent::Stop);
    m_rig.Render(1);

    // The slot that takes over may come before or after the linked one, or be the same. Its own LFO settings
    // give way. It takes a step of its own, and the linked slot may have taken this block's already.
    const SlotLayerParams first = m_layer;
    m_layer.lfos[0].settings.period = 5;
    for (const auto& [slot, extraSteps] : {std::pair{4, 1}, {5, 1}, {6, 2}}) {
        m_rig.Start(5, first);
        m_rig.Render(10);
        TakeOver(slot, 5);
        m_rig.Render(1);
        EXPECT_EQ(m_dsp.GetSlotFlags(5), slot == 5 ? 1 : 0);
        EXPECT_EQ(m_dsp.GetActiveVoiceCount(false), 1);

        const auto expected = undisturbed.begin() + 11 + extraSteps;
        EXPECT_THAT(m_rig.RenderGains(15), Near({expected, expected + 15})) << slot;
        Post(SlotEvent::Stop, slot);
        m_rig.Render(1);
    }
    EXPECT_THAT(m_rig.GetResets(), IsEmpty());
}

// A layer that is switched off is silent but keeps time: a note that takes it over with the layer on must
// hear it where it would be had it sounded all along, which is what the same note with the layer on gives.
TEST_F(SlotEvents, ASwitchedOffLayerKeepsTimeForATakeOver) {
    // Only layer 1 is heard: the other keeps the note going on the right.
    SlotLayerParams keeper = m_layer;
    keeper.pan = 32767;
    keeper.ampEnvelope.times[EnvelopeShape::kRelease] = Blocks(100);
    SlotLayerParams timed = m_layer;
    timed.ampEnvelope = {{Blocks(40), 0, Blocks(12), Blocks(30)}, {0, 1, 1, 0.5f, 0}};
    timed.lfos[0] = {.settings = {.period = Blocks(9)}, .ampDepth = 1};

    using Script = std::vector<std::pair<int, SlotEvent>>;  // blocks to render, then an event
    const LfoSettings tremolo = timed.lfos[0].settings;
    // The release starts the delay and the fade of this one, which the switched-off layer has to count.
    LfoSettings tremoloFromRelease = tremolo;
    tremoloFromRelease.fadeMode = LfoFadeMode::InFromNoteOff;
    tremoloFromRelease.delay = Blocks(3);
    tremoloFromRelease.fade = Blocks(30);
    const struct {
        const char* name;
        int delay;  // blocks
        Script script;
        LfoSettings lfo;
    } cases[] = {
        {"held", 0, {{20, SlotEvent::TakeOver}}, tremolo},
        {"released", 0, {{20, SlotEvent::Release}, {6, SlotEvent::TakeOver}}, tremolo},
        {"resumed", 0, {{44, SlotEvent::Release}, {5, SlotEvent::Resume}, {4, SlotEvent::TakeOver}}, tremolo},
        {"delayed", 6, {{20, SlotEvent::TakeOver}}, tremolo},
        {"fading in from the release",
         0,
         {{20, SlotEvent::Release}, {9, SlotEvent::TakeOver}},
         tremoloFromRelease},
    };
    for (const auto& test : cases) {
        timed.delayTime = Blocks(test.delay);
        timed.lfos[0].settings = test.lfo;
        const auto play = [&](bool onAtFirst) {
            SlotParamSet set{.layers = {keeper, timed}};
            set.layers[1].on = onAtFirst;
            m_rig.Start(5, set);
            for (const auto& [blocks, event] : test.script) {
                m_rig.Render(blocks);
                if (event == SlotEvent::TakeOver) {
                    set.layers[1].on = true;
                    m_dsp.GetSlot(4).GetPendingSet() = set;
                    m_dsp.PostSlotEventLinked(4, event, 5);
                } else {
                    Post(event, 5);
                }
            }
            // The block that switches the waves on ramps from the linked slot's current values, which a
            // silent layer has not.
            m_rig.Render(1 + test.delay);
            std::vector<float> gains = m_rig.RenderGains(40);
            Post(SlotEvent::Stop, 4);
            m_rig.Render(1);
            return gains;
        };
        const std::vector<float> reference = play(true);
        ASSERT_GT(*std::max_element(reference.begin(), reference.end()), 0.02f) << test.name;
        EXPECT_THAT(play(false), Near(reference)) << test.name;
    }
}

TEST_F(SlotEvents, TheLevelOfASlotCountsItsSwitchedOffLayers) {
    m_layer.ampEnvelope.times[EnvelopeShape::kAttack] = Blocks(60);
    SlotLayerParams off = MakePlainLayer(kTestLevel);
    off.on = false;
    off.ampEnvelope.times[EnvelopeShape::kAttack] = Blocks(10);
    m_rig.Start(0, SlotParamSet{.layers = {m_layer, off}});
    m_rig.Render(20);
    EXPECT_NEAR(m_dsp.GetSlotLevel(0), 1, 1e-3);
}

TEST_F(SlotEvents, TheDelayOfASwitchedOffLayerStillRunsOutSoTheNoteEnds) {
    SlotLayerParams off = m_layer;
    off.on = false;
    off.delayTime = Blocks(6);
    m_rig.Start(0, SlotParamSet{.layers = {m_layer, off}});
    m_rig.Render(3);
    Post(SlotEvent::Release);
    m_rig.Render(12);
    EXPECT_THAT(m_rig.GetResets(), ElementsAre(0));
    EXPECT_EQ(m_dsp.GetSlotFlags(0), 0);
}

TEST_F(SlotEvents, ATakeOverOfAnIdleSlotDoesNothing) {
    TakeOver(0, 1);
    EXPECT_EQ(MeasurePeak(m_rig.Render(2)), 0);
    EXPECT_EQ(m_dsp.GetSlotFlags(0), 0);
}

TEST_F(SlotEvents, ATakeOverThatIsStoppedOrReleasedAtOnceStillEndsTheLinkedSlot) {
    for (const SlotEvent event : {SlotEvent::Stop, SlotEvent::Release}) {
        for (const bool slotIsRunning : {false, true}) {
            StartAndSustain(1);
            if (slotIsRunning) {
                StartAndSustain(0);
            }
            TakeOver(0, 1);
            Post(event);
            m_rig.Render(7);
            EXPECT_EQ(m_dsp.GetSlotFlags(0) + m_dsp.GetSlotFlags(1) + m_dsp.GetActiveVoiceCount(false), 0);
        }
    }
}

TEST_F(SlotEvents, TheGlideRunsOnAfterTheNoteHasEnded) {
    m_layer.glideEnd = 1000;
    m_layer.glideTime = Blocks(100);
    StartAndSustain();
    Post(SlotEvent::Stop);
    m_rig.Render(43);
    EXPECT_NEAR(m_dsp.GetSlot(0).GetGlideValue(0), 500, 5);
    m_rig.Render(60);
    EXPECT_EQ(m_dsp.GetSlot(0).GetGlideValue(0), 1000);
}

// Layer 1 is switched off, and its glide still tells the part's next note where to begin. A glide over the
// time of 10.5 blocks comes 1,200 / 10.5 cents in each block after its first.
TEST_F(SlotEvents, ASwitchedOffLayerGlidesAndRestartsItsGlide) {
    SlotLayerParams off = m_layer;
    off.on = false;
    off.glideStart = -1200;
    off.glideTime = Blocks(10);
    m_rig.Start(0, SlotParamSet{.layers = {m_layer, off}});
    m_rig.Render(20);
    EXPECT_EQ(m_dsp.GetSlot(0).GetGlideValue(1), 0);
    Post(SlotEvent::RestartGlide);
    m_rig.Render(5);
    EXPECT_NEAR(m_dsp.GetSlot(0).GetGlideValue(1), -1200 + 5 * 1200 / 10.5, 0.01);
}

TEST_F(SlotEvents, EachDelayModeStartsAndEndsItsLayerInTheRightBlocks) {
    // One character a block: '#' sounds, '.' is silent. The block that takes an event up counts as the first
    // of a delay, and the release is four blocks long.
    const struct {
        DelayMode mode;
        int delay, noteOff;
        const char* blocks;
    } cases[] = {
        {DelayMode::Normal, 4, 8, "...############....."},
        {DelayMode::Normal, 4, 2, ".....####..........."},
        {DelayMode::Normal, 4, 0, "...####............."},
        {DelayMode::Hold, 4, 8, "...#########........"},
        {DelayMode::Hold, 4, 2, "...................."},
        {DelayMode::KeyOff, 4, 8, "...........####....."},
        {DelayMode::KeyOff, 0, 8, "........####........"},
        {DelayMode::KeyOff, 0, 0, "####................"},
        {DelayMode::WaveOnly, 4, 8, "...#########........"},
        {DelayMode::WaveOnly, 4, 2, "..####.............."},
    };
    for (const auto& test : cases) {
        const size_t reportsBefore = m_rig.GetResets().size();
        m_layer.delayMode = test.mode;
        m_layer.delayTime = Blocks(test.delay);
        m_rig.Start(0, m_layer);
        std::string blocks;
        for (int block = 0; block < 20; ++block) {
            if (block == test.noteOff) {
                Post(SlotEvent::Release);
            }
            blocks += m_rig.RenderGains(1)[0] > 0 ? '#' : '.';
        }
        EXPECT_EQ(blocks, test.blocks) << static_cast<int>(test.mode) << ", off at " << test.noteOff;
        EXPECT_EQ(m_rig.GetResets().size(), reportsBefore + 1);
    }
}

TEST_F(SlotEvents, OnlyTheWaveOnlyDelayLetsTheEnvelopeRunMeanwhile) {
    m_layer.ampEnvelope = {{0, Blocks(20)}, {0, 1, 0.5, 0.5, 0}};
    m_layer.delayTime = Blocks(30);
    for (const auto& [mode, gain] : {std::pair{DelayMode::Hold, 1.0f}, {DelayMode::WaveOnly, kHalf}}) {
        m_layer.delayMode = mode;
        m_rig.Start(0, m_layer);
        m_rig.Render(29);
        EXPECT_NEAR(MeasurePeak(m_rig.RenderLeft(1)) / kTestWaveLevel, gain, 5e-4);
        Post(SlotEvent::Stop);
        m_rig.Render(1);
    }
}

}  // namespace
}  // namespace tessavilan
