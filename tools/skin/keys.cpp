/*
 * Paints the keys of two keyboards: one strip for the on-screen keyboard, and separate buttons for
 * the scale tune window. Both take their colours from kKeyColours, the strip as one band per entry
 * and the buttons with their frame number as the index. DrawBlackKey serves both, and its lip sets
 * how far the face stops short of the bottom.
 */
#include "palette.h"
#include "skin.h"

namespace tessavilan {
namespace {

// The table of these is indexed by button state as well as by band, so normal and lit must stay
// its first two entries.
struct KeyColours {
    Paint white;
    Paint black;
};

// One for each band of the on-screen keyboard: normal, lit, out of the tone's range, and both.
constexpr KeyColours kKeyColours[] = {
    {{kWell, kWhite}, {kFrame, kPanelEdge}},
    {{kBrass, kBrassLight}, {kBrassDark, kBrass}},
    {{kButtonTop, kFaint}, {kHeading, kPanel}},
    {{Mix(kButtonTop, kBrass, 0.4), Mix(kFaint, kBrass, 0.5)}, {Mix(kPanel, kBrassDark, 0.6)}},
};

// A lip of 3 gives one lighter row and two dark ones under the face, a lip of 6 one and five.
void DrawBlackKey(CPainter& painter, const Rect& key, const KeyColours& colours, int lip) {
    painter.Fill(key, kGroove);
    painter.Fill({key.left + 1, key.top, key.right - 1, key.bottom - lip}, colours.black);
    painter.Fill({key.left + 1, key.bottom - lip, key.right - 1, key.bottom - lip + 1},
                 Mix(colours.black.bottom, kWhite, 0.3));
}

// The keyboard cuts the black keys' places out of the white images itself, so those are all alike.
void DrawKeyboard(CPainter& painter) {
    const KeyboardDesc& keys = kKeyboardDesc;
    painter.Fill(painter.Bounds(), kGroove);
    int top = 0;
    for (const KeyColours& colours : kKeyColours) {
        DrawBlackKey(painter, Rect::At({0, top}, {keys.blackWidth, keys.blackHeight}), colours, 3);
        for (int image = 0; keys.WhiteImageX(image + 1) < keys.BitmapWidth(); ++image) {
            // The first column of an image and the last row of a band stay dark, which parts
            // neighbouring keys.
            const Rect key = {keys.WhiteImageX(image) + 1, top, keys.WhiteImageX(image + 1),
                              top + keys.keyHeight - 1};
            painter.Fill(key, Mix(colours.white.bottom, kGroove, 0.3), 1);
            painter.Fill({key.left, key.top, key.right, key.bottom - 2}, colours.white);
        }
        top += keys.keyHeight;
    }
}

// A key of the scale tune window. Its notches are masked, for the black keys lie over it there.
void AddWhiteNoteKey(CSkin& skin, ControlType type, bool leftNotch, bool rightNotch) {
    skin.AddMasked(ButtonDescOf(type), kGroove, [=](CPainter& painter, int pressed) {
        constexpr int kNotchWidth = 7;
        const Size notch = {kNotchWidth, ButtonDescOf(ControlType::BlackKey).height + 1};
        const Paint face = kKeyColours[pressed].white;
        const Rect key = painter.Bounds();
        // Starting 3 pixels above the picture pushes the rounded upper corners out of sight, so
        // just the lower ones show.
        painter.Fill({0, -3, key.right, key.bottom}, Mix(face.bottom, kGroove, 0.3), 3);
        // When pressed, the face reaches 3 pixels lower and leaves 1 row of the darker foot
        // instead of 4.
        painter.Fill({0, -3, key.right, key.bottom - (pressed != 0 ? 1 : 4)}, face, 2);
        // Erasing comes last, since it has to take away foot and face together.
        if (leftNotch) {
            painter.Erase(Rect::At({}, notch));
        }
        if (rightNotch) {
            painter.Erase(Rect::At({key.right - kNotchWidth, 0}, notch));
        }
    });
}

}  // namespace

void AddKeys(CSkin& skin) {
    const KeyboardDesc& keys = kKeyboardDesc;
    skin.AddOpaque({keys.bitmap, 1, keys.BitmapWidth(), keys.bandCount * keys.keyHeight}, kGroove,
                   [](CPainter& painter, int) { DrawKeyboard(painter); });

    // A notch faces each black neighbour: C and F have one only at their right, E and B only at
    // their left.
    AddWhiteNoteKey(skin, ControlType::WhiteKeyCF, false, true);
    AddWhiteNoteKey(skin, ControlType::WhiteKeyDGA, true, true);
    AddWhiteNoteKey(skin, ControlType::WhiteKeyEB, true, false);
    skin.AddOpaque(ButtonDescOf(ControlType::BlackKey), kGroove, [](CPainter& painter, int pressed) {
        DrawBlackKey(painter, painter.Bounds(), kKeyColours[pressed], pressed != 0 ? 3 : 6);
    });
}

}  // namespace tessavilan
