/*
 * Draws every frame of the editor's buttons, switches and check boxes. Most are push buttons:
 * AddPushButton paints the key cap and hands the ink that suits it to a small function that adds a
 * label, symbol or icon. The close button, spin arrows, switches and check box have looks of their
 * own and go to the skin directly. In each painter the second argument is the frame, and its
 * meaning depends on the control.
 */
#include "palette.h"
#include "skin.h"
#include "surfaces.h"

namespace tessavilan {
namespace {

struct LabelledButton {
    ControlType type;
    std::string_view label;
    Lettering lettering;
    Color backdrop;
};

constexpr LabelledButton kLabelledButtons[] = {
    {ControlType::EffectEditButton, "EDIT", kHeadingText, kPanel},
    {ControlType::PartEditButton, "EDIT", kHeadingText, kPanel},
    {ControlType::OkButton, "OK", kHeadingText, kPanel},
    {ControlType::ApplyButton, "APPLY", kHeadingText, kPanel},
    {ControlType::CancelButton, "CANCEL", kHeadingText, kPanel},
    {ControlType::PreviewButton, "PREVIEW", kHeadingText, kPanel},
    {ControlType::WriteButton, "WRITE", kHeadingText, kPanel},
    {ControlType::ResetButton, "RESET", kHeadingText, kPanel},
    {ControlType::LoadButton, "LOAD", kHeadingText, kPanel},
    {ControlType::SaveButton, "SAVE", kHeadingText, kPanel},
    {ControlType::SaveMapButton, "SAVE", kCaptionText, kPanel},
    {ControlType::AboutButton, "ABOUT", kCaptionText, kPanel},
};

// Holds the strip itself and not a control type, because the arrow, key and drop images have
// constants of their own; only the help and window buttons look theirs up.
struct SymbolButton {
    ImageDesc strip;
    std::string_view symbol;
    Color backdrop;
};

constexpr SymbolButton kSymbolButtons[] = {
    {kUpArrowImage, "up", kPanel},
    {kDownArrowImage, "down", kPanel},
    {kPreviousKeyImage, "left", kPanel},
    {kNextKeyImage, "right", kPanel},
    {kDropButtonImage, "drop", kPanel},
    {ButtonDescOf(ControlType::HelpButton), "help", kFrame},
    {ButtonDescOf(ControlType::WindowButton), "window", kPanel},
};

// The symbol of each of kCommandButtons.
std::string_view CommandSymbol(BitmapId bitmap) {
    switch (bitmap) {
        case BitmapId::StyleButton: return "style";
        case BitmapId::OutputButton: return "output";
        case BitmapId::SystemButton: return "system";
        case BitmapId::AllSoundOffButton: return "sound-off";
        case BitmapId::ResetAllButton: return "reset";
        // A command added to kCommandButtons without a symbol here stops the generator instead of
        // getting a blank button. FailSkin does not return, so nothing has to follow the switch.
        default: FailSkin("a command's button has no symbol");
    }
}

// A key cap that is lit while it is pressed, with whatever drawFace(painter, ink) puts on it.
void AddPushButton(CSkin& skin, const ImageDesc& strip, Color backdrop,
                   const std::function<void(CPainter&, Color)>& drawFace) {
    skin.AddMasked(strip, backdrop, [&](CPainter& painter, int pressed) {
        // DrawKeyCap is an argument, so it runs before drawFace begins: the cap lies under the
        // face, and its ink is known by then.
        drawFace(painter, DrawKeyCap(painter, painter.Bounds(), pressed != 0));
    });
}

void AddPushButtons(CSkin& skin) {
    for (const LabelledButton& button : kLabelledButtons) {
        AddPushButton(skin, ButtonDescOf(button.type), button.backdrop, [&](CPainter& painter, Color ink) {
            painter.CentredText(button.label, painter.Bounds().Inflated(-1, 0), button.lettering, ink);
        });
    }
    for (const SymbolButton& button : kSymbolButtons) {
        AddPushButton(skin, button.strip, button.backdrop, [&](CPainter& painter, Color ink) {
            painter.Symbol(button.symbol, painter.Bounds(), ink);
        });
    }
    AddPushButton(skin, ButtonDescOf(ControlType::FindButton), kPanel,
                  [](CPainter& painter, Color ink) { painter.DrawIcon("find", painter.Bounds(), ink); });
    for (const CommandButton& button : kCommandButtons) {
        AddPushButton(skin, ButtonDescOf(button), kPanel, [&](CPainter& painter, Color ink) {
            painter.Symbol(CommandSymbol(button.bitmap), painter.Bounds(), ink);
        });
    }
    // Several commands share this one, so their names are on the background.
    AddPushButton(skin, ButtonDescOf(ControlType::ActionButton), kPanel, [](CPainter& painter, Color ink) {
        painter.Fill(painter.Bounds().Centered({13, 3}), ink, 1.5);
    });
    AddPushButton(skin, ButtonDescOf(ControlType::LoadMapButton), kPanel, [](CPainter& painter, Color ink) {
        const Rect bounds = painter.Bounds();
        // The last 11 pixels belong to the menu symbol, two of them as a margin. On a button 50
        // wide the label is centred between 3 and 39 and the symbol between 39 and 48.
        const int split = bounds.right - 11;
        painter.CentredText("LOAD", {3, 0, split, bounds.bottom}, kCaptionText, ink);
        painter.Symbol("menu", {split, 0, bounds.right - 2, bounds.bottom}, ink);
    });
    // Has no key cap: only the colour of the icon shows that it is pressed.
    skin.AddMasked(ButtonDescOf(ControlType::CloseButton), kFrame, [](CPainter& painter, int pressed) {
        painter.DrawIcon("close", painter.Bounds(), pressed != 0 ? kBrass : kCaption);
    });
}

void AddSpinArrows(CSkin& skin) {
    const SpinDesc& spin = SpinDescOf(ControlType::Spin);
    for (const bool up : {true, false}) {
        skin.AddMasked(up ? spin.increment : spin.decrement, kPanel, [up](CPainter& painter, int pressed) {
            // Each is half of one key, which is square where it meets its well.
            const Rect half = painter.Bounds();
            // The rectangle covers both halves, so the shading runs on from one to the other and
            // the corners where they meet fall outside the picture. With halves 8 pixels high, the
            // upper one paints 0 to 16 and the lower one -8 to 8. Starting at -2 pushes the round
            // left corners, of radius 2, out as well.
            const Rect key = {-2, up ? 0 : -half.bottom, half.right, up ? 2 * half.bottom : half.bottom};
            painter.Fill(key, pressed != 0 ? Paint(kBrass) : Paint(kButtonTop, kButtonFoot), 2);
            painter.Symbol(up ? "spin-up" : "spin-down", half, pressed != 0 ? kInk : kWhite);
        });
    }
}

// Frames: off, off and pressed, on, on and pressed.
void DrawSwitch(CPainter& painter, int frame) {
    // The frame number holds two answers: 2 and up is on, an odd one is pressed. Frame 3 is
    // therefore on and pressed.
    const bool on = frame >= 2;
    const bool pressed = frame % 2 != 0;
    const Rect bounds = painter.Bounds();
    // The cap is lit by `on` here, not by the press as on a push button.
    const Color ink = DrawKeyCap(painter, bounds, on);
    if (pressed) {
        // Goes over the cap and under the text. It is one pixel smaller all round, with a radius
        // to match, so the edge of the cap still shows.
        painter.Fill(bounds.Inflated(-1, -1), on ? kBrassDark : kPanelEdge, kCornerRadius - 1);
    }
    // Switch and EffectSwitch share this function, so the lettering follows the height of the
    // strip: small text below 14 pixels.
    const bool roomy = bounds.Height() >= 14;
    painter.CentredText(on ? "ON" : "OFF", bounds, roomy ? kHeadingText : kTinyText, on ? ink : kCaption);
}

// Frames: not available, off, on. It must read both on a card and inside the key selector.
void DrawStereoButton(CPainter& painter, int frame) {
    const Rect bounds = painter.Bounds();
    const Rect label = bounds.Moved({0, 1});
    // Reads MONO like the off frame; only the flat fill and the duller lettering tell the two
    // apart.
    if (frame == 0) {
        painter.Fill(bounds, kHeading, 2);
        painter.CentredText("MONO", label, kTinyText, kButtonTop);
    } else {
        const bool on = frame == 2;
        painter.Fill(bounds, on ? Paint(kBrassLight, kBrass) : Paint(kButtonTop, kButtonFoot), 2);
        painter.CentredText(on ? "STEREO" : "MONO", label, kTinyText, on ? kInk : kWhite);
    }
}

void DrawCheckBox(CPainter& painter, int checked) {
    const Rect bounds = painter.Bounds();
    painter.Fill(bounds, kFrame, 1.5);
    // The inner box leaves one pixel of the dark fill as a border, and the tick is drawn last,
    // over the brass.
    painter.Fill(bounds.Inflated(-1, -1), checked != 0 ? kBrass : kWell, 0.5);
    if (checked != 0) {
        painter.Symbol("check", bounds, kInk);
    }
}

}  // namespace

void AddButtons(CSkin& skin) {
    AddPushButtons(skin);
    AddSpinArrows(skin);
    // These painters take the frame number as it comes, so the frames in each strip must keep the
    // order that its function expects.
    skin.AddMasked(ButtonDescOf(ControlType::Switch), kPanel, DrawSwitch);
    skin.AddMasked(ButtonDescOf(ControlType::EffectSwitch), kPanel, DrawSwitch);
    skin.AddMasked(ButtonDescOf(ControlType::StereoButton), kPanel, DrawStereoButton);
    skin.AddMasked(ButtonDescOf(ControlType::CheckBox), kPanel, DrawCheckBox);
}

}  // namespace tessavilan
