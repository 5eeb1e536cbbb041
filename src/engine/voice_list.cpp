/*
 * Keeps voices in a doubly linked list by the order in which they joined, and searches it or
 * passes a change on to its members. AddHead is the way in and also the way out of a former list,
 * through Remove. The searches and the group calls walk from the oldest voice to the newest.
 */
#include "engine/voice_list.h"

namespace tessavilan {

void CVoiceList::AddHead(CVoice& voice) {
    // The old list is left first, while the voice's links still belong to it. Adding a voice to
    // the list that it is already in makes it the newest.
    if (voice.m_list) {
        voice.m_list->Remove(voice);
    }
    voice.m_list = this;
    voice.m_older = m_head;
    voice.m_newer = nullptr;
    (m_head ? m_head->m_newer : m_tail) = &voice;
    m_head = &voice;
    ++m_count;
}

// Mends the neighbours, or the ends where there is no neighbour, but leaves the voice's own links
// and m_list as they were; AddHead overwrites them at once.
void CVoiceList::Remove(CVoice& voice) {
    (voice.m_older ? voice.m_older->m_newer : m_tail) = voice.m_newer;
    (voice.m_newer ? voice.m_newer->m_older : m_head) = voice.m_older;
    --m_count;
}

CVoice* CVoiceList::FindByNote(int note) const {
    return Find([note](const CVoice& voice) { return voice.GetNote() == note; });
}

CVoice* CVoiceList::FindByKey(int key) const {
    return Find([key](const CVoice& voice) { return voice.GetKey() == key; });
}

CVoice* CVoiceList::FindByExclusiveClass(int exclusiveClass) const {
    return Find(
        [exclusiveClass](const CVoice& voice) { return voice.GetExclusiveClass() == exclusiveClass; });
}

CVoice* CVoiceList::FindUnmarkedByNote(int note) const {
    return Find([note](const CVoice& voice) {
        return voice.GetNote() == note && !voice.HasSameNoteMark() && !voice.IsWaitingToStart();
    });
}

CVoice* CVoiceList::PickQuietest() const {
    CVoice* quietest = nullptr;
    float lowest = 0.0f;
    for (CVoice& voice : *this) {
        const float level = voice.GetLevel();
        // The strict comparison lets the earlier, older voice keep its place when levels are
        // equal.
        if (!quietest || level < lowest) {
            quietest = &voice;
            lowest = level;
        }
    }
    return quietest;
}

void CVoiceList::DampGroup(int exclusiveClass, int seconds) {
    for (CVoice& voice : *this) {
        if (voice.GetExclusiveClass() == exclusiveClass) {
            voice.DampRelease(seconds);
        }
    }
}

void CVoiceList::ApplyDirtyFlags(PartDirtyFlags flags) {
    for (CVoice& voice : *this) {
        voice.ApplyDirtyFlags(flags);
    }
}

void CVoiceList::SetSostenuto(bool on) {
    for (CVoice& voice : *this) {
        voice.SetSostenuto(on);
    }
}

void CVoiceList::ClearNoteMarks(int note) {
    for (CVoice& voice : *this) {
        if (voice.GetNote() == note) {
            voice.ClearSameNoteMark();
        }
    }
}

}  // namespace tessavilan
