/*
 * Drives skinned buttons with a simulated mouse and checks what a gesture leaves behind: the frame
 * drawn, the value in the synthesizer and the commands noted by the panel. Show has to come before
 * At, Centre or Frame, because their index is the item's position in the list last shown. The
 * first fixture covers switching, menus and the help document. The second plays notes and checks
 * that no key stays held, however the press ends.
 */
#include "controls/buttons.h"

#include <functional>

#include "control_fixture.h"
#include "controls/keyboard.h"
#include "controls/menu_buttons.h"

namespace tessavilan {
namespace {

using enum ControlType;

constexpr ParamId kOpenStyle = MakeCommandId(EditorCommand::OpenStyle);
constexpr ParamId kPlayKey = MakeCommandId(EditorCommand::PlayKey);

class Buttons : public CControlTest {
protected:
    int Frame(size_t index = 0) { return As<CSkinButton>(index).GetFrame(); }
};

TEST_F(Buttons, APushButtonSendsItsCommandOnlyWhenReleasedUnderTheMouse) {
    const LayoutItem item{WindowButton, 40, 40, kOpenStyle};
    Show({item});
    m_user.Press(Centre());
    EXPECT_TRUE(ShowsFrame(Control(), ButtonDescOf(item), 1));
    // x 33 is the first column outside the button, while the double click below still hits it at x
    // 32.
    m_user.Release(At({33, 5}));
    EXPECT_TRUE(ShowsFrame(Control(), ButtonDescOf(item), 0));

    m_user.Press(Centre());
    // Losing the mouse ends the press like a release outside: the frame goes back to 0 and no
    // command is sent.
    m_user.LoseMouse();
    EXPECT_EQ(Frame(), 0);
    EXPECT_THAT(m_panel.commands, IsEmpty());

    // A double click counts as two full clicks, so the command arrives twice.
    m_user.DoubleClick(At({32, 16}));
    EXPECT_THAT(m_panel.commands, ElementsAre(Pair(kOpenStyle, 0), Pair(kOpenStyle, 0)));
}

TEST_F(Buttons, TheCloseButtonClosesItsPanel) {
    Show({{CloseButton, 40, 40}});
    // Pressing on the button but letting go elsewhere must leave the panel open.
    m_user.Drag(Centre(), kElsewhere);
    ASSERT_TRUE(m_panel.Exists());
    m_user.Click(Centre());
    EXPECT_FALSE(m_panel.Exists());
}

TEST_F(Buttons, AToggleSwitchesOnReleaseAndFollowsItsParameter) {
    const ParamId solo = MakePartId(PartParam::SoloSwitch, 2);
    Set(solo, 1);
    // With the value at 1 the frame is 2, and 3 while the button is held. With the value at 0 it
    // is 0.
    Show({{Switch, 40, 40, solo, 0, 1}});
    EXPECT_EQ(Frame(), 2);

    m_user.Press(Centre());
    EXPECT_EQ(Frame(), 3);
    m_user.Release(kElsewhere);
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(Get(solo), 1);

    m_user.Click(Centre());
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Get(solo), 0);

    // A notification in the middle of the press must not swallow the click.
    m_user.Press(Centre());
    // The value is 0 already, so this repeats it while the button is down. The release must still
    // turn 0 into 1.
    Set(solo, 0);
    m_user.Release(Centre());
    EXPECT_EQ(Get(solo), 1);
}

TEST_F(Buttons, ACheckBoxSendsTheNextValueAtThePress) {
    const ParamId remain = MakeMasterId(MasterParam::ToneRemain);
    Set(remain, 1);
    Show({{CheckBox, 40, 40, remain, 0, 1}});
    // Unlike the toggle, the value changes before the release: from 1, the top of the range, it
    // wraps to 0. The release must not change it again.
    m_user.Press(Centre());
    EXPECT_EQ(Get(remain), 0);
    m_user.Release(Centre());
    EXPECT_EQ(Frame(), 0);
    m_user.Click(Centre());
    EXPECT_EQ(Frame(), 1);
}

TEST_F(Buttons, ATwoStateButtonAlternatesBetweenOneAndTwoAndRestsAtZero) {
    const ParamId bend = MakePartId(PartParam::BendRange);
    Show({{StereoButton, 40, 40, bend, 0, 2}});
    // A click leaves 0 alone, takes 1 to 2 and takes 2 back to 1, so a click can never leave the
    // resting state. Only the first element names its type, and the others take it from there.
    for (const auto& [before, after] : {std::pair{0, 0}, {1, 2}, {2, 1}}) {
        Set(bend, before);
        m_user.Click(Centre());
        EXPECT_EQ(Get(bend), after);
        EXPECT_EQ(Frame(), after);
    }
}

TEST_F(Buttons, TheMenuButtonLooksPressedWhileItsMenuIsOpenAndTellsThePanel) {
    Show({{LoadMapButton, 40, 40, MakeCommandId(EditorCommand::LoadControlChangeMap)}});
    m_user.Click(Centre());
    EXPECT_THAT(m_user.MenuTexts(), ElementsAre("Minimum Map", "Normal Map", "Logic", "-", "File"));
    // The menu stays open after the click, which is why the frame is still 1 although the mouse
    // button is up.
    EXPECT_EQ(Frame(), 1);
    m_user.PressKey(Key::Escape);
    EXPECT_EQ(Frame(), 0);

    m_user.Click(Centre());
    m_user.PickMenuItem("Logic");
    // The choice comes in through OnMenuCommand. The button's own command id must not be sent as
    // well, so commands stays empty.
    EXPECT_THAT(m_panel.menuCommands, ElementsAre(32833));
    EXPECT_THAT(m_panel.commands, IsEmpty());
}

TEST_F(Buttons, HelpOpensTheRegisteredDocumentOrSaysWhyNot) {
    Show({{HelpButton, 40, 40, MakeCommandId(EditorCommand::Help)}});
    m_user.Click(Centre());
    // No HelpIndex has been set yet, so there is no document to open and the message gives that as
    // the reason.
    EXPECT_EQ(m_user.MessageText(), "Cannot open the help.\n\nCannot find the help information.");
    m_user.PressButton("OK");

    // The spaces, the semicolon and the dollar sign have to reach openedDocuments unchanged, as
    // part of one name.
    const std::string document = "/opt/my help; rm -rf $HOME.html";
    m_synth.Environment().SetString("HelpIndex", document);
    m_user.Click(Centre());
    EXPECT_THAT(m_user.System().openedDocuments, ElementsAre(document));
    EXPECT_EQ(m_user.OpenDialog(), nullptr);

    // 0 is a failure too. 0 and 3 have texts of their own, 11 and 32 fall back to the number, and
    // 25 leaves the reason empty.
    const std::pair<int, std::string> failures[] = {
        {0, "There was not enough memory to complete the operation."},
        {3, "The help file was not found."},
        {11, "Error code : 11."},
        {32, "Error code : 32."},
        {25, ""},
    };
    for (const auto& [result, reason] : failures) {
        m_user.System().documentError = static_cast<DocumentError>(result);
        m_user.Click(Centre());
        EXPECT_EQ(m_user.MessageText(), "Cannot open the help.\n\n" + reason);
        m_user.PressButton("OK");
    }
}

TEST_F(Buttons, HelpSaysSoWhenTheViewerFailsAfterItStarted) {
    Show({{HelpButton, 40, 40, MakeCommandId(EditorCommand::Help)}});
    m_synth.Environment().SetString("HelpIndex", "/opt/help.html");
    COffscreenBackend::State& system = m_user.System();
    // The outcome is now kept in heldDocumentOutcomes until the test sends it, so the click
    // returns before the failure is known.
    system.holdDocumentOutcomes = true;
    system.documentError = DocumentError::NoViewer;
    m_user.Click(Centre());
    ASSERT_EQ(system.heldDocumentOutcomes.size(), 1u);
    EXPECT_EQ(m_user.OpenDialog(), nullptr);

    // Delivering the outcome is what brings up the message, with NoViewer reported as code 31.
    m_user.Send(system.heldDocumentOutcomes.front());
    EXPECT_EQ(m_user.MessageText(), "Cannot open the help.\n\nError code : 31.");
    m_user.PressButton("OK");

    // Nobody is told once the button has gone.
    m_user.Click(Centre());
    // Show destroys the old panel along with the button that was waiting. The new button looks the
    // same but did not ask for the document, so it must stay quiet.
    Show({{HelpButton, 40, 40, MakeCommandId(EditorCommand::Help)}});
    m_user.Send(system.heldDocumentOutcomes.back());
    EXPECT_EQ(m_user.OpenDialog(), nullptr);
}

TEST_F(Buttons, KeyFollowTakesTheKeysPlayedOnItsPartWhileItIsOn) {
    const LayoutItem item{Switch, 40, 40, MakeRhythmKeyId(RhythmKeyParam::KeyFollow), 27, 88};
    Show({item}, kRhythmPart, 38);
    // Status 0x99 is a note-on for the tenth MIDI channel, which plays part 9. The switch is still
    // off, so the key stays 38.
    SendMidi(0x99, 40, 100);
    EXPECT_EQ(m_panel.GetKey(), 38);

    m_user.Click(Centre());
    EXPECT_EQ(Frame(), 2);
    SendMidi(0x99, 45, 100);
    EXPECT_EQ(m_panel.GetKey(), 45);
    // Neither 20 nor 109, both outside 27 to 88, may move the key away from 45.
    SendMidi(0x99, 20, 100);
    SendMidi(0x99, 109, 100);
    // Once the panel shows another part, notes of the rhythm part no longer concern it.
    m_panel.SetPart(0);
    SendMidi(0x99, 50, 100);
    EXPECT_EQ(m_panel.GetKey(), 45);

    // A switch that is created anew starts in the off state, so following does not carry over from
    // the panel before.
    Show({item}, kRhythmPart, 38);
    SendMidi(0x99, 52, 100);
    EXPECT_EQ(m_panel.GetKey(), 38);
    EXPECT_EQ(Frame(), 0);
}

// Plays the keyboard's notes as the part editor does.
class HeldNotes : public CControlTest, public CKeyBdListener {
protected:
    // The part is read from the panel at the moment of the call, for key up as well as for key
    // down.
    void OnKey(bool on, int note) override { Access().PlayPartNote(m_panel.GetPart(), note, on); }

    CMboKeyBdUi m_keyboard{*this};
};

TEST_F(HeldNotes, StopHoweverThePressEnds) {
    const ParamId hold = MakeCommandId(EditorCommand::StyleAudition);
    // Every ending is run against every press, which gives 5 times 4 combinations. The last one
    // changes the key before the release, so the note to stop must be the one that was started.
    const std::function<void()> endings[] = {
        [this] { m_user.Release(kElsewhere); },
        [this] { m_user.LoseMouse(); },
        [this] { m_panel.OnPartChanged(4); },
        [this] { m_panel.Close(); },
        [this] {
            m_panel.SetKey(50);
            m_user.Release(kElsewhere);
        },
    };
    // The audition button, a note button, the keyboard's lowest key and the hold button.
    const std::pair<Point, int> presses[] = {
        {{45, 45}, 69}, {{105, 45}, 62}, {{10, 230}, 21}, {{205, 45}, 0}};

    for (size_t ending = 0; ending < std::size(endings); ++ending) {
        for (const auto& [point, note] : presses) {
            SCOPED_TRACE(testing::Message() << "ending " << ending << ", note " << note);
            // Built anew each time, since an ending may have closed the panel or changed its part
            // or key.
            Show({{PreviewButton, 40, 40, kPlayKey},
                  {WhiteKeyDGA, 100, 40, WithKey(MakeScaleTuneId(2), 62)},
                  {PreviewButton, 200, 40, hold}},
                 3, 69);
            // The keyboard is created on the panel again after Show, which has destroyed the
            // panel's old window.
            m_keyboard.Create({10, 200}, m_panel);
            m_panel.commands.clear();

            m_user.Press(m_panel.ToRoot(point));
            // Note 0 marks the hold button. It sounds no note but sends its command with 1 and
            // then with 0.
            if (note != 0) {
                EXPECT_THAT(HeldKeys(), ElementsAre(Pair(3, note)));
            }
            endings[ending]();
            EXPECT_THAT(HeldKeys(), IsEmpty());
            if (note == 0) {
                EXPECT_THAT(m_panel.commands, ElementsAre(Pair(hold, 1), Pair(hold, 0)));
            }
            // Some endings leave the mouse button down. Letting go here makes the next round start
            // with it up.
            m_user.Release(kElsewhere);
        }
    }
}

TEST_F(HeldNotes, OnAPanelWithoutAPartTheAuditionKeySuitsTheButtonsPart) {
    // Show is given neither part nor key, so the part comes from the button's id and the key
    // follows from it: 38 for the rhythm part, 69 for part 2.
    Show({{PreviewButton, 40, 40, WithPart(kPlayKey, kRhythmPart)},
          {PreviewButton, 40, 80, WithPart(kPlayKey, 2)}});
    m_user.Click(Centre(0));
    // Rhythm notes are looked up as the last one struck, because HeldKeys covers tones.
    EXPECT_THAT(LastStruckKey(), Pair(kRhythmPart, 38));
    m_user.Press(Centre(1));
    EXPECT_THAT(HeldKeys(), ElementsAre(Pair(2, 69)));
}

TEST_F(HeldNotes, ABlackNoteButtonWinsWhereItLiesOverAWhiteOne) {
    Show({{WhiteKeyCF, 22, 80, WithKey(MakeScaleTuneId(0), 60)},
          {BlackKey, 46, 80, WithKey(MakeScaleTuneId(1), 61)}},
         5);
    // x 27 in the white button is x 49 in the panel, 3 pixels into the black one, which starts at
    // 46. At y 10 the two overlap, and at y 70 the black one has ended.
    for (const auto& [y, note] : {std::pair{10, 61}, {70, 60}}) {
        m_user.Press(At({27, y}));
        EXPECT_THAT(HeldKeys(), ElementsAre(Pair(5, note)));
        m_user.Release(kElsewhere);
    }
    m_user.RightClick(At({5, 70}));
    EXPECT_EQ(m_user.OpenDialog(), nullptr);
}

}  // namespace
}  // namespace tessavilan
