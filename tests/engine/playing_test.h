#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "support/test_engine.h"
#include "support/test_sound_set.h"

namespace tessavilan {

inline CTestEngine OpenOnTestSounds(CTestEnvironment& environment) {
    CTestSoundSet().Install(environment);
    return CTestEngine();
}

// An engine on the test sounds, dry, with every controller unmapped. Tests edit the parts' own copies of
// their tone and rhythm set.
class CPlayingTest : public testing::Test {
protected:
    static constexpr int kDrums = 9;  // the part and channel of the rhythm set

    CPlayingTest() {
        m_engine.MakeDry();
        m_engine.Synth().GetControlChangeMap().Clear();
    }

    CPart& Part(int index = 0) { return m_engine.Part(index); }
    CPatch& Tone(int part = 0) { return Part(part).GetTone(); }
    CPartParam& Settings(int part = 0) { return Part(part).GetParam(); }
    CRhythmKey& Drum(int note) { return Part(kDrums).GetRhythmSet().KeyOfNote(note); }
    CSystemParam& System() { return m_engine.Synth().GetSystem(); }

    // The keys that a part's voices sound, oldest first.
    std::vector<int> Held(int part = 0) { return KeysOf(Part(part).GetActiveList()); }
    std::vector<int> Pedalled(int part = 0) { return KeysOf(Part(part).GetPedalList()); }
    std::vector<int> Dying(int part = 0) { return KeysOf(Part(part).GetReleaseList()); }

    // Note on, and a block to take it up.
    void Play(int channel, int note, int velocity = 127) {
        m_engine.NoteOn(channel, note, velocity);
        m_engine.RunBlock();
    }

    // Whether a fifth of a second from now, well after the test tones' release, nothing is left.
    testing::AssertionResult FallsSilent() {
        m_engine.RunBlocks(70);
        const float peak = m_engine.RunBlock();
        const int freeVoices = m_engine.Synth().GetFreeList().GetCount();
        if (peak == 0.0f && freeVoices == kSlotCount) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "peak " << peak << " with " << freeVoices << " voices free";
    }

    CTestEnvironment m_environment;
    CTestEngine m_engine = OpenOnTestSounds(m_environment);

private:
    static std::vector<int> KeysOf(const CVoiceList& list) {
        std::vector<int> keys;
        for (const CVoice& voice : list) {
            keys.push_back(voice.GetKey());
        }
        return keys;
    }
};

}  // namespace tessavilan
