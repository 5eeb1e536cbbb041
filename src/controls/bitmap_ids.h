#pragma once

#include <cstdint>

namespace tessavilan {

// The bitmaps of the skin. A control's bitmap is a strip: its frames side by side, the first at the left.
enum class BitmapId : uint16_t {
    // Backgrounds of windows and pages.
    MainWindow = 376,
    ChorusPage = 377,
    ReverbPage = 392,
    ToneFinder = 423,
    ScaleTune = 431,
    RhythmEditor = 432,
    PartEditor = 433,
    Reverb = 477,
    Delay = 478,
    Chorus = 479,
    OutputSelector = 480,
    OptionsPage = 483,
    SystemSetting = 484,
    FilePage = 485,
    MasterPage = 486,
    About = 487,
    Style = 511,

    // Knobs, sliders and meters.
    Knob = 378,
    CentreKnob = 379,
    MasterMeter = 385,
    PartMeter = 389,
    MasterFaderThumb = 393,
    MasterFaderTrack = 394,
    PartFaderThumb = 395,
    PartFaderTrack = 396,

    // Buttons and arrows.
    DownArrow = 375,
    PartEditButton = 380,
    EffectEditButton = 381,
    FindButton = 382,
    HelpButton = 383,
    WindowButton = 384,
    EffectSwitch = 388,
    ActionButton = 390,
    DropButton = 391,
    UpArrow = 398,
    CancelButton = 417,
    CloseButton = 418,
    OkButton = 419,
    ApplyButton = 421,
    PreviewButton = 422,
    WriteButton = 426,
    SpinDown = 427,
    Switch = 428,
    StereoButton = 429,
    SpinUp = 430,
    NextKeyArrow = 434,
    PreviousKeyArrow = 435,
    ResetButton = 481,
    SaveButton = 488,
    LoadButton = 491,
    CheckBox = 493,
    LoadMapButton = 498,
    SaveMapButton = 499,
    AboutButton = 500,
    // Buttons of a type that several commands share, with a picture of their own command.
    StyleButton = 513,
    OutputButton = 514,
    SystemButton = 515,
    AllSoundOffButton = 516,
    ResetAllButton = 517,

    // Lamps.
    PartPeakLamp = 374,
    MasterPeakLamp = 386,
    ActivityLamp = 387,
    EffectLamp = 397,
    EditedLamp = 399,

    // A part's number, in the colour of each instrument family.
    Part9Badge = 400,
    Part10Badge = 401,
    Part11Badge = 402,
    Part12Badge = 403,
    Part13Badge = 404,
    Part14Badge = 405,
    Part15Badge = 406,
    Part16Badge = 407,
    Part2Badge = 408,
    Part3Badge = 409,
    Part4Badge = 410,
    Part5Badge = 411,
    Part6Badge = 412,
    Part7Badge = 413,
    Part8Badge = 414,
    Part1Badge = 415,

    // Selectors.
    GroupTabs = 416,
    BankTabs = 420,
    ReverbTypeSelector = 474,
    FilterTypeSelector = 475,
    ChorusTypeSelector = 476,
    OutputBusSelector = 482,
    SeatingPictures = 512,

    // Piano keys.
    Keyboard = 424,
    WhiteKeyCF = 436,
    WhiteKeyEB = 437,
    WhiteKeyDGA = 438,
    BlackKey = 439,

    // Glyphs of the bitmap fonts.
    ProgramFont = 501,
    BankFont = 502,
};

}  // namespace tessavilan
