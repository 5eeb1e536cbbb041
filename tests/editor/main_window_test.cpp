/*
 * Tests the main window as a whole: opening and closing its child windows, texts fitting their
 * boxes, controls following MIDI messages, meters and ticks, and the menu of tones. Input comes in
 * two ways, as MIDI through the synth and as clicks through the user, and the results are read
 * back from the controls or the parameters. Meters need audio blocks to be run and then a tick,
 * which a test either sends itself or awaits from the editor's thread. Tests of several instances
 * give them one shared environment.
 */
#include <thread>

#include "controls/meters.h"
#include "controls/panel_messages.h"
#include "editor/editor_test.h"
#include "editor/layouts/all_layouts.h"
#include "editor/widest_texts.h"
#include "params/ensemble_templates.h"
#include "params/temperaments.h"
#include "platform/window/menu_tracker.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

using MainWindowTest = CEditorTest;
using PatchMenuTest = CEditorTest;

// A thread of idle priority may be kept waiting for long on a busy machine.
template <typename Condition>
bool Eventually(Condition condition) {
    // Waits for up to a minute between attempts, plus the time the condition itself takes. The
    // condition is evaluated once more on return, even after it has held, so it must bear
    // repeating.
    for (int attempt = 0; attempt < 6000 && !condition(); ++attempt) {
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

// Follows the indices down from the top: {0, 1} is the second submenu of the first item. An empty
// path gives the menu itself, and a wrong index throws.
const CMenu& SubMenu(const CMenu& menu, std::initializer_list<size_t> path) {
    const CMenu* current = &menu;
    for (const size_t index : path) {
        current = &current->Items().at(index).subMenu;
    }
    return *current;
}

// Of all levels, parents first.
template <typename Test>
std::vector<std::string> TextsWhere(const CMenu& menu, Test test) {
    std::vector<std::string> texts;
    for (const MenuItem& item : menu.Items()) {
        if (test(item)) {
            texts.push_back(item.text);
        }
        // Looks below an item even if the item itself fails the test, so a match is found at any
        // depth.
        const std::vector<std::string> below = TextsWhere(item.subMenu, test);
        texts.insert(texts.end(), below.begin(), below.end());
    }
    return texts;
}

std::vector<std::string> PatchMenuTexts(CEditorUser& user) {
    user.ClickToneName(Main);
    // The texts are copies, so they remain usable once Escape has closed the menu.
    const auto texts = TextsWhere(*user.OpenMenu(), [](const MenuItem&) { return true; });
    user.PressKey(Key::Escape);
    return texts;
}

TEST_F(MainWindowTest, EveryWindowOpensInsideItWithAllItsControlsAndCloses) {
    for (const PanelLayout* layout : kChildWindowLayouts) {
        SCOPED_TRACE(layout->title);
        m_user.OpenWindow(layout->windowId);
        const CPanelBase& window = m_user.Window(layout->windowId);
        // The overlap with the editor equals the window's own bounds only if no edge sticks out.
        EXPECT_EQ(window.Bounds().Intersection(m_user.Editor().ClientRect()), window.Bounds());
        // The part editor has one child beyond those that its layout lists.
        EXPECT_EQ(window.Children().size(), layout->items.size() + (layout->windowId == PartEditor ? 1 : 0));

        m_user.Click(layout->windowId, CloseButton);
        EXPECT_FALSE(m_user.IsOpen(layout->windowId));
        // Also closes the windows on the way, such as the part editor that leads to the scale
        // tuning, so each window starts from a fresh editor.
        m_user.CloseEditor();
        m_user.OpenEditor();
    }
}

TEST_F(MainWindowTest, EveryValueAndPresetNameFitsItsBox) {
    const PatchNameDesc& field = PatchNameDescOf(PatchName);
    for (const ToneTableRow& tone : kToneTable) {
        EXPECT_LE(MeasureText(m_user.Editor(), field.font, tone.name), field.text.Width()) << tone.name;
    }

    const auto check = [&](WindowId id) {
        for (const WidestText& widest : ShowWidestTexts(m_user.Window(id))) {
            // A width of 0 would pass the check for room without having measured anything.
            EXPECT_GT(widest.width, 0) << std::hex << widest.code;
            EXPECT_LE(widest.width, widest.room) << widest.text << " of " << std::hex << widest.code;
        }
    };
    check(Main);
    // The drop-down displays: the factory presets, every temperament on every key, and the templates.
    const auto fits = [&](ControlType type, std::string_view text) {
        const ValueDisplayDesc& box = ValueDisplayDescOf(type);
        EXPECT_LE(MeasureText(m_user.Editor(), box.font, text), box.text.Width()) << text;
    };
    for (int row = 0; row < CSynthAccess::GetReverbFactoryPresetCount(); ++row) {
        fits(PresetSelector, Access().GetReverbPresetName(row));
    }
    for (int row = 0; row < CSynthAccess::GetChorusFactoryPresetCount(); ++row) {
        fits(PresetSelector, Access().GetChorusPresetName(row));
    }
    for (const Temperament& temperament : kTemperaments) {
        for (const std::string_view key : kScaleNoteNames) {
            fits(TemperamentDisplay, std::string(temperament.name) + std::string(key));
        }
    }
    for (const EnsembleTemplate& ensemble : kEnsembleTemplates) {
        fits(StyleSelector, ensemble.name);
    }
    for (const WindowId id : {PartEditor, RhythmEditor, ScaleTune, Reverb, Chorus, Delay, SystemSetting}) {
        m_user.OpenWindow(id);
        // The system settings are checked on the page that shows when they open, as the controls
        // belong to the page's own layout.
        check(id == SystemSetting ? MasterPage : id);
        m_user.CloseEditor();
        m_user.OpenEditor();
    }
}

TEST_F(MainWindowTest, ClosesWithWindowsAndADialogOpenAndComesBackAsItWas) {
    // Both pictures are taken right after a tick, so what a tick draws is the same in each.
    m_user.Tick();
    const CBitmap atFirst = m_user.Screen();
    const std::vector<uint8_t> performance = Access().GetPerformanceImage();
    m_user.OpenWindow(ScaleTune);
    m_user.OpenWindow(Style);
    // Opens a dialog that is left unanswered. Closing the editor must drop it without applying the
    // style, which the comparison of the performance confirms.
    m_user.ClickCommand(Style, Apply);
    ASSERT_NE(m_user.OpenDialog(), nullptr);

    m_user.CloseEditor();
    EXPECT_EQ(m_user.OpenDialog(), nullptr);
    m_user.OpenEditor();
    m_user.Tick();
    EXPECT_TRUE(m_user.Screen() == atFirst);
    EXPECT_TRUE(Access().GetPerformanceImage() == performance);
}

TEST_F(MainWindowTest, ControllersAndProgramChangesMoveTheControlsOfTheirRow) {
    // The low digit of the status byte is the channel, counted from 0, so 0xB2 reaches part 2.
    // Controller 7 sets its volume and 10 its pan.
    m_synth.Send(0xB2, 7, 33);
    m_synth.Send(0xB2, 10, 127);
    m_synth.Send(0xB0, 3, 55);
    EXPECT_EQ(Shown(Main, PartFader, MakePartId(PartParam::Volume, 2)), 33);
    EXPECT_EQ(Text(Main, ValueLabel, MakePartId(PartParam::Volume, 2)), Access().GetParamText(0x01070200));
    // The knob counts from the centre: 127 - 64 = 63.
    EXPECT_EQ(Shown(Main, CentreKnob, MakePartId(PartParam::Pan, 2)), 63);
    // A neighbouring part keeps its volume, so the change went to one row only.
    EXPECT_EQ(Shown(Main, PartFader, MakePartId(PartParam::Volume, 3)), 100);
    EXPECT_EQ(Shown(Main, MasterFader), 55);

    // The bank is sent first, because a bank select takes effect with the program change that
    // follows. Program 30 is shown as 031, counted from 1.
    m_synth.Send(0xB2, 0, 0);
    m_synth.Send(0xB2, 32, 0);
    m_synth.Send(0xC2, 30, 0);
    EXPECT_EQ(Text(Main, PatchName, MakePartId(PartParam::ToneName, 2)), "Full Strings");
    EXPECT_EQ(Text(Main, BankLabel, MakePartId(PartParam::BankText, 2)), "P-0");
    EXPECT_EQ(Text(Main, ProgramLabel, MakePartId(PartParam::ProgramNumber, 2)), "031");
    EXPECT_EQ(Shown(Main, PartBadgeType(2)), 0);

    m_user.ClickCommand(Main, Reset);
    EXPECT_EQ(Shown(Main, PartFader, MakePartId(PartParam::Volume, 2)), 100);
    EXPECT_EQ(Shown(Main, PartBadgeType(2)), 2);
}

TEST_F(MainWindowTest, ALearnedControllerMovesItsKnob) {
    const ParamId pan = MakePartId(PartParam::Pan, 4);
    m_user.RightClick(CWindowDriver::CenterOf(m_user.Control(Main, CentreKnob, pan)));
    m_user.PressButton("Learn");
    // Arrives while the dialog is learning, so it names the controller: 0xB6 is channel 6 counted
    // from 0, as in the address expected below.
    m_synth.Send(0xB6, 102, 0);
    m_user.PressButton("OK");
    EXPECT_EQ(Access().FindController(pan), (ControllerAddress{6, 102}));
    EXPECT_EQ(Shown(Main, CentreKnob, pan), -32);

    // The assignment now works like any other controller, and 127 takes the knob to its upper end.
    m_synth.Send(0xB6, 102, 127);
    EXPECT_EQ(Shown(Main, CentreKnob, pan), 63);
}

TEST_F(MainWindowTest, AFloodOfControllersStillEndsOnTheLastValue) {
    for (int step = 0; step < 10000; ++step) {
        m_synth.Send(0xB0, 7, step % 2);
    }
    // Goes to another part than the flood, so no earlier message could have left 77 on this fader.
    // It shows only if the last change gets through however many came before.
    m_synth.Send(0xB5, 7, 77);
    EXPECT_EQ(Shown(Main, PartFader, MakePartId(PartParam::Volume, 5)), 77);
}

TEST_F(MainWindowTest, ItsOwnTickMovesMetersLampsAndTheVoiceCount) {
    // Opened before the note, so that its meter and lamp follow the same part as the row in the
    // main window.
    m_user.ClickCommand(Main, OpenPartEditor, 1);
    m_synth.Send(0x91, 69, 127);
    // 0.1 s is 4410 samples, or 34 whole blocks of 128.
    m_synth.RunBlocks(BlocksIn(0.1));
    // No tick is sent by hand here. Each attempt looks up the label, which also handles the
    // messages that the editor's thread has posted meanwhile.
    EXPECT_TRUE(Eventually([&] { return Text(Main, NumberLabel) == "  1"; }));
    EXPECT_EQ(Text(Main, PeakDisplay), "  1");

    const int level = Shown(Main, PartMeter, MakeMeterId(MeterParam::Part, 1));
    EXPECT_GT(level, 200);
    // Both meters show the same part, so they must agree exactly.
    EXPECT_EQ(Shown(PartEditor, PartMeter), level);
    EXPECT_EQ(Shown(Main, PartMeter, MakeMeterId(MeterParam::Part, 0)), 0);
    // The oboe sits a little to the left.
    EXPECT_GT(Shown(Main, MasterMeter, MakeMeterId(MeterParam::MasterLeft)),
              Shown(Main, MasterMeter, MakeMeterId(MeterParam::MasterRight)));
    EXPECT_TRUE(m_user.ControlAs<CThresholdLamp>(Main, ActivityLamp).IsLit());
    EXPECT_TRUE(m_user.ControlAs<CThresholdLamp>(PartEditor, ActivityLamp).IsLit());

    m_user.ChoosePart(PartEditor, 2);
    // The new part has been silent, and nothing of the old part's level may linger in the meter.
    EXPECT_EQ(Shown(PartEditor, PartMeter), 0);
}

TEST_F(MainWindowTest, PeaksFromBeforeItOpenedAreNotShown) {
    m_user.CloseEditor();
    m_synth.Send(0x90, 69, 127);
    m_synth.RunBlocks(BlocksIn(0.1));
    m_user.OpenEditor();
    m_user.Tick();
    // The note sounded while no editor was there to show it. Peaks collected in that time must be
    // thrown away at opening, or the first tick would make the meters jump.
    EXPECT_EQ(Shown(Main, PartMeter), 0);
    EXPECT_EQ(Shown(Main, MasterMeter), 0);
}

TEST_F(MainWindowTest, ItsMetersFallOnFromWhereTheyWereWhenTheEditorClosed) {
    const ParamId firstPart = MakeMeterId(MeterParam::Part, 0);
    m_user.ClickCommand(Main, OpenPartEditor, 0);
    m_synth.Send(0x90, 69, 127);
    m_synth.RunBlocks(BlocksIn(0.1));
    m_user.Tick();
    const int level = Shown(Main, PartMeter, firstPart);
    ASSERT_GT(level, 200);
    ASSERT_EQ(Shown(PartEditor, PartMeter), level);

    // The main panel is the same object before and after, and its meter keeps its level along with
    // it. The fall counts the time while the window was closed.
    m_user.CloseEditor();
    m_user.Advance(300);
    m_user.OpenEditor();
    m_user.Tick();
    // 300 ms of the fall from 500 to 0 in 1,500 ms.
    EXPECT_EQ(Shown(Main, PartMeter, firstPart), level - 100);
    // The part editor builds its controls again at each opening.
    m_user.ClickCommand(Main, OpenPartEditor, 0);
    EXPECT_EQ(Shown(PartEditor, PartMeter), 0);
}

TEST_F(MainWindowTest, TheAboutWindowShutsOutEverythingElse) {
    m_user.OpenWindow(About);
    // These clicks aim at places that do work, as the same two succeed once the window is closed.
    // What stops them is the About window alone.
    m_user.ClickCommand(Main, OpenStyle);
    m_user.Click(ReverbPage, EffectSwitch);
    EXPECT_FALSE(m_user.IsOpen(Style));
    EXPECT_EQ(Get(MakeReverbId(ReverbParam::Switch)), 1);

    m_user.Click(About, CloseButton);
    m_user.ClickCommand(Main, OpenStyle);
    m_user.Click(ReverbPage, EffectSwitch);
    EXPECT_TRUE(m_user.IsOpen(Style));
    EXPECT_EQ(Get(MakeReverbId(ReverbParam::Switch)), 0);
}

TEST(TickThreadTest, SendsTheNextTickOnlyWhenTheLastHasArrived) {
    struct CCounter : CWnd {
        // Counts without acknowledging, so the test decides when the thread may go on.
        void OnMessage(const Message& message) override { ticks += message.wParam == PN_TICK ? 1 : 0; }
        int ticks = 0;
    };
    CWindowDriver driver;
    CCounter window;
    window.Create(driver.Root(), {});
    // Declared after the window it sends to, and so destroyed before it.
    CMboThread thread(window, 1ms);
    thread.Start();
    for (int expected = 1; expected <= 2; ++expected) {
        EXPECT_TRUE(Eventually([&] {
            // Fifty times the interval, long enough for surplus ticks to pile up if the thread did
            // not wait. As Eventually evaluates the condition again at the end, a late one has
            // another 50 ms to arrive before the exact count is checked.
            std::this_thread::sleep_for(50ms);
            driver.Pump();
            return window.ticks >= expected;
        }));
        EXPECT_EQ(window.ticks, expected);
        // Allows the second tick. Without this call the next round would wait in vain.
        thread.AcknowledgeTick();
    }
}

TEST_F(PatchMenuTest, ChoosingAToneLoadsItAndMarksTheWayToIt) {
    m_user.ClickToneName(Main, 2);
    EXPECT_THAT(m_user.MenuTexts(), ElementsAre("String Sections", "Solo Strings", "Brass Sections",
                                                "Solo Brasses", "Woodwinds", "Key&Percussion", "Rhythm Set"));
    m_user.PickMenuItem({"String Sections", "Combination", "P-0 025 ContraBass&C.Basson"});
    // The menu counts programs from 1 and the address from 0, so P-0 025 is program 24.
    EXPECT_EQ(ToneOf(2), (ToneAddress{0, 0, 24}));
    EXPECT_EQ(Text(Main, PatchName, MakePartId(PartParam::ToneName, 2)), "ContraBass&C.Basson");

    m_user.ClickToneName(Main, 2);
    // Every level on the way is marked, not only the tone, and nothing else is.
    EXPECT_THAT(TextsWhere(*m_user.OpenMenu(), [](const MenuItem& item) { return item.checked; }),
                ElementsAre("String Sections", "Combination", "P-0 025 ContraBass&C.Basson"));
}

TEST_F(PatchMenuTest, AToneWithoutAnEntryStillMarksTheWayToIt) {
    // The tone itself has no entry to mark, so only the submenus that lead to its place are
    // expected. Rhythm sets are listed directly below the first level, hence the single name.
    const struct {
        int part;
        ToneAddress stored;
        std::vector<std::string> checked;
    } cases[] = {
        {0, {1, 4, 7}, {"Woodwinds", "Flute"}},
        {kPercussionPart, {1, 6, 3}, {"Rhythm Set"}},
    };
    for (const auto& test : cases) {
        Access().SetParamText(MakePartId(PartParam::ToneName, test.part), "", kSetNormal);
        ASSERT_TRUE(
            Access().StoreUserProgram(test.part, test.stored.bankLsb, test.stored.program, kSetNormal));
        // Storing also moves the part to the stored program, which the menu then has to locate.
        ASSERT_EQ(ToneOf(test.part), test.stored);
        m_user.ClickToneName(Main, test.part);
        EXPECT_EQ(TextsWhere(*m_user.OpenMenu(), [](const MenuItem& item) { return item.checked; }),
                  test.checked);
        m_user.PressKey(Key::Escape);
    }
}

TEST_F(PatchMenuTest, AListOfTwoColumnsLeavesTheLevelsBeforeItUncovered) {
    m_user.ClickToneName(Main);
    m_user.HoverMenuItem({"String Sections", "Violin Section"});
    // The open menu is the topmost modal window. The cast throws if something else is on top.
    const auto& panes = dynamic_cast<CMenuTracker&>(*m_user.Root().Modals().Top()).Panes();
    ASSERT_EQ(panes.size(), 3u);
    // Each pane starts at the right edge of the one before, with one pixel of overlap allowed for
    // a shared border.
    EXPECT_GE(panes[2]->Bounds().left, panes[1]->Bounds().right - 1);
    EXPECT_GE(panes[1]->Bounds().left, panes[0]->Bounds().right - 1);
}

TEST_F(PatchMenuTest, ListsEveryPresetOnceAndUserProgramsBelowASeparator) {
    m_user.ClickToneName(Main);
    const CMenu& menu = *m_user.OpenMenu();
    EXPECT_EQ(TextsWhere(menu, [](const MenuItem& item) { return item.text.starts_with("P-"); }).size(),
              145u);

    // 3 presets, the separator, and 36 user programs that begin as copies of the first preset.
    const std::vector<MenuItem>& sets = SubMenu(menu, {6}).Items();
    // 3 + 1 + 36 = 40.
    ASSERT_EQ(sets.size(), 40u);
    EXPECT_EQ(sets[3].kind, MenuItemKind::Separator);
    EXPECT_EQ(sets[4].id, 0x1600);
    // Exactly one item begins a new column: the list breaks once, before item 24.
    EXPECT_THAT(TextsWhere(SubMenu(menu, {6}), [](const MenuItem& item) { return item.startsColumn; }),
                ElementsAre(sets[24].text));
    EXPECT_EQ(SubMenu(menu, {0, 1}).Items().back().text, "P-0 014 Tremolo Violas");
}

TEST_F(PatchMenuTest, AnEditedToneIsStoredAndAppearsInOtherInstancesOpenOrClosed) {
    // Sharing the first synth's environment is what lets the three instances see one another's
    // stored programs.
    CTestSynth second(m_synth.Environment()), third(m_synth.Environment());
    CEditorUser secondUser(second.Access()), thirdUser(third.Access());
    // Its menu is looked at only after the store, to cover an editor that was closed when the
    // change happened.
    thirdUser.CloseEditor();

    m_user.ClickCommand(Main, OpenPartEditor);
    EnterValue(PartEditor, MakePartId(PartParam::Cutoff), -20);
    // A double click opens the box for the name, where a single one would bring up the menu.
    m_user.DoubleClick(CWindowDriver::CenterOf(m_user.Control(PartEditor, PatchName)));
    m_user.EnterText("Dark & Soft");
    EXPECT_TRUE(m_user.ControlAs<CThresholdLamp>(Main, EditedLamp).IsLit());

    m_user.Click(PartEditor, WriteButton);
    const std::vector<MenuItem> slots = m_user.OpenMenu()->Items();
    ASSERT_EQ(slots.size(), 36u);
    // The same break before item 24 as in the menu of tones.
    EXPECT_TRUE(slots[24].startsColumn);
    m_user.PickMenuItem(slots[29].text);
    m_user.PressButton("OK");
    // Slot 29 of the list is program 29 of the user bank, shown as 030. The part now plays from
    // there, so its edits count as stored and the lamp goes out.
    EXPECT_EQ(ToneOf(0), (ToneAddress{1, 4, 29}));
    EXPECT_EQ(Text(Main, BankLabel), "U-4");
    EXPECT_FALSE(m_user.ControlAs<CThresholdLamp>(Main, EditedLamp).IsLit());

    secondUser.ClickToneName(Main, 5);
    secondUser.PickMenuItem({"Woodwinds", "Flute", "U-4 030 Dark & Soft"});
    // The second instance gets the edited sound itself, not just its name.
    EXPECT_EQ(second.Access().GetPartParam(5, PartParam::Cutoff), -20);

    thirdUser.OpenEditor();
    EXPECT_THAT(PatchMenuTexts(thirdUser), Contains("U-4 030 Dark & Soft"));
}

}  // namespace

}  // namespace tessavilan
