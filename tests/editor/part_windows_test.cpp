/*
 * Drives the part editor, its rhythm layout, the scale tune window and the tone finder as a user
 * would, and checks them against the engine. Clicks and wheel turns go in through m_user and MIDI
 * messages through m_synth; results are read back from the controls and, through Access(), from
 * the engine. Voice counts and pitches need audio blocks to be run first, so those tests render a
 * stretch of time before they look.
 */
#include "controls/descriptors.h"
#include "controls/meters.h"
#include "controls/patch_list.h"
#include "editor/editor_test.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

class PartEditorTest : public CEditorTest {
protected:
    // The keyboard is taken to be the last child of the part editor. The cast to a reference
    // throws if another kind of control ever comes last.
    CMboKeyBd& Keyboard() { return dynamic_cast<CMboKeyBd&>(*m_user.Window(PartEditor).Children().back()); }

    // Scans the row of pixels just above the bottom edge until HitTest reports the note, then
    // steps 2 pixels on so that the point lies inside the key. A note not found on that row gives
    // the default point, so pass notes whose keys reach the bottom edge, such as 69.
    Point KeyAt(int note) {
        for (Point point{0, Keyboard().Bounds().Height() - 2}; point.x < Keyboard().Bounds().Width();
             ++point.x) {
            if (Keyboard().HitTest(point) == note) {
                return Keyboard().ToRoot(point + Point{2, 0});
            }
        }
        return {};
    }

    // Bank select goes first because a MIDI bank takes effect with the next program change. The
    // channel counts from 0: channel 10 gives the status bytes 0xBA and 0xCA.
    void SendProgram(int channel, int bankLsb, int program) {
        m_synth.Send(0xB0 | channel, 0, 0);
        m_synth.Send(0xB0 | channel, 32, bankLsb);
        m_synth.Send(0xC0 | channel, program, 0);
    }

    // Switches the reverb off, and leaves it off, so that the note alone is measured. The first
    // 0.3 seconds skip the start of the note and the next half second is measured, so the key must
    // be held throughout.
    double MeasurePitch() {
        Set(MakeReverbId(ReverbParam::Switch), 0);
        m_synth.RunBlocks(BlocksIn(0.3));
        return MeasureFrequency(m_synth.Render(BlocksIn(0.5)), 44100);
    }
};

using ScaleTuneTest = PartEditorTest;

TEST_F(PartEditorTest, ItsMidiLampFollowsTheChannelThatThePartReceives) {
    // One past the last MIDI channel, 15, so no message can match it.
    constexpr int kOff = 16;
    // In the third case the note comes on channel 2, the part's own number, while the part listens
    // on 5. A lamp tied to the part number would fail there.
    const struct {
        int receives;
        int sentOn;
        bool lit;
    } cases[] = {{2, 2, true}, {5, 5, true}, {5, 2, false}, {kOff, 2, false}};
    m_user.ClickCommand(Main, OpenPartEditor, 2);
    for (const auto& test : cases) {
        Set(MakePartId(PartParam::ReceiveChannel, 2), test.receives);
        m_user.Advance(200);  // beyond the lamp's hold
        // Puts out the lamp of the case before, so that a lit lamp below can only come from the
        // new note.
        m_user.Tick();
        m_synth.Send(0x90 | test.sentOn, 60, 100);
        m_synth.RunBlocks();
        m_user.Tick();
        EXPECT_EQ(m_user.ControlAs<CThresholdLamp>(PartEditor, ActivityLamp).IsLit(), test.lit)
            << test.receives << " " << test.sentOn;
        m_synth.Send(0x80 | test.sentOn, 60, 0);
        m_synth.RunBlocks();
        m_user.Tick();
    }
}

TEST_F(PartEditorTest, EditsAndFollowsOnlyThePartThatItShows) {
    const ParamId cutoff = MakePartId(PartParam::Cutoff);
    m_user.ClickCommand(Main, OpenPartEditor, 3);
    m_user.Wheel(CWindowDriver::CenterOf(m_user.Control(PartEditor, CentreKnob, cutoff)), kWheelNotch);
    EXPECT_EQ(Get(WithPart(cutoff, 3)), 1);
    EXPECT_EQ(Get(WithPart(cutoff, 0)), 0);

    // Channel 3 belongs to the part on show and channel 4 to the next. The knob must read 63 from
    // controller value 127 and must not jump to the -63 that value 0 gives part 4.
    m_synth.Send(0xB3, 74, 127);
    m_synth.Send(0xB4, 74, 0);
    EXPECT_EQ(Shown(PartEditor, CentreKnob, cutoff), 63);

    m_user.ClickCommand(Main, OpenPartEditor, 4);
    EXPECT_EQ(Text(PartEditor, PartSelector), "05");
    EXPECT_EQ(Shown(PartEditor, CentreKnob, cutoff), -63);

    // Setting this parameter for a part turns the open editor to that part without a click.
    Set(MakePartId(PartParam::Refresh, 3), 0);
    EXPECT_EQ(Shown(PartEditor, CentreKnob, cutoff), 63);
}

TEST_F(PartEditorTest, ChangesLayoutInPlaceWithWhatThePartHolds) {
    m_user.ClickCommand(Main, OpenPartEditor);
    // Moves the window 30 across and 50 down, so that a layout change that put it back at its
    // opening place would show.
    m_user.Drag({200, 40}, {230, 90});
    SendProgram(0, 6, 0);
    EXPECT_EQ(m_user.Window(RhythmEditor).Bounds(), Rect::At({60, 80}, {427, 244}));
    EXPECT_EQ(m_user.Window(RhythmEditor).GetKey(), 38);

    m_user.ClickCommand(Main, Reset);
    EXPECT_EQ(m_user.Window(PartEditor).Bounds(), Rect::At({60, 80}, {427, 429}));
    EXPECT_EQ(m_user.Window(PartEditor).GetKey(), 69);
}

TEST_F(PartEditorTest, RemembersTheRhythmKeyOfEachPart) {
    const ParamId level = MakeRhythmKeyId(RhythmKeyParam::Level);
    // Makes part 10 a second rhythm part, so that there are two remembered keys to keep apart.
    SendProgram(10, 6, 1);
    m_user.ClickCommand(Main, OpenPartEditor, kPercussionPart);
    // With this switch on, a note played on the part selects its key, as note 45 does next.
    m_user.Click(RhythmEditor, Switch, MakeRhythmKeyId(RhythmKeyParam::KeyFollow));
    m_synth.Send(0x99, 45, 100);
    EXPECT_THAT(Text(RhythmEditor, KeySelector), ::testing::HasSubstr("Key 45"));
    EnterValue(RhythmEditor, level, 12);
    EXPECT_EQ(Access().GetRhythmKeyParam(kPercussionPart, 45, RhythmKeyParam::Level), 12);
    EXPECT_EQ(Shown(RhythmEditor, Knob, level), 12);

    m_user.ChoosePart(RhythmEditor, 10);
    EXPECT_EQ(m_user.Window(RhythmEditor).GetKey(), 38);
    EXPECT_NE(Shown(RhythmEditor, Knob, level), 12);
    // Part 0 has the other layout, so the key has to outlast a change of layout as well as the
    // closing of the window.
    m_user.ChoosePart(RhythmEditor, 0);
    m_user.Click(PartEditor, CloseButton);
    m_user.ClickCommand(Main, OpenPartEditor, kPercussionPart);
    EXPECT_EQ(Shown(RhythmEditor, Knob, level), 12);

    // The edited key is held within 21 to 108: 10 becomes 21, 120 becomes 108 and 50 stays.
    for (const auto& [selected, edited] : {std::pair{10, 21}, {120, 108}, {50, 50}}) {
        m_user.Window(RhythmEditor)
            .OnParameterChanged(MakeRhythmKeyId(RhythmKeyParam::Name, kPercussionPart, selected));
        EXPECT_EQ(m_user.Window(RhythmEditor).GetKey(), edited);
    }
}

TEST_F(PartEditorTest, ItsKeyboardPlaysThePartAndShowsItsNotesAndRange) {
    m_user.ClickCommand(Main, OpenPartEditor, 11);  // violins, G3 to A7
    for (int note = 21; note <= 108; ++note) {
        EXPECT_EQ(Keyboard().IsKeyEnabled(note), note >= 55 && note <= 105) << note;
    }

    m_user.Press(KeyAt(69));
    EXPECT_NEAR(MeasurePitch(), 440.0, 0.5);
    EXPECT_TRUE(Keyboard().IsKeyLit(69));
    m_user.Release(KeyAt(69));
    m_synth.RunBlocks(BlocksIn(0.5));
    EXPECT_EQ(Access().GetMasterParam(MasterParam::ActiveVoices), 0);
    EXPECT_FALSE(Keyboard().IsKeyLit(69));

    // Status 0x9B is channel 11, the part on show; 0x90 is channel 0, whose notes must leave this
    // keyboard dark.
    m_synth.Send(0x9B, 60, 100);
    m_synth.Send(0x90, 62, 100);
    EXPECT_TRUE(Keyboard().IsKeyLit(60));
    EXPECT_FALSE(Keyboard().IsKeyLit(62));

    m_user.ChoosePart(PartEditor, 14);  // contrabasses
    // Note 60 was never let go, but it belongs to part 11, so its key must not stay lit here.
    EXPECT_FALSE(Keyboard().IsKeyLit(60));
    EXPECT_TRUE(Keyboard().IsKeyEnabled(23));
    EXPECT_FALSE(Keyboard().IsKeyEnabled(68));
}

TEST_F(PartEditorTest, AHeldKeyIsReleasedWhenTheEditorClosesOrTurnsToAnotherPart) {
    const auto voices = [&] { return Access().GetMasterParam(MasterParam::ActiveVoices); };
    // To a part of the same kind, and to the rhythm part, whose layout has no keyboard.
    for (const int part : {3, kPercussionPart}) {
        m_user.ClickCommand(Main, OpenPartEditor);
        // Found before the turn, because KeyAt needs the keyboard and could not look for the key
        // afterwards.
        const Point key = KeyAt(69);
        m_user.Press(key);
        m_synth.RunBlocks(BlocksIn(0.1));
        ASSERT_EQ(voices(), 1);
        // The mouse button is still down here, so the note can end only if the editor itself lets
        // it go.
        Set(MakePartId(PartParam::Refresh, part), 0);
        m_user.Pump();
        ASSERT_EQ(m_user.Window(part == kPercussionPart ? RhythmEditor : PartEditor).GetPart(), part);
        m_synth.RunBlocks(BlocksIn(0.5));
        EXPECT_EQ(voices(), 0) << part;
        m_user.Release(key);
        m_user.CloseEditor();
        m_user.OpenEditor();
    }

    m_user.ClickCommand(Main, OpenPartEditor);
    m_user.Press(KeyAt(69));
    m_synth.RunBlocks(BlocksIn(0.1));
    ASSERT_EQ(voices(), 1);
    m_user.CloseEditor();
    m_synth.RunBlocks(BlocksIn(0.5));
    EXPECT_EQ(voices(), 0);
}

TEST_F(ScaleTuneTest, ATemperamentRetunesThePartAndIsNamedUntilTheToneChanges) {
    Set(MakeMasterId(MasterParam::ScaleTuningSwitch), 1);
    m_user.ClickCommand(Main, OpenPartEditor, 2);
    m_user.ClickCommand(PartEditor, OpenScaleTune);
    EXPECT_EQ(Text(ScaleTune, TemperamentDisplay), "");
    m_user.Click(ScaleTune, TemperamentDisplay);
    m_user.PickMenuItem({"Werckmeister", "Eb"});
    EXPECT_EQ(Text(ScaleTune, TemperamentDisplay), "WerckmeisterEb");

    // The row for C, moved up three notes; its value for A is then 0 already.
    constexpr int kCents[] = {0, 7, 3, 11, 2, 3, 5, 2, 9, 0, 7, 3};
    // Index 0 is C. The row for C starts with 11, which lands on index 3, and its last three
    // values, 0, 7 and 3, wrap round to indexes 0 to 2.
    for (int note = 0; note < 12; ++note) {
        EXPECT_EQ(Access().GetScaleTune(2, note), kCents[note]) << note;
        EXPECT_EQ(Shown(ScaleTune, CentreKnob, MakeScaleTuneId(note)), kCents[note]) << note;
    }

    // Where C# lies over C, the press is C#'s.
    const CSkinWnd& blackKey = m_user.Control(ScaleTune, BlackKey, MakeParamId(kParamScaleTune, 1, 0, 61));
    m_user.Press(blackKey.ToRoot({1, 10}));
    // Note 61 is index 1 in the table, so it must sound 7 cents above its equal-tempered pitch.
    EXPECT_NEAR(CentsBetween(MeasurePitch(), KeyToFrequency(61)), 7.0, 1.0);
    m_user.Release(blackKey.ToRoot({1, 10}));

    // Neither a value entered by hand nor a new tone on another part takes the name away; a
    // program on channel 2, this part's own, does.
    EnterValue(ScaleTune, MakeScaleTuneId(4), -30);
    EXPECT_EQ(Shown(ScaleTune, CentreKnob, MakeScaleTuneId(4)), -30);
    SendProgram(3, 0, 0);
    EXPECT_EQ(Text(ScaleTune, TemperamentDisplay), "WerckmeisterEb");
    SendProgram(2, 0, 0);
    EXPECT_EQ(Text(ScaleTune, TemperamentDisplay), "");
    EXPECT_EQ(Shown(ScaleTune, CentreKnob, MakeScaleTuneId(4)), Access().GetScaleTune(2, 4));

    m_user.Click(ScaleTune, TemperamentDisplay);
    m_user.PickMenuItem("Equal");
    EXPECT_EQ(Text(ScaleTune, TemperamentDisplay), "Equal");

    // Opened again, the window names none.
    m_user.Click(ScaleTune, CloseButton);
    m_user.ClickCommand(PartEditor, OpenScaleTune);
    EXPECT_EQ(Text(ScaleTune, TemperamentDisplay), "");
}

TEST_F(ScaleTuneTest, ClosesWhenThePartEditorLeavesItsPart) {
    m_user.ClickCommand(Main, OpenPartEditor);
    m_user.ClickCommand(PartEditor, OpenScaleTune);
    m_user.ClickCommand(Main, OpenPartEditor);
    EXPECT_TRUE(m_user.IsOpen(ScaleTune));
    m_user.ChoosePart(PartEditor, 1);
    EXPECT_FALSE(m_user.IsOpen(ScaleTune));

    m_user.ClickCommand(PartEditor, OpenScaleTune);
    EXPECT_EQ(m_user.Window(ScaleTune).GetPart(), 1);
    m_user.Click(PartEditor, CloseButton);
    EXPECT_FALSE(m_user.IsOpen(ScaleTune));
}

class ToneFinderTest : public CEditorTest {
protected:
    // The edit comes before the snapshot, so a tone finder that merely selected the old tone again
    // would lose the 17 and fail the comparison with m_original. The window opens last, when the
    // part is in the state to be brought back.
    ToneFinderTest() {
        Set(MakePartId(PartParam::Resonance), 17);
        m_original = Access().GetPartImage(0);
        m_user.ClickCommand(Main, OpenToneFinder);
    }

    const CTextGrid& Grid() { return m_user.ControlAs<CPatchList>(ToneFinder, PatchList).GetGrid(); }
    Point CellAt(int program) {
        return m_user.Control(ToneFinder, PatchList).ToRoot(Grid().CellRect(program).Center());
    }

    // The tabs go first, since the grid lists the programs of the chosen bank and group. The part
    // has the tone as soon as the cell is clicked, before Apply or OK, which is what gives Cancel
    // something to undo.
    void Choose(ToneAddress tone) {
        m_user.ClickChoice(m_user.Control(ToneFinder, BankTabs), tone.bankMsb);
        m_user.ClickChoice(m_user.Control(ToneFinder, GroupTabs), tone.bankLsb);
        m_user.Click(CellAt(tone.program));
        EXPECT_EQ(ToneOf(m_user.Window(ToneFinder).GetPart()), tone);
    }

    std::vector<uint8_t> m_original;
};

TEST_F(ToneFinderTest, CancelAndTheCloseButtonBringBackThePartWithItsEdits) {
    for (const ControlType button : {CancelButton, CloseButton}) {
        EXPECT_EQ(Shown(ToneFinder, GroupTabs), 4);
        Choose({0, 0, 30});
        EXPECT_EQ(Grid().GetAt(30), "Full Strings");
        Choose({1, 2, 35});
        Choose({0, 6, 1});
        m_user.Click(ToneFinder, button);

        EXPECT_FALSE(m_user.IsOpen(ToneFinder));
        EXPECT_EQ(ToneOf(0), kFirstPartTone);
        EXPECT_TRUE(Access().GetPartImage(0) == m_original);
        EXPECT_EQ(Text(Main, BankLabel), "P-4");
        m_user.ClickCommand(Main, OpenToneFinder);
    }
}

TEST_F(ToneFinderTest, ApplyOkAndADoubleClickKeepTheChoice) {
    Choose({0, 1, 7});
    m_user.ClickCommand(ToneFinder, Apply);
    // Apply leaves the window open and moves the state that Cancel goes back to, so this later
    // choice is dropped and {0, 1, 7} stays.
    Choose({0, 2, 0});
    m_user.ClickCommand(ToneFinder, Cancel);
    EXPECT_EQ(ToneOf(0), (ToneAddress{0, 1, 7}));

    m_user.ClickCommand(Main, OpenToneFinder);
    Choose({0, 3, 2});
    m_user.ClickCommand(ToneFinder, Ok);
    EXPECT_FALSE(m_user.IsOpen(ToneFinder));
    EXPECT_EQ(ToneOf(0), (ToneAddress{0, 3, 2}));

    m_user.ClickCommand(Main, OpenToneFinder);
    // The part holds {0, 3, 2}, so the window opens at group 3 and cell 5 means {0, 3, 5}.
    m_user.DoubleClick(CellAt(5));
    EXPECT_FALSE(m_user.IsOpen(ToneFinder));
    EXPECT_EQ(ToneOf(0), (ToneAddress{0, 3, 5}));
}

TEST_F(ToneFinderTest, TurningToAnotherPartUndoesTheChoiceAndTakesANewSnapshot) {
    Choose({0, 1, 7});
    m_user.ChoosePart(ToneFinder, kPercussionPart);
    EXPECT_TRUE(Access().GetPartImage(0) == m_original);
    EXPECT_EQ(Shown(ToneFinder, GroupTabs), 6);

    Choose({0, 5, 0});
    m_user.ClickCommand(ToneFinder, Cancel);
    EXPECT_EQ(ToneOf(kPercussionPart), (ToneAddress{0, 6, 0}));
}

TEST_F(ToneFinderTest, ApplyInEitherWindowReachesBothItAndTheStyleWindow) {
    Choose({0, 1, 7});
    m_user.ClickCommand(Main, OpenStyle);
    m_user.ClickCommand(Style, Apply);
    // This turns down the style window's question, yet the tone choice has been applied by then:
    // the tone finder's own Cancel below leaves it in place.
    m_user.PressButton("Cancel");

    m_user.ClickCommand(ToneFinder, Cancel);
    EXPECT_EQ(ToneOf(0), (ToneAddress{0, 1, 7}));

    m_user.ClickCommand(Main, OpenToneFinder);
    m_user.ClickCommand(ToneFinder, Apply);
    EXPECT_EQ(m_user.MessageText(), "Part settings will be modified.\nAre you sure?");
}

}  // namespace

}  // namespace tessavilan
