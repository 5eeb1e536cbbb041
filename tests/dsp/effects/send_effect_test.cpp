/*
 * Plays the chorus and reverb units block by block and checks their gains, restarts, parameters
 * and resting. Expected sound comes from a formula, from a second rig that was treated
 * differently, or from the separate models. Most tests first call Start, which plays the three
 * blocks of a restart, so that the next block is measured in a settled state. The units carry
 * their state from one Play to the next, so the order and number of blocks matter even where the
 * output is thrown away.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "effect_models.h"
#include "effect_rig.h"

namespace tessavilan {
namespace {

// The gain that level 127 gives, slightly below 1. Level 64 gives 0.41796875, which the tests
// below write out.
constexpr double kFullLevel = 32764 / 32768.0;

// A chorus that only delays by one frame, so that a constant input shows the gains.
constexpr EffectParamBlock kPlainChorus = {{0, 0, 0, 0, 0, 0, 0}};
constexpr EffectParamBlock kHall = {{52, 78, 6, 18, 127, 100, 19, 36, 0, 36}};

// The input is constantly 1 in the chorus send and 0 elsewhere, so a plain chorus returns its own
// gain.
const Frames kSteady(kBlockFrames, {0, 0, 0, 1});

// Frame 0 still has the old value, and the new one is first reached in frame 0 of the next block.
// From full level to 0.41796875 in 128 frames, frame 64 is halfway, at about 0.709.
void ExpectGlide(const Frames& block, float MixFrame::*lane, double from, double to) {
    for (int frame = 0; frame < kBlockFrames; ++frame) {
        ASSERT_NEAR(block[frame].*lane, from + (to - from) * frame / kBlockFrames, 1e-5) << "frame " << frame;
    }
}

TEST(SendEffect, LevelsGlideAcrossExactlyOneBlock) {
    EffectRig rig(32000);
    rig.Start(kChorusTypeChorus, kPlainChorus, *rig.chorus);
    // Fills the one-frame delay, or the first frame of the measured block would be silent.
    rig.Play(*rig.chorus, kSteady);

    rig.chorus->SetLevel(64);
    rig.chorus->SetReverbSendLevel(127);
    const Frames gliding = rig.Play(*rig.chorus, kSteady);
    ExpectGlide(gliding, &MixFrame::right, kFullLevel, 0.41796875);
    // The send rises in a straight line although the level falls during the same block, so it is
    // taken ahead of the level.
    ExpectGlide(gliding, &MixFrame::reverbSend, 0, 2);
    ExpectGlide(rig.Play(*rig.chorus, kSteady), &MixFrame::left, 0.41796875, 0.41796875);
}

TEST(SendEffect, RestartFadesOutRestsAndFadesInToTheLatestLevel) {
    EffectRig rig(32000);
    rig.Start(kChorusTypeChorus, kPlainChorus, *rig.chorus);
    rig.Play(*rig.chorus, kSteady);

    // Switching on a unit that is on already restarts it: one block fades out, one is silent and
    // one fades in.
    rig.chorus->SetSwitch(true);
    const Frames fadingOut = rig.Play(*rig.chorus, kSteady);
    // Set during the silent block, so the fade-in has to go straight to this level.
    rig.chorus->SetLevel(64);
    EXPECT_EQ(Peak(rig.Play(*rig.chorus, kSteady)), 0);
    const Frames fadingIn = rig.Play(*rig.chorus, kSteady);

    // Both the output and, one frame earlier, the input are faded.
    for (int frame = 1; frame < kBlockFrames; ++frame) {
        // The chorus delays by one frame, so the input's fade is one step behind. At frame 64 the
        // factors are 0.5 and 63/128, and fading in gives 0.41796875 * 0.5 * 0.492, about 0.103.
        const double output = frame / 128.0, input = (frame - 1) / 128.0;
        ASSERT_NEAR(fadingOut[frame].left, kFullLevel * (1 - output) * (1 - input), 1e-5);
        ASSERT_NEAR(fadingIn[frame].left, 0.41796875 * output * input, 1e-5);
    }
    // Frame 0 still hears the last input of the fade-in, at 127/128, so the full level first shows
    // in frame 1.
    EXPECT_FLOAT_EQ(rig.Play(*rig.chorus, kSteady)[1].left, 0.41796875f);
}

TEST(SendEffect, EveryRestartLeavesNothingOfTheOldSound) {
    // Several of these change no setting, such as the same type again or a preset with an empty
    // mask, and still have to restart the unit.
    const std::pair<const char*, void (*)(CReverbUnit&)> restarts[] = {
        {"switch", [](CReverbUnit& unit) { unit.SetSwitch(true); }},
        {"type", [](CReverbUnit& unit) { unit.SetType(unit.GetType()); }},
        {"rate", [](CReverbUnit& unit) { unit.SetSampleRate(44100); }},
        {"preset", [](CReverbUnit& unit) { unit.SetPendingParameters({}, 0); }},
        {"reset", [](CReverbUnit& unit) { unit.Init(nullptr); }},
    };
    for (const auto& [name, restart] : restarts) {
        for (int type = kReverbType1; type <= kReverbType4; ++type) {
            SCOPED_TRACE(std::string(name) + ", type " + std::to_string(type));
            EffectRig used, fresh;
            for (EffectRig* rig : {&used, &fresh}) {
                rig->reverb->SetType(type);
                // For the fresh rig the vector is empty and no block is run, so it has nothing to
                // forget.
                rig->Play(*rig->reverb, rig == &used ? NoisySends(100) : Frames());
                restart(*rig->reverb);
            }
            // The old sound is still heard here while it fades out. The fresh rig plays the same
            // two blocks to stay in step.
            EXPECT_GT(Peak(used.Play(*used.reverb, NoisySends(2))), 0.01);
            fresh.Play(*fresh.reverb, NoisySends(2));
            // From the fade-in on, both must be equal to the last bit, so nothing may be left in
            // any delay line.
            EXPECT_EQ(
                Distance(used.Play(*used.reverb, NoisySends(60)), fresh.Play(*fresh.reverb, NoisySends(60))),
                0);
        }
    }
}

TEST(SendEffect, SwitchedOffItFadesOutAndThenLeavesTheBusAlone) {
    EffectRig rig;
    rig.Play(*rig.reverb, NoisySends(50));
    rig.reverb->SetSwitch(false);
    EXPECT_GT(Peak(rig.Play(*rig.reverb, NoisySends(1))), 0.01);
    // NoisySends has a fixed seed, so both calls give the same noise, and all four lanes must come
    // out as they went in.
    EXPECT_EQ(Distance(rig.Play(*rig.reverb, NoisySends(50)), NoisySends(50)), 0);
}

TEST(SendEffect, NewRateIsHeardAndOtherRatesAreRefused) {
    EffectRig rig(48000);
    rig.Start(kChorusTypeDelay, {{200, 200, 200, 17, 49, 127, 0, 0}}, *rig.chorus);
    EXPECT_TRUE(rig.chorus->SetSampleRate(32000));
    EXPECT_FALSE(rig.chorus->SetSampleRate(96000));
    Frames impulse(60 * kBlockFrames);
    // Frame 1000 lies well after the three blocks of the restart that the new rate causes.
    impulse[1000].chorusSend = 1;
    // 200 ms at 32000 Hz are 6400 frames. Had the refused 96000 taken effect, the echo would come
    // at 19200.
    EXPECT_NEAR(rig.Play(*rig.chorus, impulse)[1000 + 6400].left, 1, 1e-3);
}

TEST(SendEffect, OneParameterIsHeardAtOnceWithoutARestart) {
    EffectRig rig(32000);
    rig.Start(kChorusTypeDelay, {{200, 200, 200, 17, 49, 127, 0, 0}}, *rig.chorus);
    // 60 blocks are 7680 frames, more than the 6400 of the delay, so its output is steady by then.
    rig.Play(*rig.chorus, Frames(60 * kBlockFrames, kSteady[0]));
    // The mask picks one field; the zeros in the rest of the block are not applied.
    rig.chorus->SetParameters(BlockWithField(DelayField::LevelLeft, 64), FieldMask(DelayField::LevelLeft),
                              false);
    const MixFrame first = rig.Play(*rig.chorus, kSteady)[0];
    // The centre at full gain plus the left tap at 0.41796875, times the output level: about
    // 1.4177 in the very first frame, with no glide.
    EXPECT_NEAR(first.left, (kFullLevel + 0.41796875) * kFullLevel, 1e-6);
    EXPECT_NEAR(first.right, kFullLevel * kFullLevel, 1e-6);
}

TEST(SendEffect, OnlyTheCharacterRestartsReverbType1) {
    EffectRig rig(32000);
    rig.Start(kReverbType1, {{6, 0, 17, 0}}, *rig.reverb);
    // The second block after a change is the silent one of a restart, so a peak of 0 there means
    // that the unit restarted.
    const auto secondBlockAfterSetting = [&](Reverb1Field field, int value) {
        rig.reverb->SetParameters(BlockWithField(field, value), FieldMask(field), true, false);
        rig.Play(*rig.reverb, NoisySends(1));
        return Peak(rig.Play(*rig.reverb, NoisySends(1)));
    };
    EXPECT_GT(secondBlockAfterSetting(Reverb1Field::DelayFeedback, 127), 1);
    EXPECT_EQ(secondBlockAfterSetting(Reverb1Field::Character, 7), 0);
}

TEST(SendEffect, SettingsMadeAtAnyStepOfARestartWin) {
    EffectParamBlock wanted = kHall;
    wanted[ReverbField::Time] = 120;
    EffectRig reference;
    reference.Start(kReverbType2, wanted, *reference.reverb);
    const Frames expected = reference.Play(*reference.reverb, NoisySends(100));

    for (const bool afterReset : {false, true}) {
        // Stops before the restart, after the fade-out, after the silent block and after the
        // fade-in.
        for (int blocksRun = 0; blocksRun <= 3; ++blocksRun) {
            EffectRig rig;
            rig.reverb->SetPendingParameters(kHall, kAllEffectFields);
            if (afterReset) {
                // The reset discards the block that was pending, so all fields have to be given
                // again. Without it, the one field must be merged into the pending block.
                rig.reverb->Init(nullptr);
            }
            rig.Play(*rig.reverb, Frames(blocksRun * kBlockFrames));
            rig.reverb->SetParameters(wanted, afterReset ? kAllEffectFields : FieldMask(ReverbField::Time),
                                      true, false);
            rig.reverb->SetLevel(127);
            rig.Play(*rig.reverb, Frames(3 * kBlockFrames));

            EXPECT_EQ(rig.reverb->GetParameters(), wanted);
            EXPECT_EQ(Distance(rig.Play(*rig.reverb, NoisySends(100)), expected), 0)
                << afterReset << ", " << blocksRun;
        }
    }
}

TEST(SendEffect, EachTypeKeepsItsOwnParametersUntilAResetRestoresThem) {
    EffectRig rig;
    const struct {
        CSendEffect& unit;
        int type;
        EffectParamBlock defaults;
    } cases[] = {
        {*rig.chorus, 1, {{7, 75, 11, 90, 0, 0, 7}}},
        {*rig.chorus, 2, {{600, 200, 400, 17, 59, 127, 127, 127}}},
        {*rig.reverb, 1, {{5, 99, 15, 0}}},
        {*rig.reverb, 2, {{10, 74, 7, 20, 127, 127, 19, 36, 0, 36}}},
        {*rig.reverb, 3, {{10, 80, 7, 19, 127, 127, 19, 36, 0, 36}}},
        {*rig.reverb, 4, {{10, 64, 7, 19, 127, 127, 19, 36, 0, 36}}},
    };
    for (const auto& c : cases) {
        c.unit.SetType(c.type);
        EXPECT_EQ(c.unit.GetParameters(), c.defaults);
        // The setters of the two units take different arguments, so the call needs the unit itself
        // and not the shared base.
        if (&c.unit == rig.chorus.get()) {
            // Leaves the type's number in field 3 as a mark, which the next loop has to find again
            // after other types were selected.
            rig.chorus->SetParameters(BlockWithField(3, c.type), FieldMask(3), false);
        } else {
            rig.reverb->SetParameters(BlockWithField(3, c.type), FieldMask(3), true, false);
        }
    }
    for (const auto& c : cases) {
        c.unit.SetType(c.type);
        EXPECT_EQ(c.unit.GetParameters()[3], c.type);
        // Disturbs the switch and level as well, so that the reset has something to restore.
        c.unit.SetSwitch(false);
        c.unit.SetLevel(1);
    }

    rig.chorus->SetReverbSendLevel(1);
    rig.chorus->Init(nullptr);
    rig.reverb->Init(nullptr);
    EXPECT_EQ(std::tuple(rig.chorus->GetSwitch(), rig.chorus->GetType(), rig.chorus->GetLevel(),
                         rig.chorus->GetReverbSendLevel()),
              std::tuple(true, 1, 127, 0));
    EXPECT_EQ(std::tuple(rig.reverb->GetSwitch(), rig.reverb->GetType(), rig.reverb->GetLevel()),
              std::tuple(true, 2, 64));
    // The reset must restore the defaults of all types, not just of the one that is selected.
    for (const auto& c : cases) {
        c.unit.SetType(c.type);
        EXPECT_EQ(c.unit.GetParameters(), c.defaults);
    }
}

TEST(SendEffect, WhatIsOutOfRangeIsIgnoredAndSpareFieldsAreCarried) {
    EffectRig rig;
    rig.reverb->SetPreset(5, false);
    for (const int value : {-1, 128, 255}) {
        rig.reverb->SetType(value);
        rig.reverb->SetLevel(value);
        rig.reverb->SetPreset(value, false);
    }
    rig.reverb->SetType(0);
    rig.reverb->SetType(5);
    EXPECT_EQ(std::tuple(rig.reverb->GetType(), rig.reverb->GetLevel(), rig.reverb->GetPresetNumber()),
              std::tuple(2, 64, 5));

    // Judged field by field: 128 is refused and the default 10 stays, 3 is accepted, 8 is refused
    // and 7 stays. The eleventh field has no use in this type, and its 999 is kept as it is.
    rig.reverb->SetPendingParameters({{128, 3, 8, 21, -1, 128, 20, 37, 8, 37, 999}}, kAllEffectFields);
    EXPECT_EQ(rig.reverb->GetParameters(), (EffectParamBlock{{10, 3, 7, 20, 127, 127, 19, 36, 0, 36, 999}}));
    rig.chorus->SetParameterBlock({{128, 3, -1, 91, 128, 3, 17, 999}});
    EXPECT_EQ(rig.chorus->GetParameters(), (EffectParamBlock{{7, 3, 11, 90, 0, 0, 7, 999}}));
}

TEST(SendEffect, OnlyWhatAPresetHoldsMarksTheUnitEdited) {
    EffectRig rig;
    CChorusUnit& unit = *rig.chorus;
    const auto marks = [&](auto change) {
        // Gives the unit a preset number and clears the mark, so each change is judged by itself.
        unit.SetPreset(0, false);
        change();
        return unit.IsEdited();
    };
    EXPECT_TRUE(marks([&] { unit.SetType(2); }));
    EXPECT_TRUE(marks([&] { unit.SetLevel(2); }));
    EXPECT_TRUE(marks([&] { unit.SetReverbSendLevel(2); }));
    EXPECT_TRUE(marks([&] { unit.SetParameters({}, FieldMask(DelayField::HfDamp), false); }));
    // The same change as above; with true as the last argument it does not count as an edit.
    EXPECT_FALSE(marks([&] { unit.SetParameters({}, FieldMask(DelayField::HfDamp), true); }));
    EXPECT_FALSE(marks([&] { unit.SetSwitch(false); }));
    EXPECT_FALSE(marks([&] { unit.SetSampleRate(32000); }));
}

// The models never rest, so they show whether resting can be heard.
TEST(SendEffect, RestingBetweenPhrasesDoesNotChangeTheSound) {
    Frames phrases = NoisySends(1);
    phrases.resize(2500 * kBlockFrames);
    const Frames second = NoisySends(1, 2);
    // The second phrase starts 40000 frames before the end, after more than eight seconds of
    // silence at 32000 Hz.
    std::copy(second.begin(), second.end(), phrases.end() - 40000);
    // Looks at 9000 frames of that silence, ending 1000 frames before the second phrase.
    const auto lull = [](const Frames& frames) { return Peak({frames.end() - 50000, frames.end() - 41000}); };

    EffectRig rig(32000);
    rig.Start(kChorusTypeChorus, {{7, 64, 27, 90, 0, 0, 7}}, *rig.chorus);
    const ChorusModel chorus = {0.4, 2656, 5204, 1, 1, 0, 0};
    // The sweep is one block ahead, as it starts anew with the last of the three blocks that Start
    // plays.
    EXPECT_LT(Distance(rig.Play(*rig.chorus, phrases), chorus.Run(phrases, 32000, 0, kBlockFrames)), 1e-5);

    // A whole second of silence lies between these echoes.
    rig.Start(kChorusTypeDelay, {{1000, 200, 200, 17, 74, 127, 0, 0}}, *rig.chorus);
    // A feedback of 16380/32768 makes each echo about half as loud as the one before; the side
    // taps have no gain and are silent.
    const DelayModel delay = {1000, 200, 200, 0, 16380, 32764, 0, 0};
    EXPECT_LT(Distance(rig.Play(*rig.chorus, phrases), delay.Run(phrases, 32000, 0)), 1e-5);

    rig.Start(kReverbType2, {{0, 64, 7, 20, 127, 127, 19, 36, 0, 36}}, *rig.reverb);
    const Frames heard = rig.Play(*rig.reverb, phrases);
    const Frames expected =
        TankReverbModel{1, 13411, 2730, 0, 127, 127, 4000, 0, 4000, 0}.Run(phrases, 32000, 2);
    EXPECT_LT(Distance(heard, expected), 1e-5);
    // The model still sounds in the lull while the unit gives exactly 0. So the unit did stop, and
    // the difference stays within the tolerance above.
    EXPECT_GT(lull(expected), 0);
    EXPECT_EQ(lull(heard), 0) << "the unit never came to rest";
}

TEST(SendEffect, TailOutlivesASpellAtLevelZero) {
    EffectRig muted, open;
    for (EffectRig* rig : {&muted, &open}) {
        rig->Start(kReverbType3, kHall, *rig->reverb);
        // Both reverbs get the same input, but one is not heard. Silence at its output must not be
        // taken for an empty reverb.
        rig->reverb->SetLevel(rig == &muted ? 0 : 127);
        rig->Play(*rig->reverb, NoisySends(10));
        rig->Play(*rig->reverb, Frames(300 * kBlockFrames));
        rig->reverb->SetLevel(127);
        // Lets the level glide back up, so that the block compared below has full level in both
        // rigs.
        rig->Play(*rig->reverb, Frames(kBlockFrames));
    }
    const Frames tail = muted.Play(*muted.reverb, Frames(kBlockFrames));
    EXPECT_GT(Peak(tail), 1e-3);
    EXPECT_EQ(Distance(tail, open.Play(*open.reverb, Frames(kBlockFrames))), 0);
}

}  // namespace
}  // namespace tessavilan
