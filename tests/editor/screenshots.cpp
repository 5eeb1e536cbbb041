// Pictures every window, page, layout, menu and dialog of the editor, by clicking through it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "controls/descriptors.h"
#include "controls/loading_dlg.h"
#include "editor/editor_user.h"
#include "editor/widest_texts.h"
#include "params/ensemble_templates.h"
#include "platform/file.h"
#include "platform/text.h"
#include "support/test_synth.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

using enum ControlType;
using enum EditorCommand;
using enum WindowId;

// A preset whose name fills its field.
constexpr ToneAddress kWidestTone{0, 1, 27};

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

class CPhotographer {
public:
    CPhotographer(std::string folder, int zoom) : m_folder(std::move(folder)), m_zoom(zoom) {
        m_synth.Environment().SetString("SeriesName", "ZIVRON Software Instruments");
        m_synth.Environment().SetString("ProductName", "Tessavilan VST");
    }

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
        Save("menu-" + name, m_user.Screen());
        while (m_user.OpenMenu() != nullptr) {
            m_user.PressKey(Key::Escape);
        }
    }
    void ShootDialog(const std::string& name, std::string_view answer = "Cancel") {
        ASSERT_NE(m_user.OpenDialog(), nullptr) << name;
        Save("dialog-" + name, m_user.Picture(*m_user.OpenDialog()));
        m_user.PressButton(answer);
    }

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
        m_user.HoverMenuItem({"String Sections", "Violin Section"});
        ShootMenu("tones");
        m_user.ClickToneName(Main, kPercussionPart);
        m_user.HoverMenuItem({"Rhythm Set"});
        ShootMenu("rhythm-sets");

        OpenAlone(PartEditor);
        m_user.Click(PartEditor, WriteButton);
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
            m_user.Click(m_user.Control(RhythmEditor, type).ToRoot(SpinDescOf(type).text.Center()));
            ShootMenu(name);
        }
        OpenAlone(ScaleTune);
        m_user.Click(ScaleTune, TemperamentDisplay);
        m_user.HoverMenuItem({"Werckmeister", "G#"});
        ShootMenu("temperaments");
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
        const std::string path = m_synth.Environment().Write("Symphony.tpe", {});
        std::filesystem::create_directory(m_synth.Environment().PathOf("Chamber Music"));
        m_user.Root().SetLastFolder(m_synth.Environment().GetFolder());
        OpenAlone(SystemSetting);
        m_user.TurnTo(FilePage);
        m_user.ClickCommand(FilePage, SavePerformance);
        m_user.ChooseFile("Symphony");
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
            if (part != kPercussionPart) {
                SelectPartTone(m_synth.Access(), part, kWidestTone);
            }
        }
        ShootWindows("-widest", ShowWidestTexts);
    }

    // The windows that have texts of the string table.
    void ShootJapanese() {
        setenv("LANGUAGE", "ja", 1);
        OpenAlone(About);
        Shoot("about-japanese", About);
        m_user.Click(About, CloseButton);
        Shoot("system-options-japanese", SystemSetting);
        m_user.Click(OptionsPage, LoadMapButton);
        m_user.PickMenuItem("Normal Map");
        ShootDialog("confirm-map-japanese");
    }

    std::string m_folder;
    int m_zoom;
    CTestSynth m_synth{MakeSounds()};
    CEditorUser m_user{m_synth.Access()};
};

}  // namespace
}  // namespace tessavilan

int main(int argc, char** argv) {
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
