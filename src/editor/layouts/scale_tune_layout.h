/*
 * Lays out an octave of keys, each with a tuning knob and a number box, at compile time. One table
 * gives the horizontal positions, and its index is at once the number of the tuning parameter, the
 * distance from middle C and the place in the list of names. White notes have their knob and box
 * below the black notes' ones, so that neighbours do not collide.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

namespace tessavilan {

inline constexpr std::string_view kScaleNoteNames[] = {"C",  "C#", "D",  "Eb", "E",  "F",
                                                       "F#", "G",  "G#", "A",  "Bb", "B"};

inline constexpr auto kScaleTuneItems = [] {
    using enum ControlType;
    constexpr int kMiddleC = 60;
    constexpr int kMaxCents = 63;
    struct Note {
        ControlType key;
        int keyX;
        int knobX;
        int boxX;
    };
    // The order is chromatic from C and must match kScaleNoteNames, since one index reads both.
    constexpr Note kNotes[] = {
        {WhiteKeyCF, 22, 14, 22},     {BlackKey, 46, 32, 37},       {WhiteKeyDGA, 54, 49, 54},
        {BlackKey, 78, 67, 71},       {WhiteKeyEB, 86, 84, 86},     {WhiteKeyCF, 118, 119, 118},
        {BlackKey, 142, 135, 133},    {WhiteKeyDGA, 150, 154, 150}, {BlackKey, 174, 170, 167},
        {WhiteKeyDGA, 182, 189, 182}, {BlackKey, 206, 205, 201},    {WhiteKeyEB, 214, 224, 214},
    };

    // The close button, the temperament display and 12 x 3 controls for the notes make 38.
    CLayoutBuilder<38> layout;
    layout.AddCloseButton(244, 14);
    layout.Add({{TemperamentDisplay, 87, 38, MakeScaleTuneId(ScaleTuneParam::AllNotes), 0, 0, "Temperament",
                 CaptionSide::Left}});
    // The white keys come first, so that the black ones lie over them.
    for (const bool black : {false, true}) {
        for (int n = 0; n < 12; ++n) {
            const Note& note = kNotes[n];
            if ((note.key == BlackKey) != black) {
                continue;
            }
            const ParamId code = MakeScaleTuneId(n);
            const CaptionSide side = black ? CaptionSide::Above : CaptionSide::Below;
            // For C#, n = 1, the key at (46, 80) plays note 61, the knob is at (32, 203) and the
            // box at (37, 59). Knob and box share one code; the key adds its note to it.
            layout.Add({
                {note.key, note.keyX, 80, WithKey(code, kMiddleC + n), 0, 1},
                {CentreKnob, note.knobX, black ? 203 : 234, code, -kMaxCents, kMaxCents, kScaleNoteNames[n],
                 side},
                {Spin, note.boxX, black ? 59 : 170, code, -kMaxCents, kMaxCents},
            });
        }
    }
    return layout.Finish();
}();

inline constexpr LayoutGroup kScaleTuneGroups[] = {{{4, 31, 262, 188}}, {{4, 190, 262, 278}}};

inline constexpr PanelLayout kScaleTuneLayout = {
    WindowId::ScaleTune, BitmapId::ScaleTune, kScaleTuneItems, 266, 282,
    {80, 100},           "Scale Tune",        kScaleTuneGroups};

}  // namespace tessavilan
