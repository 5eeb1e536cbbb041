/*
 * Drives dialogs and widgets with simulated mouse, keys and time, and checks them largely through
 * one event log. The sample dialog's actions, the callback given to ShowDialog and the owner probe
 * write to that log, so its order shows which reacted first; Take empties it. Show hands the
 * dialog over to ShowDialog, and the reference it returns is good while the dialog is open.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/error_report.h"
#include "platform/window/edit.h"
#include "platform/window/error_box.h"
#include "probe.h"
#include "support/window_driver.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One of each widget. OK asks a question when the text is "ask".
struct CSampleDlg : CDialog {
    explicit CSampleDlg(CEventLog& events) : CDialog("Sample", {240, 110}), log(events) {}

    void OnInitDialog() override {
        // The order of the Add calls is the order Tab follows, with OK and Cancel last; the spin
        // button is not a stop.
        Add(name, {0, 0, 80, 22});
        Add(number, {0, 28, 50, 50});
        Add(spin, {50, 28, 66, 50});
        Add(combo, {0, 56, 60, 78});
        Add(check, {0, 84, 100, 106});
        AddOkCancel();
        name.SetText("Viola");
        combo.SetItems({"", "1", "2"});
        number.SetAction([this] { log.Add("number " + number.Text()); });
        combo.SetAction([this] { log.Add("combo " + combo.Text()); });
        check.SetAction([this] { log.Add(check.IsChecked() ? "checked" : "cleared"); });
    }
    void OnOK() override {
        if (name.Text() != "ask") {
            CDialog::OnOK();
            return;
        }
        ShowMessageBox(
            *this, {"", "Sure?", MessageIcon::Question, MessageButtons::OkCancel},
            [this](DialogResult result) { log.Add(result == DialogResult::Ok ? "sure" : "unsure"); });
    }

    CEventLog& log;
    CEdit name;
    CEdit number;
    CSpinButtonCtrl spin{number, 0, 9};
    CComboBox combo;
    CButton check{"All", ButtonStyle::CheckBox};
};

class Dialogs : public testing::Test {
protected:
    Dialogs() { m_owner->Create(m_driver.Root(), m_driver.Root().ClientRect()); }

    CSampleDlg& Show() {
        auto dialog = std::make_unique<CSampleDlg>(m_log);
        CSampleDlg& shown = *dialog;
        // The callback reads shown.name, so the dialog must still exist when it runs.
        ShowDialog(*m_owner, std::move(dialog), [this, &shown](DialogResult result) {
            m_log.Add(result == DialogResult::Ok ? "ok " + shown.name.Text() : "cancel");
        });
        m_driver.Pump();
        return shown;
    }

    // Types the text, in which < > are the arrow keys, [ ] Home and End, # Backspace, % Delete, and ^ presses
    // or releases Shift.
    void Play(std::string_view script) {
        constexpr std::string_view kSigns = "<>[]#%";
        constexpr Key kKeys[] = {Key::Left, Key::Right, Key::Home, Key::End, Key::Backspace, Key::Delete};
        bool shift = false;
        for (const char sign : script) {
            if (sign == '^') {
                m_driver.HoldShift(shift = !shift);
            } else if (kSigns.find(sign) != std::string_view::npos) {
                // A sign's position in kSigns is the index of its key in kKeys, so the two must
                // keep the same order.
                m_driver.PressKey(kKeys[kSigns.find(sign)]);
            } else {
                m_driver.Type({&sign, 1});
            }
        }
    }

    CEventLog m_log;
    CWindowDriver m_driver;
    // Declared last and so destroyed first, while the driver and the log it writes to still exist.
    std::unique_ptr<CProbe> m_owner = std::make_unique<CProbe>(m_log, "owner");
};

TEST_F(Dialogs, AreModalAndHoldTheKeyboardOnlyWhileOpen) {
    m_owner->SetFocus();
    EXPECT_FALSE(m_driver.Root().PostKey({Key::Character, U'x'}));
    const CSampleDlg& dialog = Show();
    EXPECT_TRUE(m_driver.System().holdsKeyboard);

    // Of all this the log may show just the posted message. The drag still moves the dialog by 30
    // and 20, although the owner asked for the capture before it.
    m_driver.Click({5, 5});
    m_driver.Wheel({5, 5}, kWheelNotch);
    m_owner->SetFocus();
    m_owner->SetCapture();
    m_owner->Post({1, 2, 3});
    const Point corner = dialog.Bounds().TopLeft();
    m_driver.Drag(corner + Point{50, 10}, corner + Point{80, 30});
    EXPECT_EQ(dialog.Bounds().TopLeft(), (corner + Point{30, 20}));

    std::thread([this] {  // the host's key calls come on another thread than its idle calls
        EXPECT_TRUE(m_driver.Root().PostKey({Key::Character, U'é'}));
        EXPECT_TRUE(m_driver.Root().PostKey({Key::Enter}));
    })
        .join();
    // The keys wait until Pump handles them on this thread. é replaces the selected Viola and
    // Enter closes the dialog, so the reference must not be used from here on.
    m_driver.Pump();
    EXPECT_THAT(m_log.Take(), ElementsAre("owner message 1 2 3", "ok é"));
    EXPECT_FALSE(m_driver.System().holdsKeyboard);
    EXPECT_TRUE(m_owner->HasFocus());
}

TEST_F(Dialogs, TabVisitsEnabledWidgetsAndEnterPressesTheFocusedButton) {
    CSampleDlg& dialog = Show();
    dialog.combo.Enable(false);
    const CWnd* const stops[] = {&dialog.number, &dialog.check, m_driver.FindByText("OK"),
                                 m_driver.FindByText("Cancel"), &dialog.name};
    for (const CWnd* stop : stops) {
        m_driver.PressKey(Key::Tab);
        EXPECT_TRUE(stop->HasFocus());
    }
    m_driver.HoldShift(true);
    m_driver.PressKey(Key::Tab);
    m_driver.PressKey(Key::Enter);
    EXPECT_THAT(m_log.Take(), ElementsAre("cancel"));
}

TEST_F(Dialogs, ButtonsActOnAReleaseInside) {
    const CSampleDlg& dialog = Show();
    // Pressed on OK but released on Cancel, so neither acts. The double click toggles the check
    // box twice and leaves it focused, which is why the space toggles it again.
    m_driver.Drag(m_driver.CenterOf(*m_driver.FindByText("OK")),
                  m_driver.CenterOf(*m_driver.FindByText("Cancel")));
    m_driver.DoubleClick(m_driver.CenterOf(dialog.check));
    m_driver.Type(" ");
    m_driver.PressButton("OK");
    EXPECT_THAT(m_log.Take(), ElementsAre("checked", "cleared", "checked", "ok Viola"));
}

// In "]^<<^y" End and two shifted Lefts select la, and y replaces it: Vioy. In "]123[9^>^0" the
// text is full at Viola123, so 9 is refused, but 0 may replace the selected V. Backspace at the
// start and Delete at the end do nothing.
TEST_F(Dialogs, EditBoxFollowsTheKeys) {
    // Each starts from "Viola", all selected, with a limit of 8.
    const std::pair<const char*, const char*> cases[] = {
        {"Harp", "Harp"}, {"<x", "xViola"},       {">x", "Violax"},           {"]#in", "Violin"},
        {"[#%", "iola"},  {"]%>s", "Violas"},     {"]^<<^y", "Vioy"},         {"[>^]^#", "V"},
        {"%", ""},        {"]12345", "Viola123"}, {"]123[9^>^0", "0iola123"}, {"]\t\x7F", "Viola"},
    };
    for (const auto& [script, expected] : cases) {
        CSampleDlg& dialog = Show();
        dialog.name.SetLimit(8);
        Play(script);
        EXPECT_EQ(dialog.name.Text(), expected) << script;
        m_driver.PressKey(Key::Escape);
    }
}

TEST_F(Dialogs, EditBoxTakesPasteAndMouseSelection) {
    CEdit& edit = Show().name;
    edit.SetLimit(6);
    m_driver.Paste("");
    EXPECT_EQ(edit.Text(), "Viola");
    // The tab is dropped and the paste ends at the line break, which leaves 音色. The limit counts
    // characters, not bytes, so four digits still fit.
    m_driver.Paste("音\t色\nsecond line");
    m_driver.Paste("123456");
    EXPECT_EQ(edit.Text(), "音色1234");

    // Digits are 7 pixels wide, and the text begins at 5.
    edit.SetText("0123");
    m_driver.Drag(edit.ToRoot({5 + 7, 10}), edit.ToRoot({5 + 21, 90}));
    m_driver.Type("x");
    EXPECT_EQ(edit.Text(), "0x3");
    m_driver.DoubleClick(m_driver.CenterOf(edit));
    m_driver.Type("y");
    EXPECT_EQ(edit.Text(), "y");

    // Scrolled to its end, a long text shows its last 10 digits.
    edit.SetLimit(99);
    edit.SetText("01234567890123456789");
    // The first digit in view is at position 10, so two digits further the dash goes in at
    // position 12.
    m_driver.Click(edit.ToRoot({5 + 14, 10}));
    m_driver.Type("-");
    EXPECT_EQ(edit.Text(), "012345678901-23456789");
}

// Spaces around the number and a single sign are accepted. 2147483648 is one more than an int32_t
// holds and gives no number instead of wrapping.
TEST(EditBox, ReadsOnlyWholeNumbers) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"127", 127}, {" -63 ", -63}, {"+5", 5},   {"", {}},           {"-", {}},
        {"+-1", {}},  {"1.5", {}},    {"1 2", {}}, {"2147483648", {}},
    };
    CEdit edit;
    for (const auto& [text, number] : cases) {
        edit.SetText(text);
        EXPECT_EQ(edit.Number(), number) << text;
    }
}

TEST_F(Dialogs, SpinStepsWithinItsRangeAndRepeatsWhileHeld) {
    CSampleDlg& dialog = Show();
    // The spin button is 22 high, so 4 lies in its upper half and steps up, 18 in its lower half
    // and steps down. A box not yet filled counts as 0. Down at 0 reports nothing, and the time
    // that passes after the release adds no repeats.
    m_driver.Click(dialog.spin.ToRoot({8, 4}));
    m_driver.Click(dialog.spin.ToRoot({8, 18}));
    m_driver.PressKey(Key::Down);
    m_driver.Wheel(m_driver.CenterOf(dialog.number), kWheelNotch);
    m_driver.Advance(1000);
    EXPECT_THAT(m_log.Take(), ElementsAre("number 1", "number 0", "number 1"));

    dialog.number.SetText("6");
    m_driver.Press(dialog.spin.ToRoot({8, 4}));
    m_driver.Advance(1000);
    EXPECT_THAT(m_log.Take(), ElementsAre("number 7", "number 8", "number 9"));
}

TEST_F(Dialogs, ComboBoxReportsOnlyTheUsersChanges) {
    CSampleDlg& dialog = Show();
    dialog.combo.Select(1);
    m_driver.Click(dialog.combo);
    m_driver.PickMenuItem("2");
    m_driver.PressKey(Key::Down);
    m_driver.Click(dialog.combo);
    // Escape closes the menu but leaves the choice and the dialog alone. The space opens it again,
    // so Enter picks the item above instead of pressing OK.
    m_driver.PressKey(Key::Escape);
    m_driver.Type(" ");
    m_driver.PressKey(Key::Up);
    m_driver.PressKey(Key::Enter);
    m_driver.PressKey(Key::Up);
    EXPECT_THAT(m_log.Take(), ElementsAre("combo 2", "combo 1", "combo "));
    EXPECT_EQ(dialog.combo.Selection(), 0);
}

TEST_F(Dialogs, ProgressBarFillsInProportion) {
    CProgressCtrl bar;
    bar.Create(m_driver.Root(), {0, 0, 102, 1 + 8 + 1});
    bar.SetColors(1, 2);
    // Limit, position and how many of the 100 pixels between the borders are filled. A limit of 0
    // gives an empty bar, 9 of 8 stops at the full width, and in the last case position times 100
    // would overflow an int32_t.
    const int32_t cases[][3] = {{0, 5, 0}, {8, 2, 25}, {8, 9, 100}, {INT32_MAX - 1, INT32_MAX / 2, 50}};
    for (const auto& [limit, position, pixels] : cases) {
        bar.SetLimit(limit);
        bar.SetPosition(position);
        const CBitmap row = m_driver.Picture({0, 5, 102, 6});
        EXPECT_EQ(std::count(row.Pixels().begin(), row.Pixels().end(), 1u), pixels);
    }
}

TEST_F(Dialogs, ClosingTheEditorCancelsFromTheTopDown) {
    Show();
    m_driver.Type("ask");
    m_driver.PressKey(Key::Enter);
    m_driver.PressButton("OK");
    m_driver.Type("#");  // the focus is back in the edit box
    // The # was typed as a plain character, not as a sign for Play. Removing it restores ask, so
    // Enter opens the question again.
    m_driver.PressKey(Key::Backspace);
    m_driver.PressKey(Key::Enter);
    m_driver.Root().Close();
    EXPECT_THAT(m_log.Take(), ElementsAre("sure", "unsure", "cancel", "owner destroy"));
}

TEST_F(Dialogs, DeletedOwnerIsNotCalledBack) {
    m_driver.Click(Show().combo);
    // Unlike closing the editor, this takes the menu and the dialog down without a result: not
    // even cancel is logged.
    m_owner.reset();
    EXPECT_EQ(m_driver.Root().Modals().Top(), nullptr);
    EXPECT_THAT(m_log.Take(), IsEmpty());
}

TEST_F(Dialogs, MessageBoxesAnswerByButtonOrKey) {
    struct Case {
        MessageButtons buttons;
        const char* press;
        Key key;
        DialogResult result;
    };
    const Case cases[] = {
        {MessageButtons::Ok, "OK", Key::Escape, DialogResult::Ok},
        {MessageButtons::OkCancel, "OK", Key::Enter, DialogResult::Ok},
        {MessageButtons::OkCancel, "Cancel", Key::Escape, DialogResult::Cancel},
        {MessageButtons::YesNo, "Yes", Key::Enter, DialogResult::Yes},
        {MessageButtons::YesNo, "No", Key::Escape, DialogResult::No},
    };
    const Rect editor = m_driver.Root().ClientRect();
    for (const Case& test : cases) {
        std::vector<DialogResult> results;
        const auto note = [&results](DialogResult result) { results.push_back(result); };
        ShowMessageBox(*m_owner, {"Caption", std::string(5000, 'w'), MessageIcon::Warning, test.buttons},
                       note);
        // The union equals the editor just when the box lies inside it, even for 5000 letters with
        // no space to break at.
        EXPECT_EQ(m_driver.OpenDialog()->Bounds().Union(editor), editor);
        m_driver.PressButton(test.press);
        ShowMessageBox(*m_owner, {"Caption", "Short.", MessageIcon::Question, test.buttons}, note);
        // Enter gives Ok or Yes and Escape gives Cancel or No, except that a box with OK alone
        // answers Ok to Escape.
        m_driver.PressKey(test.key);
        EXPECT_THAT(results, ElementsAre(test.result, test.result)) << test.press;
    }
}

TEST_F(Dialogs, ErrorsFromAnyThreadQueueUpInTheOpenEditor) {
    InstallErrorBoxes();
    CErrorBoxHost host;
    host.Create(*m_owner, {});
    std::thread([] {
        ShowErrorBox("first");
        ShowErrorBox("second", "Module");
        ShowErrorBox("third");
    }).join();
    SetErrorPresenter({});

    EXPECT_EQ(m_driver.MessageText(), "first");
    m_driver.PressButton("OK");
    EXPECT_EQ(m_driver.MessageText(), "second");
    EXPECT_EQ(m_driver.OpenDialog()->Text(), "Module");
    // Closes while the second message is on screen and the third still waits. No open host is
    // left, so Offer is turned down.
    m_driver.Root().Close();
    EXPECT_FALSE(CErrorBoxHost::Offer({}));
}

}  // namespace
}  // namespace tessavilan
