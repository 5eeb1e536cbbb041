// The parameters of the reverb and of the chorus/delay. The units keep the values, each type its own block.

#include <algorithm>

#include "params/param_target.h"

namespace tessavilan {
namespace {

constexpr ValueKind kPreDelay = Steps(0, 125).Shown(FormatPreDelay);
// Rows count from 0, so the last one is the count less 1. The row number itself is kept out of
// automation.
constexpr ValueKind kPresetRow = Steps(0, kEffectPresetCount - 1).NotAutomated();

// The units count from 0 where the user counts otherwise.
constexpr int kSizeBias = -1;
// The bias is added on the way to the unit and taken off on the way back. With kSizeBias the
// user's size 1 is stored as 0 and 8 as 7; with this one a gain of -36 is stored as 0 and 0 as 36.
constexpr int kDampGainBias = 36;

// kUnit is the member function of ParamTarget that returns the unit. The accessors are named
// through CSendEffect, which both units share, so one template serves the reverb and the chorus.
template <auto kUnit>
constexpr ParamAccess kSwitch = kStored<kUnit, &CSendEffect::GetSwitch, &CSendEffect::SetSwitch>;

template <auto kUnit>
constexpr ParamAccess kLevel = kStored<kUnit, &CSendEffect::GetLevel, &CSendEffect::SetLevel>;

// There is a getter and no setter, so the mark can be read as a parameter but not written as one.
// The settings post it after a change of their own, see Setting.
template <auto kUnit>
constexpr ParamAccess kEdited = {
    [](const ParamTarget& target) -> int { return (target.*kUnit)().IsEdited(); }};

// The row last recalled or stored; its text is that row's name.
template <auto kUnit, auto kRecall, auto kGetName>
constexpr ParamAccess kPreset = {
    .get = [](const ParamTarget& target) { return (target.*kUnit)().GetPresetNumber(); },
    .set = [](const ParamTarget& target,
              int row) { return (target.context.Dsp().GetEffectPresets().*kRecall)(row); },
    .text =
        [](const ParamTarget& target) {
            // The name is looked up by the unit's own preset number, so the text depends on the
            // unit alone and can also serve a row that has no value, as PresetName does.
            return (target.context.Dsp().GetEffectPresets().*kGetName)((target.*kUnit)().GetPresetNumber());
        },
};

// ---- Reverb.

constexpr auto kReverb = &ParamTarget::Reverb;
constexpr ParamAccess kReverbPreset =
    kPreset<kReverb, &CEffectPresetBank::RecallReverb, &CEffectPresetBank::GetReverbName>;

// Type 1 has a place on both scales, but cannot be chosen and reads as type 2.
constexpr ValueKind kReverbType = Steps(kReverbType1, kReverbType4).Settable({kReverbType2, kReverbType4});
// The scale starts at 1 because that is what the user sees. The row must pair it with kSizeBias,
// or size 8 would reach the unit as 8, one past its last value of 7.
constexpr ValueKind kSize = Steps(1, 8).Controlled({ControllerCurve::Step, 0, {1, 8}}).Shown(FormatNumber);
constexpr ValueKind kDampGain = Steps(-kDampGainBias, 0).Shown(FormatSigned);

// If the unit holds type 1, the clamp to the settable range turns it into type 2. A reader
// therefore never gets a type that it could not set again.
int GetReverbType(const CReverbUnit& unit) {
    return kReverbType.range.Clamp(unit.GetType());
}

// The field is a template argument because kStored takes its getter and setter as compile-time
// constants, which leaves no room to pass a field at run time.
template <ReverbField kField>
int GetReverbField(const CReverbUnit& unit) {
    return unit.GetParameters()[kField];
}

template <ReverbField kField>
void SetReverbField(CReverbUnit& unit, int value) {
    // The block is filled in for one field, and the mask limits the change to that field. With a
    // wider mask the other settings would be overwritten by what the block holds for them.
    unit.SetParameters(BlockWithField(kField, value), FieldMask(kField), /*apply=*/true, /*quiet=*/false);
}

template <ReverbField kField, int kBias = 0>
constexpr ParamAccess kInReverb = kStored<kReverb, GetReverbField<kField>, SetReverbField<kField>, kBias>;

// A setting that is part of a preset: changing it makes the unit edited.
constexpr ParamDesc Setting(ReverbParam number, const char* name, ValueKind kind, ParamAccess access) {
    // A row that belongs to a preset has to be built here, not with ParamDesc alone; otherwise a
    // change of it would not post Edited, and a display of the mark would go stale. Switch is not
    // part of a preset and is built plainly.
    return ParamDesc(number, name, kind, access).ThenPosts(ReverbParam::Edited, Posting::Always);
}

// The using declarations stay inside the function because ChorusParam has enumerators of the same
// names, such as Switch and Level. A plain name here is the parameter's number, while Field::
// names the place in the unit's block, so PreDelay and Field::PreDelay are different things.
// Preset also posts Type, since a recalled row can bring another type with it.
constexpr auto MakeReverbRows() {
    using enum ReverbParam;
    using Field = ReverbField;
    // clang-format off
    return std::array{
        ParamDesc(Switch, "Reverb Switch", kSwitchValue, kSwitch<kReverb>),
        Setting(Level, "Reverb Level", kSevenBitValue, kLevel<kReverb>),
        Setting(Type, "Reverb Type", kReverbType, kStored<kReverb, GetReverbType, &CReverbUnit::SetType>),
        Setting(Preset, "Reverb Preset", kPresetRow, kReverbPreset).Posts(Type),
        ParamDesc(PresetName, nullptr, kAnyValue, {.text = kReverbPreset.text}),
        ParamDesc(Edited, nullptr, kAnyValue, kEdited<kReverb>),

        // Since type 1 is never reported, these have their scales but no value.
        ParamDesc(Type1Character, nullptr, Steps(0, 7)),
        ParamDesc(Type1Time,      nullptr, kSevenBitValue),
        ParamDesc(Type1Filter,    nullptr, Steps(0, 17)),
        ParamDesc(Type1Feedback,  nullptr, kSevenBitValue),

        Setting(PreDelay, "Reverb Pre Dly", kPreDelay, kInReverb<Field::PreDelay>),
        Setting(Time, "Reverb Time", kSevenBitValue, kInReverb<Field::Time>),
        Setting(Size, "Reverb Size", kSize, kInReverb<Field::Size, kSizeBias>),
        Setting(HighCut, "Reverb High Cut", Steps(0, 20).Shown(FormatHighCut), kInReverb<Field::HighCut>),
        Setting(Density, "Reverb Density", kSevenBitValue, kInReverb<Field::Density>),
        Setting(Diffusion, "Reverb Diffusion", kSevenBitValue, kInReverb<Field::Diffusion>),
        Setting(LfDampFreq, "Reverb LF Damp Freq", Steps(0, 19).Shown(FormatLfDampFrequency),
                kInReverb<Field::LfDampFreq>),
        Setting(LfDampGain, "Reverb LF Damp Gain", kDampGain, kInReverb<Field::LfDampGain, kDampGainBias>),
        Setting(HfDampFreq, "Reverb HF Damp Freq", Steps(0, 5).Shown(FormatHfDampFrequency),
                kInReverb<Field::HfDampFreq>),
        Setting(HfDampGain, "Reverb HF Damp Gain", kDampGain, kInReverb<Field::HfDampGain, kDampGainBias>),
    };
    // clang-format on
}

// ---- Chorus and delay.

constexpr auto kChorus = &ParamTarget::Chorus;
constexpr ParamAccess kChorusPreset =
    kPreset<kChorus, &CEffectPresetBank::RecallChorus, &CEffectPresetBank::GetChorusName>;

constexpr ValueRange kChorusTypes = {kChorusTypeChorus, kChorusTypeDelay};
constexpr ValueKind kChorusType =
    Steps(kChorusTypes.min, kChorusTypes.max).Automated({1, kChorusTypes.min, kChorusTypes, true});

constexpr ValueRange kDelayTimes = {200, 1000};  // ms
// The limits of kDelayTimes go into the scale, the automation and the controller alike, so
// changing them there moves all three, for the left, center and right times together.
constexpr ValueKind kDelayTime = Unscaled(kDelayTimes.min, kDelayTimes.max)
                                     .Automated({1024, 0, kDelayTimes})
                                     .Controlled({ControllerCurve::Stretch, 0, kDelayTimes})
                                     .Shown(FormatDelayTime);

// A controller's 64 is no feedback.
constexpr ValueKind kDelayFeedback =
    Steps(0, 98).Controlled({ControllerCurve::Offset, -15, {0, 98}}).Shown(FormatDelayFeedback);

// A field of the chorus or of the delay, there only while the unit is of that type.
template <auto kField>
constexpr ParamAccess kInChorus = {
    .get = [](const ParamTarget& target) -> int { return target.Chorus().GetParameters()[kField]; },
    .set =
        [](const ParamTarget& target, int value) {
            target.Chorus().SetParameters(BlockWithField(kField, value), FieldMask(kField), /*quiet=*/false);
            return true;
        },
    .exists =
        [](const ParamTarget& target) {
            // The enum type of kField decides, not its value. DelayField::TimeLeft exists while
            // the unit is a delay and is gone once the type is set to chorus; ChorusField::Rate
            // behaves the other way round.
            constexpr bool kOfDelay = std::is_same_v<decltype(kField), DelayField>;
            return target.Chorus().GetType() == (kOfDelay ? kChorusTypeDelay : kChorusTypeChorus);
        },
};

// This overload is chosen by the type of the number, so that chorus rows post the chorus's own
// Edited and not the reverb's.
constexpr ParamDesc Setting(ChorusParam number, const char* name, ValueKind kind, ParamAccess access) {
    return ParamDesc(number, name, kind, access).ThenPosts(ChorusParam::Edited, Posting::Always);
}

// Rows read through kStored or kPreset are there for both types; of the kInChorus rows, just the
// group of the current type exists.
constexpr auto MakeChorusRows() {
    using enum ChorusParam;
    // clang-format off
    return std::array{
        ParamDesc(Switch, "Chorus Switch", kSwitchValue, kSwitch<kChorus>),
        Setting(ReverbSend, "Reverb Send Level", kSevenBitValue,
                kStored<kChorus, &CChorusUnit::GetReverbSendLevel, &CChorusUnit::SetReverbSendLevel>),
        Setting(Level, "Chorus Level", kSevenBitValue, kLevel<kChorus>),
        Setting(Type, "Chorus Type", kChorusType,
                kStored<kChorus, &CChorusUnit::GetType, &CChorusUnit::SetType>),
        Setting(Preset, "Chorus Preset", kPresetRow, kChorusPreset).Posts(Type),
        ParamDesc(PresetName, nullptr, kAnyValue, {.text = kChorusPreset.text}),
        ParamDesc(Edited, nullptr, kAnyValue, kEdited<kChorus>),

        Setting(PreDelay, "Chorus Pre Dly", kPreDelay, kInChorus<ChorusField::PreDelay>),
        Setting(Rate, "Chorus Rate", kSevenBitValue.Shown(FormatChorusRate), kInChorus<ChorusField::Rate>),
        Setting(Depth, "Chorus Depth", kSevenBitValue, kInChorus<ChorusField::Depth>),
        Setting(Phase, "Chorus Phase", Steps(0, 90).Shown(FormatChorusPhase), kInChorus<ChorusField::Phase>),
        Setting(Feedback, "Chorus Feedback", kSevenBitValue, kInChorus<ChorusField::Feedback>),
        Setting(FilterType, "Chorus Filter Type", Steps(0, 2), kInChorus<ChorusField::FilterType>),
        Setting(CutoffFreq, "Chorus Cutoff Freq", Steps(0, 16).Shown(FormatFilterFrequency),
                kInChorus<ChorusField::Cutoff>),

        Setting(DelayTimeLeft,    "Delay Time LEFT",    kDelayTime,     kInChorus<DelayField::TimeLeft>),
        Setting(DelayTimeCenter,  "Delay Time CENTER",  kDelayTime,     kInChorus<DelayField::TimeCenter>),
        Setting(DelayTimeRight,   "Delay Time RIGHT",   kDelayTime,     kInChorus<DelayField::TimeRight>),
        Setting(DelayLevelLeft,   "Delay Level LEFT",   kSevenBitValue, kInChorus<DelayField::LevelLeft>),
        Setting(DelayLevelCenter, "Delay Level CENTER", kSevenBitValue, kInChorus<DelayField::LevelCenter>),
        Setting(DelayLevelRight,  "Delay Level RIGHT",  kSevenBitValue, kInChorus<DelayField::LevelRight>),
        Setting(DelayFeedback,    "Delay Feedback",     kDelayFeedback, kInChorus<DelayField::Feedback>),
        Setting(DelayHfDamp, "Delay HF Damp", Steps(0, 17).Shown(FormatDampFrequency),
                kInChorus<DelayField::HfDamp>),
    };
    // clang-format on
}

// Both tables are built at compile time and kept at namespace scope, so the spans returned below
// refer to storage that lasts as long as the program.
constexpr auto kReverbRows = MakeReverbRows();
constexpr auto kChorusRows = MakeChorusRows();

// ---- The two placeholder categories.

constexpr ParamAccess kAlwaysZero = {[](const ParamTarget&) { return 0; }};

// These rows have names and scales but nothing behind them: reads give 0 and there is no setter.
constexpr ParamDesc kReverb2Rows[] = {
    ParamDesc(Reverb2Param::Type, "Reverb Type", Steps(0, 5), kAlwaysZero),
    ParamDesc(Reverb2Param::Time, "Reverb Time", kSevenBitValue, kAlwaysZero),
};

constexpr ParamDesc kChorus2Rows[] = {
    ParamDesc(Chorus2Param::Type, "Chorsu Type", Steps(0, 5), kAlwaysZero),
    ParamDesc(Chorus2Param::Rate, "Chorus Rate", kSevenBitValue, kAlwaysZero),
    ParamDesc(Chorus2Param::Depth, "Chorus Depth", kSevenBitValue, kAlwaysZero),
    ParamDesc(Chorus2Param::Feedback, "Chorus Feedback", kSevenBitValue, kAlwaysZero),
};

}  // namespace

std::span<const ParamDesc> ReverbParamRows() {
    return kReverbRows;
}

std::span<const ParamDesc> ChorusParamRows() {
    return kChorusRows;
}

std::span<const ParamDesc> Reverb2ParamRows() {
    return kReverb2Rows;
}

std::span<const ParamDesc> Chorus2ParamRows() {
    return kChorus2Rows;
}

}  // namespace tessavilan
