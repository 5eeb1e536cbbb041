#pragma once

#include "engine/voice.h"

namespace tessavilan {

// Voices in the order in which they joined: the newest is the head, the oldest the tail. The links are in
// the voices, so a voice is in one list at a time and no operation allocates.
// Any thread, under the DSP engine's lock.
class CVoiceList {
public:
    // Walks from the oldest voice to the newest. The voice in hand may be moved to another list.
    class CIterator {
    public:
        explicit CIterator(CVoice* voice) : m_voice(voice), m_next(voice ? voice->m_newer : nullptr) {}
        CVoice& operator*() const { return *m_voice; }
        CIterator& operator++() { return *this = CIterator(m_next); }
        bool operator==(const CIterator& other) const { return m_voice == other.m_voice; }

    private:
        CVoice* m_voice;
        CVoice* m_next;
    };

    CVoiceList() = default;
    CVoiceList(const CVoiceList&) = delete;
    CVoiceList& operator=(const CVoiceList&) = delete;

    CIterator begin() const { return CIterator(m_tail); }
    CIterator end() const { return CIterator(nullptr); }

    bool IsEmpty() const { return m_count == 0; }
    int GetCount() const { return m_count; }
    CVoice* GetHead() const { return m_head; }

    // Takes the voice out of the list that it is in.
    void AddHead(CVoice& voice);

    // Each search gives the oldest voice that fits, or null.
    template <typename Predicate>
    CVoice* Find(Predicate fits) const {
        for (CVoice& voice : *this) {
            if (fits(voice)) {
                return &voice;
            }
        }
        return nullptr;
    }
    CVoice* FindByNote(int note) const;
    CVoice* FindByKey(int key) const;
    CVoice* FindByExclusiveClass(int exclusiveClass) const;
    CVoice* FindUnmarkedByNote(int note) const;

    // The voice whose loss will be heard least; of equals the oldest. Null for an empty list.
    CVoice* PickQuietest() const;

    void DampGroup(int exclusiveClass, int seconds);
    void ApplyDirtyFlags(PartDirtyFlags flags);
    void SetSostenuto(bool on);
    void ClearNoteMarks(int note);

private:
    void Remove(CVoice& voice);

    CVoice* m_head = nullptr;
    CVoice* m_tail = nullptr;
    int m_count = 0;
};

}  // namespace tessavilan
