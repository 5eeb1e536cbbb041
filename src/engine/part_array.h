#pragma once

#include <array>

#include "engine/param_id.h"
#include "engine/part.h"

namespace tessavilan {

// The 16 parts, and what concerns them together. Any thread, under the DSP engine's lock.
class CPartArray {
public:
    CPart& operator[](int index) { return m_parts[index]; }
    const CPart& operator[](int index) const { return m_parts[index]; }
    auto begin() { return m_parts.begin(); }
    auto end() { return m_parts.end(); }

    void InitAll(CSynthEngine& engine);
    void ResetAll();
    void SilenceAll();

    // The first part that receives no channel, or null.
    CPart* FindFreePart();

    // The voice to steal next; null when no part has one.
    CVoice* PickVictim() const;

    // The voice is about to play another note, so no portamento may start from it.
    void ForgetVoice(const CVoice& voice);

    void MarkDirty(int part, PartDirtyFlags flags) { m_parts[part].MarkDirty(flags); }
    void MarkAllDirty(PartDirtyFlags flags);

private:
    std::array<CPart, kPartCount> m_parts;
};

}  // namespace tessavilan
