/*
 * Puts a small tree of probe windows through painting, pointer, timer, capture, lifetime and
 * posting scenarios. A driver feeds input to the root window and pumps it. The probes write what
 * they hear as text into one shared log, so its order is the order of events across windows, and
 * Take empties it for the next check. Pixels and pointer positions are in root coordinates, while
 * logged positions are relative to the window that heard them.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <random>
#include <thread>

#include "probe.h"
#include "support/allocation_watch.h"
#include "support/window_driver.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Color kRed = 0xFF0000;
constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0x0000FF;

// A panel with two overlapping children, the second of which sticks out of it.
class WindowTree : public testing::Test {
protected:
    WindowTree() {
        // Rectangles are left, top, right, bottom, relative to the parent, with the right and
        // bottom edges excluded. In root coordinates the panel is 10,10 to 210,110, back is 30,30
        // to 90,90 and front is 70,70 to 130,150, cut off at row 110 by the panel.
        m_panel.Create(m_driver.Root(), {10, 10, 210, 110});
        m_back.Create(m_panel, {20, 20, 80, 80}, 1);
        m_front.Create(m_panel, {60, 60, 120, 140}, 2);
        m_driver.Pump();
    }

    CWindowDriver m_driver{{400, 300}};
    CEventLog m_log;
    CProbe m_panel{m_log, "panel", kRed};
    CProbe m_back{m_log, "back", kGreen};
    CProbe m_front{m_log, "front", kBlue};
};

TEST_F(WindowTree, WindowsAreClippedToTheirParentAndStackedInOrder) {
    EXPECT_EQ(m_driver.PixelAt({29, 30}), kRed);
    EXPECT_EQ(m_driver.PixelAt({30, 30}), kGreen);
    EXPECT_EQ(m_driver.PixelAt({80, 80}), kBlue);
    EXPECT_EQ(m_driver.PixelAt({80, 109}), kBlue);
    EXPECT_EQ(m_driver.PixelAt({80, 110}), kPanelColor);
    m_driver.Click({80, 80});
    m_driver.Click({80, 110});
    EXPECT_THAT(m_log.Take(), ElementsAre("front down 10,10", "front up 10,10"));

    m_back.BringToTop();
    EXPECT_EQ(m_driver.PixelAt({80, 80}), kGreen);
    m_driver.RightClick({80, 80});
    // A disabled window still covers what lies under it. The click goes to its parent, at 80 - 10
    // = 70, and front hears one only after back is hidden.
    m_back.Enable(false);
    m_driver.RightClick({80, 80});
    m_back.Show(false);
    m_driver.RightClick({80, 80});
    EXPECT_EQ(m_driver.PixelAt({80, 80}), kBlue);
    EXPECT_THAT(m_log.Take(), ElementsAre("back right 50,50", "panel right 70,70", "front right 10,10"));
}

TEST_F(WindowTree, OnlyWhatChangedIsPresented) {
    m_driver.System().presented.clear();
    m_driver.Pump();
    EXPECT_THAT(m_driver.System().presented, IsEmpty());

    m_back.Invalidate({0, 0, 5, 5});
    // This lies inside the rectangle before it, so it must not be presented separately.
    m_back.Invalidate({1, 1, 3, 3});
    m_front.Invalidate();
    m_driver.Pump();
    EXPECT_THAT(m_driver.System().presented, ElementsAre(Rect{30, 30, 35, 35}, Rect{70, 70, 130, 110}));
}

TEST_F(WindowTree, PiecemealPaintingMatchesAWholeRepaint) {
    std::minstd_rand random(7);
    const auto below = [&random](int32_t limit) {
        return static_cast<int32_t>(random() % static_cast<uint32_t>(limit));
    };
    CProbe* const windows[] = {&m_back, &m_front};
    for (int step = 0; step < 300; ++step) {
        CProbe& window = *windows[below(2)];
        // Corners run from -20 to 199 and from -20 to 99, sizes from 0 to 89, so that windows may
        // stick out of the 200 by 100 panel on any side or be empty.
        const Rect bounds = Rect::At({below(220) - 20, below(120) - 20}, {below(90), below(90)});
        switch (below(6)) {
            case 0: window.SetBounds(bounds); break;
            case 1: window.BringToTop(); break;
            case 2: window.Show(!window.IsVisible()); break;
            case 3: window.SetDropShadow(below(2) == 0); break;
            case 4: window.Exists() ? window.Destroy() : void(window.Create(m_panel, bounds)); break;
            default:
                for (int speck = 0; speck < 150; ++speck) {
                    m_panel.Invalidate(Rect::At({below(200), below(100)}, {1, 1}));
                }
        }
        // A copy, taken before the root is invalidated, keeps what the partial repaints left
        // behind. A stale pixel makes it differ from the full repaint, and the ASSERT stops there
        // because later steps build on this one.
        const CBitmap piecemeal = m_driver.Screen();
        m_driver.Root().Invalidate();
        ASSERT_TRUE(piecemeal == m_driver.Screen()) << "step " << step;
    }
}

TEST_F(WindowTree, CaptureBringsTheMouseAndItsCursorFromAnywhere) {
    m_back.CaptureOnPress();
    m_back.cursor = CursorShape::SizeVertical;
    m_driver.Press({35, 35});
    // The pointer leaves even the root, yet positions stay relative to back's corner: -5 - 30 =
    // -35 and 250 - 30 = 220. After the release the cursor is that of front, which lies at
    // 100,100.
    m_driver.MoveTo({-5, 250});
    EXPECT_EQ(m_driver.System().cursor, CursorShape::SizeVertical);
    m_driver.Release({100, 100});
    EXPECT_EQ(m_driver.System().cursor, CursorShape::Arrow);
    EXPECT_THAT(m_log.Take(), ElementsAre("back down 5,5", "back drag -35,220", "back up 70,70"));
}

TEST_F(WindowTree, EveryWayOfLosingTheCaptureIsReportedOnce) {
    // Closing the root must stay last: it destroys the windows, and the loop does not create them
    // again.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"another window", [&] { m_front.SetCapture(); }},
        {"the system", [&] { m_driver.LoseMouse(); }},
        {"a missed release", [&] { m_driver.Send(PointerInput{PointerAction::Move}); }},
        {"a dialog", [&] { ShowMessageBox(m_panel, {}); }},
        {"hidden parent", [&] { m_panel.Show(false); }},
        {"disabled parent", [&] { m_panel.Enable(false); }},
        {"closed editor", [&] { m_driver.Root().Close(); }},
    };
    m_back.CaptureOnPress();
    for (const auto& [name, takeAway] : ways) {
        // Undoes the round before: Escape dismisses the dialog, and the panel must be visible and
        // enabled for the press to reach back.
        m_driver.PressKey(Key::Escape);
        m_panel.Show(true);
        m_panel.Enable(true);
        m_driver.Press({35, 35});
        takeAway();
        EXPECT_FALSE(m_back.HasCapture()) << name;
        m_driver.Release({300, 5});
        EXPECT_THAT(m_log.Take(), testing::Contains("back capture lost").Times(1)) << name;
    }
}

TEST(DoubleClick, NeedsTwoQuickPressesAtOnePlaceOfOneWindow) {
    struct Press {
        int32_t x;
        uint32_t timeMs;
        const char* heard;
    };
    // Each press is judged by the one before it. The second, 399 ms and 2 pixels on, is a double;
    // the third starts afresh although only 1 ms has passed. Then 400 ms is too slow, 7 pixels is
    // too far, and the last press, though near and quick, hits another window.
    const Press presses[] = {
        {10, 1000, "a down 10,0"}, {12, 1399, "a double 12,0"}, {12, 1400, "a down 12,0"},
        {12, 1800, "a down 12,0"}, {19, 1801, "a down 19,0"},   {20, 1802, "b down 0,0"},
    };
    CWindowDriver driver;
    CEventLog log;
    CProbe a(log, "a");
    CProbe b(log, "b");
    a.Create(driver.Root(), {0, 0, 20, 20});
    b.Create(driver.Root(), {20, 0, 40, 20});
    for (const Press& press : presses) {
        driver.Send(PointerInput{PointerAction::LeftDown, {{press.x, 0}, true}, press.timeMs});
        EXPECT_THAT(log.Take(), ElementsAre(press.heard));
    }
}

TEST_F(WindowTree, WheelRisesUntilAWindowTakesIt) {
    m_driver.Wheel({35, 35}, -240);
    m_back.takesWheel = true;
    m_driver.Wheel({35, 35}, 120);
    EXPECT_THAT(m_log.Take(),
                ElementsAre("back wheel -240 5,5", "panel wheel -240 25,25", "back wheel 120 5,5"));
}

TEST_F(WindowTree, DraggedWindowFollowsButStaysWithinReach) {
    m_panel.onPress = [&](const MouseEvent& event) { m_panel.BeginMove(event); };
    // The gripped point 5,5 stays under the mouse, so 65,45 puts the corner at 60,40. The far
    // drags are held at 336,272 and -136,0, which keeps 64 columns of the panel inside the root,
    // and 28 rows at the bottom.
    const std::pair<Point, Point> drags[] = {
        {{65, 45}, {60, 40}}, {{900, 900}, {400 - 64, 300 - 28}}, {{-900, -900}, {64 - 200, 0}}};
    for (const auto& [mouse, corner] : drags) {
        m_driver.Drag(m_panel.ToRoot({5, 5}), mouse);
        m_driver.MoveTo({200, 200});
        EXPECT_EQ(m_panel.Bounds(), Rect::At(corner, {200, 100}));
    }
}

TEST_F(WindowTree, TimersRepeatWithoutPilingUpAndDieWithTheirWindow) {
    // The clock wraps to 0 after 41 ms, between back's first tick at 30 and front's at 50, so
    // comparing due times as plain numbers would fail here.
    m_driver.System().nowMs = UINT32_MAX - 40;
    m_back.SetTimer(1, 30);
    m_front.SetTimer(1, 50);
    m_driver.Advance(29);
    EXPECT_THAT(m_log.Take(), IsEmpty());
    m_driver.Advance(31);
    EXPECT_THAT(m_log.Take(), ElementsAre("back timer 1", "front timer 1", "back timer 1"));

    m_front.KillTimer(1);
    // The jump spans 166 periods of 30 ms, but one pump must yield a single tick.
    m_driver.System().nowMs += 5000;
    m_driver.Pump();
    EXPECT_THAT(m_log.Take(), ElementsAre("back timer 1"));

    m_back.Destroy();
    m_back.Create(m_panel, {});
    m_driver.Advance(100);
    EXPECT_THAT(m_log.Take(), ElementsAre("panel child 1 destroyed", "back destroy"));
}

TEST_F(WindowTree, HandlersMayDeleteTheirWindowOrDestroyItsParent) {
    auto doomed = std::make_unique<CProbe>(m_log, "doomed");
    doomed->Create(m_panel, {0, 0, 10, 10}, 3);
    doomed->onPress = [&](const MouseEvent& /*event*/) {
        doomed->SetCapture();
        doomed.reset();
    };
    m_driver.Click({11, 11});
    EXPECT_THAT(m_log.Take(), ElementsAre("doomed down 1,1", "panel child 3 destroyed", "panel up 1,1"));

    doomed = std::make_unique<CProbe>(m_log, "doomed");
    doomed->Create(m_panel, {0, 0, 10, 10}, 3);
    doomed->SetCapture();
    // Destroy is still running when this handler destroys the parent and deletes the window
    // itself. The log then shows the panel's children going from the top down, front before back,
    // and no further line from doomed.
    doomed->onCaptureLost = [&] {
        m_panel.Destroy();
        doomed.reset();
    };
    doomed->Destroy();
    EXPECT_THAT(m_log.Take(),
                ElementsAre("doomed capture lost", "panel destroy", "front destroy", "back destroy"));
    EXPECT_THAT(m_driver.Root().Children(), IsEmpty());
}

TEST_F(WindowTree, RootMayBeClosedByAHandlerAndOpenedAgain) {
    m_back.onPress = [&](const MouseEvent& /*event*/) {
        m_driver.Pump();
        m_driver.Root().Close();
    };
    m_driver.Click({35, 35});
    EXPECT_FALSE(m_back.Exists());
    EXPECT_FALSE(m_back.Post({}));
    EXPECT_FALSE(m_panel.Create(m_driver.Root(), {}));
    EXPECT_TRUE(m_driver.Root().Open(std::make_unique<COffscreenBackend>(Size{50, 50})));
    EXPECT_TRUE(m_panel.Create(m_driver.Root(), {}));
}

TEST_F(WindowTree, MessagesReachOnlyTheLifeOfTheWindowThatTheyWerePostedTo) {
    // This message belongs to back's first life and must be dropped, although the same object is a
    // window again by the time of the pump.
    m_back.Post({1, 2, -3});
    m_front.Post({4, 5, 6});
    m_back.Destroy();
    m_back.Create(m_panel, {});
    m_back.Post({7, 8, -9});
    m_log.Take();
    m_driver.Pump();
    EXPECT_THAT(m_log.Take(), ElementsAre("front message 4 5 6", "back message 7 8 -9"));
}

TEST_F(WindowTree, FloodAllocatesNothingLeavesRoomForTheUserAndMakesEveryWindowRefresh) {
    size_t accepted = 0;
    const auto flood = [&] {
        for (uint32_t count = 0; count < 2 * CPostQueue::kCapacity; ++count) {
            accepted += m_back.Post({}) ? 1 : 0;
        }
    };
    std::thread([&] { EXPECT_EQ(CountHeapCalls(flood), 0); }).join();
    // Posted from the test's own thread, this must still be accepted after another thread's flood
    // was refused. It is delivered behind the accepted flood and before the notices of loss, which
    // come once, parent first.
    EXPECT_TRUE(m_front.Post({9, 9, 9}));
    m_driver.Pump();
    const std::vector<std::string> heard = m_log.Take();
    ASSERT_GT(heard.size(), accepted);
    EXPECT_THAT(std::vector(heard.begin() + static_cast<ptrdiff_t>(accepted), heard.end()),
                ElementsAre("front message 9 9 9", "panel messages lost", "back messages lost",
                            "front messages lost"));
    m_driver.Pump();
    EXPECT_THAT(m_log.Take(), IsEmpty());
}

TEST(Posting, ManyThreadsLoseNothingAndKeepTheirOrder) {
    constexpr uint32_t kThreads = 3;
    constexpr uint32_t kMessages = 20'000;
    struct CReceiver : CWnd {
        // The id is the posting thread and wParam its running number, so a lost, repeated or
        // overtaken message breaks that thread's count.
        void OnMessage(const Message& message) override { EXPECT_EQ(message.wParam, next[message.id]++); }
        uint32_t next[kThreads] = {};
    };
    CWindowDriver driver({10, 10});
    CReceiver receiver;
    CWnd fleeting;
    receiver.Create(driver.Root(), {});

    std::atomic<uint32_t> running = kThreads;
    std::vector<std::thread> posters;
    for (uint32_t id = 0; id < kThreads; ++id) {
        posters.emplace_back([&, id] {
            for (uint32_t number = 0; number < kMessages; ++number) {
                fleeting.Post({});
                while (!receiver.Post({id, number})) {
                    std::this_thread::yield();
                }
            }
            --running;
        });
    }
    // Pumping has to go on while the posters run. Joining them first would leave them retrying
    // forever on a full queue.
    while (running > 0) {
        fleeting.Create(driver.Root(), {});
        driver.Pump();
        fleeting.Destroy();
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    driver.Pump();
    EXPECT_THAT(receiver.next, testing::Each(kMessages));
}

}  // namespace
}  // namespace tessavilan
