#pragma once

#include <cstdint>

namespace tessavilan {

// One number names a parameter, the control bound to it and the notification of its change. In hexadecimal
// it reads 0x0CNNPPKK: category, number within the category, part, key. The top four bits mean nothing.
// The numbers are stored in users' files, so none of them may ever change.
using ParamId = uint32_t;

inline constexpr int kPartCount = 16;

enum ParamCategory : uint8_t {
    kParamMaster = 0,
    kParamPart = 1,
    kParamRhythmKey = 2,
    kParamScaleTune = 3,  // the number is the note name, 0 (C) to 11 (B)
    kParamReverb = 4,
    kParamChorus = 5,
    kParamReverb2 = 6,  // placeholders: they have names, read as 0 and ignore writes
    kParamChorus2 = 7,
    kParamCommand = 8,
    kParamToneName = 9,  // text only: bank MSB, bank LSB and program in place of number, part and key
    kParamMeter = 10,
    kParamAll = 11,   // notification only
    kParamNone = 13,  // nothing assigned
    kParamOutput = 14,
};

// Who is told about a change.
enum ParamSetMode : int32_t {
    kSetNormal = 0,    // the listeners, and the host as a panel operation
    kSetNoNotify = 1,  // the host only: loading, templates, start-up
    kSetNoEcho = 2,    // the listeners only: the change came from the host
};

enum class MasterParam : uint8_t {
    Volume = 0,
    Tuning = 1,
    KeyShift = 2,
    PolyphonyLimit = 3,
    ActiveVoices = 4,
    ScaleTuningSwitch = 5,
    VstAutomation = 6,
    PhrasePreview = 7,
    RecordPanelOperations = 8,
    LightLoadMode = 9,
    ToneRemain = 10,
};

enum class PartParam : uint8_t {
    ToneName = 0,
    ReceiveChannel = 1,
    BankMsb = 2,
    BankLsb = 3,
    Program = 4,
    ProgramNumber = 5,  // the program counted from 1
    Refresh = 6,        // a set only posts this code
    Volume = 7,
    Pan = 8,
    ChorusSend = 9,
    ReverbSend = 10,
    Cutoff = 11,
    Resonance = 12,
    Character = 13,
    EqSwitch = 14,
    EqLowGain = 15,
    EqMidGain = 16,
    EqMidFreq = 17,
    EqMidQ = 18,
    EqHighGain = 19,
    EnvAttack = 20,
    EnvDecay = 21,
    EnvRelease = 22,
    VibratoRate = 23,
    VibratoDepth = 24,
    VibratoDelay = 25,
    CoarseTune = 26,
    FineTune = 27,
    PortamentoSwitch = 28,
    PortamentoTime = 29,
    SoloSwitch = 30,
    ModDepth = 31,
    ModRate = 32,  // a second name for VibratoRate
    TremoloDepth = 33,
    TremoloRate = 34,
    BendRange = 35,
    VelDynamicsSens = 36,
    VelCurve = 37,
    PartSwitch = 38,
    ToneModified = 39,
    EqChanged = 40,  // notification only: follows every EQ value
    BankText = 41,
    BankGroup = 42,
    SustainType = 43,
    SoloRetrigger = 44,
    VelSwitchSens = 45,
    VelAttackSens = 46,
    RandModRate = 47,
    RandModDepth = 48,
    PanKeyfollow = 49,
    Stereo = 50,
    KeyRangeLow = 51,
    KeyRangeHigh = 52,
    ToneInc = 53,
    ToneDec = 54,
};

enum class RhythmKeyParam : uint8_t {
    Name = 0,  // text; a set only posts this code
    Level = 1,
    Pan = 2,
    CoarseTune = 3,
    FineTune = 4,
    ReverbSend = 5,
    ChorusSend = 6,
    KeyFollow = 7,  // no value: it only names the editor's key-follow button
    Stereo = 8,
};

enum class ScaleTuneParam : uint8_t {
    C = 0,
    CSharp = 1,
    D = 2,
    EFlat = 3,
    E = 4,
    F = 5,
    FSharp = 6,
    G = 7,
    GSharp = 8,
    A = 9,
    BFlat = 10,
    B = 11,
    AllNotes = 13,  // notification only: a temperament was applied
};

enum class ReverbParam : uint8_t {
    Switch = 0,
    Level = 1,
    Type = 2,
    PresetName = 3,
    // These four belong to reverb type 1, which only a stored preset can select.
    Type1Character = 4,
    Type1Time = 5,
    Type1Filter = 6,
    Type1Feedback = 7,
    PreDelay = 8,
    Time = 9,
    Size = 10,
    HighCut = 11,
    Density = 12,
    Diffusion = 13,
    LfDampFreq = 14,
    LfDampGain = 15,
    HfDampFreq = 16,
    HfDampGain = 17,
    Preset = 18,  // also posted when the preset list has changed
    Edited = 19,
};

enum class ChorusParam : uint8_t {
    Switch = 0,
    ReverbSend = 1,
    Level = 2,
    Type = 3,
    PresetName = 4,
    // While the type is chorus.
    PreDelay = 5,
    Rate = 6,
    Depth = 7,
    Phase = 8,
    Feedback = 9,
    FilterType = 10,
    CutoffFreq = 11,
    // While the type is delay.
    DelayTimeLeft = 12,
    DelayTimeCenter = 13,
    DelayTimeRight = 14,
    DelayLevelLeft = 15,
    DelayLevelCenter = 16,
    DelayLevelRight = 17,
    DelayFeedback = 18,
    DelayHfDamp = 19,
    Preset = 20,  // also posted when the preset list has changed
    Edited = 21,
};

enum class Reverb2Param : uint8_t { Type = 0, Time = 1 };

enum class Chorus2Param : uint8_t { Type = 0, Rate = 1, Depth = 2, Feedback = 3 };

// The engine runs AllSoundOff, PlayKey, Reset and PreviewPhrase. The three marked "window" never leave the
// window that uses them; every other command comes back to the listeners as a notification.
enum class EditorCommand : uint8_t {
    AllSoundOff = 0,
    PlayKey = 2,
    Help = 3,
    Reserved = 4,
    OpenSystemSetting = 5,
    Close = 6,
    OpenPartEditor = 7,
    OpenAbout = 8,
    PatchListChanged = 9,
    OpenScaleTune = 10,
    LoadReverbPresets = 11,
    SaveReverbPresets = 12,
    LoadChorusPresets = 13,
    SaveChorusPresets = 14,
    OpenToneFinder = 16,
    OpenStyle = 17,
    OpenOutputSelector = 18,
    OpenReverb = 19,
    OpenChorus = 20,
    Reset = 21,
    PreviewPhrase = 22,
    StyleAudition = 23,    // window
    ToneFinderGroup = 24,  // window
    ToneFinderBank = 25,   // window
    Ok = 26,
    Cancel = 27,
    Apply = 28,
    LoadUserTones = 29,
    SaveUserTones = 30,
    LoadPerformance = 31,
    SavePerformance = 32,
    LoadControlChangeMap = 33,
    SaveControlChangeMap = 34,
};

// Reading a meter clears its peak. Each "Peak" number reads the same meter as the plain one.
enum class MeterParam : uint8_t {
    MasterLeft = 0,
    MasterRight = 1,
    MasterLeftPeak = 2,
    MasterRightPeak = 3,
    Part = 4,
    PartPeak = 5,
    ReverbSend = 6,
    ChorusSend = 7,
    MidiActivity = 8,  // no value: it only names the editor's MIDI lamps
};

enum class OutputParam : uint8_t {
    MultiOutput = 0,
    ResetAll = 1,  // set only: every part to bus 0
    PartBus = 2,
};

// Making identifiers. Each field takes the low eight bits of its argument, so a part of -1 becomes 0xFF.

constexpr ParamId MakeParamId(ParamCategory category, int number, int part = 0, int key = 0) {
    const auto byte = [](int field) { return static_cast<ParamId>(field) & 0xFFu; };
    return static_cast<ParamId>(category) << 24 | byte(number) << 16 | byte(part) << 8 | byte(key);
}

constexpr ParamId MakeMasterId(MasterParam number) {
    return MakeParamId(kParamMaster, static_cast<int>(number));
}

constexpr ParamId MakePartId(PartParam number, int part = 0) {
    return MakeParamId(kParamPart, static_cast<int>(number), part);
}

constexpr ParamId MakeRhythmKeyId(RhythmKeyParam number, int part = 0, int key = 0) {
    return MakeParamId(kParamRhythmKey, static_cast<int>(number), part, key);
}

constexpr ParamId MakeScaleTuneId(int note, int part = 0) {
    return MakeParamId(kParamScaleTune, note, part);
}

constexpr ParamId MakeScaleTuneId(ScaleTuneParam note, int part = 0) {
    return MakeScaleTuneId(static_cast<int>(note), part);
}

constexpr ParamId MakeReverbId(ReverbParam number) {
    return MakeParamId(kParamReverb, static_cast<int>(number));
}

constexpr ParamId MakeChorusId(ChorusParam number) {
    return MakeParamId(kParamChorus, static_cast<int>(number));
}

constexpr ParamId MakeCommandId(EditorCommand command, int part = 0, int key = 0) {
    return MakeParamId(kParamCommand, static_cast<int>(command), part, key);
}

constexpr ParamId MakeToneNameId(int bankMsb, int bankLsb, int program) {
    return MakeParamId(kParamToneName, bankMsb, bankLsb, program);
}

constexpr ParamId MakeMeterId(MeterParam number, int part = 0) {
    return MakeParamId(kParamMeter, static_cast<int>(number), part);
}

constexpr ParamId MakeOutputId(OutputParam number, int part = 0) {
    return MakeParamId(kParamOutput, static_cast<int>(number), part);
}

// Taking identifiers apart.

constexpr ParamCategory CategoryOf(ParamId id) {
    return static_cast<ParamCategory>(id >> 24 & 0x0Fu);
}

constexpr int NumberOf(ParamId id) {
    return static_cast<int>(id >> 16 & 0xFFu);
}

// The number as one of the enumerations above; the caller has checked the category.
template <typename Number>
constexpr Number NumberAs(ParamId id) {
    return static_cast<Number>(NumberOf(id));
}

constexpr int PartOf(ParamId id) {
    return static_cast<int>(id >> 8 & 0xFFu);
}

constexpr int KeyOf(ParamId id) {
    return static_cast<int>(id & 0xFFu);
}

constexpr ParamId WithPart(ParamId id, int part) {
    return MakeParamId(CategoryOf(id), NumberOf(id), part, KeyOf(id));
}

constexpr ParamId WithKey(ParamId id, int key) {
    return MakeParamId(CategoryOf(id), NumberOf(id), PartOf(id), key);
}

// Category and number alone: the parameter, whichever part and key it is of.
constexpr ParamId BaseIdOf(ParamId id) {
    return MakeParamId(CategoryOf(id), NumberOf(id));
}

// The form in which the control change map and the automation slot keep an identifier: without the fields
// that do not tell one sound parameter of its category from another.
constexpr ParamId NormalizeParamId(ParamId id) {
    switch (CategoryOf(id)) {
        case kParamPart:
        case kParamScaleTune: return WithKey(id, 0);
        case kParamRhythmKey: return WithKey(id, KeyOf(id));
        default: return BaseIdOf(id);
    }
}

// An automation slot or a controller that is bound to nothing.
inline constexpr ParamId kNoParam = MakeParamId(kParamNone, 0);

// Notifications other than the identifier of a value that was set.

inline constexpr ParamId kPerformanceChanged = MakeParamId(kParamAll, 0);
inline constexpr ParamId kReverbEdited = MakeReverbId(ReverbParam::Edited);
inline constexpr ParamId kChorusEdited = MakeChorusId(ChorusParam::Edited);

// The programs of one bank have changed.
constexpr ParamId MakePatchListChangedId(int bankMsb, int bankLsb) {
    return MakeCommandId(EditorCommand::PatchListChanged, bankMsb, bankLsb);
}

}  // namespace tessavilan
