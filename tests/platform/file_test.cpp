/*
 * Tests reading and saving files on a real file system, and the lookup in a resource pack. A save
 * goes through a draft beside its target, named after the process, so the tests look at what
 * remains in the folder as well as at the file: after a full disk, after a killed process, and
 * behind links. Each FileTest works in the folder of its own CTestEnvironment.
 */
#include "platform/file.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/resource_pack.h"
#include "platform/text.h"
#include "support/test_environment.h"

namespace tessavilan {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;

class FileTest : public testing::Test {
protected:
    CTestEnvironment m_environment;
    // Built from m_environment, so it has to be declared after it.
    const std::string m_path = m_environment.PathOf("file");
};

TEST_F(FileTest, ReadingNamesItsFailureAndLeavesTheBytesAlone) {
    m_environment.Write("file", Bytes{1, 2, 3});
    ASSERT_EQ(mkfifo(m_environment.PathOf("pipe").c_str(), 0600), 0);
    Bytes bytes{9};
    // The limit is inclusive: the file's 3 bytes are too many for a limit of 2 but pass with 3
    // below.
    EXPECT_EQ(ReadWholeFile(m_path, 2, bytes), FileError::TooLarge);
    EXPECT_EQ(ReadWholeFile(m_path + "x", 3, bytes), FileError::NotFound);
    EXPECT_EQ(ReadWholeFile(m_path + "/x", 3, bytes), FileError::BadPath);
    EXPECT_EQ(ReadWholeFile(m_environment.GetFolder(), 3, bytes), FileError::NotAFile);
    // Opening a pipe for reading normally blocks until someone writes to it, so a reader that did
    // not guard against this would hang here.
    EXPECT_EQ(ReadWholeFile(m_environment.PathOf("pipe"), 3, bytes), FileError::NotAFile);
    EXPECT_THAT(bytes, ElementsAre(9));
    EXPECT_EQ(ReadWholeFile(m_path, 3, bytes), FileError::None);
    EXPECT_THAT(bytes, ElementsAre(1, 2, 3));

    CInputFile file;
    ASSERT_EQ(file.Open(m_path), FileError::None);
    // The buffer still has the size 3 from the read before, and from offset 1 the file has only
    // two bytes left.
    EXPECT_EQ(file.Read(1, bytes), FileError::EndOfFile);
}

TEST_F(FileTest, AFullDiskLeavesTheOldFileAndNothingElse) {
    m_environment.Write("file", Bytes{1, 2, 3});
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const FileError error = WriteFileSafely(m_path, Bytes(1000, 7));
    // The usual limit returns before any check, as it holds for the whole process, including
    // whatever the test runner writes.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(error, FileError::DiskFull);
    EXPECT_THAT(m_environment.Read("file"), ElementsAre(1, 2, 3));
    // With the target itself removed, anything left in the folder would be an abandoned draft.
    fs::remove(m_path);
    EXPECT_TRUE(fs::is_empty(m_environment.GetFolder()));
}

TEST_F(FileTest, SavingRemovesTheDraftsOfProcessesThatWereKilledButNoOthers) {
    const pid_t gone = fork();
    if (gone == 0) {
        // _exit leaves the child at once, without running the exit handlers it shares with the
        // test process.
        _exit(0);
    }
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child keeps its process id and would still seem to exist.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const auto draftOf = [](pid_t pid, const char* target) { return Format("%s.%d-0.new", target, pid); };
    // Only the first may go. The others belong to the living parent, to this very process, to
    // another target, or do not end like a draft. The one of this process must survive even though
    // the same process is saving.
    const std::string abandoned = draftOf(gone, "file"), running = draftOf(getppid(), "file"),
                      ours = draftOf(getpid(), "file"), another = draftOf(gone, "other"),
                      unlike = draftOf(gone, "file") + ".old";
    for (const std::string& name : {abandoned, running, ours, another, unlike}) {
        m_environment.Write(name, Bytes{1});
    }

    ASSERT_EQ(WriteFileSafely(m_path, Bytes{2}), FileError::None);
    EXPECT_FALSE(fs::exists(m_environment.PathOf(abandoned)));
    for (const std::string& name : {running, ours, another, unlike}) {
        EXPECT_TRUE(fs::exists(m_environment.PathOf(name))) << name;
    }
}

TEST_F(FileTest, SavingKeepsALinkAndThePermissions) {
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // Owner-only permissions differ from what a new file usually gets, so a save that replaced the
    // file without copying them would show.
    fs::permissions(m_environment.Write("file", Bytes{1}), ownerOnly);
    fs::create_symlink(m_path, m_environment.PathOf("link"));
    ASSERT_EQ(WriteFileSafely(m_environment.PathOf("link"), Bytes{2}), FileError::None);
    EXPECT_THAT(m_environment.Read("file"), ElementsAre(2));
    EXPECT_EQ(fs::status(m_path).permissions(), ownerOnly);
}

// Links to a file that is not there yet: the save makes the file, and the links stay.
TEST_F(FileTest, SavingThroughALinkThatLeadsNowhereYetMakesItsFile) {
    // The folder has to exist both to hold a link and for the path sub/../new to resolve.
    fs::create_directory(m_environment.PathOf("sub"));
    const struct {
        std::vector<std::string> links;  // the first is saved to, each leads to the next
        const char* file;
    } cases[] = {
        {{"absolute", m_environment.PathOf("file")}, "file"},
        {{"relative", "sub/../new"}, "new"},
        {{"sub/up", "../below"}, "below"},
        {{"chain", "chain2", "chain3", "ends"}, "ends"},
    };
    for (const auto& test : cases) {
        const std::string& saved = test.links.front();
        // The last entry is only a target and never becomes a link, so a list of four names makes
        // three links.
        for (size_t link = 0; link + 1 < test.links.size(); ++link) {
            fs::create_symlink(test.links[link + 1], m_environment.PathOf(test.links[link]));
        }
        ASSERT_EQ(WriteFileSafely(m_environment.PathOf(saved), Bytes{5}), FileError::None) << saved;
        EXPECT_TRUE(fs::is_symlink(m_environment.PathOf(saved))) << saved;
        EXPECT_THAT(m_environment.Read(test.file), ElementsAre(5)) << saved;
    }
}

TEST(ResourcePackTest, FindsEachResourceByItsId) {
    const Bytes pack = BuildResourcePack({{7, {1, 2}}, {300, {3}}});
    // Numbers take four bytes, the lowest first: the count 2, then an id and a size for each
    // resource, then the data in the same order. The id 300 is 44 + 1 x 256, and the data starts
    // at byte 4 + 2 x 8 = 20.
    EXPECT_EQ(pack, (Bytes{2, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 44, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3}));
    // The result points into the pack and is no copy, so it is valid only as long as the pack is.
    EXPECT_EQ(FindInResourcePack(pack, 300).data(), &pack.back());
    EXPECT_EQ(FindInResourcePack(pack, 7).size(), 2u);
    EXPECT_TRUE(FindInResourcePack(pack, 8).empty());
}

}  // namespace
}  // namespace tessavilan
