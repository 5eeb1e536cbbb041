/*
 * Holds the instrument-wide settings and turns them to and from the fixed image kept in a
 * performance. Setters store a value and then push it on: the volume goes straight to the output
 * stage, while a tuning change only marks the parts dirty, for the engine's FlushDirtyParts to
 * carry out later in the block.
 */
#include "engine/system_param.h"

#include <algorithm>

#include "dsp/dsp_engine.h"
#include "engine/synth_engine.h"
#include "engine/voice_curves.h"

namespace tessavilan {
namespace {

// Offsets in the image.
constexpr size_t kVolumeAt = 0;
constexpr size_t kMaxVoicesAt = 1;
constexpr size_t kTempoAt = 2;
constexpr size_t kToneRemainAt = 3;
constexpr size_t kScaleTuneSwitchAt = 4;
constexpr size_t kMasterTuneAt = 5;
constexpr size_t kKeyShiftAt = kMasterTuneAt + CTuneValue::kImageSize;  // stored with kMaxKeyShift added
constexpr size_t kReservedFlagAt = kKeyShiftAt + 1;
constexpr size_t kAutomationAt = kReservedFlagAt + 1;
// The single bytes take 7 of the 27, which leaves 20 for the tune and the automation slots
// together. Moving an offset would make images saved earlier load wrongly.
static_assert(kAutomationAt + CAutomationSlots::kSaveSize == CSystemParam::kSaveSize);

}  // namespace

void CSystemParam::Reset(bool withToneRemain) {
    m_masterVolume = kDefaultMasterVolume;
    m_tempo = kDefaultTempo;
    m_scaleTuneSwitch = true;
    m_keyShift = 0;
    m_masterTune = {};
    // Can switch tone remain on but never off; with false it stays as the user set it. The
    // polyphony limit and the automation slots are not touched either.
    m_toneRemain = m_toneRemain || withToneRemain;
}

void CSystemParam::SetMasterVolume(int volume) {
    if (volume != m_masterVolume) {
        m_masterVolume = std::clamp(volume, 0, kMaxValue);
        ApplyMasterVolume();
    }
}

void CSystemParam::ApplyMasterVolume() {
    const float level = ToUnit(m_masterVolume);
    // Squaring makes half level a quarter of the gain.
    m_engine.GetDsp().GetOutputStage().SetMasterGain(level * level);
}

void CSystemParam::SetMaxVoices(int count) {
    // Relaxed order is enough, as no other data is published along with the count. Lowering the
    // limit stops nothing here; the next AllocateVoice steals down to it.
    m_maxVoices.store(std::clamp(count, 1, kMaxMaxVoices), std::memory_order_relaxed);
}

void CSystemParam::SetScaleTuneSwitch(bool on, bool notify) {
    m_scaleTuneSwitch = on;
    MarkPartsDirty(kDirtyPitch);
    if (notify) {
        Notify(kSystemChanged);
    }
}

void CSystemParam::SetMasterTuneFreq(int tenthsOfHertz) {
    // In tenths, so 4400 stands for 440.0 Hz.
    m_masterTune.SetFromFrequency(
        std::clamp(tenthsOfHertz, CTuneValue::kMinFrequency, CTuneValue::kMaxFrequency));
    MarkPartsDirty(kDirtyPitch);
}

void CSystemParam::SetMasterTuneCents(float cents) {
    m_masterTune.Set(std::clamp<float>(cents, -CTuneValue::kMaxCents, CTuneValue::kMaxCents));
    MarkPartsDirty(kDirtyPitch);
}

void CSystemParam::SetMasterTune14Bit(int value) {
    m_masterTune.SetFrom14Bit(std::clamp(value, 0, CTuneValue::kMax14Bit));
    MarkPartsDirty(kDirtyPitch);
}

bool CSystemParam::SetKeyShift(int semitones) {
    if (semitones < -kMaxKeyShift || semitones > kMaxKeyShift) {
        return false;
    }
    // No part is marked dirty, because sounding notes keep their pitch. A refused value leaves the
    // old shift in place.
    m_keyShift = semitones;
    return true;
}

void CSystemParam::Notify(int what) {
    CBroadcastGuard(m_engine.GetListeners()).BroadcastSystemChanged(what);
}

void CSystemParam::MarkPartsDirty(PartDirtyFlags flags) {
    m_engine.GetParts().MarkAllDirty(flags);
}

size_t CSystemParam::Save(std::span<uint8_t, kSaveSize> image) const {
    image[kVolumeAt] = static_cast<uint8_t>(m_masterVolume);
    image[kMaxVoicesAt] = static_cast<uint8_t>(GetMaxVoices());
    image[kTempoAt] = static_cast<uint8_t>(m_tempo);
    image[kToneRemainAt] = m_toneRemain;
    image[kScaleTuneSwitchAt] = m_scaleTuneSwitch;
    m_masterTune.Save(image.subspan<kMasterTuneAt, CTuneValue::kImageSize>());
    // A shift of -24 to 24 is stored as 0 to 48, so the byte needs no sign.
    image[kKeyShiftAt] = static_cast<uint8_t>(m_keyShift + kMaxKeyShift);
    image[kReservedFlagAt] = m_reservedFlag;
    m_automationSlots.Save(image.subspan<kAutomationAt>());
    return kSaveSize;
}

size_t CSystemParam::Load(std::span<const uint8_t, kSaveSize> image) {
    m_masterVolume = std::min<int>(image[kVolumeAt], kMaxValue);
    SetMaxVoices(image[kMaxVoicesAt]);
    // A tempo of 0 falls back to 120; other bytes are taken as they are.
    m_tempo = image[kTempoAt] != 0 ? image[kTempoAt] : kDefaultTempo;
    m_scaleTuneSwitch = image[kScaleTuneSwitchAt] == 1;
    m_masterTune.Load(image.subspan<kMasterTuneAt, CTuneValue::kImageSize>());
    // Only the top needs a limit: byte 0 already gives -24, while byte 60 would give 36 and is cut
    // to 24.
    m_keyShift = std::min(image[kKeyShiftAt] - kMaxKeyShift, kMaxKeyShift);
    m_reservedFlag = image[kReservedFlagAt] == 1;
    m_automationSlots.Load(image.subspan<kAutomationAt>());
    // The volume was stored directly, past its setter, so the gain has to be sent on here.
    ApplyMasterVolume();
    return kSaveSize;
}

}  // namespace tessavilan
