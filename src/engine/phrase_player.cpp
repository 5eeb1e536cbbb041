/*
 * Previews a tone by feeding MIDI events to a part's receiver. Start ends the old preview, then
 * either strikes one key or readies a parsed phrase, which ProcessBlock hands out as host frames
 * go by. Events reach the part through Deliver, which keeps count of the notes held and the state
 * of the hold pedal, and Stop works from that record to release what still sounds.
 */
#include "engine/phrase_player.h"

#include <utility>

#include "dsp/dsp_engine.h"
#include "engine/part.h"
#include "engine/phrase_table.h"
#include "platform/resource_pack.h"

namespace tessavilan {

// The "SMF_PHRASE" resources.
std::span<const uint8_t> EmbeddedPhrases();

namespace {

constexpr uint8_t kPreviewVelocity = 100;

}  // namespace

bool CPhrasePlayer::Start(CPart& part) {
    Stop();
    int number = 0;
    int rate = 0;
    {
        const CLockGuard guard(m_dsp->GetLock());
        if (!m_phraseMode) {
            m_receiver = &part;
            // Marks events left from an earlier phrase as played, so that ProcessBlock adds
            // nothing to the single key.
            m_nextEvent = m_events.size();
            Deliver({0, CPhraseEvent::Type::NoteOn, static_cast<uint8_t>(part.GetParam().GetPreviewKey()),
                     kPreviewVelocity});
            return true;
        }
        // Number and rate are copied under the lock; the parsing, which allocates, then runs
        // without holding up the render.
        number = part.GetParam().GetPhraseNumber();
        rate = m_dsp->GetOutputStage().GetHostRate();
    }

    // Declared before the guard, so that the old events are freed after the lock is released.
    std::vector<CPhraseEvent> events = LoadPhrase(number, rate);
    if (events.empty()) {
        return false;
    }
    const CLockGuard guard(m_dsp->GetLock());
    m_events.swap(events);
    m_nextEvent = 0;
    m_position = 0;
    m_receiver = &part;
    return true;
}

void CPhrasePlayer::Stop() {
    const CLockGuard guard(m_dsp->GetLock());
    if (!m_receiver) {
        return;
    }
    for (uint8_t note = 0; note < kMidiValueCount; ++note) {
        // A key struck twice gets two releases. The loop ends because Deliver lowers the count.
        while (m_notesHeld[note] > 0) {
            Deliver({0, CPhraseEvent::Type::NoteOff, note, 0});
        }
    }
    if (m_sustainSent) {
        Deliver({0, CPhraseEvent::Type::ControlChange, kCcHold, 0});
    }
    m_receiver = nullptr;
}

void CPhrasePlayer::ProcessBlock(int frames) {
    if (!m_receiver) {
        return;
    }
    m_position += frames;
    // With blocks of 512 frames the first delivers frames 0 to 511, and an event at 512 waits for
    // the second.
    while (m_nextEvent < m_events.size() && m_events[m_nextEvent].frame < m_position) {
        Deliver(m_events[m_nextEvent++]);
    }
}

std::span<const uint8_t> CPhrasePlayer::LoadPhraseResource(int id) {
    return FindInResourcePack(EmbeddedPhrases(), id);
}

std::vector<CPhraseEvent> CPhrasePlayer::LoadPhrase(int number, int rate) {
    if (number < 1 || std::cmp_greater(number, std::size(kPhraseTable))) {
        return {};
    }
    const PhraseRow& row = kPhraseTable[number - 1];
    return ParsePhrase(LoadPhraseResource(row.resource), row.transpose, rate);
}

void CPhrasePlayer::Deliver(const CPhraseEvent& event) {
    switch (event.type) {
        case CPhraseEvent::Type::NoteOn:
            ++m_notesHeld[event.data1];
            m_receiver->OnNoteOn(event.data1, event.data2);
            break;
        case CPhraseEvent::Type::NoteOff:
            // A release without a strike still goes to the part, but must not take the count below
            // zero.
            m_notesHeld[event.data1] -= m_notesHeld[event.data1] > 0 ? 1 : 0;
            m_receiver->OnNoteOff(event.data1, event.data2);
            break;
        case CPhraseEvent::Type::ControlChange:
            m_sustainSent = event.data1 == kCcHold ? IsPedalDown(event.data2) : m_sustainSent;
            m_receiver->OnControlChange(event.data1, event.data2);
            break;
    }
}

}  // namespace tessavilan
