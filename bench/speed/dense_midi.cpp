/*
 * Makes a dense, repeatable stream of MIDI events for the plug-in. Each QueueBuffer call queues
 * notes, a controller and a bend per channel, and one program change, at offsets within the coming
 * buffer. All choices come from one default-seeded generator, so the order of the draws is part of
 * the workload: adding or moving one changes every event after it.
 */
#include "dense_midi.h"

#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

constexpr int kNotesPerBuffer = 4;
constexpr int kNotesPerChord = 64;
// More than the 128 voices that the plug-in is limited to, so held notes alone can overrun it.
constexpr size_t kMostHeldNotes = 200;
constexpr int kLowestKey = 36;
constexpr int kKeyCount = 61;

constexpr int kCcEqualiser = 27;
constexpr int kCcCutoff = 74;
constexpr int kSweptControllers[] = {kCcModulation, kCcVolume, kCcPan, kCcExpression, kCcCutoff};

}  // namespace

CDenseMidi::CDenseMidi(CHostedPlugin& plugin) : m_plugin(plugin) {
    for (int channel = 0; channel < kMidiChannelCount; ++channel) {
        Queue(0, kMidiControlChange, channel, kCcEqualiser, kMidiValueMax);
    }
}

void CDenseMidi::QueueBuffer() {
    // The count is tested before it is raised, so the first buffer already has a chord: 64 notes
    // at offset 0, and then the usual 4.
    if (m_buffers++ % kBuffersPerSecond == 0) {
        for (int note = 0; note < kNotesPerChord; ++note) {
            QueueNote(0);
        }
    }
    for (int note = 0; note < kNotesPerBuffer; ++note) {
        // Four notes fall at 0, a quarter, a half and three quarters of the buffer.
        QueueNote(kBufferFrames * note / kNotesPerBuffer);
    }
    for (int channel = 0; channel < kMidiChannelCount; ++channel) {
        const int controller = kSweptControllers[Draw(std::size(kSweptControllers))];
        const int offset = Draw(kBufferFrames);
        Queue(offset, kMidiControlChange, channel, controller, Draw(kMidiValueCount));
        Queue(offset, kMidiPitchBend, channel, 0, Draw(kMidiValueCount));
    }
    QueueProgramChange(Draw(kBufferFrames));
}

void CDenseMidi::Queue(int offset, MidiStatus kind, int channel, int data1, int data2) {
    m_plugin.QueueMidi(MakeMessage(kind, channel, data1, data2), offset);
    ++m_events;
}

void CDenseMidi::QueueNote(int offset) {
    // At the cap, the oldest note is released at the same offset before the new one starts, so no
    // more than 200 are held.
    if (m_held.size() == kMostHeldNotes) {
        Queue(offset, kMidiNoteOff, m_held.front().channel, m_held.front().key, kDefaultReleaseVelocity);
        m_held.pop_front();
    }
    // The braces fix the order of the two draws, channel first, which the arguments of a call
    // would not. Keys run from 36 to 96.
    const Note& note = m_held.emplace_back(Note{Draw(kMidiChannelCount), kLowestKey + Draw(kKeyCount)});
    // The velocity starts at 1, since a note-on with velocity 0 means note-off.
    Queue(offset, kMidiNoteOn, note.channel, note.key, 1 + Draw(kMidiValueMax));
}

void CDenseMidi::QueueProgramChange(int offset) {
    const int channel = Draw(kMidiChannelCount);
    const ToneTableRow& tone = kToneTable[Draw(kPresetToneCount)];
    // The bank goes ahead of the program change, which is what makes it take effect. A bankKey of
    // 1000 is sent as 7 and 104, since 7 * 128 + 104 = 1000.
    Queue(offset, kMidiControlChange, channel, kCcBankMsb, tone.bankKey / kMidiValueCount);
    Queue(offset, kMidiControlChange, channel, kCcBankLsb, tone.bankKey % kMidiValueCount);
    Queue(offset, kMidiProgramChange, channel, tone.program);
}

}  // namespace tessavilan
