#pragma once

#include "controls/bitmap_ids.h"
#include "controls/layout.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What each type of control looks like: its bitmaps, frames, fonts and geometry, in pixels. Colours are
// 0x00RRGGBB, as the pixels of a bitmap are.

namespace tessavilan {

// Pixels of this colour in a masked image are not drawn.
inline constexpr uint32_t kSkinMaskColour = 0x0000FF;
inline constexpr uint32_t kSpinArrowMaskColour = 0x000000;
inline constexpr uint32_t kValueTextColour = 0x221E5D;
inline constexpr uint32_t kListTextColour = 0x000000;
// Of texts set straight on the skin's slate.
inline constexpr uint32_t kCaptionTextColour = 0xD3D9E8;

enum class FontId : int32_t {
    Value = 1,
    ToneName = 2,
    Tiny = 3,
    TinyAlternate = 4,
    Number = 5,
    Preset = 6,
    List = 7,
    KeyName = 8,
    // Bitmap fonts.
    Bank = 601,
    Program = 602,
};

struct GdiFontDesc {
    std::string_view face;
    int height;  // negative: the height of the characters, without leading
    int width;   // average character width; 0 leaves the face's own
    int weight;  // 400 normal, 700 bold
    uint32_t colour;
};

// The glyphs lie side by side in the strip, which is masked with kSkinMaskColour.
struct BitmapFontDesc {
    BitmapId strip;
    char first;
    char last;
    int height;
    std::span<const int> widths;  // one for each character from first to last
};

// A strip of frames: a knob, a button, a lamp or an arrow. Two frames are released and pressed, or dark and
// lit; a toggle's four show value v released at 2v and pressed at 2v + 1.
struct ImageDesc {
    BitmapId bitmap;
    int frameCount;
    int width;  // of one frame
    int height;
    uint32_t maskColour = kSkinMaskColour;
};

// The track is opaque and gives the slider its size; the thumb is masked with kSkinMaskColour.
struct SliderDesc {
    ImageDesc track;
    ImageDesc thumb;
    Point start;  // the thumb's top left corner at the minimum
    Point end;    // and at the maximum
    bool vertical;
};

struct LabelDesc {
    FontId font;
    int width;
    int height;
};

struct PatchNameDesc {
    FontId font;
    Rect text;  // its right and bottom are the control's width and height
    bool vertical;
};

struct SelectorDesc {
    ImageDesc strip;
    int width;  // of the control, which may show less than a whole frame
    int height;
    std::span<const Rect> hotRects;  // one for each frame; none for an indicator
    bool masked;
};

struct SpinDesc {
    ImageDesc increment;
    Point incrementAt;
    ImageDesc decrement;
    Point decrementAt;
    FontId font;
    Rect text;
    int width;
    int height;
};

struct MeterDesc {
    ImageDesc strip;  // unlit and lit
    bool vertical;
    int emptyEnd;  // where the lit part ends at the minimum, along the bar
    int fullEnd;   // and at the maximum
};

struct ListDesc {
    int rows;
    int columns;
    int cellWidth;
    int cellHeight;
    uint32_t outlineColour;
    int outlineWidth;
    FontId font;
};

struct ValueDisplayDesc {
    ImageDesc button;
    Point buttonAt;
    FontId font;
    Rect text;
    int width;
    int height;
};

// The on-screen keyboard's bitmap. Each band holds, from the left: a black key, the lowest A, the white keys
// C to B, and the highest C. Neighbouring white keys share their border column.
struct KeyboardDesc {
    BitmapId bitmap;
    int bandCount;  // normal, lit, disabled, disabled and lit
    int blackWidth;
    int blackHeight;
    int whitePitch;
    int keyHeight;
    int advance[12];  // for C to B: from the left edge of the key below to that of this key

    // Image 0 is the lowest A, 1 to 7 are C to B, 8 is the highest C.
    constexpr int WhiteImageX(int image) const { return blackWidth + image * whitePitch; }
    constexpr int BitmapWidth() const { return WhiteImageX(9) + 1; }
    constexpr int WindowWidth() const { return 52 * whitePitch + 1; }
};

// The tables. Each holds the rows of one family in the order of their types.

inline constexpr GdiFontDesc kGdiFonts[] = {
    {"Arial", -9, 5, 400, kValueTextColour},           {"Times New Roman", -12, 0, 700, kValueTextColour},
    {"Arial", -7, 4, 400, kValueTextColour},           {"Arial", -7, 4, 400, kValueTextColour},
    {"Arial", -12, 0, 600, kValueTextColour},          {"Arial", -10, 0, 400, kValueTextColour},
    {"Times New Roman", -11, 0, 600, kListTextColour}, {"Times New Roman", -11, 0, 600, kValueTextColour},
};

// Only what a bank label needs has a glyph: "-", "0" to "6", "P" and "U".
inline constexpr int kBankFontWidths[] = {5, 0, 0, 5, 4, 5, 5, 6, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5};
inline constexpr int kProgramFontWidths[] = {5, 3, 5, 5, 5, 5, 5, 5, 5, 5};

inline constexpr BitmapFontDesc kBitmapFonts[] = {
    {BitmapId::BankFont, '-', 'U', 5, kBankFontWidths},
    {BitmapId::ProgramFont, '0', '9', 6, kProgramFontWidths},
};

inline constexpr ImageDesc kKnobs[] = {
    {BitmapId::Knob, 64, 28, 28},
    {BitmapId::CentreKnob, 64, 28, 28},
};

inline constexpr SliderDesc kSliders[] = {
    {{BitmapId::MasterFaderTrack, 1, 20, 153},
     {BitmapId::MasterFaderThumb, 1, 20, 34},
     {0, 119},
     {0, 0},
     true},
    {{BitmapId::PartFaderTrack, 1, 112, 14}, {BitmapId::PartFaderThumb, 1, 12, 14}, {0, 0}, {100, 0}, false},
};

inline constexpr ImageDesc kUpArrowImage = {BitmapId::UpArrow, 2, 14, 13};
inline constexpr ImageDesc kDownArrowImage = {BitmapId::DownArrow, 2, 14, 13};
inline constexpr ImageDesc kDropButtonImage = {BitmapId::DropButton, 2, 17, 14};

inline constexpr ImageDesc kButtons[] = {
    {BitmapId::EffectEditButton, 2, 34, 14},
    {BitmapId::PartEditButton, 2, 31, 14},
    {BitmapId::FindButton, 2, 20, 20},
    {BitmapId::HelpButton, 2, 12, 12},
    {BitmapId::EffectSwitch, 4, 73, 14},
    {BitmapId::ActionButton, 2, 33, 17},
    kDropButtonImage,
    {BitmapId::WindowButton, 2, 33, 17},
    kDownArrowImage,
    kUpArrowImage,
    {BitmapId::OkButton, 2, 42, 13},
    {BitmapId::ApplyButton, 2, 42, 13},
    {BitmapId::CancelButton, 2, 42, 13},
    {BitmapId::CloseButton, 2, 10, 10},
    {BitmapId::PreviewButton, 2, 40, 12},
    {BitmapId::WriteButton, 2, 32, 12},
    {BitmapId::Switch, 4, 25, 11},
    {BitmapId::BlackKey, 2, 14, 53},
    {BitmapId::WhiteKeyCF, 2, 30, 82},
    {BitmapId::WhiteKeyDGA, 2, 30, 82},
    {BitmapId::WhiteKeyEB, 2, 30, 82},
    {BitmapId::StereoButton, 3, 33, 10},  // not available, off, on
    {BitmapId::ResetButton, 2, 35, 12},
    {BitmapId::LoadButton, 2, 35, 12},
    {BitmapId::SaveButton, 2, 35, 12},
    {BitmapId::LoadMapButton, 2, 41, 18},
    {BitmapId::SaveMapButton, 2, 41, 18},
    {BitmapId::AboutButton, 2, 46, 18},
    {BitmapId::CheckBox, 2, 9, 9},
};

// A command whose button has a picture of its own, in place of the one of the button's type. It has the
// type's size and frames.
struct CommandButton {
    ControlType type;
    EditorCommand command;
    BitmapId bitmap;
};

inline constexpr CommandButton kCommandButtons[] = {
    {ControlType::WindowButton, EditorCommand::OpenStyle, BitmapId::StyleButton},
    {ControlType::WindowButton, EditorCommand::OpenOutputSelector, BitmapId::OutputButton},
    {ControlType::WindowButton, EditorCommand::OpenSystemSetting, BitmapId::SystemButton},
    {ControlType::ActionButton, EditorCommand::AllSoundOff, BitmapId::AllSoundOffButton},
    {ControlType::ActionButton, EditorCommand::Reset, BitmapId::ResetAllButton},
};

inline constexpr ImageDesc kLamps[] = {
    {BitmapId::EffectLamp, 2, 30, 6},  {BitmapId::ActivityLamp, 2, 8, 8}, {BitmapId::MasterPeakLamp, 2, 8, 8},
    {BitmapId::PartPeakLamp, 2, 6, 6}, {BitmapId::EditedLamp, 2, 8, 12},
};

inline constexpr PatchNameDesc kPatchNames[] = {{FontId::ToneName, {0, 0, 123, 13}, false}};

inline constexpr LabelDesc kLabels[] = {
    {FontId::Number, 22, 13}, {FontId::Number, 22, 13}, {FontId::Bank, 14, 6},
    {FontId::Program, 16, 7}, {FontId::Value, 24, 9},   {FontId::List, 129, 12},
};

inline constexpr Rect kBankTabRects[] = {{0, 0, 51, 11}, {63, 0, 102, 11}};
inline constexpr Rect kGroupTabRects[] = {{0, 0, 60, 15},    {60, 0, 120, 15},  {120, 0, 180, 15},
                                          {180, 0, 239, 15}, {239, 0, 298, 15}, {298, 0, 357, 15},
                                          {357, 0, 414, 15}};
inline constexpr Rect kReverbTypeRects[] = {{0, 0, 59, 11}, {59, 0, 116, 11}, {116, 0, 168, 11}};
inline constexpr Rect kChorusTypeRects[] = {{0, 0, 66, 11}, {66, 0, 122, 11}};
inline constexpr Rect kFilterTypeRects[] = {{0, 0, 38, 10}, {0, 10, 38, 20}, {0, 20, 38, 30}};
inline constexpr Rect kOutputBusRects[] = {{0, 0, 10, 11}, {12, 0, 22, 11}, {24, 0, 34, 11}, {36, 0, 46, 11}};

constexpr SelectorDesc MakeBadgeDesc(BitmapId bitmap) {
    return {{bitmap, 4, 18, 16}, 16, 16, {}, false};
}

constexpr SelectorDesc MakeChoiceDesc(BitmapId bitmap, std::span<const Rect> hotRects, bool masked) {
    const Rect last = hotRects.back();
    const ImageDesc strip = {bitmap, static_cast<int>(hotRects.size()), last.right, last.bottom};
    return {strip, strip.width, strip.height, hotRects, masked};
}

inline constexpr SelectorDesc kSelectors[] = {
    MakeBadgeDesc(BitmapId::Part1Badge),
    MakeBadgeDesc(BitmapId::Part2Badge),
    MakeBadgeDesc(BitmapId::Part3Badge),
    MakeBadgeDesc(BitmapId::Part4Badge),
    MakeBadgeDesc(BitmapId::Part5Badge),
    MakeBadgeDesc(BitmapId::Part6Badge),
    MakeBadgeDesc(BitmapId::Part7Badge),
    MakeBadgeDesc(BitmapId::Part8Badge),
    MakeBadgeDesc(BitmapId::Part9Badge),
    MakeBadgeDesc(BitmapId::Part10Badge),
    MakeBadgeDesc(BitmapId::Part11Badge),
    MakeBadgeDesc(BitmapId::Part12Badge),
    MakeBadgeDesc(BitmapId::Part13Badge),
    MakeBadgeDesc(BitmapId::Part14Badge),
    MakeBadgeDesc(BitmapId::Part15Badge),
    MakeBadgeDesc(BitmapId::Part16Badge),
    MakeChoiceDesc(BitmapId::BankTabs, kBankTabRects, true),
    MakeChoiceDesc(BitmapId::GroupTabs, kGroupTabRects, false),
    MakeChoiceDesc(BitmapId::ReverbTypeSelector, kReverbTypeRects, false),
    MakeChoiceDesc(BitmapId::ChorusTypeSelector, kChorusTypeRects, false),
    MakeChoiceDesc(BitmapId::FilterTypeSelector, kFilterTypeRects, false),
    MakeChoiceDesc(BitmapId::OutputBusSelector, kOutputBusRects, true),
    {{BitmapId::SeatingPictures, 14, 365, 185}, 365, 185, {}, false},
};

// A value with two small arrows at its right.
constexpr SpinDesc MakeSpinDesc(int textWidth) {
    const ImageDesc up = {BitmapId::SpinUp, 2, 7, 6, kSpinArrowMaskColour};
    const ImageDesc down = {BitmapId::SpinDown, 2, 7, 6, kSpinArrowMaskColour};
    const Rect text = RectAt(2, 2, textWidth, 9);
    const int arrowX = text.right + 1;
    return {up, {arrowX, 0}, down, {arrowX, up.height}, FontId::Value, text, arrowX + up.width, 12};
}

inline constexpr ImageDesc kNextKeyImage = {BitmapId::NextKeyArrow, 2, 14, 13};
inline constexpr ImageDesc kPreviousKeyImage = {BitmapId::PreviousKeyArrow, 2, 14, 13};

inline constexpr SpinDesc kSpins[] = {
    {kUpArrowImage, {45, 0}, kDownArrowImage, {45, 13}, FontId::Number, RectAt(12, 8, 20, 13), 59, 27},
    MakeSpinDesc(20),
    MakeSpinDesc(26),
    MakeSpinDesc(32),
    {kNextKeyImage, {185, 1}, kPreviousKeyImage, {170, 1}, FontId::KeyName, RectAt(3, 1, 123, 13), 200, 15},
};

inline constexpr MeterDesc kMeters[] = {
    {{BitmapId::MasterMeter, 2, 10, 176}, true, 174, 5},
    {{BitmapId::PartMeter, 2, 118, 4}, false, 1, 115},
};

inline constexpr ListDesc kLists[] = {{12, 3, 138, 15, 0xFA6432, 2, FontId::List}};

inline constexpr ValueDisplayDesc kValueDisplays[] = {
    {kDropButtonImage, {85, 0}, FontId::Preset, RectAt(2, 2, 79, 11), 103, 14},
    {kDropButtonImage, {100, 0}, FontId::Preset, RectAt(2, 2, 92, 11), 117, 14},
    {kDropButtonImage, {114, 0}, FontId::Preset, RectAt(2, 2, 108, 11), 131, 14},
};

inline constexpr KeyboardDesc kKeyboardDesc = {
    BitmapId::Keyboard, 4, 5, 22, 7, 35, {7, 4, 3, 6, 1, 7, 4, 3, 5, 2, 6, 1}};

// Looking up. The type must be of the family that the function is named after.

// Types and font ids count from 1 within their hundred.
template <typename Id>
constexpr size_t DescriptorRow(Id id) {
    return static_cast<size_t>(id) % 100 - 1;
}

constexpr bool IsBitmapFont(FontId font) {
    return font >= FontId::Bank;
}

constexpr const GdiFontDesc& GdiFontDescOf(FontId font) {
    return kGdiFonts[DescriptorRow(font)];
}

constexpr const BitmapFontDesc& BitmapFontDescOf(FontId font) {
    return kBitmapFonts[DescriptorRow(font)];
}

constexpr const ImageDesc& KnobDescOf(ControlType type) {
    return kKnobs[DescriptorRow(type)];
}

constexpr const SliderDesc& SliderDescOf(ControlType type) {
    return kSliders[DescriptorRow(type)];
}

constexpr const ImageDesc& ButtonDescOf(ControlType type) {
    return kButtons[DescriptorRow(type)];
}

constexpr ImageDesc ButtonDescOf(const CommandButton& button) {
    ImageDesc image = ButtonDescOf(button.type);
    image.bitmap = button.bitmap;
    return image;
}

// The strip of a button item: its command's own, or its type's.
constexpr ImageDesc ButtonDescOf(const LayoutItem& item) {
    for (const CommandButton& button : kCommandButtons) {
        if (item.type == button.type && BaseIdOf(item.code) == MakeCommandId(button.command)) {
            return ButtonDescOf(button);
        }
    }
    return ButtonDescOf(item.type);
}

constexpr const ImageDesc& LampDescOf(ControlType type) {
    return kLamps[DescriptorRow(type)];
}

constexpr const PatchNameDesc& PatchNameDescOf(ControlType type) {
    return kPatchNames[DescriptorRow(type)];
}

constexpr const LabelDesc& LabelDescOf(ControlType type) {
    return kLabels[DescriptorRow(type)];
}

constexpr const SelectorDesc& SelectorDescOf(ControlType type) {
    return kSelectors[DescriptorRow(type)];
}

constexpr const SpinDesc& SpinDescOf(ControlType type) {
    return kSpins[DescriptorRow(type)];
}

constexpr const MeterDesc& MeterDescOf(ControlType type) {
    return kMeters[DescriptorRow(type)];
}

constexpr const ListDesc& ListDescOf(ControlType type) {
    return kLists[DescriptorRow(type)];
}

constexpr const ValueDisplayDesc& ValueDisplayDescOf(ControlType type) {
    return kValueDisplays[DescriptorRow(type)];
}

// The rectangle that an item's control takes in its panel; empty for the place of a tabbed area.
constexpr Rect BoundsOf(const LayoutItem& item) {
    const auto sized = [&item](const auto& desc) { return RectAt(item.x, item.y, desc.width, desc.height); };
    switch (FamilyOf(item.type)) {
        case ControlFamily::Knob: return sized(KnobDescOf(item.type));
        case ControlFamily::Slider: return sized(SliderDescOf(item.type).track);
        case ControlFamily::Button: return sized(ButtonDescOf(item.type));
        case ControlFamily::Lamp: return sized(LampDescOf(item.type));
        case ControlFamily::PatchName: {
            const Rect& text = PatchNameDescOf(item.type).text;
            return RectAt(item.x, item.y, text.right, text.bottom);
        }
        case ControlFamily::Label: return sized(LabelDescOf(item.type));
        case ControlFamily::Selector: return sized(SelectorDescOf(item.type));
        case ControlFamily::Spin: return sized(SpinDescOf(item.type));
        case ControlFamily::Meter: return sized(MeterDescOf(item.type).strip);
        case ControlFamily::List: {
            const ListDesc& list = ListDescOf(item.type);
            return RectAt(item.x, item.y, list.columns * list.cellWidth, list.rows * list.cellHeight);
        }
        case ControlFamily::ValueDisplay: return sized(ValueDisplayDescOf(item.type));
        case ControlFamily::StaticText: return RectAt(item.x, item.y, item.min, item.max);
        case ControlFamily::Pages: break;
    }
    return RectAt(item.x, item.y, 0, 0);
}

}  // namespace tessavilan
