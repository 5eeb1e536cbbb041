/*
 * Feeds files built byte by byte to the phrase parser and to the player of ensemble examples. The
 * parser is a plain function, compared with a list of expected events. The example player needs an
 * engine, because it adds its sound to the first bus of the output stage; the fixture writes a
 * file, starts it and collects that bus block by block until the player reports its end.
 */
#include <gmock/gmock.h>

#include "engine/ensemble_audition.h"
#include "engine/phrase.h"
#include "platform/byte_order.h"
#include "platform/product.h"
#include "platform/text.h"
#include "support/allocation_watch.h"
#include "support/test_engine.h"
#include "support/test_sound_set.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// The track's length is left at 0 and its events are still expected. The second and third notes
// use running status, and a note on with velocity 0 counts as a note off. Program change, system
// exclusive, text and pitch bend are dropped, as is the note after the end of the track.
TEST(PhraseParserTest, KeepsNotesAndControllersAndSurvivesAnyTruncation) {
    using enum CPhraseEvent::Type;
    // clang-format off
    const Bytes file = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 0,
        0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20,  // half a second a beat
        0, 0xC0, 5,  0, 0xF0, 2, 0x7E, 0xF7,  0, 0xFF, 0x01, 2, 'h', 'i',
        0, 0x90, 60, 100,  0x83, 0x60, 120, 90,  1, 60, 0,  1, 0xE0, 0, 0,
        0, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40,  // a second a beat
        48, 0x80, 120, 33,  0, 0xB0, 64, 127,  0, 0xFF, 0x2F, 0,  0, 0x90, 1, 1,
    };
    // clang-format on
    // A tick is 45.9 frames at first, and each delta is truncated by itself.
    const std::vector<CPhraseEvent> events = {{0, NoteOn, 72, 100},
                                              {22050, NoteOn, 127, 90},
                                              {22095, NoteOff, 72, 0},
                                              {26550, NoteOff, 127, 0},
                                              {26550, ControlChange, 64, 127}};
    // The delta 0x83 0x60 is 480 ticks, one beat, or 22050 frames. One tick more adds 45, and so
    // does the dropped bend. At the slower tempo 48 ticks are 4410 frames: 22050 + 45 + 45 + 4410
    // = 26550. Key 120 raised by 12 is held at 127.
    EXPECT_EQ(ParsePhrase(file, 12, 44100), events);
    for (size_t size = 0; size < file.size(); ++size) {
        const auto some = ParsePhrase(Bytes(file.begin(), file.begin() + size), 12, 44100);
        EXPECT_TRUE(std::equal(some.begin(), some.end(), events.begin())) << size;
    }
}

// An odd-sized chunk stands before the two that count. The right channel is the left, inverted.
Bytes MakeWaveFile(uint32_t rate, const std::vector<int16_t>& left) {
    // The length is given because the text contains zero bytes. The one-byte chunk is followed by
    // a padding byte that its size does not count.
    const auto head = AsBytes({"RIFF....WAVEjunk\1\0\0\0x\0fmt \x10\0\0\0\1\0\2\0", 34});
    Bytes file(head.begin(), head.end());
    AppendLittle<uint32_t>(file, rate);
    file.insert(file.end(), {0, 0, 0, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a'});
    AppendLittle<uint32_t>(file, static_cast<uint32_t>(4 * left.size()));
    for (const int16_t sample : left) {
        AppendLittle<int16_t>(file, sample);
        AppendLittle<int16_t>(file, static_cast<int16_t>(-sample));
    }
    // The outer size leaves out its own 8-byte header and can only be filled in once the file is
    // complete.
    StoreLittle<uint32_t>(file, 4, static_cast<uint32_t>(file.size() - 8));
    return file;
}

class EnsembleAuditionTest : public testing::Test {
protected:
    EnsembleAuditionTest() {
        CTestSoundSet().Install(m_environment);
        // The engine is built only here because the sounds must be installed before it opens.
        m_engine.emplace();
        m_audition.Init(m_engine->Dsp());
        m_audition.ReadInstallPath(kProductKey);
    }

    bool Play(const Bytes& file) {
        m_environment.Write("stl013.trs", file);
        return m_audition.Play(13);
    }

    // The left channel, until the example ends.
    std::vector<float> MixToEnd() {
        std::vector<float> left;
        const MixBlock bus = m_engine->Dsp().GetOutputStage().GetBus(0);
        while (m_audition.IsPlaying()) {
            // MixBlock adds to the bus, so the last block has to be cleared first.
            std::fill(bus.begin(), bus.end(), MixFrame{});
            EXPECT_EQ(CountHeapCalls([&] { m_audition.MixBlock(); }), 0);
            for (const MixFrame& frame : bus) {
                left.push_back(frame.left);
                EXPECT_THAT((std::array{frame.right, frame.reverbSend}), ElementsAre(-frame.left, 0));
            }
        }
        return left;
    }

    CTestEnvironment m_environment;
    std::optional<CTestEngine> m_engine;
    CEnsembleAudition m_audition;
};

TEST_F(EnsembleAuditionTest, ResamplesToTheInternalRateAndEndsWithTheRecording) {
    const struct {
        bool lightLoad;
        uint32_t rate;
        std::vector<float> heard;
    } cases[] = {
        {false, 22050, {0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.6f, 0.8f}},
        {true, 32000, {0.1f, 0.2f, 0.4f, 0.8f}},
        {false, 88200, {0.1f, 0.4f}},
        {false, UINT32_MAX, {0.1f}},
    };
    for (auto c : cases) {
        m_engine->Dsp().SetLightLoadMode(c.lightLoad);
        ASSERT_TRUE(Play(MakeWaveFile(c.rate, {4000, 8000, 16000, 32000})));
        // Each example fits in one block, and the rest of that block must be silent. At 22050 the
        // step is half a sample, which gives the midpoints 0.15, 0.3 and 0.6.
        c.heard.resize(128);
        EXPECT_THAT(MixToEnd(), Pointwise(FloatNear(1e-6f), c.heard)) << c.rate;
    }
}

TEST_F(EnsembleAuditionTest, FadesOutLinearlyInATenthOfASecond) {
    ASSERT_TRUE(Play(MakeWaveFile(44100, std::vector<int16_t>(44100, 20000))));
    m_audition.FadeOut();
    const std::vector<float> left = MixToEnd();
    // The fade takes 4410 frames, and 35 blocks are the first whole number to cover it.
    ASSERT_EQ(left.size(), 35u * 128);
    EXPECT_NEAR(left[2205], 0.25, 1e-3);
    EXPECT_NEAR(left[4410], 0.0, 1e-3);
}

TEST_F(EnsembleAuditionTest, ABadFileOrNumberStopsTheLastExampleAndPlaysNothing) {
    const Bytes good = MakeWaveFile(44100, {1, 2, 3});
    const auto changed = [&](size_t offset, uint8_t value) {
        Bytes file = good;
        file[offset] = value;
        return file;
    };
    // No frames, no rate, no form, no "fmt ", no "data", data beyond the file, a file cut short.
    for (const Bytes& file :
         {MakeWaveFile(44100, {}), MakeWaveFile(0, {1}), changed(8, 'X'), changed(22, 'X'), changed(46, 'X'),
          changed(53, 0xFF), Bytes(good.begin(), good.end() - 1), Bytes()}) {
        // A good example is playing each time, so that the refusal is also seen to stop it.
        ASSERT_TRUE(Play(good));
        EXPECT_FALSE(Play(file));
        EXPECT_FALSE(m_audition.IsPlaying());
    }
    // The file itself is good, so only the number can be the reason for the refusal.
    m_environment.Write("stl014.trs", good);
    EXPECT_FALSE(m_audition.Play(14));
    EXPECT_FALSE(m_audition.Play(0));
}

}  // namespace
}  // namespace tessavilan
