// An instance saves the user's files as it closes. Whatever ends the close, and whatever the disk refuses,
// each file is afterwards the one from before or the new one, whole. CI kills 200 closes;
// TESSAVILAN_KILLED_CLOSES=N kills N.

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host_dice.h"
#include "platform/text.h"
#include "plugin_fixture.h"

namespace tessavilan {
namespace {

using testing::HasSubstr;

constexpr const char* kUserFiles[] = {CTestSoundSet::kUserOptionFile, CTestSoundSet::kUserPatchFile,
                                      CTestSoundSet::kUserRhythmFile, CTestSoundSet::kUserChorusFile,
                                      CTestSoundSet::kUserReverbFile};
constexpr size_t kUserFileCount = std::size(kUserFiles);

constexpr int kFirstRound = 1000;  // makes the files
using Contents = std::array<std::vector<uint8_t>, kUserFileCount>;

// How a closing child ended.
struct Close {
    std::chrono::steady_clock::duration length{};  // from the start of the close to the child's end
    std::string errors;                            // the reports it made, a line each
};

class SavingTest : public PluginTest {
protected:
    Contents ReadUserFiles() const {
        Contents contents;
        for (size_t file = 0; file < kUserFileCount; ++file) {
            contents[file] = m_environment.Read(kUserFiles[file]);
        }
        return contents;
    }

    void WriteUserFiles(const Contents& contents) const {
        for (size_t file = 0; file < kUserFileCount; ++file) {
            m_environment.Write(kUserFiles[file], contents[file]);
        }
    }

    // Drafts that a killed save left beside its file.
    int RemoveDrafts() const {
        int drafts = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_environment.GetFolder())) {
            if (entry.path().extension() == ".new") {
                std::filesystem::remove(entry.path());
                ++drafts;
            }
        }
        return drafts;
    }

    // Every user file changes with the round, unlike any round but one 496 away: an option and the control
    // change map, a user tone and rhythm set, a chorus and a reverb preset.
    static void ChangeEverything(CSynthAccess& access, int round) {
        access.SetMasterParam(MasterParam::ToneRemain, round % 2, kSetNormal);
        access.AssignController(MakeMasterId(MasterParam::KeyShift), round % 16, 1 + round / 16 % 31);
        for (const auto& [part, bankLsb] : {std::pair(0, 0), std::pair(9, 6)}) {
            access.SetToneName(part, Format("Round %d", round), kSetNormal);
            access.StoreUserProgram(part, bankLsb, round % 36, kSetNormal);
        }
        const int userRow = CSynthAccess::GetChorusFactoryPresetCount() + round % 4;
        access.StoreChorusPreset(userRow, Format("Chorus %d", round));
        access.StoreReverbPreset(userRow, Format("Reverb %d", round));
    }

    // A child process opens an instance, changes every user file and closes it. With `killAfter`, the close
    // is killed that long after it began; with `fileSizeLimit`, no file can grow beyond that.
    Close CloseInChild(int round, std::optional<std::chrono::microseconds> killAfter = {},
                       std::optional<rlim_t> fileSizeLimit = {}) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            auto plugin = std::make_unique<CHostedPlugin>(&CVstSynth::CreateInstance);
            if (!plugin->GetError().empty()) {
                _exit(2);
            }
            ChangeEverything(AccessOf(*plugin), round);
            if (fileSizeLimit) {
                signal(SIGXFSZ, SIG_IGN);  // so that a write fails instead
                const rlimit limit{*fileSizeLimit, *fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            const char closing = 'c';
            (void)!write(ends[1], &closing, 1);
            plugin.reset();
            std::string errors;
            for (const std::string& error : m_environment.TakeErrors()) {
                errors += error + "\n";
            }
            (void)!write(ends[1], errors.data(), errors.size());
            _exit(0);
        }
        close(ends[1]);
        Close result;
        char closing = 0;
        EXPECT_EQ(read(ends[0], &closing, 1), 1) << "the child did not get to its close";
        const auto start = std::chrono::steady_clock::now();
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(child, SIGKILL);
        }
        char buffer[4096];
        for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) {
            result.errors.append(buffer, count);
        }
        close(ends[0]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        result.length = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(killAfter ? WIFSIGNALED(status) || WEXITSTATUS(status) == 0 : WEXITSTATUS(status) == 0)
            << status;
        return result;
    }
};

TEST_F(SavingTest, AKilledCloseLeavesEachFileOldOrNewAndWhole) {
    CHostDice dice(1);
    CloseInChild(kFirstRound);
    const auto rounds = static_cast<int>(LongTestSize("TESSAVILAN_KILLED_CLOSES", 200, 50, 1));
    std::array<std::array<int, 2>, kUserFileCount> kept{};  // by file: rounds that kept the old, got the new
    int drafts = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const Contents before = ReadUserFiles();
        const Close reference = CloseInChild(round);
        ASSERT_EQ(reference.errors, "");
        const Contents after = ReadUserFiles();
        WriteUserFiles(before);

        // Anywhere from the start of the close to a little past its end: in even rounds crowded towards the
        // start, in odd ones towards the end, so that the first file and the last are passed on both sides.
        const double u = dice.Below(1001) / 1000.0;
        const double share = round % 2 == 0 ? u * u * u : 1 - (1 - u) * (1 - u) * (1 - u);
        const auto killAfter =
            std::chrono::duration_cast<std::chrono::microseconds>(reference.length * 1.2 * share);
        CloseInChild(round, killAfter);
        const Contents found = ReadUserFiles();
        for (size_t file = 0; file < kUserFileCount; ++file) {
            ASSERT_NE(before[file], after[file]) << kUserFiles[file] << " did not change";
            ASSERT_TRUE(found[file] == before[file] || found[file] == after[file]) << kUserFiles[file];
            ++kept[file][found[file] == after[file]];
        }
        drafts += RemoveDrafts();
    }
    // In a run of some length, the kills fell before, among and after the writes.
    for (size_t file = 0; file < kUserFileCount; ++file) {
        EXPECT_TRUE(rounds < 50 || (kept[file][0] > 0 && kept[file][1] > 0)) << kUserFiles[file];
        std::cout << kUserFiles[file] << ": old " << kept[file][0] << ", new " << kept[file][1] << "\n";
    }
    std::cout << drafts << " drafts left by kills\n";
}

TEST_F(SavingTest, AFileThatTheDiskRefusesKeepsItsOldContentAndIsReported) {
    CloseInChild(kFirstRound);
    const Contents before = ReadUserFiles();
    CloseInChild(1);
    const Contents after = ReadUserFiles();
    // Room for none, for the small files alone, and for all but the largest.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{8192}, rlim_t{300000}}) {
        SCOPED_TRACE(limit);
        WriteUserFiles(before);
        const Close close = CloseInChild(1, {}, limit);
        const Contents found = ReadUserFiles();
        for (size_t file = 0; file < kUserFileCount; ++file) {
            const bool fits = after[file].size() <= limit;
            EXPECT_TRUE(found[file] == (fits ? after[file] : before[file])) << kUserFiles[file];
            const std::string report =
                Format("[%s]: the disk is full", m_environment.PathOf(kUserFiles[file]).c_str());
            EXPECT_EQ(close.errors.find(report) != std::string::npos, !fits) << close.errors;
        }
        EXPECT_EQ(RemoveDrafts(), 0);
    }
}

}  // namespace
}  // namespace tessavilan
