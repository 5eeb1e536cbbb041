/*
 * Drives the tone-related controls as a user would, with simulated clicks, wheel turns, typing and
 * menu picks, and checks what reaches the parameters, the panel and the screen. Show builds a
 * panel from a layout, with an optional part and key that fill in the ids of its controls. The
 * user driver runs on a simulated clock, so waiting for a double click or a menu takes an explicit
 * Advance. The keyboard tests have no panel and use a fixture that listens to the keyboard itself.
 */
#include "control_fixture.h"
#include "controls/entry_dialogs.h"
#include "controls/keyboard.h"
#include "controls/patch_list.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

using enum ControlType;
using testing::StartsWith;

// Offers one preset tone and one user program.
class CTwoToneMenu : public CPatchMenuBase {
public:
    void TrackPatchMenu(CWnd& owner, Point point, int part, CMenu::Done done) override {
        // The id packs the tone's address into hex digits: 0x0102 arrives as {0, 1, 2}, and 0x1200
        // below as {1, 2, 0}.
        Track(0x0102, owner, point, part, std::move(done));
    }
    void TrackStoreMenu(CWnd& owner, Point point, int part, CMenu::Done done) override {
        Track(0x1200, owner, point, part, std::move(done));
    }

private:
    static void Track(int id, CWnd& owner, Point point, int part, CMenu::Done done) {
        CMenu menu;
        // The row names the part, so picking "for part 6" also proves that the control passed on
        // the right one.
        menu.Add(id, "for part " + std::to_string(part));
        menu.Track(owner, point, std::move(done));
    }
};

class Tones : public CControlTest {
protected:
    // The panel is handed a pointer to m_menu, which as a member of the derived class is destroyed
    // before the members of the base.
    Tones() { m_panel.SetMenuProvider(&m_menu); }

    CTwoToneMenu m_menu;
};

TEST_F(Tones, AClickOnTheNameOpensThePatchMenuAfterTheDoubleClickTime) {
    Show({{PatchName, 40, 40, MakePartId(PartParam::ToneName, 6)}});
    m_user.Click(Centre());
    // A single click can't be told from the start of a double click until this time has run out,
    // so the menu must still be shut one tick before it.
    m_user.Advance(m_panel.DoubleClickTime() - 1);
    EXPECT_EQ(m_user.OpenMenu(), nullptr);
    m_user.Advance(1);
    m_user.PickMenuItem("for part 6");
    EXPECT_EQ(GetPartTone(Access(), 6), (ToneAddress{0, 1, 2}));
    EXPECT_EQ(Control().Text(), Access().GetPartToneName(6));

    m_user.Wheel(Centre(), kWheelNotch);
    EXPECT_EQ(GetPartTone(Access(), 6).program, 3);
    m_user.Wheel(Centre(), -kWheelNotch);
    EXPECT_EQ(GetPartTone(Access(), 6).program, 2);
    // Wheel turns change the program directly and must not leave a delayed menu behind them.
    m_user.Advance(2 * m_panel.DoubleClickTime());
    EXPECT_EQ(m_user.OpenMenu(), nullptr);
}

TEST_F(Tones, ADoubleClickOnTheNameRenamesTheToneAndOpensNoMenu) {
    Show({{PatchName, 40, 40, MakePartId(PartParam::ToneName)}}, 3, 69);
    m_user.DoubleClick(Centre());
    m_user.Type("Twenty-one characters");
    m_user.PressKey(Key::Enter);
    m_user.Advance(2 * m_panel.DoubleClickTime());
    EXPECT_EQ(m_user.OpenMenu(), nullptr);
    // The typed text has 21 characters and the name keeps 20, so the final "s" is lost. Trim takes
    // off any padding before the comparison.
    EXPECT_EQ(Trim(Access().GetPartToneName(3)), "Twenty-one character");
    EXPECT_EQ(Trim(Control().Text()), "Twenty-one character");
}

TEST_F(Tones, WriteStoresTheToneAfterAskingAndSelectsIt) {
    // Puts an old tone at {1, 2, 0}, the address that the store menu offers, so that the write has
    // something to overwrite. The trailing blanks and the ampersand check that the question shows
    // the name trimmed and with its & intact.
    Access().SetToneName(1, "Old & dear   ", kSetNormal);
    ASSERT_TRUE(Access().StoreUserProgram(1, 2, 0, kSetNormal));
    Access().SetToneName(3, "New", kSetNormal);
    const ToneAddress before = GetPartTone(Access(), 3);
    Show({{WriteButton, 40, 40, MakeCommandId(EditorCommand::PatchListChanged)}}, 3, 69);

    m_user.Click(Centre());
    m_user.PickMenuItem("for part 3");
    // The question counts programs from one, so program 0 appears as 001.
    EXPECT_EQ(m_user.MessageText(), "Brass Sections : 001 Old & dear will be overwritten.\nAre you sure?");
    // Cancel comes first, because after OK the old name would be gone and there would be nothing
    // left to show that refusing keeps both the stored tone and the part's selection.
    m_user.PressButton("Cancel");
    EXPECT_EQ(GetPartTone(Access(), 3), before);
    EXPECT_EQ(Trim(*Access().GetToneName(1, 2, 0)), "Old & dear");

    m_user.Click(Centre());
    m_user.PickMenuItem("for part 3");
    m_user.PressButton("OK");
    EXPECT_EQ(GetPartTone(Access(), 3), (ToneAddress{1, 2, 0}));
    EXPECT_EQ(Trim(*Access().GetToneName(1, 2, 0)), "New");
}

TEST_F(Tones, TheListShowsABankFramesThePartsToneAndReportsClicks) {
    Show({{PatchList, 14, 84, MakePartId(PartParam::Program), 0, 36}}, 4);
    auto& list = As<CPatchList>();
    // No bank has been set yet, so the cells are blank; once one is set, a program without a tone
    // shows dashes instead.
    EXPECT_EQ(list.GetGrid().GetAt(0), "");
    list.SetBank(0, 6);
    EXPECT_THAT(list.GetGrid().GetAt(2), StartsWith("Timpani Kit"));
    EXPECT_EQ(list.GetGrid().GetAt(3), "- - -");

    // Cell 13 is the second of the second column.
    const auto isFramed = [this] {
        // Cells are 138 by 15 pixels with 12 to a column, so cell 13 covers x 138 to 275 and y 15
        // to 29. These are its top left and bottom right corners.
        return m_user.PixelAt(At({138, 15})) == 0xFA6432 && m_user.PixelAt(At({275, 29})) == 0xFA6432;
    };
    SelectPartTone(Access(), 4, {0, 0, 13});
    // The list still shows bank {0, 6}, so the part's tone in bank {0, 0} has no cell to frame.
    EXPECT_FALSE(isFramed());
    list.SetBank(0, 0);
    EXPECT_TRUE(isFramed());
    Set(MakePartId(PartParam::Program, 4), 12);
    EXPECT_FALSE(isFramed());

    list.SetBank(1, 5);
    m_user.Click(At({138, 15}));
    // The address joins the bank on show with the cell clicked. One click reports a tone and no
    // command; the double click below adds the command.
    EXPECT_THAT(m_panel.tones, ElementsAre(Pair(4, ToneAddress{1, 5, 13})));
    EXPECT_THAT(m_panel.commands, IsEmpty());
    // The last pixel of the list: column 2, row 11, hence cell 2 * 12 + 11 = 35.
    m_user.DoubleClick(At({413, 179}));
    EXPECT_EQ(m_panel.tones.back().second.program, 35);
    EXPECT_THAT(m_panel.commands, ElementsAre(Pair(0x081A0000, 0)));
}

using EffectPresets = CControlTest;

TEST_F(EffectPresets, AreStoredUnderANameAndRecalledFromTheirOwnList) {
    const std::pair<ParamId, EditorCommand> lists[] = {
        {MakeReverbId(ReverbParam::Preset), EditorCommand::SaveReverbPresets},
        {MakeChorusId(ChorusParam::Preset), EditorCommand::SaveChorusPresets},
    };
    for (const auto& [preset, write] : lists) {
        Set(preset, 7);
        Show({{PresetSelector, 40, 40, preset}, {WriteButton, 200, 40, MakeCommandId(write)}});
        const std::string name = preset == lists[0].first ? "Room & hall" : "Slap & echo";

        m_user.Click(Centre(1));
        const std::vector<std::string> userRows = m_user.MenuTexts();
        // This menu offers the nine user presets alone, numbered from 8. Preset values count from
        // zero, so value 7 is number 8 and the third row, number 10, is value 9.
        ASSERT_EQ(userRows.size(), 9u);
        EXPECT_THAT(userRows.front(), StartsWith(" 8 : "));
        m_user.PickMenuItem(userRows[2]);
        // The name box starts with the name of the current preset, value 7, and not that of the
        // row picked. substr(5) drops the " 8 : " in front of it.
        EXPECT_EQ(TextOf(CEnterNameDlg::kEditId), Trim(userRows.front().substr(5)));
        m_user.Type(name);
        m_user.PressKey(Key::Enter);

        // Going back to 7 makes the later recall of 9 a visible change.
        Set(preset, 7);
        m_user.Click(At({90, 5}));
        const std::vector<std::string> rows = m_user.MenuTexts();
        // Seven presets, a separator and the nine user ones make 17 rows. Values from 7 up
        // therefore sit one row further down: 7 is row 8, and 9 is row 10.
        ASSERT_EQ(rows.size(), 17u);
        EXPECT_EQ(rows[7], "-");
        EXPECT_TRUE(m_user.OpenMenu()->Items()[8].checked);
        EXPECT_EQ(Trim(rows[10]), "10 : " + name);
        m_user.PickMenuItem(rows[10]);
        EXPECT_EQ(Get(preset), 9);
        // A recall is announced as a change of the effect's type, on which windows update everything.
        m_panel.UpdateAll();
        EXPECT_THAT(Control().Text(), testing::HasSubstr(name));
        EXPECT_TRUE(ShowsFrame(Control(), kDropButtonImage, 0, {85, 0}));
    }
}

class Keyboard : public testing::Test, public CKeyBdListener {
protected:
    Keyboard() { m_keyboard.Create({}, m_user.Root()); }

    // A release is written down as the negative of its note.
    void OnKey(bool on, int note) override { m_heard.push_back(on ? note : -note); }

    CWindowDriver m_user;
    std::vector<int> m_heard;
    // Declared last, so the keyboard is destroyed before the window driver it lives in and the
    // list that OnKey fills.
    CMboKeyBdUi m_keyboard{*this};
};

TEST_F(Keyboard, FindsTheKeyUnderAPoint) {
    // White keys are 7 pixels wide and 52 of them make 364, plus a closing border at x 364. A
    // border belongs to the key on its left: x 14 is still note 23 and x 15 is 24. A miss is
    // written as 0.
    const std::pair<Point, int> hits[] = {
        {{0, 0}, 21},     {{6, 10}, 22},    {{6, 30}, 21},    {{14, 30}, 23}, {{15, 30}, 24},
        {{357, 30}, 107}, {{358, 30}, 108}, {{364, 34}, 108}, {{365, 34}, 0}, {{100, 35}, 0}};
    for (const auto& [point, note] : hits) {
        EXPECT_EQ(m_keyboard.HitTest(point).value_or(0), note) << point.x << ", " << point.y;
    }
}

TEST_F(Keyboard, SlidesFromKeyToKeyAndHoldsTheLastOneOffItsEdge) {
    // Two white keys precede the first C, which puts its border at 14, and three octaves of seven
    // 7-pixel keys follow: 161. The border is part of the key before, hence the + 1 in the press.
    constexpr int kMiddleC = 14 + 3 * 49;
    m_user.Press({kMiddleC + 1, 10});
    for (const Point point : {Point{kMiddleC + 5, 10}, {kMiddleC + 10, 10}, {50, 200}, {kMiddleC + 10, 30}}) {
        m_user.MoveTo(point);
    }
    m_user.Release({50, 200});
    m_user.MoveTo({kMiddleC, 10});
    m_user.DoubleClick({0, 0});
    // The slide off the keyboard and back stays on 62 and adds nothing. Moving after the release
    // is silent too, and the double click plays its key twice.
    EXPECT_THAT(m_heard, ElementsAre(60, -60, 61, -61, 62, -62, 21, -21, 21, -21));
}

TEST_F(Keyboard, LightsAndGreysOnlyTheKeysItIsToldTo) {
    const CBitmap plain = m_user.Picture(m_keyboard);
    // The notes whose pixels differ from those of the plain keyboard, but for the borders that keys share.
    const auto changedNotes = [&] {
        const CBitmap shown = m_user.Picture(m_keyboard);
        std::set<int> notes;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                if (x % 7 != 0 && shown.At({x, y}) != plain.At({x, y})) {
                    // HitTest must find a key at each pixel examined, as dereferencing an empty
                    // optional is undefined.
                    notes.insert(*m_keyboard.HitTest({x, y}));
                }
            }
        }
        return notes;
    };

    for (int note = 21; note <= 108; ++note) {
        m_keyboard.SetKeyState(note, true);
        ASSERT_THAT(changedNotes(), ElementsAre(note));
        m_keyboard.AllKeysOff();
    }
    // Notes just outside 21 to 108 must light nothing, so the three keys greyed by EnableKeys are
    // the whole difference.
    m_keyboard.SetKeyState(20, true);
    m_keyboard.SetKeyState(109, true);
    m_keyboard.EnableKeys(23, 107);
    EXPECT_THAT(changedNotes(), ElementsAre(21, 22, 108));
}

}  // namespace
}  // namespace tessavilan
