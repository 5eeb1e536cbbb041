/*
 * Builds the control tables of the effect windows at compile time. Each table comes from a lambda
 * that fills a layout builder and returns the finished array, which a PanelLayout then joins with
 * the window's size, place and frames. The chorus and delay forms share a beginning and an end, so
 * that the controls they have in common sit at the same spots when the window changes form. The
 * number given to a builder must match the items added, and a knob counts as two.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

// The reverb window, and the chorus/delay window in its two forms.

namespace tessavilan {

inline constexpr auto kReverbItems = [] {
    using enum ReverbParam;
    const ControlType wide = ControlType::WideSpin;
    const ControlType widest = ControlType::WidestSpin;

    // 4 items, the close button, and 11 knobs with a value box each: 4 + 1 + 22 = 27.
    CLayoutBuilder<27> layout;
    layout.Add({
        {ControlType::ReverbTypeSelector, 15, 41, MakeReverbId(Type), 2, 4},
        {ControlType::EditedLamp, 368, 41, kReverbEdited, 0, 1},
        {ControlType::PresetSelector, 377, 40, MakeReverbId(Preset), 0, 0, "Preset", CaptionSide::Left},
        {ControlType::WriteButton, 493, 41, MakeCommandId(EditorCommand::SaveReverbPresets)},
    });
    layout.AddCloseButton(523, 13);
    // The gains run from -36 to 0 and so lie on one side of zero, which gives them plain knobs
    // without a centre mark.
    layout.AddKnobs({
        {MakeReverbId(PreDelay), "Pre Delay", 0, 125, {21, 85}, {20, 114}, wide},
        {MakeReverbId(Time), "Time", 0, 127, {65, 85}, {67, 114}},
        {MakeReverbId(Size), "Size", 1, 8, {110, 85}, {112, 114}},
        {MakeReverbId(HighCut), "High Cut", 0, 20, {155, 85}, {152, 114}, widest},
        {MakeReverbId(Density), "Density", 0, 127, {202, 85}, {204, 114}},
        {MakeReverbId(Diffusion), "Diffusion", 0, 127, {249, 85}, {251, 114}},
        {MakeReverbId(LfDampFreq), "Freq", 0, 19, {304, 85}, {303, 114}, wide},
        {MakeReverbId(LfDampGain), "Gain", -36, 0, {345, 85}, {347, 114}},
        {MakeReverbId(HfDampFreq), "Freq", 0, 5, {400, 85}, {396, 114}, widest},
        {MakeReverbId(HfDampGain), "Gain", -36, 0, {440, 85}, {442, 114}},
        {MakeReverbId(Level), "Level", 0, 127, {495, 85}, {498, 114}},
    });
    return layout.Finish();
}();

// Frames as left, top, right and bottom. They keep 4 pixels from the window's edges (538 of 542,
// 132 of 136) and 2 from each other, so moving one border means moving its neighbour's.
inline constexpr LayoutGroup kReverbGroups[] = {
    {{4, 31, 538, 61}},
    {{4, 63, 291, 132}, "SPACE"},
    {{293, 63, 386, 132}, "LOW DAMPING"},
    {{388, 63, 481, 132}, "HIGH DAMPING"},
    {{483, 63, 538, 132}, "OUTPUT"},
};

inline constexpr PanelLayout kReverbLayout = {WindowId::Reverb, BitmapId::Reverb, kReverbItems, 542, 136,
                                              {50, 50},         "Reverb",         kReverbGroups};

// Adds the five items at the top of both forms. The caller has to name kCount, the total for the
// whole window, since no argument reveals it.
template <size_t kCount>
constexpr CLayoutBuilder<kCount> BeginChorusWindow() {
    CLayoutBuilder<kCount> layout;
    layout.Add({
        {ControlType::ChorusTypeSelector, 15, 42, MakeChorusId(ChorusParam::Type), 1, 2},
        {ControlType::EditedLamp, 367, 42, kChorusEdited, 0, 1},
        {ControlType::PresetSelector, 376, 41, MakeChorusId(ChorusParam::Preset), 0, 0, "Preset",
         CaptionSide::Left},
        {ControlType::WriteButton, 493, 42, MakeCommandId(EditorCommand::SaveChorusPresets)},
    });
    layout.AddCloseButton(523, 14);
    return layout;
}

// Adds the two output knobs, which are four items, and closes the table. It has to come last: what
// is added to the builder afterwards is not in the returned array.
template <size_t kCount>
constexpr auto FinishChorusWindow(CLayoutBuilder<kCount>& layout) {
    layout.AddKnobs({
        {MakeChorusId(ChorusParam::ReverbSend), "To Reverb", 0, 127, {442, 86}, {442, 115}},
        {MakeChorusId(ChorusParam::Level), "Level", 0, 127, {492, 86}, {493, 115}},
    });
    return layout.Finish();
}

inline constexpr auto kChorusItems = [] {
    using enum ChorusParam;
    // 5 items from the beginning, 10 for five knobs, 1 filter selector, 2 for the cutoff and 4
    // from the end: 22.
    auto layout = BeginChorusWindow<22>();
    layout.AddKnobs({
        {MakeChorusId(PreDelay), "Pre Delay", 0, 125, {25, 86}, {24, 115}, ControlType::WideSpin},
        {MakeChorusId(Rate), "Rate", 0, 127, {81, 86}, {76, 115}, ControlType::WidestSpin},
        {MakeChorusId(Depth), "Depth", 0, 127, {138, 86}, {139, 115}},
        {MakeChorusId(Phase), "Phase", 0, 90, {195, 86}, {197, 115}},
        {MakeChorusId(Feedback), "Feedback", 0, 127, {253, 86}, {255, 115}},
    });
    layout.Add({{ControlType::FilterTypeSelector, 320, 93, MakeChorusId(FilterType), 0, 2, "Type"}});
    layout.AddKnobs(
        {{MakeChorusId(CutoffFreq), "Cutoff", 0, 16, {383, 86}, {383, 115}, ControlType::WideSpin}});
    return FinishChorusWindow(layout);
}();

inline constexpr LayoutGroup kChorusGroups[] = {
    {{4, 31, 538, 62}},
    {{4, 64, 302, 133}, "MODULATION"},
    {{304, 64, 427, 133}, "FILTER"},
    {{429, 64, 538, 133}, "OUTPUT"},
};

// The window id must differ from that of the delay form, because the panel compares the ids to see
// whether it has to build other controls.
inline constexpr PanelLayout kChorusLayout = {WindowId::Chorus, BitmapId::Chorus, kChorusItems, 542, 137,
                                              {50, 50},         "Chorus / Delay", kChorusGroups};

inline constexpr auto kDelayItems = [] {
    using enum ChorusParam;
    const ControlType wide = ControlType::WideSpin;

    // 5 + 12 + 2 + 2 + 4 = 25. The feedback knob is added by itself because AddKnobs marks the
    // centre only for a range that straddles zero, and 0 to 98 does not.
    auto layout = BeginChorusWindow<25>();
    // The captions repeat, and the frames tell them apart: the times lie between x 4 and 174, the
    // levels between 176 and 312.
    layout.AddKnobs({
        {MakeChorusId(DelayTimeLeft), "Left", 200, 1000, {25, 86}, {25, 115}, wide},
        {MakeChorusId(DelayTimeCenter), "Center", 200, 1000, {76, 86}, {76, 115}, wide},
        {MakeChorusId(DelayTimeRight), "Right", 200, 1000, {128, 86}, {128, 115}, wide},
        {MakeChorusId(DelayLevelLeft), "Left", 0, 127, {188, 86}, {189, 115}},
        {MakeChorusId(DelayLevelCenter), "Center", 0, 127, {228, 86}, {229, 115}},
        {MakeChorusId(DelayLevelRight), "Right", 0, 127, {269, 86}, {269, 115}},
    });
    // No feedback lies in the middle of the range.
    layout.AddKnob(ControlType::CentreKnob,
                   {MakeChorusId(DelayFeedback), "Amount", 0, 98, {329, 86}, {331, 115}});
    layout.AddKnobs(
        {{MakeChorusId(DelayHfDamp), "HF Damp", 0, 17, {383, 86}, {379, 115}, ControlType::WidestSpin}});
    return FinishChorusWindow(layout);
}();

inline constexpr LayoutGroup kDelayGroups[] = {
    {{4, 31, 538, 62}},
    {{4, 64, 174, 133}, "DELAY TIME (ms)"},
    {{176, 64, 312, 133}, "DELAY LEVEL"},
    {{314, 64, 427, 133}, "FEEDBACK"},
    {{429, 64, 538, 133}, "OUTPUT"},
};

// Takes its place and title from the chorus form and has the same size, so that a change of type
// swaps the contents of what looks like one window.
inline constexpr PanelLayout kDelayLayout = {
    WindowId::Delay,        BitmapId::Delay,     kDelayItems, 542, 137,
    kChorusLayout.position, kChorusLayout.title, kDelayGroups};

}  // namespace tessavilan
