// CSynthAccess: commands. The engine runs four; most are messages from one editor window to the others.

#include "params/param_context.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

constexpr int kAuditionVelocity = 100;

// The ranges rest on the order of the enumerators: a command inserted between two ends is passed
// on to the editor without a change here, and one that is moved outside them is refused.
bool IsForTheEditor(EditorCommand command) {
    using enum EditorCommand;
    return (command >= Help && command <= SaveChorusPresets) ||
           (command >= OpenToneFinder && command <= OpenChorus) ||
           (command >= Ok && command <= SaveControlChangeMap);
}

}  // namespace

// The part has to be valid even for commands that do not use it. The result is false for a bad
// part, an unplayable key or a command that neither the engine nor the editor takes.
bool CSynthAccess::DoCommand(int part, int key, EditorCommand command, int value) {
    if (!IsPart(part)) {
        return false;
    }
    switch (command) {
        case EditorCommand::AllSoundOff: AllSoundOff(); return true;
        case EditorCommand::PlayKey: return PlayPartNote(part, key, value != 0);
        case EditorCommand::Reset: ResetEngine(); return true;
        case EditorCommand::PreviewPhrase: PreviewPhrase(part, value > 0); return true;
        default: break;
    }
    if (!IsForTheEditor(command)) {
        return false;
    }
    m_context->Notify(MakeCommandId(command, part, key));
    return true;
}

void CSynthAccess::AllSoundOff() {
    const CHold hold(*m_context);
    m_context->Engine().GetParts().SilenceAll();
}

// The part and the key are checked before the lock is taken, so a refused note never holds up the
// engine.
bool CSynthAccess::PlayPartNote(int part, int key, bool on) {
    if (!IsPart(part) || !CRhythmSet::HasNote(key)) {
        return false;
    }
    const CHold hold(*m_context);
    if (on) {
        m_context->Engine().GetPart(part).OnNoteOn(key, kAuditionVelocity);
    } else {
        m_context->Engine().GetPart(part).OnNoteOff(key, 0);
    }
    return true;
}

void CSynthAccess::ResetEngine() {
    m_context->Engine().Reset();
}

// The player reads its phrase before it takes the lock.
void CSynthAccess::PreviewPhrase(int part, bool on) {
    // A bad part is ignored even when the call is meant to stop the phrase.
    if (!IsPart(part)) {
        return;
    }
    if (on) {
        m_context->PhrasePlayer().Start(m_context->Engine().GetPart(part));
    } else {
        m_context->PhrasePlayer().Stop();
    }
}

}  // namespace tessavilan
