#pragma once

#include "controls/bitmap_ids.h"
#include "engine/param_id.h"
#include "platform/window/geometry.h"

#include <cstdint>
#include <span>
#include <string_view>

// The records that describe a window. The editor builds its controls from them and the skin generator draws
// the window's background from them, so they are plain data.

namespace tessavilan {

constexpr Rect RectAt(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

// The hundreds of a control's type.
enum class ControlFamily : int32_t {
    Knob = 1,
    Slider = 3,
    Button = 4,
    Lamp = 5,
    PatchName = 7,
    Label = 8,
    Selector = 9,
    Spin = 10,
    Meter = 11,
    List = 12,
    Pages = 13,
    ValueDisplay = 14,
    StaticText = 20,
};

// Selects a control's class and its row in the descriptor table of its family.
enum class ControlType : int32_t {
    Knob = 101,
    CentreKnob = 102,

    MasterFader = 301,
    PartFader = 302,

    EffectEditButton = 401,
    PartEditButton = 402,
    FindButton = 403,
    HelpButton = 404,
    EffectSwitch = 405,
    ActionButton = 406,
    DropButton = 407,
    WindowButton = 408,
    PreviousButton = 409,
    NextButton = 410,
    OkButton = 411,
    ApplyButton = 412,
    CancelButton = 413,
    CloseButton = 414,
    PreviewButton = 415,  // an audition button, or the style window's hold button
    WriteButton = 416,    // stores a tone or an effect preset
    Switch = 417,         // a toggle, or the rhythm editor's key-follow button
    BlackKey = 418,
    WhiteKeyCF = 419,
    WhiteKeyDGA = 420,
    WhiteKeyEB = 421,
    StereoButton = 422,
    ResetButton = 423,
    LoadButton = 424,
    SaveButton = 425,
    LoadMapButton = 426,
    SaveMapButton = 427,
    AboutButton = 428,
    CheckBox = 429,

    EffectLamp = 501,
    ActivityLamp = 502,
    MasterPeakLamp = 503,
    PartPeakLamp = 504,
    EditedLamp = 505,

    PatchName = 701,

    NumberLabel = 801,
    PeakDisplay = 802,
    BankLabel = 803,
    ProgramLabel = 804,
    ValueLabel = 805,
    NameLabel = 806,

    FirstPartBadge = 901,  // one type for each part: see PartBadgeType
    LastPartBadge = 916,
    BankTabs = 917,
    GroupTabs = 918,
    ReverbTypeSelector = 919,
    ChorusTypeSelector = 920,
    FilterTypeSelector = 921,
    OutputBusSelector = 922,
    SeatingPicture = 923,

    PartSelector = 1001,
    Spin = 1002,
    WideSpin = 1003,
    WidestSpin = 1004,
    KeySelector = 1005,

    MasterMeter = 1101,
    PartMeter = 1102,

    PatchList = 1201,

    // The place of a tabbed area; it makes no control.
    EffectPages = 1301,
    SettingPages = 1302,

    PresetSelector = 1401,
    TemperamentDisplay = 1402,
    StyleSelector = 1403,

    StaticText = 2000,
};

constexpr ControlFamily FamilyOf(ControlType type) {
    return static_cast<ControlFamily>(static_cast<int32_t>(type) / 100);
}

constexpr ControlType PartBadgeType(int part) {
    return static_cast<ControlType>(static_cast<int32_t>(ControlType::FirstPartBadge) + part);
}

enum class WindowId : int32_t {
    Main = 0,
    ToneFinder = 1,
    PartEditor = 2,
    RhythmEditor = 3,
    ScaleTune = 4,
    Reverb = 5,
    Chorus = 6,
    Delay = 7,
    OutputSelector = 8,
    SystemSetting = 9,
    About = 10,
    Style = 11,
    ChorusPage = 100,
    ReverbPage = 101,
    MasterPage = 200,
    FilePage = 201,
    OptionsPage = 202,
};

// The key that stands for a part until the user picks one: the snare drum of a rhythm set, else concert A.
inline constexpr int kDefaultRhythmKey = 38;
inline constexpr int kDefaultToneKey = 69;

enum class CaptionSide { Above, Below, Left };

// One control.
struct LayoutItem {
    ControlType type = ControlType::Knob;
    int x = 0;
    int y = 0;
    ParamId code = kNoParam;  // static text: the id of its string
    int min = 0;              // static text: its width
    int max = 0;              // static text: its height; lamp: its threshold

    // Part of the background. A newline starts a second line.
    std::string_view caption = {};
    CaptionSide captionSide = CaptionSide::Above;
};

// A card of the background that holds related controls, with a heading unless the title is empty.
struct LayoutGroup {
    Rect rect;
    std::string_view title = {};
};

// A text of the background that belongs to no single control.
struct LayoutCaption {
    int x = 0;  // left edge
    int baseline = 0;
    std::string_view text;
};

// One window or page.
struct PanelLayout {
    WindowId windowId = WindowId::Main;
    BitmapId background = BitmapId::MainWindow;
    std::span<const LayoutItem> items;  // in the order of creation
    int width = 0;                      // of the window and of its background
    int height = 0;
    Point position = {};  // where it first opens in the main window; unused by pages

    // Part of the background.
    std::string_view title = {};
    std::span<const LayoutGroup> groups = {};
    std::span<const LayoutCaption> captions = {};
};

// The pages of a tabbed area, and the tab that leads to each, in the coordinates of a page.
struct PageSet {
    std::span<const Rect> tabs;
    std::span<const PanelLayout> pages;
};

}  // namespace tessavilan
