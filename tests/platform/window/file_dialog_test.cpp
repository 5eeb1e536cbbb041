/*
 * Drives the file dialog through the root window of a test driver, with a temporary folder of
 * sample files behind it. A test shows the dialog, types, clicks or presses keys, and then
 * compares the paths that the callback gathered in m_paths, where an empty string stands for a
 * cancelled or closed dialog. The root window remembers the last folder, so one dialog's outcome
 * decides where the next one starts. The last test swaps in a backend with a system dialog of its
 * own and polls it by pumping.
 */
#include "platform/window/file_dialog.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "platform/text.h"
#include "platform/window/file_browser.h"
#include "support/test_environment.h"
#include "support/window_driver.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FileDialog : public testing::Test {
protected:
    // Next to the entries that should be listed lie ones that should not: a dot folder, a dot
    // file, another extension and a name without one. C.TPE checks that case matters neither to
    // the filter nor to the sorting.
    FileDialog() {
        for (const char* folder : {"works", "Drafts", ".cache"}) {
            std::filesystem::create_directory(m_machine.PathOf(folder));
        }
        for (const char* file :
             {"b.tpe", "C.TPE", "a.tpe", "a.ttn", "bare", ".hidden.tpe", "works/inner.tpe"}) {
            m_machine.Write(file, {});
        }
        m_driver.Root().SetLastFolder(m_machine.GetFolder());
    }

    void Show(FileDialogMode mode) {
        ShowFileDialog(m_driver.Root(), {mode, "TPE", "Performance Files (*.tpe)|*.tpe||"},
                       [this](const std::string& path) { m_paths.push_back(path); });
    }
    // Looked up anew on every call, because each Show brings up another dialog with another list.
    CFileList& List() { return dynamic_cast<CFileList&>(*m_driver.FindById(CFileBrowser::kListId)); }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const FolderEntry& entry : List().Entries()) {
            names.push_back(entry.name);
        }
        return names;
    }
    // Counts rows from the top of the visible part, not from the first entry: in a scrolled list
    // Row(0) is whatever is topmost. The 10 pixels land inside the row, not on its edge.
    Point Row(int32_t row) { return List().ToRoot({60, row * CFileList::kRowHeight + 10}); }

    // Declared before the driver and so destroyed after it, since the dialogs' callbacks write
    // here.
    std::vector<std::string> m_paths;
    CTestEnvironment m_machine;
    CWindowDriver m_driver;
};

TEST_F(FileDialog, ListsFoldersAndFilesOfTheKindAndRemembersItsFolder) {
    Show(FileDialogMode::Open);
    EXPECT_THAT(Listed(), ElementsAre("Drafts", "works", "a.tpe", "b.tpe", "C.TPE"));
    // Nothing is selected yet, and row 9 lies below the five entries, so neither action may choose
    // or close. Row 1 is then the folder "works", and row 0 inside it is inner.tpe.
    m_driver.PressButton("Open");
    m_driver.DoubleClick(Row(9));
    m_driver.DoubleClick(Row(1));
    m_driver.DoubleClick(Row(0));

    Show(FileDialogMode::Open);
    EXPECT_THAT(Listed(), ElementsAre("inner.tpe"));
    m_driver.PressButton("Up");
    m_driver.Click(Row(4));
    m_driver.PressButton("Open");

    Show(FileDialogMode::Open);
    // A typed folder is entered, not chosen. The second entry of the folder menu then leads back
    // to the sample folder with its five entries.
    m_driver.ChooseFile("works/");
    m_driver.Click(*m_driver.FindById(CFileBrowser::kFolderId));
    m_driver.PickMenuItem(m_driver.MenuTexts().at(1));
    EXPECT_EQ(Listed().size(), 5u);
    m_driver.Click(Row(2));
    m_driver.PressButton("Cancel");
    EXPECT_THAT(m_paths, ElementsAre(m_machine.PathOf("works/inner.tpe"), m_machine.PathOf("C.TPE"), ""));
}

TEST_F(FileDialog, TypedNamesBecomeFullPathsWithTheDefaultExtension) {
    struct Case {
        FileDialogMode mode;
        std::string typed;
        const char* chosen;
    };
    // A dot alone does not make an extension: "Op. 12" still gets ".tpe", while "new.txt" is kept.
    // "bare" exists without an extension, so Open takes it as it is, but Save appends one.
    const Case cases[] = {
        {FileDialogMode::Save, "new", "new.tpe"},
        {FileDialogMode::Save, "new.TPE", "new.TPE"},
        {FileDialogMode::Save, "new.txt", "new.txt"},
        {FileDialogMode::Save, "Op. 12", "Op. 12.tpe"},
        {FileDialogMode::Save, "bare", "bare.tpe"},
        {FileDialogMode::Save, "works/../Drafts/序曲", "Drafts/序曲.tpe"},
        {FileDialogMode::Open, m_machine.PathOf("works/inner"), "works/inner.tpe"},
        {FileDialogMode::Open, "bare", "bare"},
        {FileDialogMode::Open, "missing", "missing.tpe"},
    };
    for (const Case& test : cases) {
        // The case before may have moved the remembered folder, as "works/inner" does, and the
        // relative names have to start from the sample folder.
        m_driver.Root().SetLastFolder(m_machine.GetFolder());
        Show(test.mode);
        m_driver.ChooseFile(test.typed);
        EXPECT_THAT(std::exchange(m_paths, {}), ElementsAre(m_machine.PathOf(test.chosen)));
    }
}

TEST_F(FileDialog, AsksBeforeReplacingAndRefusesAMissingFolder) {
    Show(FileDialogMode::Save);
    for (const char* name : {"nowhere/new", "nowhere/"}) {
        m_driver.ChooseFile(name);
        EXPECT_THAT(m_driver.MessageText(), HasSubstr("The folder"));
        m_driver.PressButton("OK");
    }
    m_driver.ChooseFile("a");
    EXPECT_EQ(m_driver.MessageText(), "a.tpe already exists.\nDo you want to replace it?");
    m_driver.PressButton("No");
    EXPECT_THAT(m_paths, IsEmpty());
    // Row 3 is b.tpe, after two folders and a.tpe. A double click on an existing file asks the
    // same question as a typed name.
    m_driver.DoubleClick(Row(3));
    m_driver.PressButton("Yes");

    Show(FileDialogMode::Save);
    m_driver.ChooseFile("a");
    // Closes the root while the question is still open; the dialog then reports an empty path.
    m_driver.Root().Close();
    EXPECT_THAT(m_paths, ElementsAre(m_machine.PathOf("b.tpe"), ""));
}

TEST_F(FileDialog, LongListScrollsByWheelBarAndKeys) {
    for (int number = 0; number < 100; ++number) {
        m_machine.Write(Format("Drafts/%02d.tpe", number), {});
    }
    Show(FileDialogMode::Open);
    m_driver.ChooseFile("Drafts");
    // The click puts the top row's name into the name box, where it can be read. It also moves the
    // selection, so the keys pressed afterwards start from that row.
    const auto topName = [&] {
        m_driver.Click(Row(0));
        return m_driver.FindById(CFileBrowser::kNameId)->Text();
    };
    const Point barTop = List().ToRoot({List().Bounds().Width() - 8, 8});

    // The drag goes far past the end and off the bar sideways. The last possible top is 100 - 13 =
    // 87; a click above the thumb goes back a page to 74, and two wheel notches of three rows lead
    // to 68.
    m_driver.Drag(barTop, barTop + Point{-50, 900});
    EXPECT_EQ(topName(), "87.tpe");  // 13 rows are in view
    m_driver.Click(barTop);
    EXPECT_EQ(topName(), "74.tpe");
    m_driver.Wheel(Row(0), 2 * kWheelNotch);
    EXPECT_EQ(topName(), "68.tpe");
    // From entry 0, a page of 13 and one more row select entry 14. To show it as the last of 13
    // rows, the list starts at 14 - 12 = 2.
    m_driver.PressKey(Key::Home);
    m_driver.PressKey(Key::PageDown);
    m_driver.PressKey(Key::Down);
    EXPECT_EQ(topName(), "02.tpe");
    m_driver.PressKey(Key::End);
    m_driver.PressKey(Key::Enter);
    EXPECT_THAT(m_paths, ElementsAre(m_machine.PathOf("Drafts/99.tpe")));
}

TEST(SystemFileDialog, TakesThePlaceOfOursAndClosesWithTheEditor) {
    using Answer = std::shared_ptr<std::optional<std::string>>;
    struct CDialogOfSystem : CSystemFileDialog {
        // An empty optional means that the user has not answered yet. The test, the backend and
        // its dialogs share one answer, so the test can give it later.
        std::optional<std::string> Result() override { return *answer; }
        Answer answer;
    };
    struct CBackend : COffscreenBackend {
        explicit CBackend(Answer shared) : COffscreenBackend({10, 10}), answer(std::move(shared)) {}
        std::unique_ptr<CSystemFileDialog> OpenFileDialog(const FileRequest& /*request*/) override {
            auto dialog = std::make_unique<CDialogOfSystem>();
            dialog->answer = answer;
            return dialog;
        }
        // Each call moves the time on by 100 ms, so that time passes from pump to pump without
        // waiting.
        uint32_t Now() const override { return nowMs += 100; }
        Answer answer;
        mutable uint32_t nowMs = 0;
    };
    const Answer answer = std::make_shared<std::optional<std::string>>();
    std::vector<std::string> paths;
    const auto note = [&paths](const std::string& path) { paths.push_back(path); };
    CRootWnd root;
    root.Open(std::make_unique<CBackend>(answer));

    ShowFileDialog(root, {}, note);
    root.Pump();
    EXPECT_THAT(paths, IsEmpty());
    *answer = "C:\\a.tpe";
    root.Pump();
    ShowFileDialog(root, {}, note);
    // No pump comes between showing and closing, so the answer still stored from the first dialog
    // is not picked up and the path is empty.
    root.Close();
    EXPECT_THAT(paths, ElementsAre("C:\\a.tpe", ""));
    // Both dialogs and the backend have let go of their share, which shows that they were
    // destroyed.
    EXPECT_EQ(answer.use_count(), 1);
}

}  // namespace
}  // namespace tessavilan
