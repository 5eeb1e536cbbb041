/*
 * Runs the windows against a real X server on a test display and watches them from outside. The
 * X11 fixture plays the host: it has a connection and a parent window of its own, feeds input
 * through xdotool, and reads pixels and the focus back from the server. As the two connections are
 * not in step, tests pump the editor and poll until the expected state shows. The remaining tests
 * need no window: they put a fake xdg-open on the PATH to check how documents are opened, or set
 * the environment that decides the language.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/clock.h"
#include "platform/error_report.h"
#include "platform/window/edit.h"
#include "platform/window/error_box.h"
#include "platform/window/linux/document_opener.h"
#include "platform/window/root_wnd.h"
#include "platform/window/window_system.h"
#include "probe.h"
#include "support/test_display.h"
#include "support/test_environment.h"

// Last, for their macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef CursorShape

namespace tessavilan {
namespace {

using testing::ElementsAre;

// Gives the variable a value, or none, for a scope.
class CScopedVariable {
public:
    // Copies the old value, since the pointer from getenv may not outlive the next setenv. The
    // name is kept as a pointer and must outlive this object.
    CScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* const previous = std::getenv(name)) {
            m_previous = previous;
        }
        Set(value);
    }
    // A variable that was unset before is unset again, not left empty: the two can mean different
    // things.
    ~CScopedVariable() { Set(m_previous ? m_previous->c_str() : nullptr); }

private:
    void Set(const char* value) const { value != nullptr ? setenv(m_name, value, 1) : unsetenv(m_name); }

    const char* m_name;
    std::optional<std::string> m_previous;
};

// The limit only keeps a failing test from hanging.
bool Eventually(const std::function<bool()>& condition) {
    // 6000 attempts of 5 ms make about 30 seconds. The condition is tested before the first sleep,
    // so one that already holds costs no time.
    for (int attempt = 0; attempt < 6000; ++attempt) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct CNameDlg : CDialog {
    CNameDlg() : CDialog("Name", {160, kWidgetHeight}) {}
    void OnInitDialog() override { Add(edit, {0, 0, 160, kWidgetHeight}); }
    CEdit edit;
};

// A host with a connection of its own and a window at (100, 50), which has the keyboard.
class X11 : public testing::Test {
protected:
    static constexpr Size kSize{300, 200};
    static constexpr Color kFill = 0x123456;

    // The window must be mapped before it can take the focus, or the server answers with an error.
    // XSync waits until the server has handled the requests, so the editor, on another connection,
    // finds the window in place. The window's background is 0, which tests read as "no editor
    // here".
    void SetUp() override {
        m_host = XOpenDisplay(nullptr);
        ASSERT_NE(m_host, nullptr);
        m_parent = XCreateSimpleWindow(m_host, XDefaultRootWindow(m_host), 100, 50, 300, 200, 0, 0, 0);
        XMapWindow(m_host, m_parent);
        XSetInputFocus(m_host, m_parent, RevertToPointerRoot, CurrentTime);
        XSync(m_host, False);
    }
    // Also runs when SetUp has failed, hence the test for null. The editor closes while its host's
    // connection is still open.
    void TearDown() override {
        m_root.Close();
        if (m_host != nullptr) {
            XCloseDisplay(m_host);
        }
    }

    // The probe covers 10 to 59 in both directions of a window at (100, 50), so on the desktop its
    // pixels run from (110, 60) to (159, 109).
    void OpenEditor() {
        ASSERT_TRUE(m_root.Open(OpenEmbeddedWindow(reinterpret_cast<void*>(m_parent), kSize)));
        m_probe.Create(m_root, {10, 10, 60, 60});
    }
    // The editor handles its events in Pump, so waiting without pumping would see no change.
    bool PumpUntil(const std::function<bool()>& condition) {
        return Eventually([&] {
            m_root.Pump();
            return condition();
        });
    }
    Window EditorWindow() { return reinterpret_cast<Window>(m_root.Backend().NativeHandle()); }
    // Reads from the root window, and so sees what is really on the screen there, whichever window
    // drew it.
    Color DesktopPixel(Point point) {
        XImage* const image =
            XGetImage(m_host, XDefaultRootWindow(m_host), point.x, point.y, 1, 1, AllPlanes, ZPixmap);
        const auto pixel = static_cast<Color>(XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return pixel;
    }
    Window Focus() {
        Window window = None;
        int revert = 0;
        XGetInputFocus(m_host, &window, &revert);
        return window;
    }

    // Declared first, so that the display outlives the windows below that use it.
    CTestDisplay m_display;
    Display* m_host = nullptr;
    Window m_parent = None;
    CRootWnd m_root;
    CEventLog m_log;
    CProbe m_probe{m_log, "probe", kFill};
};

TEST_F(X11, ShowsTheSurfaceAndRepaintsWhatWasCovered) {
    OpenEditor();
    EXPECT_TRUE(PumpUntil([&] { return DesktopPixel({110, 60}) == kFill; }));
    EXPECT_EQ(DesktopPixel({109, 60}), kPanelColor);
    // Unmapping throws the picture away. The editor is not pumped before the next read, so its
    // last pixel must be missing there, and it returns once the editor handles the exposure.
    XUnmapWindow(m_host, m_parent);
    XMapWindow(m_host, m_parent);
    EXPECT_NE(DesktopPixel({159, 109}), kFill);
    EXPECT_TRUE(PumpUntil([&] { return DesktopPixel({159, 109}) == kFill; }));
}

TEST_F(X11, DeliversTheMouseAlsoOutsideTheWindowAndLeavesTheFocusAlone) {
    OpenEditor();
    m_probe.CaptureOnPress();
    m_probe.cursor = CursorShape::SizeVertical;
    // Positions are logged relative to the probe at (110, 60): 115, 66 becomes 5,6, and 20, 10
    // becomes -90,-50. The latter lies outside even the host's window and arrives because the
    // press captured the mouse. Buttons 4 and 5 are the wheel.
    m_display.Xdotool("mousemove 115 66 click 3 click 4 click 5 mousedown 1 keydown shift mousemove 20 10 "
                      "keyup shift mouseup 1 "
                      "mousemove 140 80 click --repeat 2 --delay 1 1");
    // Three single events, three of the drag and four of the double click make ten.
    EXPECT_TRUE(PumpUntil([&] { return m_log.Count() >= 10; }));
    EXPECT_THAT(m_log.Take(),
                ElementsAre("probe right 5,6", "probe wheel 120 5,6", "probe wheel -120 5,6",
                            "probe down 5,6", "probe shift-drag -90,-50", "probe up -90,-50",
                            "probe down 30,20", "probe up 30,20", "probe double 30,20", "probe up 30,20"));
    EXPECT_EQ(Focus(), m_parent);
}

TEST_F(X11, HidingTheHostsWindowEndsAPress) {
    OpenEditor();
    m_probe.CaptureOnPress();
    m_display.Xdotool("mousemove 115 66 mousedown 1");
    // The press has to arrive before the window is hidden, or there would be no capture to lose.
    ASSERT_TRUE(PumpUntil([&] { return m_probe.HasCapture(); }));
    XUnmapWindow(m_host, m_parent);
    XSync(m_host, False);
    EXPECT_TRUE(PumpUntil([&] { return !m_probe.HasCapture(); }));
    EXPECT_THAT(m_log.Take(), ElementsAre("probe down 5,6", "probe capture lost"));
}

TEST_F(X11, DialogBorrowsTheKeyboardForTypingAndPasting) {
    OpenEditor();
    auto dialog = std::make_unique<CNameDlg>();
    // Moving the pointer does not move the dialog, so the reference stays good until Return closes
    // it.
    const CEdit& edit = dialog->edit;
    ShowDialog(m_root, std::move(dialog));
    m_root.Pump();
    EXPECT_EQ(Focus(), EditorWindow());

    // The clipboard's owner ends with the server.
    ASSERT_EQ(std::system("printf '音色' | xclip -selection clipboard >/dev/null 2>&1"), 0);
    // xclip serves the selection from the background, so pasting has to wait until the clipboard
    // has an owner.
    ASSERT_TRUE(Eventually(
        [&] { return XGetSelectionOwner(m_host, XInternAtom(m_host, "CLIPBOARD", False)) != None; }));
    // The mouse rests outside the host's window, so the keys arrive through the focus and not
    // through the pointer. BackSpace removes the x, KP_2 adds the 2, and Home makes the paste go
    // in front.
    m_display.Xdotool("mousemove 900 700 type 'Vl &x'");
    m_display.Xdotool("key BackSpace KP_2 Home ctrl+v");
    // The result is left unused: the comparison after it shows the actual text if the wait runs
    // out.
    PumpUntil([&] { return edit.Text() == "音色Vl &2"; });
    EXPECT_EQ(edit.Text(), "音色Vl &2");

    m_display.Xdotool("key Return");
    EXPECT_TRUE(PumpUntil([&] { return m_root.Modals().Top() == nullptr; }));
    EXPECT_EQ(Focus(), m_parent);
}

TEST_F(X11, SurvivesTheHostDestroyingItsWindowFirst) {
    OpenEditor();
    // Destroying the parent also destroys the editor's window inside it, so what the editor asks
    // of that window from here on comes back as errors.
    XDestroyWindow(m_host, m_parent);
    XSync(m_host, False);
    std::optional<DialogResult> result;
    ShowDialog(m_root, std::make_unique<CNameDlg>(), [&](DialogResult answer) { result = answer; });
    m_root.Pump();
    m_root.Close();  // the errors have come back by now: Xlib's own handler would have ended the process
    EXPECT_EQ(result, DialogResult::Cancel);
}

TEST_F(X11, TwoEditorsOpenAndCloseOnTwoThreads) {
    // Both threads embed into the same parent, each through a root of its own. The message box is
    // left unanswered, so closing has to end it too.
    const auto run = [this] {
        CRootWnd root;
        for (int round = 0; round < 10; ++round) {
            ASSERT_TRUE(root.Open(OpenEmbeddedWindow(reinterpret_cast<void*>(m_parent), kSize)));
            ShowMessageBox(root, {"Caption", "Text 音色"});
            root.Pump();
            root.Close();
        }
    };
    std::thread other(run);
    run();
    other.join();
    // The middle of the host's window shows its background again, so neither thread left a window
    // behind.
    EXPECT_TRUE(Eventually([&] { return DesktopPixel({250, 150}) == 0; }));
}

TEST_F(X11, TellsTheWindowThatAskedHowItsDocumentFared) {
    CTestEnvironment machine;
    // The folder replaces the whole PATH, so the fake is the one xdg-open to be found. Its
    // interpreter is named by full path and still starts.
    const CScopedVariable path("PATH", machine.GetFolder().c_str());
    chmod(machine.Write("xdg-open", AsBytes("#!/bin/sh\nexit 3\n")).c_str(), S_IRWXU);
    OpenEditor();
    const std::pair<std::string, DocumentError> cases[] = {
        {machine.Write("manual.html", {}), DocumentError::NoViewer},
        {machine.PathOf("missing.html"), DocumentError::FileNotFound},
    };
    for (const auto& [document, expected] : cases) {
        // The outer optional tells whether the callback has run, the inner one what it was told.
        std::optional<std::optional<DocumentError>> heard;
        m_root.OpenDocument(document, m_probe, [&](std::optional<DocumentError> error) { heard = error; });
        EXPECT_TRUE(PumpUntil([&] { return heard.has_value(); })) << document;
        EXPECT_EQ(heard.value_or(std::nullopt), expected) << document;
    }
}

TEST_F(X11, BareWindowIsCentredWithItsCornersCut) {
    ASSERT_TRUE(m_root.Open(OpenTopLevelWindow({"Loading", {200, 100}, false, 7})));
    // The probe fills the whole window, so a pixel of another colour within its bounds has been
    // cut away.
    m_probe.Create(m_root, m_root.ClientRect());
    const Rect window = Rect{0, 0, CTestDisplay::kWidth, CTestDisplay::kHeight}.Centered({200, 100});
    // With a corner of 7, the top row is filled from column 7 on, and the right column down to
    // bottom - 8, which is 7 above the last row. Points one pixel in from the corners lie in the
    // cut.
    EXPECT_TRUE(PumpUntil([&] { return DesktopPixel({window.left + 7, window.top}) == kFill; }));
    EXPECT_EQ(DesktopPixel({window.right - 1, window.bottom - 8}), kFill);
    EXPECT_NE(DesktopPixel(window.TopLeft() + Point{1, 1}), kFill);
    EXPECT_NE(DesktopPixel({window.right - 2, window.bottom - 2}), kFill);
}

TEST_F(X11, DesktopsCloseButtonIsReported) {
    ASSERT_TRUE(m_root.Open(OpenTopLevelWindow({"Editor", kSize})));
    m_root.Pump();
    EXPECT_FALSE(m_root.IsCloseRequested());
    // The message by which a window manager asks a window to close: WM_PROTOCOLS, with
    // WM_DELETE_WINDOW as its first value.
    XEvent request{};
    request.xclient = {.type = ClientMessage,
                       .window = EditorWindow(),
                       .message_type = XInternAtom(m_host, "WM_PROTOCOLS", False),
                       .format = 32};
    request.xclient.data.l[0] = static_cast<int32_t>(XInternAtom(m_host, "WM_DELETE_WINDOW", False));
    XSendEvent(m_host, EditorWindow(), False, NoEventMask, &request);
    // XSendEvent only queues the request, and the loop below does not use this connection, so
    // without the flush it might not leave.
    XFlush(m_host);
    EXPECT_TRUE(PumpUntil([&] { return m_root.IsCloseRequested(); }));
}

// The box is painted: the footer is darker than the window's own background.
bool ShowsErrorBox(const std::function<Color(Point)>& pixel) {
    const Point footer{CTestDisplay::kWidth / 2 - 100, CTestDisplay::kHeight / 2 + 40};
    // 0 is the empty desktop, so neither a box that is not up yet nor one that is not painted yet
    // counts.
    return pixel(footer) != 0 && pixel(footer) != kPanelColor;
}

TEST_F(X11, AStartupErrorHoldsItsReporterBrieflyAndStaysUpUntilTheUserOrItsTimeEndsIt) {
    const Point middle{CTestDisplay::kWidth / 2, CTestDisplay::kHeight / 2};
    const auto pixel = [this](Point at) { return DesktopPixel(at); };
    // With the focus at PointerRoot, keys go to the window under the mouse, which is moved onto
    // the box. The sync makes that hold before xdotool sends its key over another connection.
    const auto pressReturn = [&] {
        XSetInputFocus(m_host, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(m_host, False);
        m_display.Xdotool(Format("mousemove %d %d key Return", middle.x, middle.y));
    };
    // Return ends the wait and the box together, so the first case has no second step. In the
    // others the wait runs out first and the box stays, until Return or its own timeout ends it.
    const struct {
        std::function<void()> release;  // of the reporter
        std::function<void()> end;      // of the box, if the release left it up
    } cases[] = {
        {pressReturn, nullptr},
        {[] { AdvanceClock(kErrorBoxWaitMs); }, pressReturn},
        {[] { AdvanceClock(kErrorBoxWaitMs); }, [] { AdvanceClock(kStartupErrorTimeoutMs); }},
    };
    InstallErrorBoxes();
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        // ShowErrorBox holds its caller, so it runs on another thread while this one plays the
        // user.
        auto reported = std::async(std::launch::async, [] { ShowErrorBox("No sound data."); });
        EXPECT_TRUE(Eventually([&] { return ShowsErrorBox(pixel); }));
        test.release();
        reported.get();
        if (test.end) {
            EXPECT_TRUE(ShowsErrorBox(pixel));
            test.end();
        }
        // Waits until the box is gone, so that the next case cannot take it for its own.
        EXPECT_TRUE(Eventually([&] { return DesktopPixel(middle) == 0; }));
    }
    CloseErrorWindows();  // their threads end before the display does
    SetErrorPresenter({});
}

TEST(NoDisplay, WindowsDoNotOpenAndErrorsDoNotWait) {
    const CScopedVariable display("DISPLAY", nullptr);
    CRootWnd root;
    EXPECT_FALSE(root.Open(OpenTopLevelWindow({"Loading", {10, 10}})));
    // Any pointer but null will do as the parent, since opening fails for want of a display.
    EXPECT_FALSE(root.Open(OpenEmbeddedWindow(&root, {10, 10})));
    root.Pump();
    // Both times are the largest there are: if either were waited out, the test would hang here.
    ShowStartupError("Caption", "Text", UINT32_MAX, UINT32_MAX);
}

TEST(Documents, ReachTheViewerAsOneArgumentWithoutAShell) {
    CTestEnvironment machine;
    const CScopedVariable path("PATH", machine.GetFolder().c_str());
    // A shell would split this name at its blanks, run what is in $( ), end the command at the
    // semicolon and trip over the quotes.
    const std::string awkward = machine.Write("my $(manual); 'a' *.html", {});
    CDocumentOpener opener;
    EXPECT_EQ(opener.Open(1, awkward), DocumentError::NoViewer);

    // Writes a bar after each argument. A document passed whole gives its text and one bar; one
    // split in two would give two.
    const std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" > '" + machine.PathOf("seen") + "'\n";
    chmod(machine.Write("xdg-open", AsBytes(script)).c_str(), S_IRWXU);
    EXPECT_EQ(opener.Open(2, machine.PathOf("missing.html")), DocumentError::FileNotFound);
    // Looks like an option, but is looked up as a file and refused before the viewer could read it
    // as one.
    EXPECT_EQ(opener.Open(3, "--manual"), DocumentError::FileNotFound);
    for (const std::string& document : {awkward, std::string("https://example.org/?a=1&b=2")}) {
        EXPECT_EQ(opener.Open(4, document), std::nullopt);
        // The viewer runs on after Open returns, so its output is awaited. The two documents
        // differ, so what the first one left cannot pass for the second.
        EXPECT_TRUE(Eventually([&] { return AsText(machine.Read("seen")) == document + "|"; })) << document;
    }
}

TEST(Documents, AViewerThatFailsAfterStartingIsReportedWhenItEnds) {
    CTestEnvironment machine;
    const CScopedVariable path("PATH", machine.GetFolder().c_str());
    const std::string document = machine.Write("manual.html", {});
    // By xdg-open's exit status; 3 is what it gives when it finds no browser.
    const std::pair<int, std::optional<DocumentError>> cases[] = {
        {0, std::nullopt},
        {2, DocumentError::FileNotFound},
        {3, DocumentError::NoViewer},
        {4, DocumentError::NoViewer},
    };
    CDocumentOpener opener;
    uint32_t request = 0;
    for (const auto& [status, error] : cases) {
        const std::string script = "#!/bin/sh\nexit " + std::to_string(status) + "\n";
        chmod(machine.Write("xdg-open", AsBytes(script)).c_str(), S_IRWXU);
        // Success here means that the viewer has started. Its exit status arrives later through
        // TakeOutcome, under the number of the request.
        ASSERT_EQ(opener.Open(++request, document), std::nullopt);
        std::optional<DocumentOutcome> outcome;
        // Taking an outcome removes it, so the condition keeps it for the checks below.
        ASSERT_TRUE(Eventually([&] { return (outcome = opener.TakeOutcome()).has_value(); })) << status;
        EXPECT_EQ(outcome->request, request);
        EXPECT_EQ(outcome->error, error) << status;
    }
}

TEST(UserLanguage, FollowsTheMostSpecificVariable) {
    struct Case {
        const char* all;
        const char* lang;
        Language language;
    };
    // An empty LC_ALL counts as unset and leaves the choice to LANG, but "C" is a value and wins
    // over it. "jam_JM" begins with "ja" yet is another language.
    const Case cases[] = {
        {nullptr, nullptr, Language::English},  {nullptr, "ja_JP.UTF-8", Language::Japanese},
        {"", "ja", Language::Japanese},         {"C", "ja_JP.UTF-8", Language::English},
        {"ja_JP", "de_DE", Language::Japanese}, {nullptr, "jam_JM", Language::English},
    };
    // Cleared so that the settings of whoever runs the tests do not decide the outcome.
    const CScopedVariable language("LANGUAGE", nullptr);
    const CScopedVariable messages("LC_MESSAGES", nullptr);
    for (const Case& test : cases) {
        const CScopedVariable all("LC_ALL", test.all);
        const CScopedVariable lang("LANG", test.lang);
        EXPECT_EQ(UserLanguage(), test.language) << "case " << &test - cases;
    }
}

}  // namespace
}  // namespace tessavilan
