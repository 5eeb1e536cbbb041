/*
 * Saves and loads each kind of file through the editor's buttons and dialogs, and checks both the
 * files on disk and the state of the instrument. Tests either click the command with Start or call
 * CFileOpenSave directly, which also yields the outcome that no window shows. Files live in the
 * folder of the synth's test environment, where a test can damage them or put something in their
 * way. A control change map comes with a text listing beside it, and several tests settle what
 * happens to one when the other fails.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "editor/editor_test.h"
#include "editor/file_open_save.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr char kCorrupted[] = "The selected file is corrupted.";

class FilesTest : public CEditorTest {
protected:
    // Start only turns pages, so the window that holds them has to be open before any test begins.
    FilesTest() {
        m_user.ClickCommand(Main, OpenSystemSetting);
        m_user.TurnTo(FilePage);
    }

    CTestEnvironment& Folder() { return m_synth.Environment(); }
    // Copies the bytes while the buffer that Read returns still exists. Zeros within the file are
    // kept.
    std::string Contents(const std::string& name) { return std::string(AsText(Folder().Read(name))); }

    // Clicks the command's button and names the file.
    void Start(EditorCommand command, const std::string& name) {
        // The buttons for the map are on the options page, those for the other kinds on the file
        // page.
        const bool map = command == LoadControlChangeMap || command == SaveControlChangeMap;
        m_user.TurnTo(map ? OptionsPage : FilePage);
        m_user.ClickCommand(map ? OptionsPage : FilePage, command);
        // Loading a map asks for its source in a menu before the file dialog appears.
        if (command == LoadControlChangeMap) {
            m_user.PickMenuItem("File");
        }
        m_user.ChooseFile(Folder().PathOf(name));
    }

    // For the outcome, which no window shows.
    CFileOpenSave Files() { return {m_user.Editor(), Access()}; }
    CFileOpenSave::Done Record() {
        // Holds on to the fixture, and adds one entry for each operation that ends, be it
        // finished, failed or cancelled.
        return [this](bool succeeded) { m_outcomes.push_back(succeeded); };
    }

    // With no file allowed to grow past 4 KiB, as on a full disk.
    static void WithFullDisk(const std::function<void()>& action) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. With the hard limit kept, the process may raise it again
        // afterwards.
        const rlimit small{4096, limit.rlim_max};
        // By default this signal ends the process. When it is ignored, the write that goes past
        // the limit fails with an error instead, which the code under test can report.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        action();
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, handler);
    }

    // Every failure that the user is told of: the error boxes on the editor, each closed in turn, and the
    // reports beside them.
    std::vector<std::string> TakeFailures() {
        std::vector<std::string> failures = Folder().TakeErrors();
        // Stops at the first box that is not a plain error with an OK button, so a question stays
        // open for the test to find. Closing one box lets the next appear.
        for (std::optional<MessageContent> message; (message = m_user.OpenMessage()) &&
                                                    message->buttons == MessageButtons::Ok &&
                                                    message->icon == MessageIcon::Error;) {
            failures.push_back(message->text);
            m_user.PressButton("OK");
        }
        return failures;
    }

    // In the order in which the operations ended.
    std::vector<bool> m_outcomes;
};

TEST_F(FilesTest, EachKindIsSavedAndLoadedBack) {
    struct Case {
        EditorCommand save;
        EditorCommand load;
        const char* file;
        size_t size;
        const char* question;
        // Two states, told apart by a name or a number.
        std::function<void(int)> put;
        // Gives text in which the name of the state, such as "State 2", occurs. For the map the
        // number is the controller's channel.
        std::function<std::string()> get;
    };
    const auto name = [](int state) { return "State " + std::to_string(state); };
    // The last row, as the factory presets take up the first ones.
    const int row = CSynthAccess::GetEffectPresetCount() - 1;
    const ParamId pan = MakePartId(PartParam::Pan);
    const Case cases[] = {
        {SaveUserTones, LoadUserTones, "mine.ttn", 652802, "The User Tone file",
         [&](int state) {
             Access().SetToneName(0, name(state), kSetNormal);
             Access().StoreUserProgram(0, 4, 0, kSetNormal);
         },
         [&] {
             m_user.ClickToneName(Main);
             // Item 4 is "Woodwinds". The stored program is the last entry of the list below it,
             // after the presets. The text is copied, so it outlasts the menu that Escape closes.
             const std::string text =
                 m_user.OpenMenu()->Items()[4].subMenu.Items()[1].subMenu.Items().back().text;
             m_user.PressKey(Key::Escape);
             return text;
         }},
        {SavePerformance, LoadPerformance, "mine.tpe", 308772, "The Performance file",
         [&](int state) { Access().SetToneName(1, name(state), kSetNormal); },
         [&] { return Text(Main, PatchName, MakePartId(PartParam::ToneName, 1)); }},
        {SaveReverbPresets, LoadReverbPresets, "mine.trv", 976, "The Reverb Preset file",
         [&](int state) { Access().StoreReverbPreset(row, name(state)); },
         [&] { return Access().GetReverbPresetName(row); }},
        {SaveChorusPresets, LoadChorusPresets, "mine.tch", 944, "The Chorus Preset file",
         [&](int state) { Access().StoreChorusPreset(row, name(state)); },
         [&] { return Access().GetChorusPresetName(row); }},
        {SaveControlChangeMap, LoadControlChangeMap, "mine.tcc", 7681, "The Control Change Map file",
         [&](int state) { Access().AssignController(pan, state, 102); },
         [&] { return name(Access().FindController(pan)->channel); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.put(1);
        // Named without an extension, and read back below under the full name: saving adds the one
        // of its kind.
        Start(c.save, "mine");
        EXPECT_EQ(m_user.OpenDialog(), nullptr);
        EXPECT_EQ(Folder().Read(c.file).size(), c.size);

        // Changes the state after saving, so that a load that does nothing can be told from one
        // that works.
        c.put(2);
        // Cancel has to come first: it must leave state 2 in place, and only then does OK bring
        // back state 1 from the file.
        for (const auto& [answer, state] : {std::pair{"Cancel", 2}, {"OK", 1}}) {
            Start(c.load, c.file);
            EXPECT_EQ(m_user.MessageText(), c.question + std::string(" will be loaded.\nAre you sure?"));
            m_user.PressButton(answer);
            EXPECT_EQ(m_user.OpenDialog(), nullptr);
            EXPECT_THAT(c.get(), HasSubstr(name(state)));
        }
    }
}

TEST_F(FilesTest, ACorruptFileIsRefusedAndChangesNothing) {
    std::vector<uint8_t> image = Access().GetPerformanceImage();
    // Lacks just its last byte, so nothing but the length gives it away.
    Folder().Write("short.tpe", std::span(image).first(image.size() - 1));
    Folder().Write("empty.tpe", {});
    // An intact image, but of another kind.
    Folder().Write("chorus.tpe", Access().GetChorusPresetImage());
    // More than a test machine has memory for.
    std::filesystem::resize_file(Folder().Write("huge.tpe", image), uint64_t{1} << 40);
    // Flips one bit among the first bytes of an image of the right length. This has to follow the
    // files above, which need the image unspoiled.
    image[3] ^= 1;
    Folder().Write("unsigned.tpe", image);

    // Makes the present state differ from the one in the files, so even a partial load would show
    // in the comparison below.
    Set(MakePartId(PartParam::Volume), 1);
    const std::vector<uint8_t> before = Access().GetPerformanceImage();
    for (const char* name : {"short.tpe", "empty.tpe", "chorus.tpe", "huge.tpe", "unsigned.tpe"}) {
        SCOPED_TRACE(name);
        Start(LoadPerformance, name);
        // The first OK agrees to the loading, the second closes the error. The file is thus judged
        // only after the user has agreed.
        m_user.PressButton("OK");
        EXPECT_EQ(m_user.MessageText(), kCorrupted);
        m_user.PressButton("OK");
        EXPECT_TRUE(Access().GetPerformanceImage() == before);
    }
}

TEST_F(FilesTest, AWriteThatFailsHalfwayIsReportedAndLeavesTheOldFile) {
    const std::string path = Folder().Write("old.tpe", AsBytes("precious"));
    Files().Save(FileKind::Performance, Record());
    m_user.ChooseFile(path);

    // Only the answer to the question of replacing the file runs under the limit, as that is when
    // the writing starts. The image is far longer than 4 KiB, so the write begins and then breaks
    // off.
    WithFullDisk([&] { m_user.PressButton("Yes"); });

    EXPECT_EQ(m_user.MessageText(), "The disk is full.");
    // The old contents survive, so the new ones must not be written over them before they are
    // complete.
    EXPECT_EQ(Contents("old.tpe"), "precious");
    EXPECT_EQ(m_outcomes, std::vector<bool>{false});
}

TEST_F(FilesTest, CancellingOrClosingTheEditorEndsAnOperationSilently) {
    const std::string path = Folder().Write("song.tpe", Access().GetPerformanceImage());
    // Sets the volume apart from the one in the file, so that a load carried out after all would
    // be noticed.
    Set(MakePartId(PartParam::Volume), 1);
    Files().Save(FileKind::Performance, Record());
    m_user.PressButton("Cancel");
    EXPECT_EQ(m_user.OpenDialog(), nullptr);

    Files().Load(FileKind::Performance, Record());
    m_user.ChooseFile(path);
    // The question whether to load is still open here. Closing the editor counts as a refusal: the
    // dialog goes, the volume stays at 1, and the callback gets false.
    m_user.CloseEditor();
    EXPECT_EQ(m_user.OpenDialog(), nullptr);
    EXPECT_EQ(Get(MakePartId(PartParam::Volume)), 1);
    EXPECT_EQ(m_outcomes, (std::vector<bool>{false, false}));
}

TEST_F(FilesTest, AMapsListingReplacesAnotherOnlyWithLeave) {
    const std::string listing = Folder().Write("map.txt", AsBytes("my notes"));
    Start(SaveControlChangeMap, "map.tcc");
    // The map itself is new, so the only question is about the listing. Refusing that leaves the
    // notes alone but still saves the map.
    EXPECT_EQ(m_user.MessageText(), listing + " already exists.\nDo you want to replace it?");
    m_user.PressButton("No");
    EXPECT_EQ(Contents("map.txt"), "my notes");
    EXPECT_EQ(Contents("map.tcc").size(), 7681u);

    Start(SaveControlChangeMap, "map.tcc");
    // Now both files exist, and each has its own question.
    m_user.PressButton("Yes");
    m_user.PressButton("Yes");
    EXPECT_THAT(Contents("map.txt"), StartsWith("# Control Change Map\n"));
}

TEST_F(FilesTest, AMapsListingIsTextWithoutTheTerminatingZero) {
    Start(SaveControlChangeMap, "map.tcc");
    const std::string listing = Contents("map.txt");
    EXPECT_TRUE(listing.ends_with("\n16  119  ----------\n"));
    // Searches the whole file, since the string keeps zeros within it.
    EXPECT_EQ(listing.find('\0'), std::string::npos);
}

TEST_F(FilesTest, AMapIsSavedEvenIfItsListingCannotBe) {
    // A folder with the listing's name makes it impossible to write the listing there, while the
    // map's own path stays free.
    std::filesystem::create_directory(Folder().PathOf("map.txt"));
    Files().Save(FileKind::ControlChangeMap, Record());
    m_user.ChooseFile(Folder().PathOf("map"));
    EXPECT_EQ(m_user.MessageText(), "The file could not be accessed.\n" + Folder().PathOf("map.txt"));
    // The outcome is that of the map alone; the listing's failure is only shown to the user.
    EXPECT_EQ(m_outcomes, std::vector<bool>{true});
}

TEST_F(FilesTest, AMapThatCannotBeSavedGetsNoListingAndOneMessage) {
    const std::string map = Folder().PathOf("map.tcc");
    const struct {
        const char* name;
        std::function<void()> putInTheWay;
        bool diskFull;
        std::string message;
    } cases[] = {
        // The listing would fit, and the map's place is taken by what is not a file.
        {"a pipe", [&] { ASSERT_EQ(mkfifo(map.c_str(), 0600), 0); }, false,
         "The file could not be accessed.\n" + map},
        // The listing would fail as well.
        {"a full disk", [&] { Folder().Write("map.tcc", AsBytes("old map")); }, true, "The disk is full."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away what the previous case left, as mkfifo fails if the path is taken. Removing
        // what is not there is no error.
        std::filesystem::remove(map);
        std::filesystem::remove(Folder().PathOf("map.txt"));
        c.putInTheWay();
        Files().Save(FileKind::ControlChangeMap, Record());
        m_user.ChooseFile(map);
        // In both cases something already has the map's name, so there is a question to answer
        // before the write.
        const auto replace = [&] { m_user.PressButton("Yes"); };
        c.diskFull ? WithFullDisk(replace) : replace();

        // Exactly one failure: the listing is not tried once the map has failed, or a full disk
        // would be reported twice.
        EXPECT_EQ(TakeFailures(), std::vector{c.message});
        EXPECT_FALSE(std::filesystem::exists(Folder().PathOf("map.txt")));
        EXPECT_EQ(m_outcomes, std::vector<bool>{false});
        m_outcomes.clear();
    }
}

// Only the last extension of the file name itself is replaced; a dot in a folder's name does not
// count. If the map already ends in .txt, in capitals or not, the extension is added instead,
// since the listing would otherwise take the map's own name.
TEST(ListingPathTest, ReplacesTheExtensionAndIsNeverTheMapsOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/map.tcc", "/a/map.txt"},     {"/a/map.v2.backup", "/a/map.v2.txt"}, {"/a.b/map", "/a.b/map.txt"},
        {"/a/map.txt", "/a/map.txt.txt"}, {"/a/MAP.TXT", "/a/MAP.TXT.txt"},      {"m", "m.txt"},
    };
    for (const auto& [map, listing] : cases) {
        EXPECT_EQ(CFileOpenSave::ListingPathOf(map), listing);
    }
}

}  // namespace

}  // namespace tessavilan
