// What the user is told when an instance cannot open or cannot save, and what that costs the host.

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "platform/error_report.h"
#include "platform/text.h"
#include "platform/window/error_box.h"
#include "plugin_fixture.h"
#include "support/test_display.h"

namespace tessavilan {
namespace {

using ReportingTest = PluginTest;
using testing::HasSubstr;
using testing::SizeIs;

constexpr const char* kUserFiles[] = {CTestSoundSet::kUserOptionFile, CTestSoundSet::kUserPatchFile,
                                      CTestSoundSet::kUserRhythmFile, CTestSoundSet::kUserChorusFile,
                                      CTestSoundSet::kUserReverbFile};

TEST_F(ReportingTest, AnInstanceThatCanSaveNoneOfItsFilesSaysSoInOneReport) {
    auto plugin = LoadLinked();
    for (const char* name : kUserFiles) {
        std::filesystem::remove(m_environment.PathOf(name));
        std::filesystem::create_directory(m_environment.PathOf(name));
    }
    plugin.reset();
    const std::vector<std::string> errors = m_environment.TakeErrors();
    ASSERT_THAT(errors, SizeIs(1));
    for (const char* name : kUserFiles) {
        EXPECT_THAT(errors[0], HasSubstr(Format("Can not save [%s]: it is not a file.",
                                                m_environment.PathOf(name).c_str())));
    }
}

// Hosts open instances on several threads. Each refusal shows its box, and none of them waits for the box, or
// for the box of another.
TEST_F(ReportingTest, RefusedOpensOnSeveralThreadsShowTheirBoxesTogetherAndGoOn) {
    constexpr int kThreads = 4;
    const CTestDisplay display;
    std::filesystem::remove(m_environment.PathOf(CTestSoundSet::kArchiveFile));
    SetErrorSink({});
    std::atomic<int> refused = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back(
            [&] { refused += !CHostedPlugin(&CVstSynth::CreateInstance).GetError().empty(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(refused, kThreads);
    EXPECT_EQ(display.CountWindows(kProductName), kThreads);
    CloseErrorWindows();
    EXPECT_EQ(display.CountWindows(kProductName), 0);
    SetErrorPresenter({});
}

}  // namespace
}  // namespace tessavilan
