// The settings of the whole instrument, and the user's options.

#include <algorithm>

#include "params/param_target.h"
#include "params/synth_access.h"
#include "platform/registry.h"

namespace tessavilan {
namespace {

// The option is read and written under this one name, in IsVstAutomationOn and SetVstAutomationOn.
constexpr char kVstAutomationValue[] = "VstAutomation";

// In tenths of a hertz. A controller covers only the middle of the range, one tenth to a step.
constexpr ValueRange kTunings = {CTuneValue::kMinFrequency, CTuneValue::kMaxFrequency};
// These are 128 values, one for each controller value: 0 gives the centre less 64, 64 gives the
// centre and 127 the centre plus 63, which is from 6.4 Hz down to 6.3 Hz up.
constexpr ValueRange kControllerTunings = {CTuneValue::kCentreFrequency - 64,
                                           CTuneValue::kCentreFrequency + 63};

// A tuning outside the range is taken to the nearer end, not refused.
constexpr ValueKind kTuning =
    Unscaled(kTunings.min, kTunings.max)
        .Beyond(OutOfRange::Clamp)
        .Automated({kTunings.Count(), kTunings.min, kTunings, true})
        .Controlled({ControllerCurve::Offset, kControllerTunings.min, kControllerTunings})
        .Shown(FormatTenths);

// Unlike the tuning and the voice count, a shift outside the settable range is dropped and the old
// one stays.
constexpr ValueKind kKeyShift = Centred(36)
                                    .Settable({-CSystemParam::kMaxKeyShift, CSystemParam::kMaxKeyShift})
                                    .Beyond(OutOfRange::Ignore);

constexpr ValueKind kVoiceCount =
    Unscaled(1, CSystemParam::kMaxMaxVoices).Beyond(OutOfRange::Clamp).Shown(FormatNumber);

// The system keeps the tuning as a structure; the parameter's value is only its frequency, in
// tenths of a hertz.
int GetMasterTuning(const CSystemParam& system) {
    return system.GetMasterTune().frequency;
}

// kStored hands over one value, while the system's setter takes two arguments, so the second is
// fixed here.
void SetScaleTuningSwitch(CSystemParam& system, bool on) {
    system.SetScaleTuneSwitch(on, false);
}

// For the main window's tick, which must not wait for a block: both counts are atomic.
int GetActiveVoices(const ParamTarget& target) {
    // Should the count stand above the limit, the limit is shown: 70 voices under a limit of 64
    // read as 64.
    return std::min(target.context.Dsp().GetActiveVoiceCount(false), target.System().GetMaxVoices());
}

// The registry is asked at each call and no copy is kept here, so a change made elsewhere under
// the same key is seen at the next read.
int GetVstAutomation(const ParamTarget& target) {
    return CSynthAccess::IsVstAutomationOn(target.context.RegistryKey());
}

// The change is posted even when the registry cannot be written, so that the switch shows what is stored.
bool SetVstAutomationOn(const ParamTarget& target, int on) {
    static_cast<void>(CRegistryKey::WriteDword(target.context.RegistryKey(), kVstAutomationValue, on));
    return true;
}

int IsLightLoadMode(const ParamTarget& target) {
    return target.OutputStage().IsLightLoad();
}

// The mode is set through the DSP but read back from the output stage, so what is shown is the
// mode that the stage has.
bool SetLightLoadMode(const ParamTarget& target, int on) {
    target.context.Dsp().SetLightLoadMode(on != 0);
    return true;
}

template <auto kGet, auto kSet>
constexpr ParamAccess kInSystem = kStored<&ParamTarget::System, kGet, kSet>;

constexpr ParamAccess kPhraseMode =
    kStored<&ParamTarget::PhrasePlayer, &CPhrasePlayer::IsPhraseMode, &CPhrasePlayer::SetPhraseMode>;

using System = CSystemParam;
using enum MasterParam;

// clang-format off
constexpr ParamDesc kRows[] = {
    ParamDesc(Volume, "Master Volume", kSevenBitValue.Beyond(OutOfRange::Clamp),
              kInSystem<&System::GetMasterVolume, &System::SetMasterVolume>)
        .ResetsTo(System::kDefaultMasterVolume),
    ParamDesc(Tuning, "Master Tuning", kTuning, kInSystem<GetMasterTuning, &System::SetMasterTuneFreq>)
        .ResetsTo(CTuneValue::kCentreFrequency),
    ParamDesc(KeyShift, "Master Key Shift", kKeyShift, kInSystem<&System::GetKeyShift, &System::SetKeyShift>)
        .ResetsTo(0),
    ParamDesc(PolyphonyLimit, "Polyphony Limit", kVoiceCount,
              kInSystem<&System::GetMaxVoices, &System::SetMaxVoices>)
        .ResetsTo(System::kDefaultMaxVoices).NoPanelOperation(),
    ParamDesc(ActiveVoices, nullptr, kAnyValue.Shown(FormatNumber), {GetActiveVoices}).Unlocked(),
    ParamDesc(ScaleTuningSwitch, "Scale Tuning Switch", kSwitchValue,
              kInSystem<&System::GetScaleTuneSwitch, SetScaleTuningSwitch>),

    ParamDesc(VstAutomation, nullptr, kOptionValue, {GetVstAutomation, SetVstAutomationOn})
        .Unlocked().NoPanelOperation(),
    ParamDesc(PhrasePreview, nullptr, kOptionValue, kPhraseMode).NoPanelOperation(),
    ParamDesc(RecordPanelOperations, nullptr, kOptionValue,
              kInSystem<&System::GetRecordPanelOperations, &System::SetRecordPanelOperations>)
        .NoPanelOperation(),
    ParamDesc(LightLoadMode, nullptr, kOptionValue, {IsLightLoadMode, SetLightLoadMode}).NoPanelOperation(),
    ParamDesc(ToneRemain, nullptr, kOptionValue, kInSystem<&System::GetToneRemain, &System::SetToneRemain>),
};
// clang-format on

}  // namespace

std::span<const ParamDesc> MasterParamRows() {
    return kRows;
}

// The key is passed in and the method is static, so it can be asked without an instance.
// Automation counts as on when no value has been stored, because the fallback is 1; a stored 0
// turns it off.
bool CSynthAccess::IsVstAutomationOn(std::string_view registryKey) {
    return ReadRegistryDword(registryKey, kVstAutomationValue, 1) != 0;
}

}  // namespace tessavilan
