/*
 * Exercises the controls that show or edit a number: knobs, sliders, selectors, spin boxes,
 * labels, lamps and meters. Most tests set a parameter, show a control bound to it, act through
 * the simulated user and read the parameter, the text or the drawn frame back. Commands and meter
 * levels go another way, through the panel's record or SetState. Positions passed through At are
 * relative to a control, and time moves when a test advances the simulated clock.
 */
#include "control_fixture.h"
#include "controls/drag_controls.h"
#include "controls/entry_dialogs.h"
#include "controls/labels.h"
#include "controls/meters.h"

namespace tessavilan {
namespace {

using enum ControlType;

// These ids leave the part to the panel. Used bare with Set and Get they match a control shown
// with the default part; for part 2 a test has to write WithPart(kVolume, 2).
constexpr ParamId kVolume = MakePartId(PartParam::Volume);
constexpr ParamId kPan = MakePartId(PartParam::Pan);

using Knobs = CControlTest;

TEST_F(Knobs, ShowTheFrameOfTheirValue) {
    // The first knob has its limits the wrong way round, 127 to 0, and must still turn from frame
    // 0 to 63. The second ends at 20, so the last value, 127, is shown there as 20.
    Show({{Knob, 40, 40, kVolume, 127, 0}, {Knob, 80, 40, kVolume, 10, 20}});
    // 128 values share 64 frames, two to a frame: 64 / 2 = 32, and 126 and 127 both give 63.
    for (const auto& [value, frame] : {std::pair{0, 0}, {1, 0}, {64, 32}, {126, 63}, {127, 63}}) {
        Set(kVolume, value);
        EXPECT_TRUE(ShowsFrame(Control(), KnobDescOf(Knob), frame)) << value;
    }
    EXPECT_EQ(As<CRangedWnd>(1).GetShownValue(), 20);
}

TEST_F(Knobs, TakeTwoPixelsForAStepOrTenWhenTheyHaveFewSteps) {
    // Steps are cut towards zero, so 11 pixels at two a step give 5, and -11 give -5. A span of 9
    // takes ten pixels a step, while a span of 10 already takes two. Drags beyond the range stop
    // at its end.
    const struct {
        int min, max, pixelsUp, value;
    } drags[] = {{-63, 63, 11, 5}, {-63, 63, -11, -5}, {-63, 63, 1, 0}, {-63, 63, -300, -63},
                 {0, 9, 9, 0},     {0, 9, 10, 1},      {0, 10, 2, 1},   {0, 10, 40, 10}};
    for (const auto& drag : drags) {
        Set(kPan, 0);
        Show({{CentreKnob, 40, 100, kPan, drag.min, drag.max}});
        // Up is negative y. The 30 pixels sideways must have no effect on the value.
        m_user.Drag(Centre(), Centre() + Point{30, -drag.pixelsUp});
        EXPECT_EQ(Get(kPan), drag.value) << drag.max << ", " << drag.pixelsUp;
    }
}

TEST_F(Knobs, StepByWheelResetByDoubleClickAndLetGoWithTheMouse) {
    Set(kVolume, 50);
    Show({{Knob, 40, 100, kVolume, 0, 127}});
    // A wheel message counts as one step whatever its size: two notches give 51, and a delta of -1
    // brings back 50.
    m_user.Wheel(Centre(), 2 * kWheelNotch);
    EXPECT_EQ(Get(kVolume), 51);
    m_user.Wheel(Centre(), -1);
    EXPECT_EQ(Get(kVolume), 50);

    m_user.Press(Centre());
    m_user.MoveTo(Centre() + Point{0, -40});
    EXPECT_EQ(m_user.System().cursor, CursorShape::SizeVertical);
    // 40 pixels up gave 20 steps, 50 to 70. Once the mouse is lost the drag is over, so moving
    // back must not undo them.
    m_user.LoseMouse();
    m_user.MoveTo(Centre());
    EXPECT_EQ(Get(kVolume), 70);

    m_user.DoubleClick(Centre());
    EXPECT_EQ(Get(kVolume), 100);
}

TEST_F(Knobs, EditThePanelsPartAndKey) {
    Show({{Knob, 40, 40, kVolume, 0, 127}, {Knob, 80, 40, MakeRhythmKeyId(RhythmKeyParam::Level), 0, 127}},
         kRhythmPart, 69);
    // The control's own id lacks part and key; the panel supplies them, key 69 being the 0x45 at
    // the end.
    EXPECT_EQ(Control().GetResolvedCode(), 0x01070945u);
    // Volume belongs to the part and is stored with key 0, although the resolved code carries the
    // key. The level belongs to the key, so the 99 set for key 0x46 must not show up in the second
    // knob.
    Set(0x01070900, 20);
    Set(0x02010945, 30);
    Set(0x02010946, 99);
    EXPECT_EQ(As<CRangedWnd>(0).GetShownValue(), 20);
    EXPECT_EQ(As<CRangedWnd>(1).GetShownValue(), 30);

    m_user.Wheel(Centre(1), kWheelNotch);
    EXPECT_EQ(Get(0x02010945), 31);
    m_panel.SetKey(CCtrlList::kNone);
    // Without a selected key the last byte becomes FF.
    EXPECT_EQ(Control().GetResolvedCode(), 0x010709FFu);
}

using Sliders = CControlTest;

TEST_F(Sliders, PlaceTheirThumbAndFollowIt) {
    // The thumb's travel is scaled to the 127 steps and cut to a whole number. The upright fader
    // has 118 pixels, so 60 up from the bottom give 60 * 127 / 118 = 64; the level one has 99, and
    // 25 give 32.
    const struct {
        ControlType type;
        Point atMinimum, atMaximum, dragTo;
        int value;
        CursorShape cursor;
    } sliders[] = {
        {MasterFader, {0, 119}, {0, 1}, {0, 59}, 64, CursorShape::SizeVertical},
        {PartFader, {0, 0}, {99, 0}, {25, 0}, 32, CursorShape::SizeHorizontal},
    };
    // Where the thumb is gripped. It is added to both press and move, so the distance dragged is
    // that of the thumb's corner.
    const Point grip{4, 6};
    for (const auto& slider : sliders) {
        Set(kVolume, 127);
        Show({{slider.type, 100, 100, kVolume, 0, 127}});
        EXPECT_EQ(As<CThumbSlider>().GetHandleRect().TopLeft(), slider.atMaximum);
        Set(kVolume, 0);
        EXPECT_EQ(As<CThumbSlider>().GetHandleRect().TopLeft(), slider.atMinimum);

        m_user.Press(At(slider.atMinimum + grip));
        m_user.MoveTo(At(slider.dragTo + grip));
        EXPECT_EQ(Get(kVolume), slider.value);
        EXPECT_EQ(m_user.System().cursor, slider.cursor);
        // Right and up is beyond the maximum of both sliders, left and down beyond the minimum, so
        // the same two moves serve either direction.
        m_user.MoveTo(At({300, -80}));
        EXPECT_EQ(Get(kVolume), 127);
        m_user.MoveTo(At({-80, 300}));
        EXPECT_EQ(Get(kVolume), 0);
        m_user.Release(kElsewhere);
    }
}

TEST_F(Sliders, StepWithShiftAndIgnoreTheBareTrack) {
    Set(kVolume, 0);
    Show({{MasterFader, 100, 100, kVolume, 0, 127}});
    // At value 0 the thumb starts at y 119, so y 60 is bare track.
    m_user.Drag(At({5, 60}), At({5, 20}));
    m_user.DoubleClick(At({5, 60}));
    EXPECT_EQ(Get(kVolume), 0);
    EXPECT_EQ(m_user.System().cursor, CursorShape::Arrow);

    m_user.HoldShift(true);
    m_user.Press(At({5, 125}));
    // With Shift down a move is worth one step in its direction, however long: from 70 to 20 adds
    // one, and so does 125 to 124.
    for (const auto& [y, value] : {std::pair{124, 1}, {70, 2}, {20, 3}, {90, 2}}) {
        m_user.MoveTo(At({5, y}));
        EXPECT_EQ(Get(kVolume), value);
    }
    m_user.Release(At({5, 90}));

    m_user.DoubleClick(At({5, 125}));
    EXPECT_EQ(Get(kVolume), 100);
}

using Selectors = CControlTest;

TEST_F(Selectors, SelectByHotRectangleAndShowTheValuesFrame) {
    const ParamId type = MakeChorusId(ChorusParam::Type);
    const ParamId bus = MakeOutputId(OutputParam::PartBus, 3);
    Set(type, 1);
    Show({{ChorusTypeSelector, 40, 40, type, 1, 2}, {OutputBusSelector, 40, 80, bus, 0, 3}});
    m_user.Click(At({70, 5}));
    EXPECT_EQ(Get(type), 2);

    m_user.Click(At({25, 5}, 1));
    m_user.Click(At({10, 5}, 1));
    EXPECT_EQ(Get(bus), 2);
    EXPECT_TRUE(ShowsFrame(Control(1), SelectorDescOf(OutputBusSelector).strip, 2));
}

TEST_F(Selectors, TabsReportToThePanelAndShowWhatItSays) {
    const ParamId group = MakeCommandId(EditorCommand::ToneFinderGroup);
    Show({{GroupTabs, 40, 40, group, 0, 6}}, 5);
    m_user.Click(At({239, 5}));
    EXPECT_THAT(m_panel.commands, ElementsAre(Pair(group, 4)));
    // A click on a tab sends the command and nothing more. The frame stays at 0 until the panel
    // answers with SetState.
    EXPECT_TRUE(ShowsFrame(Control(), SelectorDescOf(GroupTabs).strip, 0));

    Control().SetState(4);
    m_panel.UpdateAll();
    EXPECT_TRUE(ShowsFrame(Control(), SelectorDescOf(GroupTabs).strip, 4));
}

using Spins = CControlTest;

TEST_F(Spins, StepWhenReleasedOnTheArrow) {
    const Point up{26, 2};
    const Point down{26, 8};
    Set(kVolume, 125);
    Show({{Spin, 40, 40, kVolume, 0, 127}});
    m_user.Press(At(up));
    EXPECT_TRUE(ShowsFrame(Control(), SpinDescOf(Spin).increment, 1, {23, 0}));
    // Released on the other arrow, the press is dropped: neither arrow steps and the text stays
    // 125.
    m_user.Release(At(down));
    EXPECT_TRUE(ShowsFrame(Control(), SpinDescOf(Spin).increment, 0, {23, 0}));
    EXPECT_EQ(Control().Text(), "125");

    m_user.DoubleClick(At(up));
    EXPECT_EQ(Control().Text(), "127");
    // Already at 127, this click must change nothing, which the single step down to 126 confirms.
    m_user.Click(At(up));
    m_user.Click(At(down));
    EXPECT_EQ(Get(kVolume), 126);
}

TEST_F(Spins, ThePartSelectorStepsAndListsTheParts) {
    Show({{PartSelector, 40, 40, MakePartId(PartParam::Refresh), 0, 15}}, 14);
    // Parts count from zero and are shown from one. The first step reaches part 15, shown as 16,
    // and the second is stopped by the range.
    m_user.DoubleClick(At({50, 5}));
    EXPECT_EQ(Control().Text(), "16");

    m_user.Click(At({20, 12}));
    ASSERT_EQ(m_user.MenuTexts().size(), 16u);
    EXPECT_TRUE(m_user.OpenMenu()->Items()[15].checked);
    m_user.PickMenuItem("PART  1");
    // Part 0 is the lower end, so the step down leaves it there.
    m_user.Click(At({50, 20}));
    EXPECT_EQ(m_panel.GetPart(), 0);
    EXPECT_EQ(Control().Text(), "01");
}

TEST_F(Spins, TheKeySelectorStepsAndListsTheKeysInColumns) {
    Show({{KeySelector, 40, 40, MakeRhythmKeyId(RhythmKeyParam::Name), 27, 88}}, kRhythmPart, 90);
    // Key 90 lies beyond the range and is shown as its last key, 88, from which the arrow steps to
    // 87.
    EXPECT_THAT(Control().Text(), testing::StartsWith("E 6 : Key 88"));
    m_user.Click(At({175, 5}));
    EXPECT_EQ(m_panel.GetKey(), 87);

    m_user.Click(At({50, 5}));
    // Keys 27 to 88 make 62 rows, with a new column at row 32. A row is its key less 27: key 87 is
    // row 60, 36 is row 9 and 61 is row 34.
    ASSERT_EQ(m_user.MenuTexts().size(), 62u);
    const std::vector<MenuItem> items = m_user.OpenMenu()->Items();
    for (size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(items[index].startsColumn, index == 32);
        EXPECT_EQ(items[index].checked, index == 60);
    }
    EXPECT_THAT(items[9].text, testing::StartsWith("C 2 : Key 36"));
    m_user.PickMenuItem(items[34].text);
    EXPECT_THAT(Control().Text(), testing::StartsWith("C#4 : Key 61"));
}

using Labels = CControlTest;

TEST_F(Labels, ValueLabelsAndSpinBoxesAskForANumberInTheirRange) {
    for (const ControlType type : {ValueLabel, Spin}) {
        Set(WithPart(kVolume, 2), 90);
        Show({{type, 40, 40, kVolume, 0, 127}}, 2);
        m_user.DoubleClick(At({5, 5}));
        EXPECT_EQ(TextOf(CEnterValueDlg::kEditId), "90");
        EXPECT_EQ(TextOf(CEnterValueDlg::kRangeId), "0 to 127.");
        // Typing replaces the old number, otherwise the 90 would still be part of the result.
        m_user.Type("12");
        m_user.PressKey(Key::Enter);
        EXPECT_EQ(Get(WithPart(kVolume, 2)), 12);
        EXPECT_EQ(Control().Text(), Access().GetParamText(WithPart(kVolume, 2)));
    }
}

TEST_F(Labels, TheCountShowsEveryNumberAndThePeakTheLargest) {
    const ParamId voices = MakeMasterId(MasterParam::ActiveVoices);
    Show({{NumberLabel, 40, 40, voices}, {PeakDisplay, 40, 60, voices}});
    EXPECT_EQ(Control(1).Text(), "  0");
    for (const int count : {12, 7}) {
        Control(0).SetState(count);
        Control(1).SetState(count);
    }
    EXPECT_EQ(Control(0).Text(), "  7");
    // A general update must not reset the peak; the double click does.
    m_panel.UpdateAll();
    EXPECT_EQ(Control(1).Text(), " 12");
    m_user.DoubleClick(Centre(1));
    EXPECT_EQ(Control(1).Text(), "  0");
}

TEST_F(Labels, AStaticTextIsNoParameter) {
    // For a static text the third value is the number of a string and no parameter id, so a right
    // click has nothing to open a dialog for.
    Show({{StaticText, 40, 40, 53, 150, 15}});
    EXPECT_EQ(Control().Text(), "Control Change Map");
    m_user.RightClick(Centre());
    EXPECT_EQ(m_user.OpenDialog(), nullptr);

    // Each time its window opens, in the language of the moment.
    m_panel.Destroy();
    setenv("LANGUAGE", "ja", 1);
    ASSERT_TRUE(m_panel.Open(m_user.Root(), Access()));
    EXPECT_EQ(Control().Text(), "コントロールチェンジマップ");
    // The environment belongs to the whole process, so later tests need the language put back.
    setenv("LANGUAGE", "en", 1);
}

using Meters = CControlTest;

TEST_F(Meters, ALampFollowsItsParameter) {
    const ParamId reverb = MakeReverbId(ReverbParam::Switch);
    Show({{EffectLamp, 40, 40, reverb, 0, 1}});
    for (const int on : {0, 1, 0}) {
        Set(reverb, on);
        EXPECT_TRUE(ShowsFrame(Control(), LampDescOf(EffectLamp), on));
    }
}

TEST_F(Meters, LampsHoldFromTheLastValueThatReachedTheirThreshold) {
    for (const auto& [type, holdMs] : {std::pair{ActivityLamp, 100u}, {PartPeakLamp, 5000u}}) {
        Show({{type, 40, 40, MakeMeterId(MeterParam::Part), 0, 504}});
        auto& lamp = As<CThresholdLamp>();
        const auto isLitAfter = [&](uint32_t milliseconds, int value) {
            // Sets the clock directly instead of calling Advance, so the lamp has to work out its
            // state from the time inside SetState.
            m_user.System().nowMs += milliseconds;
            lamp.SetState(value);
            return lamp.IsLit();
        };
        EXPECT_FALSE(isLitAfter(0, 503));
        EXPECT_TRUE(isLitAfter(30, 504));
        // Reaching the threshold again restarts the hold. For 100 ms, the next check comes 50 + 99
        // = 149 ms after the first lighting and is still lit; one more millisecond completes the
        // 100 since this one.
        EXPECT_TRUE(isLitAfter(holdMs / 2, 600));
        EXPECT_TRUE(isLitAfter(holdMs - 1, 0));
        EXPECT_FALSE(isLitAfter(1, 0));
    }
}

TEST_F(Meters, KeepTheirLevelAndHoldWhileTheirWindowIsClosed) {
    const ParamId level = MakeMeterId(MeterParam::Part);
    Show({{PartMeter, 40, 40, level, 0, 500},
          {PartPeakLamp, 40, 60, level, 0, 504},
          {ActivityLamp, 40, 80, level, 0, 504}});
    const auto reopenAfter = [&](uint32_t milliseconds) {
        m_panel.Destroy();
        m_user.Advance(milliseconds);
        ASSERT_TRUE(m_panel.Open(m_user.Root(), Access()));
        for (size_t index = 0; index < 3; ++index) {
            // A zero level lets the controls catch up with the time that passed while closed,
            // without raising anything again.
            Control(index).SetState(0);
        }
        m_user.Pump();
    };
    for (size_t index = 0; index < 3; ++index) {
        Control(index).SetState(504);
    }

    reopenAfter(90);
    // The full range falls in 1500 ms, so 90 ms take off 30 and leave 470.
    EXPECT_EQ(As<CLevelMeter>(0).GetShownValue(), 500 - 90 * 500 / 1500);
    EXPECT_TRUE(As<CThresholdLamp>(1).IsLit());
    EXPECT_TRUE(As<CThresholdLamp>(2).IsLit());
    EXPECT_TRUE(ShowsFrame(Control(1), LampDescOf(PartPeakLamp), 1));

    reopenAfter(4000);
    EXPECT_EQ(As<CLevelMeter>(0).GetShownValue(), 0);
    EXPECT_TRUE(As<CThresholdLamp>(1).IsLit());
    EXPECT_FALSE(As<CThresholdLamp>(2).IsLit());

    // 90 + 4000 + 910 = 5000 ms since the level was reached, exactly the peak lamp's hold, at
    // which it goes out.
    reopenAfter(910);
    EXPECT_FALSE(As<CThresholdLamp>(1).IsLit());
    EXPECT_TRUE(ShowsFrame(Control(1), LampDescOf(PartPeakLamp), 0));
}

TEST_F(Meters, RiseAtOnceAndFallInOneAndAHalfSeconds) {
    Show({{PartMeter, 40, 40, MakeMeterId(MeterParam::Part), 0, 500}});
    auto& meter = As<CLevelMeter>();
    // 600 is cut to the maximum of 500. From there 30 ms are worth 10, and fifty such steps make
    // up the 1500 ms.
    meter.SetState(600);
    for (int level = 490; level >= 0; level -= 10) {
        m_user.Advance(30);
        meter.SetState(0);
        ASSERT_EQ(meter.GetShownValue(), level);
    }

    // Paints what is still pending, so that anything presented after the clear comes from the
    // repeated zero, which must cause no drawing.
    m_user.Pump();
    m_user.System().presented.clear();
    meter.SetState(0);
    m_user.Pump();
    EXPECT_THAT(m_user.System().presented, IsEmpty());

    meter.SetState(300);
    // A negative level drops the meter to zero at once, with no time passing.
    meter.SetState(-1);
    EXPECT_EQ(meter.GetShownValue(), 0);
}

TEST_F(Meters, LightTheirBarUpToTheLevel) {
    // The master meter fills upwards and the part meter to the right. Half level falls slightly
    // short of half the bar, 86 of 176 rows and 58 of 118 columns, and the part meter keeps one
    // column lit at zero.
    const struct {
        ControlType type;
        int level;
        Rect lit;
    } cases[] = {
        {MasterMeter, 0, {0, 176, 10, 176}}, {MasterMeter, 250, {0, 90, 10, 176}},
        {MasterMeter, 500, {0, 0, 10, 176}}, {PartMeter, 0, {0, 0, 1, 4}},
        {PartMeter, 250, {0, 0, 58, 4}},     {PartMeter, 500, {0, 0, 118, 4}},
    };
    for (const auto& test : cases) {
        Show({{test.type, 40, 40, MakeMeterId(MeterParam::Part), 0, 500}});
        Control().SetState(test.level);

        const ImageDesc& strip = MeterDescOf(test.type).strip;
        const Rect& bounds = Control().Bounds();
        CBitmap expected(bounds.GetSize());
        CCanvas canvas(expected, m_user.Root().Fonts());
        canvas.Blit({}, *GetCachedBitmap(m_layout.background), bounds);
        // The lit picture lies one strip width to the right of the unlit one, so the source is the
        // lit area moved by that much.
        canvas.BlitMasked(test.lit.TopLeft(), *GetCachedBitmap(strip.bitmap),
                          test.lit.Moved({strip.width, 0}), strip.maskColour);
        EXPECT_TRUE(m_user.Picture(Control()) == expected) << test.lit.right << ", " << test.level;
    }
}

}  // namespace
}  // namespace tessavilan
