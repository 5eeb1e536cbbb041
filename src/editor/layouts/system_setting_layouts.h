/*
 * Describes a window that holds little but a set of tabbed pages, and the pages themselves. Each
 * page is a PanelLayout of its own, with coordinates that start at the page's corner, not at the
 * window's. Tabs and page layouts are two arrays in the same order, which kSettingPages joins for
 * the pages control.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

// The system setting window and its three pages.

namespace tessavilan {

// The pages start at (9, 35) and measure 306 by 134, which leaves 9 pixels at the right and at the
// bottom of the 324 by 178 window.
inline constexpr LayoutItem kSystemSettingItems[] = {
    {ControlType::SettingPages, 9, 35},
    {ControlType::CloseButton, 302, 14, MakeCommandId(EditorCommand::Close)},
};

inline constexpr PanelLayout kSystemSettingLayout = {
    WindowId::SystemSetting, BitmapId::SystemSetting, kSystemSettingItems, 324, 178, {150, 150},
    "System Setting"};

inline constexpr auto kMasterPageItems = [] {
    using enum MasterParam;
    CLayoutBuilder<5> layout;
    // The value counts tenths of a hertz: 4153 to 4662 is 415.3 to 466.2 Hz, about a semitone to
    // either side of 440.
    layout.AddKnob(
        ControlType::CentreKnob,
        {MakeMasterId(Tuning), "Tune (Hz)", 4153, 4662, {49, 63}, {43, 92}, ControlType::WidestSpin});
    layout.AddKnobs({{MakeMasterId(KeyShift), "Key Shift", -24, 24, {99, 63}, {102, 92}}});
    layout.Add({{ControlType::Switch, 218, 72, MakeMasterId(ScaleTuningSwitch), 0, 1, "All Parts"}});
    return layout.Finish();
}();

inline constexpr LayoutGroup kMasterPageGroups[] = {
    {{16, 33, 166, 116}, "MASTER PITCH"},
    {{170, 33, 290, 116}, "SCALE TUNING"},
};

inline constexpr auto kFilePageItems = [] {
    using enum EditorCommand;
    CLayoutBuilder<8> layout;
    // Adds two items, so four rows fill the builder's eight. The caption goes with the load
    // button, at whose left it stands; the save button shares it.
    const auto addRow = [&layout](int y, EditorCommand load, EditorCommand save, std::string_view caption) {
        layout.Add({{ControlType::LoadButton, 166, y, MakeCommandId(load), 0, 0, caption, CaptionSide::Left},
                    {ControlType::SaveButton, 210, y, MakeCommandId(save)}});
    };
    addRow(32, LoadUserTones, SaveUserTones, "User Tones");
    addRow(55, LoadPerformance, SavePerformance, "Performance");
    addRow(79, LoadReverbPresets, SaveReverbPresets, "Reverb Presets");
    addRow(103, LoadChorusPresets, SaveChorusPresets, "Chorus Presets");
    return layout.Finish();
}();

inline constexpr LayoutGroup kFilePageGroups[] = {
    {{16, 27, 290, 49}}, {{16, 51, 290, 72}}, {{16, 74, 290, 96}}, {{16, 98, 290, 120}}};

// One caption for each row, in the order of the addRow calls and 9 pixels below the y given there:
// 32 + 9 = 41 for the user tones.
inline constexpr LayoutCaption kFilePageCaptions[] = {
    {256, 41, ".ttn"}, {256, 64, ".tpe"}, {256, 88, ".trv"}, {256, 112, ".tch"}};

inline constexpr auto kOptionsPageItems = [] {
    using enum ControlType;
    constexpr ParamId kMapString = 53;
    constexpr ParamId kPhrasePreviewString = 54;
    constexpr ParamId kRecordString = 55;
    constexpr ParamId kLightLoadString = 56;
    constexpr ParamId kToneRemainString = 61;

    // Three items for the map, two for each of four options and the About button make 12.
    CLayoutBuilder<12> layout;
    // The text starts 20 pixels to the right of its box and 2 above it: for y = 55 the box is at
    // (35, 55) and the text at (55, 53).
    const auto addOption = [&layout](int y, MasterParam option, int textWidth, ParamId text) {
        layout.Add(
            {{CheckBox, 35, y, MakeMasterId(option), 0, 1}, MakeStaticText(55, y - 2, textWidth, 15, text)});
    };
    layout.Add({
        MakeStaticText(30, 30, 150, 15, kMapString),
        {LoadMapButton, 186, 26, MakeCommandId(EditorCommand::LoadControlChangeMap)},
        {SaveMapButton, 230, 26, MakeCommandId(EditorCommand::SaveControlChangeMap)},
    });
    addOption(55, MasterParam::ToneRemain, 220, kToneRemainString);
    addOption(73, MasterParam::PhrasePreview, 200, kPhrasePreviewString);
    addOption(91, MasterParam::RecordPanelOperations, 200, kRecordString);
    // The text is narrower here because the About button begins at x = 250 beside it: 55 + 180 =
    // 235 stays clear, while 55 + 200 = 255 would not.
    addOption(109, MasterParam::LightLoadMode, 180, kLightLoadString);
    layout.Add({{AboutButton, 250, 105, MakeCommandId(EditorCommand::OpenAbout)}});
    return layout.Finish();
}();

// Three tabs of 102 pixels fill the page width of 306, so a further page means new widths for all.
inline constexpr Rect kSettingTabs[] = {{0, 0, 102, 15}, {102, 0, 204, 15}, {204, 0, 306, 15}};

inline constexpr PanelLayout kSettingPageLayouts[] = {
    {WindowId::MasterPage, BitmapId::MasterPage, kMasterPageItems, 306, 134, {}, "MASTER", kMasterPageGroups},
    {WindowId::FilePage,
     BitmapId::FilePage,
     kFilePageItems,
     306,
     134,
     {},
     "FILE",
     kFilePageGroups,
     kFilePageCaptions},
    {WindowId::OptionsPage, BitmapId::OptionsPage, kOptionsPageItems, 306, 134, {}, "OPTIONS"},
};

inline constexpr PageSet kSettingPages = {kSettingTabs, kSettingPageLayouts};

}  // namespace tessavilan
