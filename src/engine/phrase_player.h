#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/midi.h"
#include "engine/phrase.h"

namespace tessavilan {

class CDspEngine;
class CMidiReceiver;
class CPart;

// Previews a part's tone with its example phrase, or with its preview key alone.
// Start and Stop: the editor's thread, without the DSP engine lock, which they take. The rest: under that
// lock.
class CPhrasePlayer {
public:
    void Init(CDspEngine& dsp) { m_dsp = &dsp; }

    // Stops the previous preview. False, and silent, for a tone that has no phrase.
    bool Start(CPart& part);

    // Releases whatever the preview still holds.
    void Stop();

    // Delivers the events of a block that yields this many host frames.
    void ProcessBlock(int frames);

    // "Enable Phrase Preview". A change takes effect at the next Start.
    bool IsPhraseMode() const { return m_phraseMode; }
    void SetPhraseMode(bool on) { m_phraseMode = on; }

    // The standard MIDI file of that id; empty when there is none. Any thread.
    static std::span<const uint8_t> LoadPhraseResource(int id);

private:
    static std::vector<CPhraseEvent> LoadPhrase(int number, int rate);
    void Deliver(const CPhraseEvent& event);

    CDspEngine* m_dsp = nullptr;
    bool m_phraseMode = true;

    CMidiReceiver* m_receiver = nullptr;  // null while idle
    std::vector<CPhraseEvent> m_events;   // stay until the next Start: the render must not free them
    size_t m_nextEvent = 0;
    int64_t m_position = 0;  // host frames since the start
    std::array<int, kMidiValueCount> m_notesHeld{};
    bool m_sustainSent = false;
};

}  // namespace tessavilan
