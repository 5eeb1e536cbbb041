/*
 * Opens menus over an owner window and works them with a simulated mouse, keys and clock. A menu
 * reports its end through a callback, either with the chosen id or with none, and the fixture
 * gathers these in order, so that a missing or doubled report shows. The owner is a probe whose
 * log reveals input that slipped past the menu. While a menu is open, its panes are reached
 * through the topmost modal, with level 0 as the menu itself and the levels after it as the
 * submenus opened from it.
 */
#include <gmock/gmock.h>

#include "platform/window/menu_tracker.h"
#include "probe.h"
#include "support/window_driver.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stands for "nothing chosen". It has to differ from 0, which is the id of a real item.
constexpr int32_t kDismissed = -1;

// Zero | Strings > (Violin, Viola, Low > (Cello)) | ---- | Key&Perc.
CMenu MakeMenu() {
    CMenu low;
    low.Add(13, "Cello");
    CMenu strings;
    strings.Add(11, "Violin");
    strings.Add(12, "Viola");
    strings.AddSubMenu("Low", low);
    CMenu menu;
    menu.Add(0, "Zero");
    menu.AddSubMenu("Strings", strings);
    menu.AddSeparator();
    menu.Add(2, "Key&Perc.");
    return menu;
}

CMenu MakeList(int32_t count, int32_t perColumn, const char* text = "Item") {
    CMenu menu;
    for (int32_t id = 0; id < count; ++id) {
        // With 10 items and 4 per column, ids 0, 4 and 8 start columns, which hold 4, 4 and 2
        // items.
        menu.Add(id, Format("%s %d", text, id)).startsColumn = id % perColumn == 0;
    }
    return menu;
}

class Menus : public testing::Test {
protected:
    Menus() { m_owner.Create(m_driver.Root(), m_driver.Root().ClientRect()); }

    void Show(const CMenu& menu, Point point = {20, 20}) {
        menu.Track(m_owner, point,
                   [this](std::optional<int32_t> id) { m_results.push_back(id.value_or(kDismissed)); });
    }
    // Usable while a menu is on top: the panes belong to its tracker, and the cast throws if
    // another kind of modal is there.
    const std::vector<std::unique_ptr<CMenuPane>>& Panes() {
        return dynamic_cast<CMenuTracker&>(*m_driver.Root().Modals().Top()).Panes();
    }
    // The index counts separators too, so in MakeMenu "Key&Perc." is 3. A level that is not open
    // throws.
    Point ItemCenter(size_t level, size_t index) { return Panes().at(level)->ItemRect(index).Center(); }

    std::vector<int32_t> m_results;
    CWindowDriver m_driver;
    CEventLog m_log;
    // Declared after the driver and the log, and so destroyed before them: it lives in the
    // driver's root and writes to the log.
    CProbe m_owner{m_log, "owner"};
};

TEST_F(Menus, ClickChoosesAndLeavesNoTrace) {
    const CBitmap before = m_driver.Screen();
    Show(MakeMenu());
    EXPECT_THAT(m_driver.MenuTexts(), ElementsAre("Zero", "Strings", "-", "Key&Perc."));
    // Neither the separator nor the title of a submenu is a choice, so both clicks leave the menu
    // open.
    m_driver.Click(ItemCenter(0, 2));
    m_driver.Click(ItemCenter(0, 1));
    EXPECT_THAT(m_results, IsEmpty());
    m_driver.PickMenuItem({"Strings", "Low", "Cello"});
    Show(MakeMenu());
    m_driver.PickMenuItem("Zero");

    EXPECT_THAT(m_results, ElementsAre(13, 0));
    EXPECT_THAT(m_log.Take(), IsEmpty());
    EXPECT_TRUE(m_driver.Screen() == before);
}

TEST_F(Menus, OpeningClickChoosesOnlyIfDraggedToAnItem) {
    // In the corner the menu has to move, and comes to lie under the mouse.
    const Point corner{700, 580};
    // The menu opens within the press, so the release of the same click already reaches the menu.
    m_owner.onPress = [&](const MouseEvent& event) { Show(MakeMenu(), event.point); };
    m_driver.Drag(corner, corner + Point{1, 1});
    // Shows that the release did fall on an item. Without this, the empty result would prove
    // nothing.
    ASSERT_TRUE(Panes()[0]->ItemAt(corner));
    EXPECT_THAT(m_results, IsEmpty());
    m_driver.PressKey(Key::Escape);

    // Here the mouse travels to an item before the button comes up, and that chooses it.
    m_driver.Press(corner);
    const Point item = ItemCenter(0, 0);
    m_driver.MoveTo(item);
    m_driver.Release(item);
    EXPECT_THAT(m_results, ElementsAre(kDismissed, 0));
}

TEST_F(Menus, EveryDismissalIsReportedOnce) {
    // The order matters: the fifth entry destroys the owner, and the sixth relies on that. The
    // fourth tracks an empty menu, which ends the open one and shows nothing itself.
    const std::function<void()> dismissals[] = {
        [&] {
            m_driver.Click({600, 500});
        },
        [&] {
            m_driver.RightClick({600, 500});
        },
        [&] { m_driver.PressKey(Key::Escape); },
        [&] { CMenu().Track(m_owner, {}, {}); },
        [&] { m_owner.Destroy(); },
        [] {},  // with its owner gone, it never opens
    };
    for (const auto& dismiss : dismissals) {
        Show(MakeMenu());
        dismiss();
        EXPECT_THAT(std::exchange(m_results, {}), ElementsAre(kDismissed));
        EXPECT_EQ(m_driver.OpenMenu(), nullptr);
        EXPECT_THAT(m_driver.Root().PopupLayer().Children(), IsEmpty());
    }
    // The owner saw no press, so the click that dismissed a menu went no further.
    EXPECT_THAT(m_log.Take(), testing::Not(testing::Contains(testing::HasSubstr("down"))));
}

TEST_F(Menus, SubMenuFollowsARestingMouseButNotAPassingOne) {
    Show(MakeMenu());
    m_driver.MoveTo(ItemCenter(0, 1));
    EXPECT_EQ(m_driver.PixelAt(Panes()[0]->ItemRect(1).TopLeft() + Point{4, 4}), kAccentColor);
    m_driver.Advance(CMenuTracker::kSubMenuDelayMs);
    ASSERT_EQ(Panes().size(), 2u);

    // On its way into the submenu the mouse crosses another item for half the delay. Arriving
    // there in time keeps the submenu and brings the highlight back to its title, and the long
    // wait shows that no late timer closes it.
    m_driver.MoveTo(ItemCenter(0, 3));
    m_driver.Advance(CMenuTracker::kSubMenuDelayMs / 2);
    m_driver.MoveTo(ItemCenter(1, 1));
    m_driver.Advance(1000);
    ASSERT_EQ(Panes().size(), 2u);
    EXPECT_EQ(Panes()[0]->Highlight(), 1u);

    m_driver.MoveTo(ItemCenter(0, 3));
    m_driver.Advance(CMenuTracker::kSubMenuDelayMs);
    EXPECT_EQ(Panes().size(), 1u);
}

TEST_F(Menus, KeysWalkItemsSubMenusAndColumns) {
    struct Case {
        CMenu menu;
        std::vector<Key> keys;
        int32_t result;
    };
    // Enter with nothing highlighted does nothing, and Up then starts at the end. Moves skip the
    // separator and wrap around. Left and Escape close just the submenu, and a Left too many is
    // ignored. In the last case the keys reach 3, then 7; the third column ends at 9, which is
    // taken instead and kept, and Left leads from there to 5.
    const Case cases[] = {
        {MakeMenu(), {Key::Enter, Key::Up}, 2},
        {MakeMenu(), {Key::Down, Key::Down, Key::Down}, 2},
        {MakeMenu(), {Key::End, Key::Down}, 0},
        {MakeMenu(), {Key::Down, Key::Down, Key::Right, Key::Down}, 12},
        {MakeMenu(), {Key::Down, Key::Down, Key::Enter, Key::Up, Key::Right}, 13},
        {MakeMenu(), {Key::Down, Key::Down, Key::Right, Key::Left, Key::Left, Key::Up}, 0},
        {MakeMenu(), {Key::Down, Key::Down, Key::Right, Key::Escape, Key::Down}, 2},
        {MakeList(10, 4), {Key::Home, Key::Down, Key::Right}, 5},
        {MakeList(10, 4),
         {Key::Down, Key::Down, Key::Down, Key::Down, Key::Right, Key::Right, Key::Right, Key::Left},
         5},
    };
    for (const Case& test : cases) {
        Show(test.menu);
        for (const Key key : test.keys) {
            m_driver.PressKey(key);
        }
        m_driver.PressKey(Key::Enter);
        EXPECT_THAT(std::exchange(m_results, {}), ElementsAre(test.result)) << "case " << &test - cases;
    }
}

TEST_F(Menus, StayInsideTheEditorWhateverTheirSize) {
    const Rect editor = m_driver.Root().ClientRect();
    for (const CMenu& list :
         {MakeList(62, 32), MakeList(128, 128), MakeList(96, 24, "An extraordinarily long name of a tone")}) {
        // One point outside the top left, one in the middle and one close to the bottom right, so
        // that panes have to be moved in either direction.
        for (const Point point : {Point{-30, -30}, Point{360, 300}, Point{719, 589}}) {
            CMenu menu;
            menu.AddSubMenu("More", list);
            Show(menu, point);
            m_driver.HoverMenuItem({"More"});
            for (const auto& pane : Panes()) {
                // The union equals the editor exactly when the pane does not stick out of it.
                EXPECT_EQ(pane->Bounds().Union(editor), editor);
            }
            // The last item must be within reach of a click even when the list is too long for its
            // place.
            m_driver.Click(ItemCenter(1, list.Items().size() - 1));
            EXPECT_THAT(std::exchange(m_results, {}), ElementsAre(list.Items().back().id));
        }
    }
    Show(MakeList(62, 32));
    EXPECT_EQ(ItemCenter(0, 31).x, ItemCenter(0, 0).x);
    EXPECT_EQ(ItemCenter(0, 32).y, ItemCenter(0, 0).y);
}

TEST_F(Menus, CheckMarksLeadToTheItemAndShow) {
    // Counts the pixels of text colour in the 16 by 16 square at the item's left edge, where the
    // check mark is drawn.
    const auto markedPixels = [&](const CMenu& menu, size_t index) {
        Show(menu);
        const CBitmap gutter = m_driver.Picture(Rect::At(Panes()[0]->ItemRect(index).TopLeft(), {16, 16}));
        m_driver.PressKey(Key::Escape);
        return std::count(gutter.Pixels().begin(), gutter.Pixels().end(), kTextColor);
    };
    CMenu menu = MakeMenu();
    // Item 13 lies two submenus down, and the mark also shows on "Strings" at index 1, which leads
    // to it. Checking 0 afterwards clears the whole path, down to Cello itself.
    EXPECT_TRUE(menu.CheckOnly(13));
    EXPECT_GT(markedPixels(menu, 1), 0);
    EXPECT_EQ(markedPixels(menu, 0), 0);
    EXPECT_TRUE(menu.CheckOnly(0));
    EXPECT_EQ(markedPixels(menu, 1), 0);
    EXPECT_FALSE(menu.Items()[1].subMenu.Items()[2].subMenu.Items()[0].checked);
    EXPECT_FALSE(menu.CheckOnly(99));
}

}  // namespace
}  // namespace tessavilan
