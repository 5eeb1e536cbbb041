/*
 * Works the editor's windows by clicks, menu picks and dialog answers, then checks both what the
 * controls show and what the synth holds. The four fixtures are aliases of CEditorTest and differ
 * only in the name that groups their tests. A value is often written from one side, by a control
 * or straight into the synth, and read from the other, so a window that fails to follow its
 * parameter is noticed. Steps build on the state that earlier steps of the same test left, so
 * their order matters.
 */
#include "controls/meters.h"
#include "editor/editor_test.h"
#include "platform/byte_order.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

using StyleTest = CEditorTest;
using EffectWindowTest = CEditorTest;
using OutputSelectorTest = CEditorTest;
using SystemSettingTest = CEditorTest;

// Two seconds of a steady level.
std::vector<uint8_t> MakeExampleRecording() {
    // 44,100 frames a second, each of 4 bytes (two channels of 16 bits), make 352,800 bytes.
    constexpr uint32_t kDataSize = 2 * 44100 * 4;
    std::vector<uint8_t> file;
    // "RIFF", "WAVE", "fmt ": PCM, stereo, 44,100 Hz, 16 bits; "data".
    for (const uint32_t word : {0x46464952u, 36 + kDataSize, 0x45564157u, 0x20746D66u, 16u, 0x00020001u,
                                44100u, 44100u * 4, 0x00100004u, 0x61746164u, kDataSize}) {
        // The low byte goes first, so 0x00020001 becomes two 16-bit fields: 1 for PCM, then 2 for
        // the channels.
        AppendLittle<uint32_t>(file, word);
    }
    // Each 16-bit sample reads 0x2020, or 8224 of 32768: a quarter of full scale, well above the
    // 0.05 that the preview test asks for.
    file.resize(file.size() + kDataSize, 0x20);
    return file;
}

TEST_F(StyleTest, ATemplateIsAppliedOnlyAfterTheConfirmation) {
    m_user.ClickCommand(Main, OpenStyle);
    m_user.Click(Style, StyleSelector);
    EXPECT_EQ(m_user.MenuTexts().size(), 14u);
    m_user.PickMenuItem("String Trio");
    m_user.Click(Style, SeatingPicture);
    EXPECT_EQ(Shown(Style, SeatingPicture), 7);

    m_user.ClickCommand(Style, Apply);
    m_user.PressButton("Cancel");
    // Cancelling leaves the first part with the tone it had, although a template and a seating
    // were already chosen in the window.
    EXPECT_EQ(ToneOf(0), kFirstPartTone);

    m_user.ClickCommand(Style, Apply);
    m_user.PressButton("OK");
    EXPECT_FALSE(m_user.IsOpen(Style));
    EXPECT_EQ(ToneOf(1), (ToneAddress{0, 1, 7}));
    EXPECT_EQ(Shown(Main, CentreKnob, MakePartId(PartParam::Pan, 1)), 20);
    EXPECT_EQ(Text(Main, PatchName, MakePartId(PartParam::ToneName, 3)), "--------");
    // Compared with the synth's own text, so the check holds whichever reverb preset the template
    // brings.
    EXPECT_EQ(Text(ReverbPage, PresetSelector), Access().GetParamText(MakeReverbId(ReverbParam::Preset)));

    // A reopened window starts from the first template and seating 0, not from the choice made
    // last time.
    m_user.ClickCommand(Main, OpenStyle);
    EXPECT_EQ(Text(Style, StyleSelector), "Full Orchestra 1");
    EXPECT_EQ(Shown(Style, SeatingPicture), 0);
}

TEST_F(StyleTest, PreviewPlaysTheExampleOfTheTemplateShownWhileItIsHeld) {
    m_synth.Environment().Write("stl004.trs", MakeExampleRecording());
    m_user.ClickCommand(Main, OpenStyle);
    m_user.Click(Style, StyleSelector);
    m_user.PickMenuItem("Baroque");

    const Point button = CWindowDriver::CenterOf(m_user.Control(Style, PreviewButton));
    m_user.Press(button);
    EXPECT_GT(MeasurePeak(m_synth.Render(BlocksIn(0.1))), 0.05);
    m_user.Release(button);
    // With the 0.1 s before the release this makes 1.6 s, less than the 2 s recording, so the
    // audition must have been stopped by the release and not by the end of the file.
    m_synth.RunBlocks(BlocksIn(1.5));
    EXPECT_FALSE(Access().IsEnsembleAuditionPlaying());
}

TEST_F(EffectWindowTest, TheChorusWindowChangesLayoutWithTheUnitsType) {
    const ParamId type = MakeChorusId(ChorusParam::Type);
    m_user.TurnTo(ChorusPage);
    m_user.ClickCommand(ChorusPage, OpenChorus);
    // The second choice, index 1, sets type 2, and from there on the Delay window has the
    // controls.
    m_user.ClickChoice(m_user.Control(Chorus, ChorusTypeSelector), 1);
    EXPECT_EQ(Get(type), 2);
    EnterValue(Delay, MakeChorusId(ChorusParam::DelayLevelLeft), 45);
    EXPECT_EQ(Shown(Delay, Knob, MakeChorusId(ChorusParam::DelayLevelLeft)), 45);

    // The first preset has a type of the other layout, so picking it in the Delay window brings
    // the Chorus window back.
    m_user.Click(Delay, PresetSelector);
    m_user.PickMenuItem(m_user.MenuTexts().front());
    EXPECT_TRUE(m_user.IsOpen(Chorus));

    m_user.Click(Chorus, CloseButton);
    // Here the type changes while the window is closed, so the same command must pick the layout
    // when it opens.
    Set(type, 2);
    m_user.ClickCommand(ChorusPage, OpenChorus);
    EXPECT_TRUE(m_user.IsOpen(Delay));
}

TEST_F(EffectWindowTest, TheReverbWindowAndItsPageKeepInStep) {
    const ParamId level = MakeReverbId(ReverbParam::Level);
    const ParamId time = MakeReverbId(ReverbParam::Time);
    // Both lamps must agree with the argument; if they differ from each other, neither
    // lampsAre(true) nor lampsAre(false) holds.
    const auto lampsAre = [&](bool lit) {
        return m_user.ControlAs<CThresholdLamp>(Reverb, EditedLamp).IsLit() == lit &&
               m_user.ControlAs<CThresholdLamp>(ReverbPage, EditedLamp).IsLit() == lit;
    };
    m_user.ClickCommand(ReverbPage, OpenReverb);
    EXPECT_TRUE(lampsAre(false));
    EnterValue(Reverb, level, 5);
    EnterValue(Reverb, time, 3);
    EXPECT_EQ(Shown(ReverbPage, Knob, level), 5);
    EXPECT_TRUE(lampsAre(true));

    // Now the change comes from the page and the window has to follow, the reverse of the edits
    // above.
    m_user.Click(ReverbPage, PresetSelector);
    m_user.PickMenuItem(m_user.MenuTexts().front());
    EXPECT_TRUE(lampsAre(false));
    // Shows that the preset replaced the entered time; otherwise the comparisons below could pass
    // with nothing loaded.
    EXPECT_NE(Get(time), 3);
    EXPECT_EQ(Shown(Reverb, Knob, time), Get(time));
    EXPECT_EQ(Shown(ReverbPage, Knob, level), Get(level));
    EXPECT_EQ(Text(Reverb, PresetSelector), Text(ReverbPage, PresetSelector));
}

TEST_F(OutputSelectorTest, RoutesPartsAndFollowsTheirNamesAndTheReset) {
    const ParamId bus = MakeOutputId(OutputParam::PartBus, 11);
    // Switched off first, so that the one click on the switch is known to turn it on.
    Set(MakeOutputId(OutputParam::MultiOutput), 0);
    m_user.ClickCommand(Main, OpenOutputSelector);
    m_user.Click(OutputSelector, Switch);
    m_user.ClickChoice(m_user.Control(OutputSelector, OutputBusSelector, bus), 2);
    EXPECT_TRUE(Access().IsMultiOutput());
    EXPECT_EQ(Access().GetPartOutput(11), 2);
    EXPECT_EQ(Shown(OutputSelector, OutputBusSelector, bus), 2);

    Access().SetToneName(11, "Second Violins", kSetNormal);
    EXPECT_EQ(Text(OutputSelector, NameLabel, MakePartId(PartParam::ToneName, 11)), "Second Violins");

    m_user.Click(OutputSelector, ResetButton);
    EXPECT_EQ(Shown(OutputSelector, OutputBusSelector, bus), 0);
}

TEST_F(SystemSettingTest, PagesSetTheirValuesAndReadThemAnewWhenShown) {
    const ParamId shift = MakeMasterId(MasterParam::KeyShift);
    const ParamId toneRemain = MakeMasterId(MasterParam::ToneRemain);
    m_user.ClickCommand(Main, OpenSystemSetting);
    EnterValue(MasterPage, shift, -12);
    EXPECT_EQ(Shown(MasterPage, CentreKnob, shift), -12);

    m_user.TurnTo(OptionsPage);
    const int before = Get(toneRemain);
    m_user.Click(OptionsPage, CheckBox, toneRemain);
    // The option is 0 or 1, so this holds whichever value it starts with, and the second click
    // restores it.
    EXPECT_EQ(Get(toneRemain), 1 - before);
    m_user.Click(OptionsPage, CheckBox, toneRemain);
    EXPECT_EQ(Get(toneRemain), before);

    // Set while the options page is in front, so the master page shows 7 only if it reads the
    // value again on being shown.
    Set(shift, 7);
    m_user.TurnTo(MasterPage);
    EXPECT_EQ(Shown(MasterPage, CentreKnob, shift), 7);

    Access().DoCommand(0, 0, LoadPerformance, 1);
    EXPECT_EQ(m_user.OpenDialog(), nullptr) << "only the page with the button takes its command";
}

TEST_F(SystemSettingTest, ABuiltInMapIsLoadedOnlyAfterTheConfirmation) {
    m_user.ClickCommand(Main, OpenSystemSetting);
    m_user.TurnTo(OptionsPage);
    // Goes through the whole dialog and returns the map as it stands after the answer, so each
    // call yields an image to compare.
    const auto choose = [&](std::string_view map, std::string_view answer) {
        m_user.Click(OptionsPage, LoadMapButton);
        m_user.PickMenuItem(map);
        EXPECT_EQ(m_user.MessageText(), "The Control Change Map will be loaded.\nAre you sure?");
        m_user.PressButton(answer);
        return Access().GetControlChangeMapImage();
    };
    // Cancelled, so this is the image of the map in force at the start; the last check expects
    // "Normal Map" to reproduce it exactly.
    const std::vector<uint8_t> normal = choose("Minimum Map", "Cancel");
    EXPECT_EQ(Access().GetControllerParam(0, 74), MakePartId(PartParam::Cutoff));
    const std::vector<uint8_t> minimum = choose("Minimum Map", "OK");
    EXPECT_EQ(Access().GetControllerParam(0, 74), kNoParam);
    const std::vector<uint8_t> logic = choose("Logic", "OK");
    EXPECT_TRUE(logic != normal && logic != minimum);
    EXPECT_TRUE(choose("Normal Map", "OK") == normal);
}

}  // namespace

}  // namespace tessavilan
