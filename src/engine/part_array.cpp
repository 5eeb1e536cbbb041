/*
 * Applies engine-wide operations to the parts one after another, and searches them for a free part
 * or a voice to steal. InitAll must come first, since it gives each part the engine pointer that
 * its later calls use. Nothing is cached here: both searches read the parts' current flags and
 * voice lists.
 */
#include "engine/part_array.h"

namespace tessavilan {

void CPartArray::InitAll(CSynthEngine& engine) {
    for (int index = 0; index < kPartCount; ++index) {
        m_parts[index].Init(index, engine);
    }
}

void CPartArray::ResetAll() {
    for (CPart& part : m_parts) {
        // Reset alone may leave notes sounding: with tone remain on, selecting a program only
        // detaches the voices.
        part.AllSoundOff();
        part.Reset();
    }
}

void CPartArray::SilenceAll() {
    for (CPart& part : m_parts) {
        part.Silence();
    }
}

CPart* CPartArray::FindFreePart() {
    for (CPart& part : m_parts) {
        // CPart::SetReceiveChannel sets this flag when the channel is turned off and clears it for
        // a real one.
        if (part.GetParam().GetMuteFlag() != 0) {
            return &part;
        }
    }
    return nullptr;
}

// Melody goes before rhythm; within each, dying notes before pedal-held ones before held keys; and within
// each of those, the higher parts first.
CVoice* CPartArray::PickVictim() const {
    // Among melodic parts, a dying note on index 2 goes before a held one on index 14; if both are
    // dying, index 14 gives up its quietest.
    for (const bool melodic : {true, false}) {
        for (const auto listOf : {&CPart::GetReleaseList, &CPart::GetPedalList, &CPart::GetActiveList}) {
            for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) {
                const CVoiceList& list = (*part.*listOf)();
                if (part->IsMelodic() == melodic && !list.IsEmpty()) {
                    return list.PickQuietest();
                }
            }
        }
    }
    return nullptr;
}

void CPartArray::ForgetVoice(const CVoice& voice) {
    for (CPart& part : m_parts) {
        part.ForgetVoice(voice);
    }
}

void CPartArray::MarkAllDirty(PartDirtyFlags flags) {
    for (CPart& part : m_parts) {
        part.MarkDirty(flags);
    }
}

}  // namespace tessavilan
