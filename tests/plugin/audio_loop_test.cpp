/*
 * Checks the plug-in's audio path from the host's side: MIDI events go in with frame offsets,
 * buffers of some length are requested, and the samples, counters and parameters that result are
 * measured. The engine renders in fixed blocks, 128 frames long at 44100 Hz, whatever length the
 * host asks for, and much of the expected timing follows from that. Most tests load a fresh
 * instance for each case, because notes, rate and block position carry over from call to call.
 */
#include <gmock/gmock.h>

#include <atomic>

#include "engine/midi_receiver.h"
#include "plugin_fixture.h"
#include "support/allocation_watch.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

using AudioLoopTest = PluginTest;

constexpr MidiMessage kNoteOn{0x90, 69, 100};
constexpr MidiMessage kNoReverb{0xB0, 91, 0};

TEST_F(AudioLoopTest, PlaysInTuneAtEachRateAndIsSilentAtAnyOther) {
    const auto setRate = [](CHostedPlugin& plugin, float rate) {
        plugin.Dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, rate);
    };
    const auto pitchAt = [](CHostedPlugin& plugin, int rate) {
        // Key 69 is A at 440 Hz. The note is held for half a second of the one second played, and
        // only 0.2 to 0.5 s is measured, after the attack and before the release. Reverb is off so
        // that it cannot blur the pitch.
        const auto left = Play(plugin, rate, {{0, kNoReverb}, {0, kNoteOn}, {rate / 2, {0x80, 69, 0}}})[0];
        return CentsBetween(MeasureFrequency(SliceSeconds(left, rate, 0.2, 0.5), rate), 440);
    };
    for (const int rate : {44100, 48000, 96000}) {
        const auto plugin = Load(512, rate);
        EXPECT_NEAR(pitchAt(*plugin, rate), 0, 1) << rate;
        // Numbers that are no rate at all are ignored.
        for (const float other : {0.0f, -48000.0f, NAN, INFINITY}) {
            setRate(*plugin, other);
            EXPECT_NEAR(pitchAt(*plugin, rate), 0, 1) << rate << " " << other;
        }
        for (const float other : {22050.0f, 88200.0f, 192000.0f, 1e30f}) {
            setRate(*plugin, other);
            const Outputs outputs = Play(*plugin, 4096, {{0, kNoteOn}});
            for (int output = 0; output < 8; ++output) {
                EXPECT_EQ(MeasurePeak(outputs[output]), 0) << rate << " " << other << " " << output;
            }
            std::vector<float> hosts(512, 0.25f);
            // Only the first pair has buffers; the other six pointers are null. Since process adds
            // to what is there, a silent plug-in must leave the 0.25 exactly as it was.
            float* pointers[8] = {hosts.data(), hosts.data() + 256};
            plugin->GetEffect().process(&plugin->GetEffect(), nullptr, pointers, 256);
            EXPECT_EQ(hosts, std::vector<float>(512, 0.25f)) << rate << " " << other;
            // The key is released while the plug-in is still silent, so that the note from above
            // is not held when the playable rate returns and the pitch is measured again.
            Play(*plugin, 4096, {{0, {0x80, 69, 0}}});
            setRate(*plugin, static_cast<float>(rate));
            EXPECT_NEAR(pitchAt(*plugin, rate), 0, 1) << rate << " after " << other;
        }
    }
}

TEST_F(AudioLoopTest, AnUnsupportedRateIsToldOnceWithTheRatesThatPlay) {
    const auto first = LoadLinked(), second = LoadLinked();
    // The first rate that cannot be played is the one reported. Neither another such rate, nor a
    // return to a good one in between, nor a second instance brings a second message.
    for (const float rate : {88200.0f, 192000.0f, 44100.0f, 22050.0f}) {
        first->Dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, rate);
    }
    second->Dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, 88200.0f);
    EXPECT_THAT(m_environment.TakeErrors(),
                testing::ElementsAre("Tessavilan plays at sample rates of 44100, 48000 and 96000 Hz only. At "
                                     "the host's rate of 88200 Hz it is silent."));
}

TEST_F(AudioLoopTest, TheSoundDoesNotDependOnTheHostsBufferSize) {
    // Each event opens a buffer of every size, just where a block begins.
    constexpr int kCommon = 4096 * 125;
    // 512000 is the least common multiple of 500 and 4096, and a multiple of 1, 64 and 128 too.
    // Both event times are therefore at offset 0 of a call at every buffer size, which is what
    // allows the outputs to be compared bit for bit.
    const std::vector<TimedMidi> midi = {{0, {0x91, 60, 90}}, {kCommon, kNoteOn}, {kCommon, {0x81, 60, 0}}};
    const Outputs expected = Play(*Load(128), kCommon + 3000, midi);
    // Guards against two silent outputs passing as equal.
    ASSERT_GT(MeasurePeak(expected[0]), 0.01);
    for (const int frames : {1, 64, 500, 4096}) {
        EXPECT_TRUE(Play(*Load(frames), kCommon + 3000, midi) == expected) << frames;
    }
}

TEST_F(AudioLoopTest, AnEventSoundsInItsBlockUnlessThatWasRenderedAlready) {
    // With calls of 500 frames the first renders four blocks, 512 frames. An event at frame 500
    // comes with the second call, when the block from 384 to 511 is already done, so it sounds
    // from 512. With calls of 64, an event at 64 misses block 0 in the same way and sounds from
    // 128.
    const struct {
        int hostFrames;
        int eventFrame;
        size_t blockStart;
    } cases[] = {{500, 0, 0},     {500, 127, 0},   {500, 128, 128}, {500, 499, 384}, {500, 500, 512},
                 {500, 511, 512}, {500, 512, 512}, {500, 700, 640}, {64, 64, 128},   {64, 128, 128},
                 {64, 192, 256},  {128, 128, 128}, {128, 200, 128}};
    for (const auto& c : cases) {
        const auto onset = FindOnset(Play(*Load(c.hostFrames), 1500, {{c.eventFrame, kNoteOn}})[0]);
        ASSERT_TRUE(onset);
        // Rounds the onset down to the start of its block, so that a slow attack within the block
        // does not matter.
        EXPECT_EQ(*onset / 128 * 128, c.blockStart) << c.hostFrames << " " << c.eventFrame;
    }
}

TEST_F(AudioLoopTest, ACallRendersOnlyTheBlocksWhoseFramesItHandsOut) {
    const struct {
        int rate;
        int frames;
        // For 96 frames at 44100 Hz the totals after each call are 1, 2, 3, 3, 4 and 5 blocks:
        // four calls need exactly 384 frames, which three blocks already cover, so the fourth
        // renders nothing. At 96000 Hz a block has 256 frames.
        std::vector<uint32_t> blocks;  // by each call; n calls render ceil(n × frames / frames of a block)
    } cases[] = {
        {44100, 64, {1, 0, 1, 0, 1, 0}}, {44100, 128, {1, 1, 1, 1}}, {44100, 96, {1, 1, 1, 0, 1, 1}},
        {96000, 256, {1, 1, 1}},         {44100, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        const auto plugin = LoadLinked(std::max(c.frames, 1));
        plugin->Dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, static_cast<float>(c.rate));
        const CDspEngine& dsp = CVstSynth::FromEffect(plugin->GetEffect()).GetDsp();
        std::vector<uint32_t> blocks;
        for (size_t call = 0; call < c.blocks.size(); ++call) {
            const uint32_t before = dsp.GetBlockCounter();
            plugin->Process(c.frames);
            blocks.push_back(dsp.GetBlockCounter() - before);
        }
        EXPECT_EQ(blocks, c.blocks) << c.rate << " " << c.frames;
    }
}

TEST_F(AudioLoopTest, EventsGoByOffsetThenByArrivalAndStraysComeLast) {
    const auto plugin = LoadLinked();
    const auto volumeAfter = [&](std::vector<std::pair<int, uint8_t>> offsetsAndVolumes) {
        for (const auto& [offset, volume] : offsetsAndVolumes) {
            plugin->QueueMidi({0xB0, 7, volume}, offset);
        }
        plugin->Process(512);
        return AccessOf(*plugin).GetPartParam(0, PartParam::Volume);
    };
    // The last controller applied decides the volume. Offset 299 goes before 300 although it
    // arrived later, equal offsets keep their arrival order, and -1 goes after 300. Of the two
    // extreme offsets the negative one is applied first. Each value is used once, so a leftover
    // from an earlier call would show.
    EXPECT_EQ(volumeAfter({{300, 1}, {299, 2}}), 1);
    EXPECT_EQ(volumeAfter({{300, 3}, {300, 4}, {10, 5}}), 4);
    EXPECT_EQ(volumeAfter({{-1, 6}, {300, 7}}), 6);
    EXPECT_EQ(volumeAfter({{INT32_MAX, 8}, {INT32_MIN, 9}}), 8);
}

TEST_F(AudioLoopTest, EventsOfOtherTypesAreDropped) {
    const auto plugin = Load();
    // The bytes would be a note-on if the type were overlooked, so silence shows that the type is
    // heeded. The null entry before it must be skipped as well.
    const VstMidiEvent sysEx{.type = 6, .midiData = {0x90, 69, 100}};
    struct {
        VstEvents head;
        const VstMidiEvent* events[2];
    } list{{.numEvents = 2}, {nullptr, &sysEx}};
    EXPECT_EQ(plugin->Dispatch(EffectOpcode::ProcessEvents, 0, 0, &list), 1);
    EXPECT_EQ(MeasurePeak(Play(*plugin, 1024)[0]), 0);
}

TEST_F(AudioLoopTest, AFloodLeavesNoNoteHangingInWhateverOrderItComes) {
    constexpr int kFrames = 8192, kPairs = 30000;
    for (const bool backwards : {false, true}) {
        const auto plugin = LoadLinked(kFrames);
        for (int i = 0; i < 2 * kPairs; ++i) {
            // n runs through 30000 note-ons at offsets 0 to 4095 and then 30000 note-offs, as
            // velocity 0, at 4096 to 8191. Counting backwards changes only the arrival order: the
            // note-offs arrive first but still belong later in the buffer.
            const int n = backwards ? 2 * kPairs - 1 - i : i;
            const auto key = static_cast<uint8_t>(n % kPairs % 100);
            plugin->QueueMidi({0x90, key, static_cast<uint8_t>(n < kPairs ? 100 : 0)},
                              n * (kFrames / 2) / kPairs);
        }
        Play(*plugin, kRate);
        EXPECT_EQ(AccessOf(*plugin).GetMasterParam(MasterParam::ActiveVoices), 0) << backwards;
    }
}

TEST_F(AudioLoopTest, AfterAnOverflowEveryNoteOnIsPlayedAndNoneHangs) {
    struct CKeyDowns final : CMidiReceiver {
        void OnKeyStateChanged(int part, bool on, int /*note*/, int /*reserved*/) override {
            count += part == 0 && on;
        }
        std::atomic<int> count = 0;
    } keyDowns;
    constexpr int kFrames = 8192, kBlocks = kFrames / 128, kFillers = 500;
    const auto plugin = LoadLinked(kFrames);
    AccessOf(*plugin).AddListener(keyDowns);

    // A short note in each block, among so many controllers of another part that the queue overflows a little
    // past the middle of the call, with fewer notes before that than one block may start.
    for (int block = 0; block < kBlocks; ++block) {
        // Each block gets its own key, 40 to 103. Its note-off is queued halfway through the
        // fillers, but its offset of 64 lies behind all of theirs, which end at 63. That makes 502
        // events a block and 32128 for the call.
        const auto key = static_cast<uint8_t>(40 + block);
        plugin->QueueMidi({0x90, key, 100}, 128 * block);
        for (int i = 0; i < kFillers; ++i) {
            plugin->QueueMidi({0xB1, 1, static_cast<uint8_t>(i % 128)}, 128 * block + 1 + i / 8);
            if (i == kFillers / 2) {
                plugin->QueueMidi({0x80, key, 0}, 128 * block + 64);
            }
        }
    }
    plugin->Process(kFrames);
    // The next call counts its offsets from 0 again.
    plugin->QueueMidi({0x90, 39, 100}, 0);
    plugin->QueueMidi({0x80, 39, 0}, 64);
    Play(*plugin, kRate);

    // One note-on for each of the 64 blocks, and the one from the call after the overflow.
    EXPECT_EQ(keyDowns.count, kBlocks + 1);
    EXPECT_EQ(AccessOf(*plugin).GetMasterParam(MasterParam::ActiveVoices), 0);
    AccessOf(*plugin).RemoveListener(keyDowns);
}

TEST_F(AudioLoopTest, ProcessAddsAndLeavesUnusedBusesAlone) {
    const Outputs expected = Play(*Load(), 1024, {{0, kNoteOn}});
    const auto plugin = Load();
    // Brings this instance to frame 512, so that the next call must produce the second half of
    // what the other instance played in one go.
    Play(*plugin, 512, {{0, kNoteOn}});

    Outputs outputs;
    float* pointers[8];
    for (int i = 0; i < 8; ++i) {
        outputs[i].assign(512, 0.5f);
        pointers[i] = outputs[i].data();
    }
    plugin->GetEffect().process(&plugin->GetEffect(), nullptr, pointers, 512);
    for (int i = 0; i < 8; ++i) {
        for (int frame = 0; frame < 512; ++frame) {
            ASSERT_EQ(outputs[i][frame], 0.5f + expected[i][512 + frame]) << i << " " << frame;
        }
    }
    // The last output still holds 0.5 from the adding call, so replacing must write zeros there
    // even though nothing plays on it.
    plugin->GetEffect().processReplacing(&plugin->GetEffect(), nullptr, pointers, 512);
    EXPECT_EQ(MeasurePeak(outputs[7]), 0);
}

TEST_F(AudioLoopTest, PartsReachTheirOwnOutputPairsUnlessRoutingIsOff) {
    for (const bool multiOutput : {true, false}) {
        const auto plugin = LoadLinked();
        CSynthAccess& access = AccessOf(*plugin);
        access.SetMultiOutput(multiOutput, kSetNormal);
        std::vector<TimedMidi> midi;
        for (int part = 0; part < 4; ++part) {
            // Routes the parts in reverse, part 0 to the last pair and part 3 to the first, so
            // that ignoring the setting would show. Each part has its own key, by whose frequency
            // it is recognized in every output, and no reverb send that could carry it into
            // another pair.
            access.SetPartOutput(part, 3 - part, kSetNormal);
            access.SetPartParam(part, PartParam::ReverbSend, 0, kSetNormal);
            midi.push_back(
                {0, {static_cast<uint8_t>(0x90 + part), static_cast<uint8_t>(60 + 5 * part), 100}});
        }
        const Outputs outputs = Play(*plugin, kRate / 2, midi);
        for (int output = 0; output < 8; ++output) {
            for (int part = 0; part < 4; ++part) {
                const double level = MeasureAmplitudeAt(SliceSeconds(outputs[output], kRate, 0.1, 0.5), kRate,
                                                        KeyToFrequency(60 + 5 * part));
                EXPECT_EQ(level > 0.003, output / 2 == (multiOutput ? 3 - part : 0)) << output << " " << part;
            }
        }
    }
}

TEST_F(AudioLoopTest, TheFirstPairCarriesAnEnsembleExampleThoughNoPartIsOnIt) {
    constexpr int16_t kSample = 0x1010;
    CTestSoundSet::WriteEnsembleExample(m_environment, 3, kSample);
    const auto plugin = LoadLinked();
    CSynthAccess& access = AccessOf(*plugin);
    access.SetMultiOutput(true, kSetNormal);
    for (int part = 0; part < 16; ++part) {
        // Sends every part to the second pair, so whatever is heard on the first can only be the
        // example. The expected peak is 4112 × 0.000025 × 0.62, about 0.064.
        access.SetPartOutput(part, 1, kSetNormal);
    }
    access.PlayEnsembleAudition(3, true);
    const Outputs outputs = Play(*plugin, kRate / 10);

    // The example's scale, under the default master volume of 100.
    const double expected = kSample * 0.000025 * std::pow(100 / 127.0, 2);
    for (int output = 0; output < 8; ++output) {
        EXPECT_NEAR(MeasurePeak(SliceSeconds(outputs[output], kRate, 0.05, 0.1)), output < 2 ? expected : 0,
                    1e-4)
            << output;
    }
}

TEST_F(AudioLoopTest, TheAudioThreadNeverTouchesTheHeap) {
    // Proves that the counter does count, since a result of 0 below would otherwise mean nothing.
    ASSERT_GT(CountHeapCalls([&] { m_environment.PathOf("a text too long to be kept in place"); }), 0);

    // Every controller, mapped or not; programs of every bank; every NRPN of the instrument, the reset last.
    std::vector<MidiMessage> messages;
    // Bank and program cycle with periods 14 and 3, so the first 42 values of n reach every
    // combination of the two. Channels cycle through all 16.
    for (uint8_t n = 0; n < 128; ++n) {
        const auto status = [n](int kind) { return static_cast<uint8_t>(kind + n % 16); };
        messages.insert(messages.end(), {{status(0x90), n, 100},
                                         {status(0xB0), n, 127},
                                         {status(0xE0), 0, n},
                                         {status(0xB0), 0, static_cast<uint8_t>(n / 7 % 2)},
                                         {status(0xB0), 32, static_cast<uint8_t>(n % 7)},
                                         {status(0xC0), static_cast<uint8_t>(n % 3)},
                                         {status(0x90), 60, 100},
                                         {status(0xB0), 99, 88},
                                         {status(0xB0), 98, n},
                                         {status(0xB0), 6, 1}});
    }
    const auto plugin = Load(64);
    AEffect& effect = plugin->GetEffect();
    // The host's own lists grow once.
    plugin->QueueMidi({0xF8});
    plugin->Process(0);

    const int heapCalls = CountHeapCalls([&] {
        for (const MidiMessage& message : messages) {
            plugin->QueueMidi(message);
            plugin->Process(64);
            effect.setParameter(&effect, 0, 1.0f - effect.getParameter(&effect, 0));
        }
    });
    EXPECT_EQ(heapCalls, 0);
}

}  // namespace
}  // namespace tessavilan
