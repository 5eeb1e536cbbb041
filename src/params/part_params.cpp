// The parameters of a part. Its record and its tone mark themselves modified when they are edited.

#include <algorithm>

#include "params/param_target.h"
#include "params/tone_selection.h"
#include "platform/text.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

using Record = CPartParam;

constexpr ValueKind kOffset = kOffsetValue.Shown(FormatPartOffset);
constexpr ValueKind kUnautomatedOffset = kOffset.NotAutomated();
// Gains are kept and shown as -12 to 12. The equaliser's own form of them is made in kEqGainOf.
constexpr ValueKind kEqGain = Centred(12).Automated({32, -16, {-12, 12}}).Shown(FormatPartOffset);
constexpr ValueKind kBendRange =
    Steps(0, 24).Controlled({ControllerCurve::Offset, 0, {0, 24}}).Shown(FormatNumber);
// Clamp makes Store bring a stray value to the nearer end, so 15 is taken as 10 and the change
// still succeeds.
constexpr ValueKind kKeyfollow = Centred(10).NotAutomated().Beyond(OutOfRange::Clamp).Shown(FormatPartOffset);
constexpr ValueKind kProgramByte = Unscaled(0, kMidiValueMax).Shown(FormatZeroPadded);
// The value only sets off a step; kStepsTone never looks at it.
constexpr ValueKind kToneStep = kAnyValue.Controlled({ControllerCurve::Trigger});

// The record takes a semitone either way, as the RPN does; half of that is shown.
constexpr ValueRange kShownFineTunes = {-50, 50};
// The settable range is wider than the shown one, so 80 is accepted and stored as it is, while
// GetFineTune reads it back as 50.
constexpr ValueKind kFineTune = Centred(kShownFineTunes.max)
                                    .Settable({-CTuneValue::kMaxCents, CTuneValue::kMaxCents})
                                    .Shown(FormatPartOffset);

// For values that are reached through the record alone. kGet and kSet may be members or free
// functions that take the owner, since kStored calls them through std::invoke. A setter that
// returns nothing counts as accepting.
template <auto kGet, auto kSet>
constexpr ParamAccess kInRecord = kStored<&ParamTarget::Record, kGet, kSet>;

// For values whose reading or writing needs more of the part than its record, as when
// SetSoloSwitch has to silence the notes as well.
template <auto kGet, auto kSet>
constexpr ParamAccess kInPart = kStored<&ParamTarget::Part, kGet, kSet>;

// Leaves set null, so CParamContext::Set answers false before it takes the lock or tells anyone.
template <auto kGet>
constexpr ParamAccess kReadOnly = {
    [](const ParamTarget& target) -> int { return std::invoke(kGet, target.Record()); }};

// The record keeps what the user sees, and the equaliser is told its own form of it.
template <auto kGet, auto kSet, auto kApply, int kBias = 0>
constexpr ParamAccess kInEq = {kReadOnly<kGet>.get, [](const ParamTarget& target, int value) {
                                   (target.context.Dsp().GetPartEq().*kApply)(target.part, value + kBias);
                                   // The setter's answer is returned as it is, so it must convert
                                   // to bool, whereas kStored also takes one that returns nothing.
                                   // The part number goes to the equaliser because the parts share
                                   // the one object.
                                   return (target.Record().*kSet)(value);
                               }};

// The bias reaches only the equaliser: a gain of -3 is recorded as -3 and passed on as kFlatGain -
// 3, and a gain of 0 as kFlatGain itself.
template <auto kGet, auto kSet, auto kApply>
constexpr ParamAccess kEqGainOf = kInEq<kGet, kSet, kApply, CPartEq::kFlatGain>;

// A rhythm part takes no notice of these, but does not count that as a refusal.
template <auto kSet, int kBias = 0>
void EditTone(CPart& part, int value) {
    (part.*kSet)(value + kBias);
}

// ---- Channel.

int GetReceiveChannel(const CPart& part) {
    // Asks the part, though the value is in its record, because kInPart hands the getter and the
    // setter the same owner. GetProgram, GetBendRange and the two bank getters have the same form
    // for the same reason.
    return part.GetParam().GetReceiveChannel();
}

// There is no separate flag: a part is off when its receive channel is kChannelOff, so setting
// that channel through ReceiveChannel turns the switch off too.
int IsPartOn(const ParamTarget& target) {
    return target.Record().GetReceiveChannel() != Record::kChannelOff;
}

bool SwitchPart(const ParamTarget& target, int on) {
    // The channel from before a switch-off is not kept here, so switching on takes whichever one
    // FindFreeChannel gives.
    const int channel = on ? target.context.Engine().GetChannels().FindFreeChannel() : Record::kChannelOff;
    // A negative channel refuses the change before the part is touched, and Set then notifies
    // nobody.
    if (channel < 0) {
        return false;
    }
    target.Part().SetReceiveChannel(channel);
    return true;
}

// ---- Bank and program. The bank that is read is the one that plays, not one that waits for a program
// change.

int GetBankMsb(const CPart& part) {
    return BankMsbOf(part.GetParam().GetBankWord());
}

int GetBankLsb(const CPart& part) {
    return BankLsbOf(part.GetParam().GetBankWord());
}

template <MidiController kController>
void SendController(CPart& part, int value) {
    // Hands the part a bank select as a MIDI controller. The bank then waits for a program change,
    // so a caller sets both bank bytes first and Program after them, as CPartImage::ApplyTo does.
    part.OnControlChange(kController, value);
}

int GetProgram(const CPart& part) {
    return part.GetParam().GetProgram();
}

int GetProgramNumber(const Record& record) {
    // The record counts programs from 0 and this number counts from 1, so program 0 reads as 1 and
    // 127 as 128.
    return record.GetProgram() + 1;
}

// Strings, brass, woodwinds, and the rest.
int GetBankGroup(const Record& record) {
    // Indexed by the low bank byte: 1 gives group 0, 3 gives 1, 4 gives 2 and 6 gives 3.
    constexpr int kGroups[] = {0, 0, 1, 1, 2, 3, 3};
    const int lsb = BankLsbOf(record.GetBankWord());
    // A low byte of 7 or more is past the end of the table and falls into group 0.
    return lsb < std::ssize(kGroups) ? kGroups[lsb] : 0;
}

// The getter gives a constant 0, so that Get has an answer for a parameter that keeps no value.
// Setting steps the tone once for each call, whatever number came with it, and reports success, so
// the row's notifications follow.
template <void (*kStep)(CPart&)>
constexpr ParamAccess kStepsTone = {[](const ParamTarget&) { return 0; },
                                    [](const ParamTarget& target, int) {
                                        kStep(target.Part());
                                        return true;
                                    }};

// The whole record is copied under a hold that ends on return. The callers can then build their
// strings, which may allocate, with the lock released and from data that no other thread can
// change.
Record CopyRecord(const ParamTarget& target) {
    const CHold hold(target.context);
    return target.Record();
}

std::string GetToneNameText(const ParamTarget& target) {
    // GetName is asked of a temporary, which lives until the string has been built from it.
    return std::string(CopyRecord(target).GetName());
}

std::string GetBankText(const ParamTarget& target) {
    const int bankWord = CopyRecord(target).GetBankWord();
    const bool user = CPatchMapRef(target.context.Engine().GetPatchBank()).IsUserBank(bankWord);
    // A low byte of 2 gives U-2 in a user bank and P-2 in any other.
    return Format(user ? "U-%d" : "P-%d", BankLsbOf(bankWord));
}

// ---- The tone.

int GetFineTune(const Record& record) {
    // Limits only what is read: a record value of -75 is given as -50 and stays -75 in the record.
    return kShownFineTunes.Clamp(record.GetFineTune());
}

// The sounds are cut before the flag changes, so that no note begun under one way of playing is
// left to end under the other. The record keeps the opposite sense: solo on is stored as a poly
// flag of false.
void SetSoloSwitch(CPart& part, bool mono) {
    part.AllSoundOff();
    part.GetParam().SetPolyFlag(!mono);
}

int GetBendRange(const CPart& part) {
    return part.GetParam().GetBendRange();
}

int GetSustainType(const ParamTarget& target) {
    return target.Part().GetTone().common.GetSustainType();
}

// The tone keeps kToneBias added, so a stored kToneBias + 3 is given as 3, and EditTone adds the
// bias again on the way in. A part that is not melodic gives 0, the centre of the range.
int GetPanKeyfollow(const CPart& part) {
    return part.IsMelodic() ? part.GetPanKeyfollow() - kToneBias : 0;
}

// Works the answer out from the current tone at each call, so it follows a change of tone or an
// edit of the partials. Only the choice between on and off is kept in the record.
int GetStereo(const CPart& part) {
    const CPatch& tone = part.GetTone();
    for (int index = 0; index < CPatch::kPartialCount; ++index) {
        const CPatchPartial& partial = tone.partials[index];
        // One partial is enough to make stereo available. It has to be switched on and to have
        // both a left and a right wave, and a wave number of 0 counts as none.
        if (tone.partialRange.GetPartialSwitch(index) && partial.GetWaveNumberL() &&
            partial.GetWaveNumberR()) {
            return part.GetParam().GetStereoOff() ? kStereoOff : kStereoOn;
        }
    }
    return kStereoUnavailable;
}

bool SetStereo(CPart& part, int value) {
    // The tests come first and end the chain when they fail, so a refused value leaves the record
    // alone. kStereoUnavailable can be read but not set, and neither on nor off is accepted while
    // the tone has no stereo partial.
    return value != kStereoUnavailable && GetStereo(part) != kStereoUnavailable &&
           part.GetParam().SetStereoOff(value == kStereoOff);
}

using enum PartParam;

// A change of program is seen as a new program number and a new name.
constexpr ParamDesc SelectsTone(ParamDesc row) {
    // Program is posted in place of the row's own number, so ToneInc is seen as a change of
    // program. The name follows even under kSetNoNotify, so listeners learn of it during a quiet
    // load too.
    return row.Posts(Program).ThenPosts(ToneName, Posting::Always).NoPanelOperation();
}

// The row keeps its own post, which goes out first. EqChanged then gives listeners one code that
// covers all six equaliser rows, and kSetNoNotify silences both.
constexpr ParamDesc ChangesEq(ParamDesc row) {
    return row.ThenPosts(EqChanged, Posting::UnlessQuiet);
}

// clang-format off
constexpr ParamDesc kRows[] = {
    ParamDesc(ToneName, nullptr, kAnyValue, {.text = GetToneNameText}),
    ParamDesc(BankText, nullptr, kAnyValue, {.text = GetBankText}),
    ParamDesc(Refresh, nullptr, kAnyValue, kOnlyPosted).Posts(Refresh, Posting::Always).NoPanelOperation(),

    ParamDesc(ReceiveChannel, nullptr, Unscaled(0, Record::kChannelOff).Shown(FormatChannel),
              kInPart<GetReceiveChannel, &CPart::SetReceiveChannel>).NoPanelOperation(),
    ParamDesc(PartSwitch, nullptr, kOptionValue, {IsPartOn, SwitchPart}).NoPanelOperation(),

    ParamDesc(BankMsb, nullptr, kProgramByte, kInPart<GetBankMsb, SendController<kCcBankMsb>>).Silent(),
    ParamDesc(BankLsb, nullptr, kProgramByte, kInPart<GetBankLsb, SendController<kCcBankLsb>>).Silent(),
    SelectsTone({Program, nullptr, kProgramByte, kInPart<GetProgram, &CPart::ChangeProgram>}),
    SelectsTone({ToneInc, "Tone Inc. %s", kToneStep, kStepsTone<SelectNextTone>}),
    SelectsTone({ToneDec, "Tone Dec. %s", kToneStep, kStepsTone<SelectPreviousTone>}),

    ParamDesc(ProgramNumber, nullptr, kAnyValue.Shown(FormatZeroPadded), kReadOnly<GetProgramNumber>),
    ParamDesc(BankGroup,     nullptr, kAnyValue, kReadOnly<GetBankGroup>),
    ParamDesc(ToneModified,  nullptr, kAnyValue, kReadOnly<&Record::IsModified>),
    ParamDesc(KeyRangeLow,   nullptr, kAnyValue, kReadOnly<&Record::GetKeyRangeLow>),
    ParamDesc(KeyRangeHigh,  nullptr, kAnyValue, kReadOnly<&Record::GetKeyRangeHigh>),
    ParamDesc(SustainType,   nullptr, kAnyValue, {GetSustainType}),

    // The mixer.
    ParamDesc(Volume, "Volume %s", kSevenBitValue, kInRecord<&Record::GetVolume, &Record::SetVolume>)
        .Dirties(kDirtyLevel).ResetsTo(Record::kVolume.defaultValue),
    ParamDesc(Pan, "Pan %s", kOffsetValue.Shown(FormatPartPan), kInRecord<&Record::GetPan, &Record::SetPan>)
        .Dirties(kDirtyPan).ResetsTo(Record::kPan.defaultValue),
    ParamDesc(ChorusSend, "Chorus Send %s", kSevenBitValue,
              kInRecord<&Record::GetChorusSend, &Record::SetChorusSend>)
        .Dirties(kDirtyLevel).ResetsTo(Record::kChorusSend.defaultValue),
    ParamDesc(ReverbSend, "Reverb Send %s", kSevenBitValue,
              kInRecord<&Record::GetReverbSend, &Record::SetReverbSend>)
        .Dirties(kDirtyLevel).ResetsTo(Record::kReverbSend.defaultValue),

    // Timbre and envelope.
    ParamDesc(Cutoff, "Filter Cutoff %s", kOffset, kInRecord<&Record::GetCutoff, &Record::SetCutoff>)
        .Dirties(kDirtyCutoff),
    ParamDesc(Resonance, "Filter Resonance %s", kOffset,
              kInRecord<&Record::GetResonance, &Record::SetResonance>).Dirties(kDirtyResonance),
    ParamDesc(Character, "Character %s", Centred(36).Shown(FormatPartOffset),
              kInRecord<&Record::GetCharacter, &Record::SetCharacter>),
    ParamDesc(EnvAttack, "Env. Attack %s", kOffset, kInRecord<&Record::GetEnvAttack, &Record::SetEnvAttack>),
    ParamDesc(EnvDecay, "Env. Decay %s", kOffset, kInRecord<&Record::GetEnvDecay, &Record::SetEnvDecay>),
    ParamDesc(EnvRelease, "Env. Release %s", kOffset,
              kInRecord<&Record::GetEnvRelease, &Record::SetEnvRelease>),
    ParamDesc(PanKeyfollow, "Pan Keyfollow %s", kKeyfollow,
              kInPart<GetPanKeyfollow, EditTone<&CPart::SetPanKeyfollow, kToneBias>>),
    ParamDesc(Stereo, "Stereo %s", kStereoValue, kInPart<GetStereo, SetStereo>),

    // The equaliser.
    ChangesEq({EqSwitch, "EQ Switch %s", kSwitchValue,
               kInEq<&Record::GetEqSwitch, &Record::SetEqSwitch, &CPartEq::SetSwitch>}),
    ChangesEq({EqLowGain, "Low Gain %s", kEqGain,
               kEqGainOf<&Record::GetEqLowGain, &Record::SetEqLowGain, &CPartEq::SetLowGain>}),
    ChangesEq({EqMidGain, "Mid Gain %s", kEqGain,
               kEqGainOf<&Record::GetEqMidGain, &Record::SetEqMidGain, &CPartEq::SetMidGain>}),
    ChangesEq({EqMidFreq, nullptr, Steps(0, 16).Shown(FormatFilterFrequency),
               kInEq<&Record::GetEqMidFreq, &Record::SetEqMidFreq, &CPartEq::SetMidFreq>}),
    ChangesEq({EqMidQ, nullptr, Steps(0, 4).Shown(FormatEqQ),
               kInEq<&Record::GetEqMidQ, &Record::SetEqMidQ, &CPartEq::SetMidQ>}),
    ChangesEq({EqHighGain, "High Gain %s", kEqGain,
               kEqGainOf<&Record::GetEqHighGain, &Record::SetEqHighGain, &CPartEq::SetHighGain>}),

    // Modulation.
    ParamDesc(VibratoRate, "Vibrato Rate%s", kOffset,
              kInRecord<&Record::GetVibratoRate, &Record::SetVibratoRate>).Dirties(kDirtyLfo),
    ParamDesc(ModRate, "Mod. Rate %s", kOffset,
              kInRecord<&Record::GetVibratoRate, &Record::SetVibratoRate>).Dirties(kDirtyLfo)
        .ReportedAs(VibratoRate),
    ParamDesc(VibratoDepth, "Vibrato Depth %s", kOffset,
              kInRecord<&Record::GetVibratoDepth, &Record::SetVibratoDepth>).Dirties(kDirtyLfo),
    ParamDesc(VibratoDelay, "Vibrato Delay %s", kOffset,
              kInRecord<&Record::GetVibratoDelay, &Record::SetVibratoDelay>).Dirties(kDirtyLfo),
    ParamDesc(ModDepth, "Mod. Depth %s", kSevenBitValue,
              kInRecord<&Record::GetModDepth, &Record::SetModDepth>).Dirties(kDirtyLfo),
    ParamDesc(TremoloDepth, "Tremolo Depth %s", kOffset,
              kInRecord<&Record::GetTremoloDepth, &Record::SetTremoloDepth>).Dirties(kDirtyLfo),
    ParamDesc(TremoloRate, "Tremolo Rate %s", kOffset,
              kInRecord<&Record::GetTremoloRate, &Record::SetTremoloRate>).Dirties(kDirtyLfo),
    ParamDesc(RandModRate, "Rand Mod Rate %s", kUnautomatedOffset,
              kInRecord<&Record::GetRandModRate, &Record::SetRandModRate>).Dirties(kDirtyLfo),
    ParamDesc(RandModDepth, "Rand Mod Depth %s", kUnautomatedOffset,
              kInRecord<&Record::GetRandModDepth, &Record::SetRandModDepth>).Dirties(kDirtyLfo),

    // Pitch and the way of playing.
    ParamDesc(CoarseTune, "Coarse Tuning %s", Centred(48).Shown(FormatPartOffset),
              kInRecord<&Record::GetCoarseTune, &Record::SetCoarseTune>),
    ParamDesc(FineTune, "Fine Tuning %s", kFineTune, kInRecord<GetFineTune, &Record::SetFineTune>)
        .Dirties(kDirtyPitch),
    ParamDesc(BendRange, "Bend Range %s", kBendRange, kInPart<GetBendRange, &CPart::SetBendRange>),
    ParamDesc(PortamentoSwitch, "Portamento Sw %s", kSwitchValue,
              kInPart<&CPart::GetPortamentoSwitch, EditTone<&CPart::SetPortamentoSwitch>>),
    ParamDesc(PortamentoTime, "Portamento Time %s", kSevenBitValue,
              kInPart<&CPart::GetPortamentoTime, EditTone<&CPart::SetPortamentoTime>>),
    ParamDesc(SoloSwitch, "Solo Switch %s", kSwitchValue.Shown(FormatSoloSwitch),
              kInPart<&CPart::IsMono, SetSoloSwitch>),
    ParamDesc(SoloRetrigger, "Solo Retrigger %s", kSwitchValue.NotAutomated(),
              kInPart<&CPart::GetSoloRetrigger, &CPart::SetSoloRetrigger>),

    // Velocity.
    ParamDesc(VelDynamicsSens, "Vel. Dinamics Sens %s", kOffset,
              kInRecord<&Record::GetVelDynamicsSens, &Record::SetVelDynamicsSens>),
    ParamDesc(VelCurve, "Vel. Curve %s", Steps(-2, 2).Shown(FormatNumber),
              kInRecord<&Record::GetVelCurve, &Record::SetVelCurve>),
    ParamDesc(VelSwitchSens, "Vel. Switch Sens %s", kUnautomatedOffset,
              kInRecord<&Record::GetVelSwitchSens, &Record::SetVelSwitchSens>),
    ParamDesc(VelAttackSens, "Vel. Attack Sens %s", kUnautomatedOffset,
              kInRecord<&Record::GetVelAttackSens, &Record::SetVelAttackSens>),
};
// clang-format on

}  // namespace

// The rows have static storage, so the span and the row pointers that FindParam takes from it stay
// valid. FindParam stops at the first match, so a number has to occur in one row only. VibratoRate
// and ModRate are two numbers for one value, and ModRate is posted as VibratoRate, so a listener
// to that code hears of a change through either.
std::span<const ParamDesc> PartParamRows() {
    return kRows;
}

}  // namespace tessavilan
