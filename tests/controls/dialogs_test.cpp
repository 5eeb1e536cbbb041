/*
 * Opens the entry, controller and loading dialogs and checks both what they display and what they
 * hand on. The entry dialogs report through a callback, so the tests collect the accepted values
 * and can see that refused or cancelled input never arrived. The controller tests read the binding
 * back from the synthesizer, since the dialog writes there when OK is pressed. The loading dialog
 * is tested without the fixture, on a backend that the test supplies.
 */
#include "control_fixture.h"
#include "controls/cc_assign_dlg.h"
#include "controls/entry_dialogs.h"
#include "controls/loading_dlg.h"
#include "engine/control_change_map.h"

namespace tessavilan {
namespace {

using EntryDialogs = CControlTest;

TEST_F(EntryDialogs, ANameTakesOnlyPlainCharactersUpToItsLength) {
    std::vector<std::string> accepted;
    const auto accept = [&](const std::string& name) { accepted.push_back(name); };
    // The trailing spaces of the given name are dropped before it is shown.
    ShowDialog(m_user.Root(), std::make_unique<CEnterNameDlg>("Harp   ", 8, accept));
    EXPECT_EQ(TextOf(CEnterNameDlg::kEditId), "Harp");

    m_user.PressKey(Key::End);
    // The tilde and the accented letter are dropped. The space, the brace, 1 and 2 bring the four
    // letters of Harp to the limit of 8, so 3 and 4 are refused.
    m_user.Type("~ é}1234");
    EXPECT_EQ(TextOf(CEnterNameDlg::kEditId), "Harp }12");

    // Pasted text is not filtered as typed text is, so these characters get in and are caught when
    // OK is pressed.
    for (const char* pasted : {"a~b", "né"}) {
        Retype("");
        m_user.Paste(pasted);
        m_user.PressButton("OK");
        EXPECT_EQ(m_user.MessageText(), "Contains unusable character(s).");
        // This OK belongs to the message. The dialog stays open behind it, and its edit box is
        // clicked to go on typing.
        m_user.PressButton("OK");
        m_user.Click(*m_user.FindById(CEnterNameDlg::kEditId));
    }
    Retype("");
    m_user.PressKey(Key::Enter);
    EXPECT_EQ(m_user.OpenDialog(), nullptr);
    // An empty name is allowed. It is also the single entry, so the refused names never reached
    // the callback.
    EXPECT_THAT(accepted, ElementsAre(""));
}

TEST_F(EntryDialogs, AValueMustBeAWholeNumberInRange) {
    std::vector<int> accepted;
    const auto open = [&] {
        ShowDialog(m_user.Root(), std::make_unique<CEnterValueDlg>(
                                      5, -63, 63, [&](int value) { accepted.push_back(value); }));
    };
    open();
    // 64 and -64 lie one step outside the range. 4294967301 is 2 to the power of 32 plus 5, so it
    // would pass as 5 if it were cut to 32 bits.
    for (const std::string text : {"64", "-64", "1.5", "12x", "4294967301", ""}) {
        Retype(text);
        m_user.PressKey(Key::Enter);
        ASSERT_TRUE(m_user.OpenMessage()) << text;
        EXPECT_EQ(m_user.MessageText(), text.empty() ? "Invalid value." : "Invalid value. : " + text);
        EXPECT_EQ(m_user.OpenMessage()->caption, "Tessavilan");
        EXPECT_EQ(m_user.OpenMessage()->icon, MessageIcon::Warning);
        m_user.PressKey(Key::Enter);
    }
    // The last refused text was empty, so there is nothing to replace and plain typing will do.
    m_user.Type("-63");
    m_user.PressKey(Key::Enter);

    open();
    m_user.PressKey(Key::Escape);
    EXPECT_EQ(m_user.OpenDialog(), nullptr);
    EXPECT_THAT(accepted, ElementsAre(-63));
}

// Opens the assignment dialog by a right click on a knob and works it through its fields. OpenFor
// comes first, since the other helpers look for the windows of an open dialog.
class ControllerAssignment : public CControlTest {
protected:
    static constexpr ParamId kCutoff = MakePartId(PartParam::Cutoff, 2);

    // A known preset settles what is bound before a test starts, such as Data Entry LSB at
    // controller 38.
    ControllerAssignment() { Access().SetControlChangeMapPreset(CControlChangeMap::kMinimumMap); }

    void OpenFor(ParamId code) {
        Show({{ControlType::Knob, 40, 40, code, 0, 127}});
        m_user.RightClick(Centre());
    }
    void TypeController(std::string_view text) {
        m_user.Click(*m_user.FindById(CCCAssignDlg::kControllerId));
        Retype(text);
    }
    void ChooseChannel(std::string_view text) {
        m_user.Click(*m_user.FindById(CCCAssignDlg::kChannelId));
        m_user.PickMenuItem(text);
    }
    // Controller, channel and what is bound there.
    std::string Shown() {
        // Reads like "26/5 (----------)" when nothing is bound there, and "/ (----------)" when
        // neither field is filled in.
        return TextOf(CCCAssignDlg::kControllerId) + "/" + TextOf(CCCAssignDlg::kChannelId) + " " +
               TextOf(CCCAssignDlg::kAssignedNameId);
    }
    static std::string NameOf(ParamId code) { return "(" + CSynthAccess::GetParamName(code) + ")"; }
};

TEST_F(ControllerAssignment, OpensOnlyForWhatAControllerCanSet) {
    // A meter is something to read, not to set, so the right click has no effect.
    OpenFor(MakeMeterId(MeterParam::Part));
    EXPECT_EQ(m_user.OpenDialog(), nullptr);

    OpenFor(MakeMasterId(MasterParam::Volume));
    ASSERT_NE(m_user.OpenDialog(), nullptr);
    EXPECT_EQ(m_user.OpenDialog()->Text(), "Control Change Assign");
    EXPECT_EQ(TextOf(CCCAssignDlg::kParameterNameId), "Master Volume");
    // The master volume belongs to no part, so there is nothing to apply to all parts.
    EXPECT_FALSE(m_user.FindById(CCCAssignDlg::kAllPartsId)->IsEnabled());
}

TEST_F(ControllerAssignment, BindsShowsAndRemovesAController) {
    OpenFor(kCutoff);
    EXPECT_EQ(Shown(), "/ (----------)");
    TypeController("38");
    ChooseChannel("5");
    EXPECT_EQ(Shown(), "38/5 (Data Entry LSB)");
    // Emptying the controller field must leave the channel as it is: after 26 is typed, channel 5
    // is still there.
    TypeController("");
    m_user.Type("26");
    EXPECT_EQ(Shown(), "26/5 (----------)");
    m_user.PressButton("OK");
    // Channels are shown from 1 but stored from 0, so channel 5 is found as 4.
    EXPECT_EQ(Access().FindController(kCutoff), (ControllerAddress{4, 26}));

    OpenFor(kCutoff);
    EXPECT_EQ(Shown(), "26/5 " + NameOf(kCutoff));
    // Clear empties the fields but touches no binding. Cancel then leaves the old one in place.
    m_user.PressButton("Clear");
    m_user.PressButton("Cancel");
    EXPECT_TRUE(Access().FindController(kCutoff));

    OpenFor(kCutoff);
    // 0 clears the channel as well as the controller, and OK with both empty removes the binding.
    TypeController("0");
    EXPECT_EQ(Shown(), "/ (----------)");
    m_user.PressButton("OK");
    EXPECT_FALSE(Access().FindController(kCutoff));
}

TEST_F(ControllerAssignment, NeverOffersAControllerThatCannotBeMapped) {
    OpenFor(kCutoff);
    // The last digit of 150 and the letter are refused as they are typed. 32 is complete but
    // cannot be mapped, so the field moves on to 33.
    for (const auto& [typed, shown] : {std::pair{"150", "15"}, {"7x", "7"}, {"119", "119"}, {"32", "33"}}) {
        TypeController(typed);
        EXPECT_EQ(TextOf(CCCAssignDlg::kControllerId), shown);
    }
    // The field still holds 33. Both arrow keys step over 32, down to 31 and back up to 33.
    m_user.PressKey(Key::Down);
    EXPECT_EQ(TextOf(CCCAssignDlg::kControllerId), "31");
    m_user.PressKey(Key::Up);
    EXPECT_EQ(TextOf(CCCAssignDlg::kControllerId), "33");
}

TEST_F(ControllerAssignment, NeedsAControllerAndEitherAChannelOrAllParts) {
    OpenFor(kCutoff);
    ChooseChannel("5");
    m_user.PressButton("OK");
    EXPECT_EQ(m_user.MessageText(), "Invalid Controller number.");
    m_user.PressButton("OK");

    // The channel chosen above has to go, so that the controller is now the one that is given
    // alone.
    m_user.PressButton("Clear");
    TypeController("20");
    m_user.PressButton("OK");
    EXPECT_EQ(m_user.MessageText(), "Please select a MIDI Channel.");
    m_user.PressButton("OK");

    // All parts take the place of a channel, so the channel box is switched off and OK no longer
    // asks for it.
    m_user.PressButton("Apply to all parts");
    EXPECT_FALSE(m_user.FindById(CCCAssignDlg::kChannelId)->IsEnabled());
    m_user.PressButton("OK");
    for (int part = 0; part < 16; ++part) {
        // Each part gets the parameter with its own part number, not sixteen bindings to the part
        // that was open.
        EXPECT_EQ(Access().GetControllerParam(part, 20), WithPart(kCutoff, part));
    }
}

TEST_F(ControllerAssignment, LearnsTheLastControllerMovedAndStopsHoweverItCloses) {
    const ParamId volume = MakeMasterId(MasterParam::Volume);
    Access().AssignController(volume, 2, 74);
    for (const bool withTheEditor : {false, true}) {
        // The round before ended with the volume at 127, so it is put back for the check that
        // learning leaves it alone.
        Set(volume, 100);
        OpenFor(kCutoff);
        m_user.PressButton("Learn");
        // The last controller that can be mapped wins: 74 replaces 21, and 32 is passed over.
        // Status 0xB2 is the third channel, shown as 3.
        SendMidi(0xB0, 21, 1);
        SendMidi(0xB2, 74, 1);
        SendMidi(0xB5, 32, 1);
        EXPECT_EQ(Shown(), "74/3 " + NameOf(volume));
        // Controller 74 is bound to the volume, yet its value of 1 was not applied while the
        // dialog was learning.
        EXPECT_EQ(Get(volume), 100);

        if (withTheEditor) {
            m_panel.Close();
        } else {
            m_user.PressButton("Cancel");
        }
        // The same controller sets the volume again, which shows that learning ended with the
        // dialog.
        SendMidi(0xB2, 74, 127);
        EXPECT_EQ(Get(volume), 127);
    }
}

TEST(LoadingDialog, CountsUpToAHundredPercentAndNoFurther) {
    COffscreenBackend* backend = nullptr;
    CLoadingDlg dialog([&](const TopLevelStyle& style) {
        auto opened = std::make_unique<COffscreenBackend>(style.size);
        // The dialog takes ownership of the backend. The plain pointer is kept to read the screen.
        backend = opened.get();
        return opened;
    });

    dialog.Begin(3);
    EXPECT_EQ(dialog.GetItemText(CLoadingDlg::kCaptionId), "Loading Tessavilan...");
    EXPECT_EQ(dialog.GetItemText(CLoadingDlg::kPercentageId), "  0%");
    // A reference, so that later counts see the pixels drawn by then.
    const CBitmap& screen = backend->GetState().screen;
    const auto countBarPixels = [&] {
        return std::count(screen.Pixels().begin(), screen.Pixels().end(), 0x8997F8u);
    };
    EXPECT_EQ(countBarPixels(), 0);
    // The share is rounded down: 2 of 3 steps give 66. The fourth step is one too many and changes
    // nothing.
    for (const char* percentage : {" 33%", " 66%", "100%", "100%"}) {
        dialog.Step();
        EXPECT_EQ(dialog.GetItemText(CLoadingDlg::kPercentageId), percentage);
        EXPECT_GT(countBarPixels(), 0);
    }
    dialog.End();
    EXPECT_EQ(dialog.GetItemText(CLoadingDlg::kPercentageId), "");

    // The dialog can be used again after End. With no steps announced, a step must show 100
    // percent rather than divide by zero.
    dialog.Begin(0);
    dialog.Step();
    EXPECT_EQ(dialog.GetItemText(CLoadingDlg::kPercentageId), "100%");
}

TEST(LoadingDialog, NeedsNoDisplay) {
    // Without a backend the calls still have to work, and the percentage stays empty.
    CLoadingDlg dialog([](const TopLevelStyle& /*style*/) { return nullptr; });
    dialog.Begin(2);
    dialog.Step();
    EXPECT_EQ(dialog.GetItemText(CLoadingDlg::kPercentageId), "");
    dialog.End();
}

}  // namespace
}  // namespace tessavilan
