/*
 * Builds the tables for the main window and the effect pages at compile time. A loop lays out the
 * same 15 controls for each part, with every position relative to the row's y, and the master
 * column follows. The main window holds just one item for the effect area; the pages have tables
 * of their own, which start from a shared function and are joined with their tabs in a PageSet.
 * Controls that show the same value carry the same parameter id.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

// The main window: a mixer row for each part, the master column, and the two pages of the effect area.

namespace tessavilan {

// The y from which a mixer row's controls are placed. Every fourth row starts a new block.
constexpr int MixerRowY(int part) {
    // Rows are 35 pixels apart, with 2 more between blocks: part 3 is at 117, part 4 at 154
    // instead of 152, and part 15 at 543.
    return 12 + 35 * part + 2 * (part / 4);
}

inline constexpr auto kMainItems = [] {
    using enum ControlType;
    // Parts count from zero, so this is the tenth row.
    constexpr int kRhythmPart = 9;

    // 16 rows of 15 controls make 240. The master column adds 7 items, 2 for the limit knob with
    // its label, and 9 more: 258.
    CLayoutBuilder<258> layout;
    for (int part = 0; part < kPartCount; ++part) {
        const int y = MixerRowY(part);
        // Ties a parameter to this row's part, so that the list below reads the same for all the
        // rows.
        const auto id = [part](PartParam number) { return MakePartId(number, part); };
        // The meter and the peak lamp read the same level and differ only in their upper bound,
        // 500 against 504.
        const ParamId level = MakeMeterId(MeterParam::Part, part);
        // The edit button's command carries this key along with the part, and the rhythm part
        // needs a different one from the tone parts.
        const int key = part == kRhythmPart ? kDefaultRhythmKey : kDefaultToneKey;
        layout.Add({
            {PartBadgeType(part), 11, y - 3, id(PartParam::BankGroup), 0, 3},
            {BankLabel, 40, y, id(PartParam::BankText)},
            {ProgramLabel, 40, y + 6, id(PartParam::ProgramNumber), 1, 128},
            {EditedLamp, 58, y, id(PartParam::ToneModified), 0, 1},
            {PatchName, 70, y, id(PartParam::ToneName)},
            {NextButton, 205, y - 8, id(PartParam::ToneInc)},
            {PreviousButton, 205, y + 5, id(PartParam::ToneDec)},
            {FindButton, 225, y - 5, MakeCommandId(EditorCommand::OpenToneFinder, part)},
            {ValueLabel, 258, y + 6, id(PartParam::Volume), 0, 127, "Vol"},
            {PartFader, 287, y + 3, id(PartParam::Volume), 0, 127},
            {PartMeter, 284, y - 3, level, 0, kMeterFullScale},
            {PartPeakLamp, 406, y - 4, level, 0, kMeterOverload},
            {CentreKnob, 426, y - 9, id(PartParam::Pan), -63, 63},
            {ValueLabel, 459, y + 6, id(PartParam::Pan), -63, 63, "Pan"},
            {PartEditButton, 494, y - 2, MakeCommandId(EditorCommand::OpenPartEditor, part, key), 0, 1},
        });
    }

    const CaptionSide below = CaptionSide::Below;
    // Used by both the voice count and the peak display, which draw different things from one
    // number.
    const ParamId voices = MakeMasterId(MasterParam::ActiveVoices);
    const ParamId volume = MakeMasterId(MasterParam::Volume);
    const ParamId left = MakeMeterId(MeterParam::MasterLeft);
    const ParamId right = MakeMeterId(MeterParam::MasterRight);
    // The effect area starts at 563, 105. Its pages are 132 by 136, so they end at x 695, in line
    // with the frames of this column, and at y 241, above the next frame at 251.
    layout.Add({
        {HelpButton, 541, 54, MakeCommandId(EditorCommand::Help)},
        {WindowButton, 569, 58, MakeCommandId(EditorCommand::OpenStyle), 0, 0, "Style", below},
        {WindowButton, 613, 58, MakeCommandId(EditorCommand::OpenOutputSelector), 0, 0, "Output", below},
        {WindowButton, 658, 58, MakeCommandId(EditorCommand::OpenSystemSetting), 0, 0, "System", below},
        {EffectPages, 563, 105},
        {NumberLabel, 620, 282, voices, 0, 128, "Voices", CaptionSide::Left},
        {PeakDisplay, 620, 294, voices, 0, 128, "Peak", CaptionSide::Left},
    });
    layout.AddKnobs(
        {{MakeMasterId(MasterParam::PolyphonyLimit), "Limit", 10, 128, {657, 277}, {660, 311}, ValueLabel}});
    layout.Add({
        {MasterFader, 621, 375, volume, 0, 127, "Volume"},
        {ValueLabel, 619, 541, volume, 0, 127},
        {MasterMeter, 660, 370, left, 0, kMeterFullScale, "L", below},
        {MasterMeter, 673, 370, right, 0, kMeterFullScale, "R", below},
        {MasterPeakLamp, 661, 358, left, 0, kMeterOverload},
        {MasterPeakLamp, 674, 358, right, 0, kMeterOverload},
        {ActivityLamp, 574, 370, MakeMeterId(MeterParam::MidiActivity), 0, 1, "MIDI", below},
        {ActionButton, 573, 481, MakeCommandId(EditorCommand::AllSoundOff), 0, 0, "All Sound\nOff"},
        {ActionButton, 573, 523, MakeCommandId(EditorCommand::Reset), 0, 0, "Reset"},
    });
    return layout.Finish();
}();

// The frames share the left and right edges 563 and 695. The first has no caption and surrounds
// the three window buttons.
inline constexpr LayoutGroup kMainGroups[] = {
    {{563, 51, 695, 95}},
    {{563, 251, 695, 329}, "POLYPHONY"},
    {{563, 339, 695, 566}, "MASTER"},
};

inline constexpr PanelLayout kMainLayout = {WindowId::Main, BitmapId::MainWindow, kMainItems, 705, 586, {},
                                            "Tessavilan",   kMainGroups};

// Both pages show on their tabs whether each effect is on.
template <size_t kCount>
constexpr CLayoutBuilder<kCount> BeginEffectPage(ParamId onOff, EditorCommand open, ParamId edited,
                                                 ParamId preset) {
    using enum ControlType;
    // Puts six items on the page. Both lamps appear whichever page is open, while the switch,
    // edited lamp and preset selector belong to the page's own effect and come in as arguments.
    CLayoutBuilder<kCount> layout;
    layout.Add({
        {EffectLamp, 19, 14, MakeChorusId(ChorusParam::Switch), 0, 1},
        {EffectLamp, 83, 14, MakeReverbId(ReverbParam::Switch), 0, 1},
        {EffectSwitch, 6, 32, onOff, 0, 1},
        {EffectEditButton, 89, 32, MakeCommandId(open)},
        {EditedLamp, 13, 54, edited, 0, 1},
        {PresetSelector, 22, 53, preset},
    });
    return layout;
}

inline constexpr auto kChorusPageItems = [] {
    // The 6 shared items and two knobs with their labels: 6 + 4 = 10.
    auto layout = BeginEffectPage<10>(MakeChorusId(ChorusParam::Switch), EditorCommand::OpenChorus,
                                      kChorusEdited, MakeChorusId(ChorusParam::Preset));
    const ControlType label = ControlType::ValueLabel;
    layout.AddKnobs({
        {MakeChorusId(ChorusParam::ReverbSend), "To Reverb", 0, 127, {20, 83}, {23, 117}, label},
        {MakeChorusId(ChorusParam::Level), "Level", 0, 127, {83, 83}, {86, 117}, label},
    });
    return layout.Finish();
}();

inline constexpr auto kReverbPageItems = [] {
    // The 6 shared items and one knob with its label: 6 + 2 = 8.
    auto layout = BeginEffectPage<8>(MakeReverbId(ReverbParam::Switch), EditorCommand::OpenReverb,
                                     kReverbEdited, MakeReverbId(ReverbParam::Preset));
    layout.AddKnobs(
        {{MakeReverbId(ReverbParam::Level), "Level", 0, 127, {53, 83}, {55, 117}, ControlType::ValueLabel}});
    return layout.Finish();
}();

// In page order, chorus first. The lamps at x 19 and 83 fall into the first and second tab, so
// moving the border at 68 affects them too.
inline constexpr Rect kEffectTabs[] = {{0, 0, 68, 24}, {68, 0, 132, 24}};

// Must keep the order of the tabs and of CEffectTabPanel::Page, where the chorus is 0 and the
// reverb 1.
inline constexpr PanelLayout kEffectPageLayouts[] = {
    {WindowId::ChorusPage, BitmapId::ChorusPage, kChorusPageItems, 132, 136, {}, "CHORUS"},
    {WindowId::ReverbPage, BitmapId::ReverbPage, kReverbPageItems, 132, 136, {}, "REVERB"},
};

inline constexpr PageSet kEffectPages = {kEffectTabs, kEffectPageLayouts};

}  // namespace tessavilan
