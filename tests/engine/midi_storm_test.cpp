/*
 * Puts the engine through long runs of pseudo-random input and looks for broken bookkeeping.
 * MidiStorm installs random sounds, then alternates gusts of events, checked after each block by
 * FindFault, with quiet stretches in which the voices must return to the free list and the output
 * must reach zero. The gusts run inside a heap-call counter. MangledTones damages the bytes of a
 * tone and a rhythm set instead, and asks for finite and often audible output. The choices come
 * from a CDice with a fixed seed, so a failing run can be repeated.
 */
#include <cmath>
#include <random>

#include "playing_test.h"
#include "support/allocation_watch.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

// The generator's output is the same in every library, unlike that of the distributions.
class CDice {
public:
    explicit CDice(unsigned seed) : m_generator(seed) {}
    // The count is the divisor and must be above 0. Results run from 0 to count - 1.
    int Below(int count) { return static_cast<int>(m_generator() % static_cast<unsigned>(count)); }
    bool OneIn(int count) { return Below(count) == 0; }
    // Repeating a value raises its odds: {127, 127, 0} gives 0 one time in three. An empty list
    // would make Below divide by 0.
    int Of(std::initializer_list<int> values) {
        return values.begin()[Below(static_cast<int>(values.size()))];
    }

private:
    std::mt19937 m_generator;
};

// Tones and keys of every build, all with short releases and delays so that a note that lingers is a hung
// one.
CTestSoundSet MakeVariedSounds(CDice& dice) {
    CTestSoundSet sounds;
    for (int index = 0; index < kPresetToneCount; ++index) {
        CPatch& tone = sounds.Tone(index);
        tone.common.SetSustainType(dice.Below(3));
        tone.common.SetSoloRetrigger(dice.Below(2));
        tone.common.SetPortamentoSwitch(dice.Below(2));
        tone.common.SetPortamentoStart(dice.Below(2));
        for (int i = 0; i < CPatch::kPartialCount; ++i) {
            // Partial 0 is switched on without a roll, so no tone has all its partials off.
            tone.partialRange.SetPartialSwitch(i, i == 0 || dice.OneIn(3));
            tone.partialRange.SetKeyRangeUpper(i, dice.Of({62, 127, 127}));
            tone.partialRange.SetVelocityRangeLower(i, dice.Of({1, 1, 1, 64}));
            CPatchPartial& partial = tone.partials[i];
            partial.SetWaveNumberL(dice.Of({1, 1, 2, 2, 3, 3, 99}));
            partial.SetWaveNumberR(dice.Of({0, 0, 2}));
            partial.SetDelayMode(dice.Of({0, 0, 0, 1, 2, 3}));
            partial.SetDelayTime(dice.Of({0, 0, 2}));
            partial.SetEnvSustain(!dice.OneIn(4));
            partial.SetAmpEnvLevel(2, dice.Of({127, 127, 0}));
            partial.SetFilterType(dice.Below(7));
        }
    }
    for (int index = 0; index < kPresetRhythmSetCount; ++index) {
        for (CRhythmKey& key : sounds.RhythmSet(index).keys) {
            // Classes 1, 10 and 11 are the ones that keys 29, 30 and 31 damp, and SendRandomEvent
            // plays those keys often.
            key.SetExclusiveClass(dice.Of({0, 0, 1, 2, 3, 10, 11}));
            key.SetStopSameNote(dice.Below(2));
            key.SetEnvSustain(dice.Below(2));
            key.SetWaveSwitch(1, dice.Below(2));
            key.SetWaveNumberR(0, dice.Below(2));
        }
    }
    return sounds;
}

// Mostly on a few channels and keys, so that the events get in each other's way.
void SendRandomEvent(CTestEngine& engine, CDice& dice) {
    const int channel = dice.OneIn(4) ? dice.Below(16) : dice.Of({0, 1, 9});
    const int note = dice.OneIn(8) ? dice.Below(128) : dice.Of({29, 30, 31, 60, 61, 62, 63, 64});
    const int value = dice.Below(128);
    // Of the 200 chances, 70 are note-ons, 80 note-offs, 20 controllers and 30 rarer events. Since
    // value may be 0, some note-ons have velocity 0, which MIDI reads as a note-off.
    const int kind = dice.Below(200);
    if (kind < 70) {
        engine.NoteOn(channel, note, value);
    } else if (kind < 150) {
        engine.NoteOff(channel, note);
    } else if (kind < 170) {
        engine.Control(channel, dice.Of({1, 2, 11, 64, 64, 66, 66, 67}), value);
    } else if (kind < 175) {
        engine.Control(channel, dice.Of({120, 121, 123, 126, 126, 126, 127}), 0);
    } else if (kind < 180) {
        engine.Program(channel, dice.Of({0, 0, 1, 4, 6, 7}), dice.Below(4));
    } else if (kind < 183) {
        engine.Rpn(channel, dice.Below(6), value);
    } else if (kind < 187) {
        engine.Nrpn(channel, dice.Of({24, 25, 26, 28, 29, 30, 32, 88, 88, 88}), dice.Below(128), value);
    } else if (kind < 193) {
        // Random bytes need not form a valid message: half the time the first is below 128 and so
        // is no status byte.
        engine.Send(dice.Below(256), dice.Below(256), dice.Below(256));
    } else if (kind < 196) {  // from here on, what the editor does
        engine.Part(channel).SetSoloRetrigger(dice.Below(2));
        engine.Part(channel).SetPortamentoSwitch(dice.Below(2));
    } else if (kind < 197) {
        engine.Part(channel).GetParam().SetPolyFlag(dice.Below(2));
    } else if (kind < 198) {
        engine.Part(channel).SetReceiveChannel(dice.Of({channel, channel, channel, 0, 16}));
    } else if (dice.OneIn(4)) {
        // Two kinds in 200 get here and one in four of those acts, so about one event in 400
        // changes the limit, often while voices sound.
        engine.Synth().GetSystem().SetMaxVoices(dice.Of({1, 2, 5, 12, 48, 128, 128}));
        engine.Synth().GetSystem().SetToneRemain(!dice.OneIn(3));
    }
}

// Null if all is well after a block.
const char* FindFault(CTestEngine& engine) {
    // Counts how often each slot turns up in the free list and the parts' lists. A lost voice
    // leaves a 0 and one in two lists a 2, so the number of ones falls short of kSlotCount. Faults
    // are returned as string literals, which need no heap memory while heap calls are being
    // counted.
    std::array<int, kSlotCount> seen{};
    for (const CVoice& voice : engine.Synth().GetFreeList()) {
        ++seen[voice.GetSlotIndex()];
        if (voice.GetPart()) {
            return "a free voice has a part";
        }
        if (voice.CountSoundingWaves() > 0 && !voice.IsAwaited()) {
            return "a free voice sounds on";
        }
    }
    for (const CPart& part : engine.Synth().GetParts()) {
        for (const CVoiceList* list : {&part.GetActiveList(), &part.GetPedalList(), &part.GetReleaseList()}) {
            for (const CVoice& voice : *list) {
                ++seen[voice.GetSlotIndex()];
                if (voice.GetPart() != &part) {
                    return "a voice is in another part's list";
                }
                if (engine.Dsp().GetSlotFlags(voice.GetSlotIndex()) == 0 && !voice.IsWaitingToStart()) {
                    return "a part keeps a voice whose slot is idle";
                }
            }
        }
    }
    return std::count(seen.begin(), seen.end(), 1) == kSlotCount ? nullptr
                                                                 : "a voice is not in exactly one list";
}

class MidiStorm : public testing::TestWithParam<unsigned> {};

// Range leaves out its end, so the seeds are 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, MidiStorm, testing::Range(1u, 4u));

TEST_P(MidiStorm, LosesNoVoiceHangsNoNoteAndAllocatesNothing) {
    constexpr int kGusts = 12;
    constexpr int kBlocksPerGust = 400;
    constexpr int kBlocksToDieAway = 6 * 44100 / 128;  // a damped drum rings for up to 5 seconds

    CDice dice(GetParam());
    CTestEnvironment environment;
    MakeVariedSounds(dice).Install(environment);
    CTestEngine engine;

    for (int gust = 0; gust < kGusts; ++gust) {
        SCOPED_TRACE(gust);
        engine.Synth().GetSystem().SetMasterVolume(100);  // the last gust may have turned it down
        const char* fault = nullptr;
        float loudest = 0.0f;
        const auto blow = [&] {
            for (int block = 0; block < kBlocksPerGust && !fault; ++block) {
                // The five choices average 14.8 events a block, or about 5900 a gust.
                for (int events = dice.Of({0, 1, 3, 10, 60}); events > 0; --events) {
                    SendRandomEvent(engine, dice);
                }
                const float peak = engine.RunBlock();
                loudest = std::max(loudest, peak);
                // A NaN peak leaves loudest unchanged, but becomes a fault here and ends the gust.
                fault = std::isfinite(peak) ? FindFault(engine) : "the output is not finite";
            }
        };
        // The lambda just records what it finds. The gtest checks come after the count, because
        // their messages may allocate.
        ASSERT_EQ(CountHeapCalls(blow), 0);
        ASSERT_STREQ(fault, nullptr);
        EXPECT_GT(loudest, 0.0f);

        engine.MakeDry();
        for (int channel = 0; channel < 16; ++channel) {
            // The pedals go up first, so that they cannot keep the notes that kCcAllNotesOff
            // releases.
            for (const int controller : {kCcHold, kCcSostenuto, kCcAllNotesOff}) {
                engine.Control(channel, controller, 0);
            }
        }
        for (int block = 0; block < kBlocksToDieAway && engine.Synth().GetFreeList().GetCount() < 128;
             ++block) {
            engine.RunBlock();
        }
        ASSERT_EQ(engine.Synth().GetFreeList().GetCount(), 128);
        engine.RunBlocks(4);
        // The peak must be exactly 0, not merely quiet.
        ASSERT_EQ(engine.RunBlock(), 0.0f);
    }
}

TEST(MangledTones, PlayWithoutHarm) {
    CTestEnvironment environment;
    CTestEngine engine = OpenOnTestSounds(environment);
    engine.MakeDry();
    CDice dice(7);
    const auto mangle = [&](auto& record) {
        std::vector<uint8_t> bytes(record.GetBytes().begin(), record.GetBytes().end());
        for (uint8_t& byte : bytes) {
            // About one byte in six is replaced, mostly by an edge value.
            byte = dice.OneIn(6) ? static_cast<uint8_t>(dice.Of({0, 64, 127, 255, dice.Below(256)})) : byte;
        }
        // The span has a fixed size, so GetBytes must yield exactly sizeof record bytes.
        record.SetBytes(std::span<const uint8_t, sizeof record>(bytes));
    };

    int heard = 0;
    for (int round = 0; round < 300; ++round) {
        engine.Synth().Reset();
        // With notes 0 and 127, these shifts ask for keys from -24 to 151, beyond both ends of the
        // MIDI range.
        engine.Synth().GetSystem().SetKeyShift(dice.Of({-24, 0, 24}));
        engine.Part(0).GetParam().SetPolyFlag(dice.Below(2));
        mangle(engine.Part(0).GetTone());
        mangle(engine.Part(9).GetRhythmSet());
        for (int block = 0; block < 8; ++block) {
            engine.NoteOn(dice.Of({0, 9}), dice.Of({0, 127, dice.Below(128)}), 1 + dice.Below(127));
            engine.Part(0).MarkDirty(kDirtyAll);
            const float peak = engine.RunBlock();
            ASSERT_TRUE(std::isfinite(peak)) << round;
            heard += peak > 0.0f;
        }
    }
    // More than 300 of the 2400 blocks must be heard, so that silence cannot pass for harmless
    // output.
    EXPECT_GT(heard, 300);
}

}  // namespace
}  // namespace tessavilan
