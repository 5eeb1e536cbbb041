// Pictures every window, page, layout, menu and dialog of the editor, by clicking through it, and every state
// of every control, enlarged, on one sheet.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <set>

#include "controls/descriptors.h"
#include "controls/loading_dlg.h"
#include "controls/skin_bitmaps.h"
#include "editor/editor_user.h"
#include "editor/widest_texts.h"
#include "params/ensemble_templates.h"
#include "platform/file.h"
#include "platform/text.h"
#include "platform/window/canvas.h"
#include "platform/window/font_cache.h"
#include "support/test_synth.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

using enum ControlType;
using enum EditorCommand;
using enum WindowId;

// A preset whose name fills its field.
constexpr ToneAddress kWidestTone{0, 1, 27};

// The name becomes the file name of the picture, with any suffix and .png added.
struct NamedWindow {
    WindowId id;
    const char* name;
};

constexpr NamedWindow kWindows[] = {
    {PartEditor, "part-editor"},
    {RhythmEditor, "rhythm-editor"},
    {ToneFinder, "tone-finder"},
    {ScaleTune, "scale-tune"},
    {OutputSelector, "output-selector"},
    {Style, "style"},
    {Reverb, "reverb"},
    {Chorus, "chorus"},
    {Delay, "delay"},
    {About, "about"},
};

// Kept apart from kWindows because a page is turned to and prepared by itself but pictured as part
// of the whole system settings window.
constexpr NamedWindow kSettingPages[] = {
    {MasterPage, "system-master"}, {FilePage, "system-file"}, {OptionsPage, "system-options"}};

// The test sounds, with stereo waves so that the buttons for them have something to show.
CTestSoundSet MakeSounds() {
    CTestSoundSet sounds;
    for (int tone = 0; tone < kPresetToneCount; ++tone) {
        sounds.Tone(tone).partials[0].SetWaveNumberR(CTestSoundSet::kSineWave);
    }
    sounds.RhythmSet(0).KeyOfNote(kDefaultRhythmKey).SetName("Concert Snr");
    return sounds;
}

// Owns one synth and one simulated user that the steps share, so what one step leaves in the
// engine is there for the next. A failed check is recorded by the test library while the run goes
// on, and main turns it into the exit code.
class CPhotographer {
public:
    CPhotographer(std::string folder, int zoom) : m_folder(std::move(folder)), m_zoom(zoom) {
        m_synth.Environment().SetString("SeriesName", "ZIVRON Software Instruments");
        m_synth.Environment().SetString("ProductName", "Tessavilan VST");
    }

    // The order matters near the end. ShootWidestTexts changes the tones of the parts, and
    // ShootJapanese sets the language for the whole process and does not put it back, so the plain
    // English pictures have to be taken before them.
    void ShootAll() {
        ShootPlaying();
        ShootWindows("", [](CPanelBase&) {});
        ShootStyles();
        ShootToneMenus();
        ShootOtherMenus();
        ShootDialogs();
        ShootFileDialogs();
        ShootLoadingDialog();
        ShootWidestTexts();
        ShootJapanese();
        ShootControlSheet();
    }

private:
    void Save(const std::string& name, const CBitmap& picture) {
        EXPECT_TRUE(SavePng(picture, JoinPath(m_folder, name + ".png"), m_zoom)) << "Cannot write " << name;
    }
    void Shoot(const std::string& name, WindowId window) {
        Save(name, m_user.Picture(m_user.Window(window)));
    }

    // Each of these two dismisses what it has pictured.
    void ShootMenu(const std::string& name) {
        EXPECT_NE(m_user.OpenMenu(), nullptr) << name;
        // A menu can reach beyond its window, so the whole screen is saved. Escape is repeated
        // until no menu is left, because submenus may be open too.
        Save("menu-" + name, m_user.Screen());
        while (m_user.OpenMenu() != nullptr) {
            m_user.PressKey(Key::Escape);
        }
    }
    // ASSERT leaves only this function when no dialog is open; the caller goes on. The answer may
    // bring up a further dialog, which the next call then pictures and dismisses.
    void ShootDialog(const std::string& name, std::string_view answer = "Cancel") {
        ASSERT_NE(m_user.OpenDialog(), nullptr) << name;
        Save("dialog-" + name, m_user.Picture(*m_user.OpenDialog()));
        m_user.PressButton(answer);
    }

    // Closing the whole editor clears away the windows of the step before. The main window comes
    // with the editor, so it is not opened a second time.
    void OpenAlone(WindowId window) {
        m_user.CloseEditor();
        m_user.OpenEditor();
        if (window != Main) {
            m_user.OpenWindow(window);
        }
    }
    Point CentreOf(WindowId window, ControlType type) {
        return CWindowDriver::CenterOf(m_user.Control(window, type));
    }

    void ShootPlaying() {
        // Notes rise by two semitones per channel from 55. Velocities lie within 40 to 99: channel
        // 2 gets 40 + 74 % 60 = 54. Channels 3, 8 and 13 get velocity 0, which is a note off, so
        // the picture has silent parts too.
        const auto play = [&] {
            for (int channel = 0; channel < kMidiChannelCount; ++channel) {
                m_synth.NoteOn(channel, 55 + 2 * channel, channel % 5 == 3 ? 0 : 40 + channel * 37 % 60);
            }
            m_synth.RunBlocks(20);
            for (int tick = 0; tick < 3; ++tick) {
                m_user.Tick();
            }
        };
        play();
        Shoot("main-playing", Main);
        m_user.ClickCommand(Main, AllSoundOff);
        m_user.ClickCommand(Main, OpenPartEditor, 11);
        play();
        Shoot("part-editor-playing", PartEditor);
        Shoot("main-with-part-editor", Main);
        m_user.ClickCommand(Main, Reset);
        m_synth.RunBlocks(100);
    }

    // Calls prepare on each window once it is open and just before it is pictured, so that its
    // changes are what the picture shows. The plain series passes a function that does nothing.
    template <typename Prepare>
    void ShootWindows(const std::string& suffix, Prepare prepare) {
        OpenAlone(Main);
        for (const auto& [page, name] : {NamedWindow{ReverbPage, "main"}, {ChorusPage, "main-chorus-page"}}) {
            m_user.TurnTo(page);
            prepare(m_user.Window(page));
            prepare(m_user.Window(Main));
            Shoot(name + suffix, Main);
        }
        for (const auto& [window, name] : kWindows) {
            OpenAlone(window);
            prepare(m_user.Window(window));
            Shoot(name + suffix, window);
        }
        OpenAlone(SystemSetting);
        for (const auto& [page, name] : kSettingPages) {
            m_user.TurnTo(page);
            prepare(m_user.Window(page));
            Shoot(name + suffix, SystemSetting);
        }
        m_synth.Access().ResetEngine();
    }

    void ShootStyles() {
        OpenAlone(Style);
        for (int index = 0; index < kEnsembleTemplateCount; ++index) {
            m_user.Click(Style, StyleSelector);
            m_user.PickMenuItem(kEnsembleTemplates[index].name);
            // Counts from 1 with two digits, so index 0 gives style-01 and the files sort in the
            // order of the templates.
            Shoot(Format("style-%02d", index + 1), Style);
        }
        m_user.Click(Style, StyleSelector);
        ShootMenu("styles");
        m_user.ClickCommand(Style, Apply);
        ShootDialog("apply-style");
    }

    void ShootToneMenus() {
        OpenAlone(Main);
        m_user.ClickToneName(Main, 11);
        // Hovering opens the submenus without choosing anything, so they are still on screen when
        // ShootMenu saves it.
        m_user.HoverMenuItem({"String Sections", "Violin Section"});
        ShootMenu("tones");
        m_user.ClickToneName(Main, kPercussionPart);
        m_user.HoverMenuItem({"Rhythm Set"});
        ShootMenu("rhythm-sets");

        OpenAlone(PartEditor);
        m_user.Click(PartEditor, WriteButton);
        // Read while the menu is open, since ShootMenu closes it. The menu is then opened again
        // and the same slot picked, which brings up the overwrite question.
        const std::string slot = m_user.MenuTexts().front();
        ShootMenu("store");
        m_user.Click(PartEditor, WriteButton);
        m_user.PickMenuItem(slot);
        ShootDialog("overwrite-tone");

        OpenAlone(ToneFinder);
        for (int group = 0; group < SelectorDescOf(GroupTabs).strip.frameCount; ++group) {
            m_user.ClickChoice(m_user.Control(ToneFinder, GroupTabs), group);
            Shoot(Format("tone-finder-group-%d", group), ToneFinder);
        }
        m_user.ClickChoice(m_user.Control(ToneFinder, BankTabs), 1);
        Shoot("tone-finder-user", ToneFinder);
    }

    void ShootOtherMenus() {
        OpenAlone(RhythmEditor);
        for (const auto& [type, name] : {std::pair{PartSelector, "parts"}, {KeySelector, "rhythm-keys"}}) {
            // Aims at the middle of the text field, as the spin box has arrows as well, and a
            // click there is no way to the menu.
            m_user.Click(m_user.Control(RhythmEditor, type).ToRoot(SpinDescOf(type).text.Center()));
            ShootMenu(name);
        }
        OpenAlone(ScaleTune);
        m_user.Click(ScaleTune, TemperamentDisplay);
        m_user.HoverMenuItem({"Werckmeister", "G#"});
        ShootMenu("temperaments");
        // The first visit only hovered and was dismissed. This one picks the item, so that the
        // window is pictured with a temperament named.
        m_user.Click(ScaleTune, TemperamentDisplay);
        m_user.PickMenuItem({"Werckmeister", "G#"});
        Shoot("scale-tune-temperament", ScaleTune);
        for (const auto& [window, name] : {NamedWindow{Reverb, "reverb"}, {Chorus, "chorus"}}) {
            OpenAlone(window);
            m_user.Click(window, PresetSelector);
            ShootMenu(name + std::string("-presets"));
            m_user.Click(window, WriteButton);
            ShootMenu(name + std::string("-store"));
        }
    }

    void ShootDialogs() {
        OpenAlone(Main);
        m_user.RightClick(CentreOf(Main, PartFader));
        ShootDialog("control-change-assign");
        m_user.DoubleClick(CentreOf(Main, PatchName));
        ShootDialog("enter-name");
        m_user.DoubleClick(CentreOf(Main, ValueLabel));
        // The message about 128 comes up over the entry dialog, so its OK has to come first. The
        // entry dialog is then in front again and is pictured in its turn.
        m_user.EnterText("128");
        ShootDialog("invalid-value", "OK");
        ShootDialog("enter-value");
        m_user.Click(Main, HelpButton);
        ShootDialog("no-help", "OK");

        const ParamId longestName = MakeRhythmKeyId(RhythmKeyParam::CoarseTune);
        m_synth.Access().AssignController(WithKey(WithPart(longestName, kPercussionPart), kDefaultRhythmKey),
                                          15, 119);
        OpenAlone(RhythmEditor);
        m_user.RightClick(CWindowDriver::CenterOf(m_user.Control(RhythmEditor, CentreKnob, longestName)));
        ShootDialog("control-change-assign-widest");
    }

    void ShootFileDialogs() {
        // The empty file does two jobs: its name clashes when Symphony is saved, and its lack of
        // content makes the load fail, which gives the corrupted-file picture.
        const std::string path = m_synth.Environment().Write("Symphony.tpe", {});
        std::filesystem::create_directory(m_synth.Environment().PathOf("Chamber Music"));
        m_user.Root().SetLastFolder(m_synth.Environment().GetFolder());
        OpenAlone(SystemSetting);
        m_user.TurnTo(FilePage);
        m_user.ClickCommand(FilePage, SavePerformance);
        m_user.ChooseFile("Symphony");
        // Answering No goes back to the save dialog, which is why that one can be pictured next
        // without being opened again.
        ShootDialog("replace-file", "No");
        ShootDialog("save-file");
        m_user.ClickCommand(FilePage, LoadPerformance);
        ShootDialog("open-file");
        m_user.ClickCommand(FilePage, LoadPerformance);
        m_user.ChooseFile(path);
        ShootDialog("confirm-load", "OK");
        ShootDialog("corrupted-file", "OK");

        m_user.TurnTo(OptionsPage);
        m_user.Click(OptionsPage, LoadMapButton);
        ShootMenu("control-change-maps");
        m_synth.Environment().Write("Keyboard.txt", {});
        m_user.ClickCommand(OptionsPage, SaveControlChangeMap);
        m_user.ChooseFile("Keyboard");
        ShootDialog("replace-listing", "No");
    }

    void ShootLoadingDialog() {
        // The dialog takes ownership of its window, so this pointer is kept on the side to reach
        // the screen. It is set when the dialog calls the factory and is good only while the
        // dialog lives.
        COffscreenBackend* backend = nullptr;
        CLoadingDlg dialog([&](const TopLevelStyle& style) {
            auto window = std::make_unique<COffscreenBackend>(style.size);
            backend = window.get();
            return window;
        });
        dialog.Begin(3);
        dialog.Step();
        dialog.Step();
        Save("dialog-loading", backend->GetState().screen);
    }

    void ShootWidestTexts() {
        for (int part = 0; part < kPartCount; ++part) {
            // The percussion part keeps its rhythm set, as this preset would take away its rhythm
            // layout.
            if (part != kPercussionPart) {
                SelectPartTone(m_synth.Access(), part, kWidestTone);
            }
        }
        ShootWindows("-widest", ShowWidestTexts);
    }

    // The windows that have texts of the string table.
    void ShootJapanese() {
        // Has to come before the editor is opened, so that its windows are built with the Japanese
        // texts. The final 1 replaces a LANGUAGE that is already set.
        setenv("LANGUAGE", "ja", 1);
        OpenAlone(About);
        Shoot("about-japanese", About);
        // The steps from here rely on the options page of the system settings being open behind
        // the About window.
        m_user.Click(About, CloseButton);
        Shoot("system-options-japanese", SystemSetting);
        m_user.Click(OptionsPage, LoadMapButton);
        m_user.PickMenuItem("Normal Map");
        ShootDialog("confirm-map-japanese");
    }

    // Every frame of every control's strip, side by side on the panel's colour as the controls draw them,
    // enlarged, so that each state can be judged up close.
    void ShootControlSheet() {
        struct Row {
            const char* title;
            std::vector<ImageDesc> strips;
        };
        std::vector<Row> rows;
        const auto add = [&rows](const char* title, std::span<const ImageDesc> strips) {
            rows.push_back({title, {strips.begin(), strips.end()}});
        };
        add("Knobs", kKnobs);
        add("Buttons, switches and the keys of the scale tune window", kButtons);
        add("Lamps", kLamps);
        Row sliders{"Faders and meters", {}};
        for (const SliderDesc& slider : kSliders) {
            sliders.strips.insert(sliders.strips.end(), {slider.track, slider.thumb});
        }
        for (const MeterDesc& meter : kMeters) {
            sliders.strips.push_back(meter.strip);
        }
        rows.push_back(sliders);
        Row arrows{"Arrows of the spin boxes and the drop button", {}};
        for (const SpinDesc& spin : kSpins) {
            arrows.strips.insert(arrows.strips.end(), {spin.increment, spin.decrement});
        }
        arrows.strips.push_back(kDropButtonImage);
        rows.push_back(arrows);
        Row selectors{"Selectors and tabs", {}};
        for (const SelectorDesc& selector : kSelectors) {
            if (selector.strip.bitmap != BitmapId::SeatingPictures) {
                selectors.strips.push_back(selector.strip);
            }
        }
        rows.push_back(selectors);
        // Kept in a variable because the drawing loop compares titles by address, not by text. A
        // row given an equal literal of its own need not match, and its glyphs would then be drawn
        // on the dark panel.
        const char* const glyphTitle = "Glyphs and the keyboard's bands";
        Row glyphs{glyphTitle, {}};
        for (const BitmapFontDesc& font : kBitmapFonts) {
            // Glyphs differ in width, so the strip is treated as one frame as wide as their sum:
            // widths of 5, 6 and 4 would give 15.
            glyphs.strips.push_back(
                {font.strip, 1, std::accumulate(font.widths.begin(), font.widths.end(), 0), font.height});
        }
        // The bands lie one above another in the bitmap, each as high as a key, so they are taken
        // together as a single frame.
        const int keyboardHeight = kKeyboardDesc.bandCount * kKeyboardDesc.keyHeight;
        glyphs.strips.push_back({kKeyboardDesc.bitmap, 1, kKeyboardDesc.BitmapWidth(), keyboardHeight});
        rows.push_back(glyphs);

        constexpr int kWidth = 1200;
        constexpr int kGap = 6;
        constexpr int kTitleHeight = 16;
        constexpr int kLabelHeight = 11;
        constexpr Color kPanel = 0x2E3756;
        constexpr Color kBackdrop = 0x171C30;
        constexpr Color kWell = 0xDAE0EC;
        const Font titleFont{"Liberation Sans", -11, 0, kBoldWeight};
        const Font labelFont{"Liberation Sans", -9};
        // The height is only an upper limit. The sheet is cropped at the end to what was used, and
        // rows past 2000 would be lost.
        CBitmap sheet({kWidth, 2000}, kBackdrop);
        CFontCache fonts;
        CCanvas canvas(sheet, fonts);
        int y = kGap;
        for (const Row& row : rows) {
            canvas.Text(Rect::At({kGap, y}, {kWidth, kTitleHeight}), row.title, titleFont, 0xF8DF9E);
            y += kTitleHeight;
            int x = kGap;
            int rowHeight = 0;
            // Starts empty for each row. Controls can share a bitmap, and a repeat within the row
            // is skipped.
            std::set<BitmapId> shown;
            for (const ImageDesc& strip : row.strips) {
                if (!shown.insert(strip.bitmap).second) {
                    continue;
                }
                const CBitmap bitmap = LoadSkinBitmap(strip.bitmap).value();
                // A knob's 64 frames go in lines of 16, and wide frames in as many as fit.
                const int perLine = std::clamp((kWidth - 2 * kGap) / (strip.width + 2), 1, 16);
                // Rounds up: 64 frames at 16 a line give 79 / 16 = 4 lines, and 3 frames give 18 /
                // 16 = 1.
                const int lines = (strip.frameCount + perLine - 1) / perLine;
                const Size size{std::min(strip.frameCount, perLine) * (strip.width + 2) + 2,
                                lines * (strip.height + 2) + 2};
                // A box that would cross the right gap starts a new line, below the tallest box of
                // this one.
                if (x + size.width > kWidth - kGap) {
                    x = kGap;
                    y += rowHeight + kLabelHeight + kGap;
                    rowHeight = 0;
                }
                canvas.Text(Rect::At({x, y}, {size.width, kLabelHeight}),
                            Format("%d", static_cast<int>(strip.bitmap)), labelFont, 0x8E99BA);
                // The glyphs are dark ink for the light wells.
                const bool onWell = row.title == glyphTitle && strip.bitmap != kKeyboardDesc.bitmap;
                canvas.Fill(Rect::At({x, y + kLabelHeight}, size), onWell ? kWell : kPanel);
                for (int frame = 0; frame < strip.frameCount; ++frame) {
                    const Point to{x + 2 + frame % perLine * (strip.width + 2),
                                   y + kLabelHeight + 2 + frame / perLine * (strip.height + 2)};
                    const Rect from = Rect::At({frame * strip.width, 0}, {strip.width, strip.height});
                    // The bands are copied whole. Elsewhere pixels of the mask colour are left
                    // out, so that the panel or the well shows through.
                    if (strip.bitmap == kKeyboardDesc.bitmap) {
                        canvas.Blit(to, bitmap, from);
                    } else {
                        canvas.BlitMasked(to, bitmap, from, strip.maskColour);
                    }
                }
                x += size.width + kGap;
                rowHeight = std::max(rowHeight, size.height);
            }
            // Adds the height of the row's last line only; earlier lines were added where the row
            // wrapped.
            y += rowHeight + kLabelHeight + 2 * kGap;
        }
        CBitmap cropped({kWidth, y}, kBackdrop);
        CCanvas(cropped, fonts).Blit({}, sheet, cropped.Bounds());
        EXPECT_TRUE(SavePng(cropped, JoinPath(m_folder, "controls-sheet.png"), 3 * m_zoom));
    }

    std::string m_folder;
    int m_zoom;
    // Declared before m_user, which is built from this synth's access and so must be constructed
    // after it and destroyed before it.
    CTestSynth m_synth{MakeSounds()};
    CEditorUser m_user{m_synth.Access()};
};

}  // namespace
}  // namespace tessavilan

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so such a zoom is turned down below with the
    // usage line.
    const int zoom = argc == 3 ? std::atoi(argv[2]) : 1;
    if (argc < 2 || argc > 3 || zoom < 1) {
        std::fputs("Usage: tessavilan-screenshots FOLDER [ZOOM]\n", stderr);
        return EXIT_FAILURE;
    }
    std::filesystem::create_directories(argv[1]);
    tessavilan::CPhotographer(argv[1], zoom).ShootAll();
    // That is where the driver reports a step that it could not take.
    return ::testing::UnitTest::GetInstance()->Failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
