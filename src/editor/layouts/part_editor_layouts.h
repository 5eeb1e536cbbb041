/*
 * Describes the two faces of one window, which CPartEditorPanel swaps according to whether its
 * part holds a tone or a rhythm set. BeginPartEditor lays out the common head and returns the
 * builder unfinished; each item list then adds its own controls and finishes it. The template
 * argument is the total number of items, head included, so a control added to the head raises the
 * count in both lists. A knob counts as two items, its dial and its number box.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

// The part editor, for a tone and for a rhythm set. The codes carry part 0 and key 0: the window supplies its
// own.

namespace tessavilan {

// Fills 23 items for a tone and 22 for a rhythm set: 17 or 16 single controls, and three knobs of
// two items each.
template <size_t kCount>
constexpr CLayoutBuilder<kCount> BeginPartEditor(bool rhythm) {
    using enum ControlType;
    const ParamId level = MakeMeterId(MeterParam::Part);
    const ParamId volume = MakePartId(PartParam::Volume);
    // A rhythm set is tried out key by key, a tone with a phrase.
    const EditorCommand preview = rhythm ? EditorCommand::PlayKey : EditorCommand::PreviewPhrase;

    CLayoutBuilder<kCount> layout;
    // The part selector carries Refresh because that is the code by which the window is told to
    // turn to another part: OnValueChanged takes the part number out of it.
    layout.Add({
        {PartSelector, 7, 34, MakePartId(PartParam::Refresh), 0, 15},
        {BankLabel, 85, 42, MakePartId(PartParam::BankText)},
        {ProgramLabel, 85, 48, MakePartId(PartParam::ProgramNumber), 1, 128},
        {EditedLamp, 105, 42, MakePartId(PartParam::ToneModified), 0, 1},
        {PatchName, 115, 42, MakePartId(PartParam::ToneName)},
    });
    // A tone has one stereo setting for the whole part. In a rhythm set the setting belongs to the
    // key, so that layout places the button among the key's controls.
    if (!rhythm) {
        layout.Add({{StereoButton, 251, 42, MakePartId(PartParam::Stereo), 0, 2}});
    }
    layout.Add({
        {NextButton, 296, 34, MakePartId(PartParam::ToneInc)},
        {PreviousButton, 296, 47, MakePartId(PartParam::ToneDec)},
        {FindButton, 314, 37, MakeCommandId(EditorCommand::OpenToneFinder)},
        {PreviewButton, 340, 41, MakeCommandId(preview), 0, 1},
        {WriteButton, 387, 41, MakeCommandId(EditorCommand::PatchListChanged)},
    });
    layout.AddCloseButton(408, 14);
    // The meter and its peak lamp share one code, so SetActivity gives both the same level, and
    // only their upper limits differ. The fader and its number box share the volume code in the
    // same way.
    layout.Add({
        {ActivityLamp, 13, 72, MakeMeterId(MeterParam::MidiActivity), 0, 1, "MIDI", CaptionSide::Below},
        {PartFader, 83, 74, volume, 0, 127},
        {Spin, 53, 76, volume, 0, 127, "Vol"},
        {PartMeter, 80, 68, level, 0, kMeterFullScale},
        {PartPeakLamp, 202, 67, level, 0, kMeterOverload},
    });
    // In each row the first point places the dial and the second its number box.
    layout.AddKnobs({
        {MakePartId(PartParam::Pan), "Pan", -63, 63, {225, 63}, {257, 79}},
        {MakePartId(PartParam::ReverbSend), "Reverb", 0, 127, {291, 63}, {323, 79}},
        {MakePartId(PartParam::ChorusSend), "Chorus", 0, 127, {358, 63}, {390, 79}},
    });
    return layout;
}

// The head's 23 items, 23 knobs of two items and five single controls make 23 + 46 + 5 = 74.
inline constexpr auto kPartEditorItems = [] {
    using enum PartParam;
    auto layout = BeginPartEditor<74>(false);
    // Captions such as Attack, Rate and Depth occur in more than one group, and only the title of
    // the frame tells them apart, so a knob has to stay inside its own frame.
    layout.AddKnobs({
        {MakePartId(VelSwitchSens), "Sens", -63, 63, {130, 126}, {129, 155}, ControlType::WideSpin},
        {MakePartId(EnvAttack), "Attack", -63, 63, {190, 126}, {193, 155}},
        {MakePartId(EnvDecay), "Decay", -63, 63, {230, 126}, {233, 155}},
        {MakePartId(EnvRelease), "Release", -63, 63, {270, 126}, {273, 155}},
        {MakePartId(VelAttackSens), "Attack", -63, 63, {330, 126}, {333, 155}},
        {MakePartId(VelDynamicsSens), "Dynamics", -63, 63, {370, 126}, {373, 155}},
        {MakePartId(Character), "Character", -36, 36, {50, 192}, {52, 221}},
        {MakePartId(Cutoff), "Cutoff", -63, 63, {130, 192}, {131, 221}},
        {MakePartId(Resonance), "Resonance", -63, 63, {170, 192}, {171, 221}},
        {MakePartId(EqLowGain), "Low", -12, 12, {278, 192}, {281, 221}},
        {MakePartId(EqMidGain), "Mid", -12, 12, {318, 192}, {321, 221}},
        {MakePartId(EqHighGain), "High", -12, 12, {358, 192}, {361, 221}},
        {MakePartId(FineTune), "Fine", -50, 50, {30, 258}, {32, 287}},
        {MakePartId(CoarseTune), "Coarse", -48, 48, {70, 258}, {71, 287}},
        {MakePartId(VibratoRate), "Rate", -63, 63, {149, 258}, {152, 287}},
        {MakePartId(VibratoDepth), "Depth", -63, 63, {199, 258}, {202, 287}},
        {MakePartId(VibratoDelay), "Delay", -63, 63, {249, 258}, {252, 287}},
        {MakePartId(RandModRate), "Rate", -63, 63, {330, 258}, {331, 287}},
        {MakePartId(RandModDepth), "Depth", -63, 63, {370, 258}, {373, 287}},
        {MakePartId(PortamentoTime), "Time", 0, 127, {70, 324}, {73, 353}},
        {MakePartId(PanKeyfollow), "Key Follow", -10, 10, {134, 324}, {137, 353}},
        {MakePartId(ModDepth), "Depth", 0, 127, {200, 324}, {203, 353}},
        {MakePartId(BendRange), "Range", 0, 24, {267, 324}, {270, 353}},
    });
    layout.Add({
        {ControlType::Switch, 32, 133, MakePartId(SoloSwitch), 0, 1, "Solo"},
        {ControlType::Switch, 72, 133, MakePartId(SoloRetrigger), 0, 1, "Retrigger"},
        {ControlType::Switch, 239, 199, MakePartId(EqSwitch), 0, 1, "EQ"},
        {ControlType::Switch, 31, 331, MakePartId(PortamentoSwitch), 0, 1, "Switch"},
        {ControlType::ActionButton, 348, 329, MakeCommandId(EditorCommand::OpenScaleTune), 0, 0, "Edit"},
    });
    return layout.Finish();
}();

// The keyboard is not an item of the table. The panel creates it here by itself, inside the last
// frame of the groups below, so the point and that frame must move together.
inline constexpr Point kPartEditorKeyboardAt = {31, 383};

// The titled rows repeat every 66 pixels (104, 170, 236, 302), and the dials sit 22 below the top
// of their frame (126, 192, 258, 324). Moving a row means changing both tables.
inline constexpr LayoutGroup kPartEditorGroups[] = {
    {{4, 31, 423, 102}},
    {{4, 104, 113, 169}, "SOLO"},
    {{115, 104, 180, 169}, "VEL. SWITCH"},
    {{182, 104, 315, 169}, "ENVELOPE"},
    {{317, 104, 423, 169}, "VELOCITY SENS"},
    {{4, 170, 113, 235}, "TONE"},
    {{115, 170, 222, 235}, "FILTER"},
    {{224, 170, 423, 235}, "EQUALIZER (dB)"},
    {{4, 236, 113, 301}, "TUNING"},
    {{115, 236, 315, 301}, "VIBRATO"},
    {{317, 236, 423, 301}, "RANDOM MOD"},
    {{4, 302, 113, 367}, "PORTAMENTO"},
    {{115, 302, 180, 367}, "PAN"},
    {{182, 302, 248, 367}, "MOD WHEEL"},
    {{250, 302, 315, 367}, "PITCH BEND"},
    {{317, 302, 423, 367}, "SCALE TUNE"},
    {{4, 369, 423, 425}},
};

inline constexpr PanelLayout kPartEditorLayout = {
    WindowId::PartEditor, BitmapId::PartEditor, kPartEditorItems, 427, 429, {30, 30},
    "Part Editor",        kPartEditorGroups};

// The head's 22 items, three key controls, six knobs, the EQ switch and four more knobs make 22 +
// 3 + 12 + 1 + 8 = 46.
inline constexpr auto kRhythmEditorItems = [] {
    using enum RhythmKeyParam;
    // Both limits are included, so the selector covers 88 - 27 + 1 = 62 keys.
    constexpr int kLowestKey = 27;
    constexpr int kHighestKey = 88;

    auto layout = BeginPartEditor<46>(true);
    layout.Add({
        {ControlType::KeySelector, 16, 135, MakeRhythmKeyId(Name), kLowestKey, kHighestKey, "Key"},
        {ControlType::StereoButton, 144, 137, MakeRhythmKeyId(Stereo), 0, 2},
        {ControlType::Switch, 226, 133, MakeRhythmKeyId(KeyFollow), kLowestKey, kHighestKey, "Follow"},
    });
    layout.AddKnobs({
        {MakeRhythmKeyId(Level), "Level", 0, 127, {23, 195}, {25, 224}},
        {MakeRhythmKeyId(Pan), "Pan", -63, 63, {63, 195}, {65, 224}},
        {MakeRhythmKeyId(CoarseTune), "Coarse", -48, 48, {103, 195}, {105, 224}},
        {MakeRhythmKeyId(FineTune), "Fine", -50, 50, {143, 195}, {145, 224}},
        {MakeRhythmKeyId(ReverbSend), "Reverb", 0, 127, {182, 195}, {184, 224}},
        {MakeRhythmKeyId(ChorusSend), "Chorus", 0, 127, {221, 195}, {223, 224}},
    });
    // From here on the codes belong to the part, not to the key. OnKeyChanged refreshes rhythm key
    // codes alone, so these controls keep their values when another key is selected.
    layout.Add({{ControlType::Switch, 275, 133, MakePartId(PartParam::EqSwitch), 0, 1, "EQ"}});
    layout.AddKnobs({
        {MakePartId(PartParam::EqLowGain), "Low", -12, 12, {310, 126}, {312, 155}},
        {MakePartId(PartParam::EqMidGain), "Mid", -12, 12, {347, 126}, {349, 155}},
        {MakePartId(PartParam::EqHighGain), "High", -12, 12, {384, 126}, {386, 155}},
        {MakePartId(PartParam::VelDynamicsSens), "Dynamics", -63, 63, {329, 195}, {331, 224}},
    });
    return layout.Finish();
}();

inline constexpr LayoutGroup kRhythmEditorGroups[] = {
    {{4, 31, 423, 102}},
    {{4, 104, 264, 171}, "INSTRUMENT"},
    {{266, 104, 423, 171}, "EQUALIZER (dB)"},
    {{4, 173, 264, 240}, "INSTRUMENT SETTINGS"},
    {{266, 173, 423, 240}, "VELOCITY SENS"},
};

// Position and width equal those of the tone layout, as both serve the same window. The height is
// 244 instead of 429, because this layout has fewer rows and no keyboard.
inline constexpr PanelLayout kRhythmEditorLayout = {
    WindowId::RhythmEditor,     BitmapId::RhythmEditor, kRhythmEditorItems, 427, 244,
    kPartEditorLayout.position, "Rhythm Part Editor",   kRhythmEditorGroups};

}  // namespace tessavilan
