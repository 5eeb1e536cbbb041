/*
 * Tests how panels pass changes and mouse input to their controls, and how a main panel manages
 * the windows that belong to it. Changes from another thread are queued and reach the controls
 * when the window messages are pumped, so several tests compare the picture before and after Pump.
 * The later tests use a main panel with pages and a floating window already open, and add a modal
 * one where they need it.
 */
#include <thread>

#include "control_fixture.h"
#include "controls/control_factory.h"
#include "controls/paged_panel.h"
#include "controls/window_group.h"

namespace tessavilan {
namespace {

using enum ControlType;

constexpr ParamId kVolume = MakePartId(PartParam::Volume);
constexpr ParamId kPan = MakePartId(PartParam::Pan);

// The second item is a placeholder that gives the pages their place on the main panel, at 300, 20.
constexpr LayoutItem kMainItems[] = {{Knob, 10, 10, kVolume, 0, 127}, {EffectPages, 300, 20}};
constexpr LayoutItem kPanItems[] = {{Knob, 10, 40, kPan, -63, 63}, {SeatingPicture, 60, 40, kNoParam, 0, 13}};
constexpr LayoutItem kCloseItems[] = {{CloseButton, 5, 40}};

constexpr PanelLayout kMain{WindowId::Main, BitmapId::MainWindow, kMainItems, 700, 570};
constexpr PanelLayout kFloating{WindowId::Reverb, BitmapId::Reverb, kPanItems, 200, 100, {50, 200}};
constexpr PanelLayout kModal{WindowId::About, BitmapId::About, kCloseItems, 100, 80, {400, 400}};

// The right and bottom edges do not belong to a tab, so x 68 is already the second one.
constexpr Rect kTabs[] = {{0, 0, 68, 24}, {68, 0, 132, 24}};
constexpr PanelLayout kPages[] = {{WindowId::ChorusPage, BitmapId::ChorusPage, kPanItems, 132, 130},
                                  {WindowId::ReverbPage, BitmapId::ReverbPage, kCloseItems, 132, 130}};

int ShownValue(const CPanelBase& panel, size_t index = 0) {
    // Reads what the control displays, which may lag behind the synthesizer. The cast throws if
    // the control has no range.
    return dynamic_cast<const CRangedWnd&>(*panel.Controls().at(index)).GetShownValue();
}

using Panels = CControlTest;

TEST_F(Panels, TheFactoryMakesNothingForATypeWithoutAClass) {
    for (const int type : {0, 100, 103, 407, 430, 506, 807, 924, 1301, 1402, 1403}) {
        EXPECT_EQ(MakeSkinControl({static_cast<ControlType>(type)}), nullptr) << type;
    }
}

TEST_F(Panels, AChangeOnAnotherThreadReachesEveryControlOfItsCodeAtTheNextPump) {
    Set(kVolume, 100);
    Show({{Knob, 40, 40, kVolume, 0, 127},
          {PartFader, 80, 40, kVolume, 0, 127},
          {Knob, 40, 80, kPan, -63, 63}});
    const int pan = Get(kPan);
    // Changes the value without telling anybody. The pan knob must keep its old value after the
    // pump, which shows that a volume change refreshes the volume controls alone.
    Access().SetParam(kPan, 33, kSetNoNotify);
    std::thread([this] { Access().SetParam(kVolume, 5, kSetNoEcho); }).join();
    // The other thread has finished, but the controls are not touched before this thread pumps.
    EXPECT_EQ(ShownValue(m_panel), 100);

    m_user.Pump();
    EXPECT_EQ(ShownValue(m_panel, 0), 5);
    EXPECT_EQ(ShownValue(m_panel, 1), 5);
    EXPECT_EQ(ShownValue(m_panel, 2), pan);
}

TEST_F(Panels, EverythingIsReadAgainAfterAFloodOfChanges) {
    Show({{Knob, 40, 40, kPan, -63, 63}});
    // The loop runs once more than the queue's capacity, so the pan change after it cannot count
    // on an entry of its own.
    for (uint32_t change = 0; change <= CPostQueue::kCapacity; ++change) {
        Access().SetParam(kVolume, change % 128, kSetNoEcho);
    }
    Set(kPan, 21);
    m_user.Pump();
    EXPECT_EQ(ShownValue(m_panel), 21);
}

TEST_F(Panels, MayOpenAndCloseWhileAnotherThreadPlays) {
    std::atomic<bool> stop = false;
    std::thread audio([&] {
        for (int step = 0; !stop; ++step) {
            // The velocity alternates between 0 and 100. In MIDI, a note-on with velocity 0
            // releases the key.
            m_synth.Send(0x99, 40, step % 2 * 100);
            Access().SetParam(kVolume, step % 128, kSetNoEcho);
            m_synth.RunBlocks();
        }
    });
    for (int round = 0; round < 20; ++round) {
        // Each round destroys a panel whose switch follows the keys being played, and opens a new
        // one while notes keep coming in.
        Show({{Switch, 40, 40, MakeRhythmKeyId(RhythmKeyParam::KeyFollow)}}, kRhythmPart, 38);
        m_user.Click(Centre());
    }
    stop = true;
    audio.join();

    SendMidi(0x99, 41, 100);
    // The last round left the switch on, so the panel must still follow after all the changes.
    EXPECT_EQ(m_panel.GetKey(), 41);
}

TEST_F(Panels, TheWheelReachesEveryControlUnderIt) {
    Set(kVolume, 10);
    Set(kPan, 10);
    Show({{Knob, 40, 40, kVolume, 0, 127}, {Knob, 60, 40, kPan, -63, 63}});
    // The second knob starts 20 pixels to the right of the first. x 27 lies in both, but x 28 is
    // past the first, so the volume gains one notch and the pan two.
    m_user.Wheel(At({27, 0}), kWheelNotch);
    m_user.Wheel(At({28, 0}), kWheelNotch);
    m_user.Wheel(kElsewhere, kWheelNotch);
    EXPECT_EQ(Get(kVolume), 11);
    EXPECT_EQ(Get(kPan), 12);
}

TEST_F(Panels, AControlMayHaveItsOwnLayoutReplaced) {
    struct CSwitchingPanel : CPanelBase {
        using CPanelBase::CPanelBase;
        // Runs while the selector is still handling the click, and replaces the very control that
        // made the call.
        void OnPartChanged(int /*part*/) override { CreateControls(kModal); }
    };
    const LayoutItem items[] = {{PartSelector, 0, 0, MakePartId(PartParam::Refresh), 0, 15}};
    const PanelLayout layout{WindowId::PartEditor, BitmapId::PartEditor, items, 300, 300, {30, 30}};
    for (const bool byMenu : {false, true}) {
        CSwitchingPanel panel(layout);
        panel.Open(m_user.Root(), Access());
        m_user.Click(panel.ToRoot(byMenu ? Point{20, 12} : Point{50, 5}));
        if (byMenu) {
            m_user.PickMenuItem("PART 10");
        }
        // The size comes from the new layout, but the panel stays at 30, 30 and ignores the 400,
        // 400 given there.
        EXPECT_EQ(panel.Bounds(), Rect::At({30, 30}, {100, 80}));
        EXPECT_EQ(panel.Id(), 2);
        ASSERT_EQ(panel.Children().size(), 1u);
        EXPECT_EQ(panel.Children()[0], panel.FindControl(CloseButton));
    }
}

// Opens the main panel before the windows that belong to it, since they are opened on it. The
// modal panel is left to the tests.
class MainPanel : public CControlTest {
protected:
    MainPanel() {
        m_main.Open(m_user.Root(), Access());
        m_pages.Open(m_main, Access(), 0);
        m_floating.Open(m_main, Access());
    }
    // The main panel is closed before any of the panels declared here is destroyed.
    ~MainPanel() override { m_main.Close(); }

    CMainPanelBase m_main{kMain};
    CPagedPanel m_pages{{kTabs, kPages}, kMain};
    CPanelBase m_floating{kFloating, PanelKind::Floating};
    CPanelBase m_modal{kModal, PanelKind::Modal};
};

TEST_F(MainPanel, AFloatingWindowIsDraggedByItsBodyOrAnIndicatorAndRemembersItsPlace) {
    // Two drags add up: 50, 200 moves by 20, 10 and then by 1, 2 to 71, 212. The second starts on
    // the seating picture, which does not keep the mouse to itself.
    m_user.Drag(m_floating.ToRoot({5, 5}), m_floating.ToRoot({25, 15}));
    m_user.Drag(m_floating.ToRoot({70, 50}), m_floating.ToRoot({71, 52}));
    // The main panel is not a floating window, so dragging its body must not move it.
    m_user.Drag({200, 10}, {230, 40});
    m_floating.Close();
    m_floating.Open(m_main, Access());
    EXPECT_EQ(m_floating.Bounds().TopLeft(), (Point{71, 212}));
    EXPECT_EQ(m_main.Bounds().TopLeft(), Point{});
}

TEST_F(MainPanel, AModalMemberShutsOutEverythingElseUntilItCloses) {
    const auto turnEveryKnob = [this] {
        // Set goes straight to the synthesizer, so the values return to 0 even while a modal panel
        // blocks the mouse.
        Set(kVolume, 0);
        Set(kPan, 0);
        const CPanelBase* panels[] = {&m_main, &m_pages, &m_floating};
        for (const CPanelBase* panel : panels) {
            const Point knob = CWindowDriver::CenterOf(*panel->FindControl(Knob));
            m_user.Drag(knob, knob + Point{0, -2});
            m_user.Wheel(knob, kWheelNotch);
        }
        return Get(kVolume) + Get(kPan);
    };

    m_modal.Open(m_main, Access());
    EXPECT_THAT(m_main.Members(), ElementsAre(&m_pages, &m_floating, &m_modal));
    EXPECT_FALSE(m_main.Add(m_floating));
    // A second modal panel is refused while one is open, and modality cannot be ended by a panel
    // that does not hold it.
    EXPECT_FALSE(m_main.BeginModal(m_floating));
    EXPECT_FALSE(m_main.EndModal(m_floating));
    EXPECT_EQ(turnEveryKnob(), 0);

    m_user.Click(*m_modal.FindControl(CloseButton));
    // Closing has already taken the panel out of the group, so there is nothing left to remove.
    EXPECT_FALSE(m_main.Remove(m_modal));
    // Three knobs gain 2 each, one from the drag and one from the wheel. The pages and the
    // floating window both turn the pan.
    EXPECT_EQ(turnEveryKnob(), 6);
}

TEST_F(MainPanel, ClosingItUnderAModalMemberLeavesNothingBehind) {
    m_modal.Open(m_main, Access());
    m_main.Close();
    EXPECT_THAT(m_main.Members(), IsEmpty());
    m_main.Open(m_user.Root(), Access());
    m_floating.Open(m_main, Access());
    // Succeeds only if closing the main panel also ended the modal state, not just the membership.
    EXPECT_TRUE(m_main.BeginModal(m_floating));
}

TEST_F(MainPanel, ATabReplacesThePageWhichStaysBehindTheFloatingWindows) {
    EXPECT_EQ(m_pages.Bounds().TopLeft(), (Point{300, 20}));
    // The last pixel of the first tab, then a point just below the second: neither may turn the
    // page.
    m_user.Click(m_pages.ToRoot({67, 23}));
    m_user.Click(m_pages.ToRoot({100, 24}));
    EXPECT_EQ(m_pages.GetPage(), 0);

    m_user.Click(m_pages.ToRoot({68, 0}));
    EXPECT_EQ(m_pages.Id(), 101);
    EXPECT_EQ(m_pages.FindControl(Knob), nullptr);
    // The last child lies in front, so the new page has to go in behind the floating window.
    EXPECT_EQ(m_main.Children().back(), &m_floating);
    EXPECT_THAT(m_main.Members(), testing::UnorderedElementsAre(&m_pages, &m_floating));

    // There are pages 0 and 1. Asking for page 2 is refused and leaves the current page open.
    EXPECT_FALSE(m_pages.Open(m_main, Access(), 2));
    EXPECT_TRUE(m_pages.Exists());
}

}  // namespace
}  // namespace tessavilan
