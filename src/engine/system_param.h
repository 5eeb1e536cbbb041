#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/automation_slots.h"
#include "engine/part_dirty_flags.h"
#include "tonedata/tune_value.h"

namespace tessavilan {

class CSynthEngine;

// The settings of the whole instrument. A setter clamps its value unless it says otherwise, and sees to it
// that sounding notes follow; posting the change code is left to the caller.
// Any thread, under the DSP engine's lock, once the engine is open.
class CSystemParam {
public:
    static constexpr size_t kSaveSize = 27;
    static constexpr int kDefaultMasterVolume = 100;
    static constexpr int kDefaultMaxVoices = 48;
    static constexpr int kMaxMaxVoices = 128;
    static constexpr int kMaxKeyShift = 24;

    // What OnSystemChanged is told.
    static constexpr int kSystemChanged = 1;

    explicit CSystemParam(CSynthEngine& engine) : m_engine(engine) {}

    // Volume, tempo and tunings; tone remain only if asked. The volume has still to be applied.
    void Reset(bool withToneRemain);

    // 0 to 127; the gain is its square.
    int GetMasterVolume() const { return m_masterVolume; }
    void SetMasterVolume(int volume);
    void ApplyMasterVolume();

    // The polyphony limit, counted in sounding waves: 1 to 128. Atomic, since a display reads it unlocked.
    int GetMaxVoices() const { return m_maxVoices.load(std::memory_order_relaxed); }
    void SetMaxVoices(int count);

    // Quarter notes a minute, for LFO rates and delays that are note lengths. Only an image changes it.
    int GetTempo() const { return m_tempo; }

    // Whether sounding notes outlast a program change.
    bool GetToneRemain() const { return m_toneRemain; }
    void SetToneRemain(bool on) { m_toneRemain = on; }

    bool GetScaleTuneSwitch() const { return m_scaleTuneSwitch; }
    void SetScaleTuneSwitch(bool on, bool notify);

    const CTuneValue& GetMasterTune() const { return m_masterTune; }
    void SetMasterTuneFreq(int tenthsOfHertz);
    void SetMasterTuneCents(float cents);
    void SetMasterTune14Bit(int value);

    // Semitones, for the melodic notes that start from now on. Beyond two octaves it is refused.
    int GetKeyShift() const { return m_keyShift; }
    bool SetKeyShift(int semitones);

    // Whether changes made in the editor go to the host as control changes.
    bool GetRecordPanelOperations() const { return m_recordPanelOperations; }
    void SetRecordPanelOperations(bool on) { m_recordPanelOperations = on; }

    CAutomationSlots& GetAutomationSlots() { return m_automationSlots; }
    const CAutomationSlots& GetAutomationSlots() const { return m_automationSlots; }

    // Broadcasts OnSystemChanged to the engine's listeners.
    void Notify(int what);
    void MarkPartsDirty(PartDirtyFlags flags);

    // The image in a performance. Loading brings values into range, and leaves tone remain, which is one of
    // the user's options. Both return kSaveSize.
    static constexpr size_t GetSaveSize() { return kSaveSize; }
    size_t Save(std::span<uint8_t, kSaveSize> image) const;
    size_t Load(std::span<const uint8_t, kSaveSize> image);

private:
    static constexpr int kDefaultTempo = 120;

    CSynthEngine& m_engine;
    int m_masterVolume = kDefaultMasterVolume;
    std::atomic<int> m_maxVoices = kDefaultMaxVoices;
    int m_tempo = kDefaultTempo;
    bool m_toneRemain = true;
    bool m_scaleTuneSwitch = true;
    CTuneValue m_masterTune;
    int m_keyShift = 0;
    bool m_reservedFlag = false;  // only carried through images
    CAutomationSlots m_automationSlots;
    bool m_recordPanelOperations = true;
};

}  // namespace tessavilan
