// CPart: the instrument's own non-registered parameters.

#include <algorithm>
#include <iterator>

#include "dsp/dsp_engine.h"
#include "engine/part.h"
#include "engine/synth_engine.h"
#include "engine/voice_curves.h"

namespace tessavilan {
namespace {

// The number's MSB. With all but the last, its LSB is a rhythm key.
enum NrpnGroup {
    kKeyCoarseTune = 24,
    kKeyFineTune = 25,
    kKeyLevel = 26,
    kKeyPan = 28,
    kKeyReverbSend = 29,
    kKeyChorusSend = 30,
    kKeyStereo = 32,
    kInstrument = 88,
};

// The LSB within kInstrument, in rows of 16.
enum NrpnNumber {
    kRowSize = 16,
    kScaleTuneC = 48,

    kReverbSwitch = 64,
    kReverbType = 65,
    kReverbLevel = 66,
    // The field numbers run on from here in the order of the table: 67 to 76 for the ten entries
    // of kReverbFields, right up to kReverbPreset. One more entry would run into the preset's
    // number.
    kFirstReverbField = 67,
    kReverbPreset = 77,

    kChorusSwitch = 80,
    kChorusType = 81,
    kChorusReverbSend = 82,
    kChorusLevel = 83,
    // Numbers 84 to 91 cover the eight fields of a delay; the other chorus types use the seven up
    // to 90.
    kFirstChorusField = 84,
    kChorusPreset = 92,

    kMasterVolume = 112,
    kMasterTune = 113,
    kMasterKeyShift = 114,
    kScaleTuneSwitch = 115,
    kReset = 127,
};

// A field of an effect's parameter block, in the block's order. It is stored as the data less `bias`, and
// data outside the range are ignored.
template <typename Param>
struct EffectField {
    Param parameter;
    int maximum = kMidiValueMax;
    int minimum = 0;
    int bias = 0;
};

// These four take the place of kReverbFields under kReverbType1, so 71 to 76 do nothing then.
constexpr EffectField<ReverbParam> kReverb1Fields[] = {{ReverbParam::Type1Character, 7},
                                                       {ReverbParam::Type1Time},
                                                       {ReverbParam::Type1Filter, 17},
                                                       {ReverbParam::Type1Feedback}};

constexpr EffectField<ReverbParam> kReverbFields[] = {
    {ReverbParam::PreDelay, 125},  {ReverbParam::Time},           {ReverbParam::Size, 7},
    {ReverbParam::HighCut, 20},    {ReverbParam::Density},        {ReverbParam::Diffusion},
    {ReverbParam::LfDampFreq, 19}, {ReverbParam::LfDampGain, 36}, {ReverbParam::HfDampFreq, 5},
    {ReverbParam::HfDampGain, 36}};

constexpr EffectField<ChorusParam> kChorusFields[] = {
    {ChorusParam::Rate},          {ChorusParam::Depth},         {ChorusParam::Feedback},
    {ChorusParam::Phase, 90},     {ChorusParam::PreDelay, 125}, {ChorusParam::FilterType, 2},
    {ChorusParam::CutoffFreq, 16}};

// The times go beyond 127 and so need the two halves that DelayTimeNrpn joins. Feedback is the one
// field with a bias: data of 15 to 113 are stored as 0 to 98.
constexpr EffectField<ChorusParam> kDelayFields[] = {{ChorusParam::DelayTimeCenter, 1000, 200},
                                                     {ChorusParam::DelayTimeLeft, 1000, 200},
                                                     {ChorusParam::DelayTimeRight, 1000, 200},
                                                     {ChorusParam::DelayHfDamp, 17},
                                                     {ChorusParam::DelayFeedback, 113, 15, 15},
                                                     {ChorusParam::DelayLevelCenter},
                                                     {ChorusParam::DelayLevelLeft},
                                                     {ChorusParam::DelayLevelRight}};

// Hands one field to `store` and names its parameter; nothing for a wrong field or data out of range.
template <typename Param, size_t kCount, typename Store>
std::optional<Param> SetField(const EffectField<Param> (&fields)[kCount], int index, int data, Store store) {
    // The index must not be negative: SetReverb and SetChorus deal with the lower numbers of their
    // row before they come here. The limits apply to the data as received, before the bias comes
    // off.
    if (index >= std::ssize(fields) || data < fields[index].minimum || data > fields[index].maximum) {
        return std::nullopt;
    }
    // The block is filled for this one field, and the mask tells the unit which one to take.
    store(BlockWithField(index, data - fields[index].bias), FieldMask(index));
    return fields[index].parameter;
}

bool IsOn(int value) {
    return value >= kCentre;
}

// These two give the parameter that has changed, if any.

std::optional<ReverbParam> SetReverb(CDspEngine& dsp, int number, int value) {
    CReverbUnit& unit = dsp.GetReverb();
    switch (number) {
        case kReverbSwitch: unit.SetSwitch(IsOn(value)); return ReverbParam::Switch;
        case kReverbLevel: unit.SetLevel(value); return ReverbParam::Level;
        case kReverbType:
            // Data count from 0 and types from 1. kReverbType1 cannot be chosen here, though its
            // fields are served below while the unit is set to it.
            if (value + 1 < kReverbType2 || value + 1 > kReverbType4) {
                return std::nullopt;
            }
            unit.SetType(value + 1);
            return ReverbParam::Type;
        case kReverbPreset:
            return dsp.GetEffectPresets().RecallReverb(value) ? std::optional(ReverbParam::Preset)
                                                              : std::nullopt;
    }
    const int index = number - kFirstReverbField;
    const auto store = [&](const EffectParamBlock& block, EffectFieldMask mask) {
        unit.SetParameters(block, mask, true, false);
    };
    // One number means different things by type: 69, index 2, is Type1Filter under kReverbType1
    // and Size under the others.
    return unit.GetType() == kReverbType1 ? SetField(kReverb1Fields, index, value, store)
                                          : SetField(kReverbFields, index, value, store);
}

std::optional<ChorusParam> SetChorus(CDspEngine& dsp, int number, int value) {
    CChorusUnit& unit = dsp.GetChorus();
    switch (number) {
        case kChorusSwitch: unit.SetSwitch(IsOn(value)); return ChorusParam::Switch;
        case kChorusReverbSend: unit.SetReverbSendLevel(value); return ChorusParam::ReverbSend;
        case kChorusLevel: unit.SetLevel(value); return ChorusParam::Level;
        case kChorusType:
            // Data of 0 give type 1, so there is no lower limit to check.
            if (value + 1 > kChorusTypeDelay) {
                return std::nullopt;
            }
            unit.SetType(value + 1);
            return ChorusParam::Type;
        case kChorusPreset:
            return dsp.GetEffectPresets().RecallChorus(value) ? std::optional(ChorusParam::Preset)
                                                              : std::nullopt;
    }
    const int index = number - kFirstChorusField;
    const auto store = [&](const EffectParamBlock& block, EffectFieldMask mask) {
        unit.SetParameters(block, mask, false);
    };
    return unit.GetType() == kChorusTypeDelay ? SetField(kDelayFields, index, value, store)
                                              : SetField(kChorusFields, index, value, store);
}

}  // namespace

// Sorts a message by its number: a group with a rhythm key, a delay time, or a row of kInstrument.
// Unknown numbers are ignored.
void CPart::OnNrpn(int numberMsb, int numberLsb, int value, bool isMsb) {
    if (numberMsb != kInstrument) {
        // RhythmKeyNrpn relies on this test for its note, and takes its data from the MSB alone.
        if (isMsb && CRhythmSet::HasNote(numberLsb)) {
            RhythmKeyNrpn(numberMsb, numberLsb, value);
        }
        return;
    }

    // Only the master tune and the delay times have 14 bits.
    const int tap = numberLsb - kFirstChorusField;
    // Comes before the row switch because the same numbers are 7-bit fields under the other chorus
    // types, where their MSB takes them to ChorusNrpn.
    if (tap >= 0 && tap < kDelayTimeCount && m_engine->GetDsp().GetChorus().GetType() == kChorusTypeDelay) {
        DelayTimeNrpn(tap, value, isMsb);
    } else if (isMsb || numberLsb == kMasterTune) {
        // Rounds down to the first number of the row: 70 - 70 % 16 is 64, so the reverb gets it.
        // In the same way 127 goes to 112, and numbers in other rows match no case.
        switch (numberLsb - numberLsb % kRowSize) {
            case kScaleTuneC: ScaleTuneNrpn(numberLsb - kScaleTuneC, value); break;
            case kReverbSwitch: ReverbNrpn(numberLsb, value); break;
            case kChorusSwitch: ChorusNrpn(numberLsb, value); break;
            case kMasterVolume: MasterNrpn(numberLsb, value, isMsb); break;
        }
    }
}

void CPart::RhythmKeyNrpn(int number, int note, int value) {
    const auto notifyIf = [&](bool accepted, RhythmKeyParam parameter) {
        if (accepted) {
            m_engine->NotifyParameterChanged(MakeRhythmKeyId(parameter, m_index, note));
        }
    };
    switch (number) {
        case kKeyCoarseTune:
            notifyIf(m_param.SetKeyCoarse(note, value - kCentre), RhythmKeyParam::CoarseTune);
            break;
        case kKeyFineTune:
            notifyIf(m_param.SetKeyFine(note, value - kCentre), RhythmKeyParam::FineTune);
            MarkDirty(kDirtyPitch);
            break;
        case kKeyLevel: notifyIf(SetKeyLevel(note, value), RhythmKeyParam::Level); break;
        case kKeyPan: notifyIf(SetKeyPan(note, value), RhythmKeyParam::Pan); break;
        case kKeyReverbSend: notifyIf(SetKeyReverbSend(note, value), RhythmKeyParam::ReverbSend); break;
        case kKeyChorusSend: notifyIf(SetKeyChorusSend(note, value), RhythmKeyParam::ChorusSend); break;
        // The part stores the opposite of what the data say: 0 to 63 turn the off flag on.
        case kKeyStereo: notifyIf(m_param.SetKeyStereoOff(note, !IsOn(value)), RhythmKeyParam::Stereo); break;
    }
}

void CPart::ScaleTuneNrpn(int note, int value) {
    if (m_param.SetScaleTune(note, value - kCentre)) {
        MarkDirty(kDirtyPitch);
        m_engine->NotifyParameterChanged(MakeScaleTuneId(note, m_index));
    }
}

// The system settings belong to the engine, so a message to this part changes them for the whole
// instrument.
void CPart::MasterNrpn(int number, int value, bool isMsb) {
    CSystemParam& system = m_engine->GetSystem();
    // Needs no initial value: each case that goes on to the notification sets it, and kReset and
    // unknown numbers return before that.
    MasterParam changed;
    switch (number) {
        case kMasterVolume:
            system.SetMasterVolume(value);
            changed = MasterParam::Volume;
            break;
        case kMasterTune:
            system.SetMasterTune14Bit(WithHalf(system.GetMasterTune().value14Bit, value, isMsb));
            changed = MasterParam::Tuning;
            break;
        case kMasterKeyShift:
            system.SetKeyShift(value - kCentre);
            changed = MasterParam::KeyShift;
            break;
        case kScaleTuneSwitch:
            system.SetScaleTuneSwitch(IsOn(value), false);
            changed = MasterParam::ScaleTuningSwitch;
            break;
        case kReset: m_engine->Reset(); return;
        default: return;
    }
    m_engine->NotifyParameterChanged(MakeMasterId(changed));
}

void CPart::ReverbNrpn(int number, int value) {
    if (const std::optional<ReverbParam> changed = SetReverb(m_engine->GetDsp(), number, value)) {
        m_engine->NotifyParameterChanged(MakeReverbId(*changed));
        // Anything but the switch, a recalled preset included, also counts as an edit of the
        // reverb and gets a second notification.
        if (changed != ReverbParam::Switch) {
            m_engine->NotifyParameterChanged(kReverbEdited);
        }
    }
}

void CPart::ChorusNrpn(int number, int value) {
    if (const std::optional<ChorusParam> changed = SetChorus(m_engine->GetDsp(), number, value)) {
        m_engine->NotifyParameterChanged(MakeChorusId(*changed));
        // As with the reverb, the switch is no edit of the effect.
        if (changed != ChorusParam::Switch) {
            m_engine->NotifyParameterChanged(kChorusEdited);
        }
    }
}

void CPart::DelayTimeNrpn(int tap, int value, bool isMsb) {
    // The MSB is kept and has no effect by itself. The LSB then sends the whole time: 3 and 16
    // give 3 * 128 + 16 = 400. The MSB stays, so further LSBs can follow alone; without one an LSB
    // is dropped. SetField may still refuse the sum, as 1 and 71 give 199, under the minimum of
    // 200.
    if (isMsb) {
        m_nrpnHigh[tap] = value;
    } else if (m_nrpnHigh[tap]) {
        ChorusNrpn(kFirstChorusField + tap, *m_nrpnHigh[tap] * kMidiValueCount + value);
    }
}

}  // namespace tessavilan
