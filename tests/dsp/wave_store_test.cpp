/*
 * Exercises CWaveStore against pages of wave data that the tests write to files and name in a test
 * registry. Pages of 1 MiB filled with one byte let a test tell from a single byte which file a
 * piece of wave memory came from. What is loaded is shared between store instances in the process,
 * so the order of Load and Free across instances matters as much as the registry's contents. The
 * progress log shows how many pages were really read, as a load that finds the data already there
 * adds nothing to it.
 */
#include "dsp/wave_store.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/text.h"
#include "support/test_sound_set.h"
#include "tonedata/load_progress.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;

constexpr size_t kMiB = 1 << 20;

// Writes down "[3" for a Begin with three steps, "." for a step and "]" for the End.
struct CProgressLog final : CLoadProgress {
    void Begin(int stepCount) override { log += Format("[%d", stepCount); }
    void Step() override { log += "."; }
    void End() override { log += "]"; }

    // Grows over all loads that are given this object, so one comparison at the end covers them
    // all.
    std::string log;
};

class WaveStore : public testing::Test {
protected:
    // A page whose every byte is the mark.
    std::string WritePage(uint8_t mark) {
        // Each mark gets a file of its own, so naming another page in the registry leaves the
        // earlier page's bytes as they were.
        return m_environment.Write(Format("page%d", mark), std::vector(kMiB, mark));
    }

    // Declared before the store, so it is built first and outlives it.
    CTestEnvironment m_environment;
    CProgressLog m_progress;
    CWaveStore m_store;
};

TEST_F(WaveStore, FilesAreLoadedOnceAndKeptUntilTheLastStoreGoes) {
    m_environment.SetString("ROM000", WritePage(1));
    m_environment.SetString("ROM001", WritePage(2));
    m_environment.SetString("ROM003", WritePage(3));  // behind a gap
    m_environment.SetString("ROM000_01", WritePage(4));
    ASSERT_TRUE(m_store.Load(kProductKey, &m_progress));
    // Files are taken in sequence up to the first missing number: ROM000 and ROM001 give 2 MiB,
    // and ROM003 is not reached because there is no ROM002.
    ASSERT_EQ(m_store.GetWaveMemory(0).size(), 2 * kMiB);
    ASSERT_EQ(m_store.GetWaveMemory(1).size(), kMiB);
    EXPECT_EQ(m_store.GetWaveMemory(0)[kMiB], 2);
    EXPECT_TRUE(m_store.GetWaveMemory(2).empty());

    // The registry now names another page, but the second instance must get the data already in
    // memory. It still sees mark 4 after the first store has let go, and the log holds only the
    // first load's three steps.
    m_environment.SetString("ROM000_01", WritePage(5));
    CWaveStore second;
    ASSERT_TRUE(second.Load(kProductKey, &m_progress));
    m_store.Free();
    EXPECT_EQ(second.GetWaveMemory(1)[0], 4);
    EXPECT_EQ(m_progress.log, "[3...]");

    // With no holder left, the next load reads the files again and finds mark 5.
    second.Free();
    ASSERT_TRUE(m_store.Load(kProductKey, nullptr));
    EXPECT_EQ(m_store.GetWaveMemory(1)[0], 5);
}

TEST_F(WaveStore, TheArchiveTakesPrecedenceOverFiles) {
    CTestSoundSet sounds;
    sounds.Install(m_environment);
    m_environment.SetString("ROM000", WritePage(1));

    ASSERT_TRUE(m_store.Load(kProductKey, &m_progress));
    EXPECT_TRUE(std::ranges::equal(m_store.GetWaveMemory(0), sounds.Group().GetMemory()));
    // One step in all: the ROM000 file is not even counted when there is an archive.
    EXPECT_EQ(m_progress.log, "[1.]");
}

TEST_F(WaveStore, NeedsTheRegistryKeyButNoWaveData) {
    EXPECT_FALSE(m_store.Load("Software\\Nobody", nullptr));
    EXPECT_THAT(m_environment.TakeErrors(),
                ElementsAre("Can not open registry. {C25C3D7B-0FBC-4dbb-BA9F-3A7DDEE3818D}\nCan not read [" +
                            m_environment.PathOf("registry.ini") + "]: it was not found."));

    m_environment.SetString("BaseDataFile", "");
    EXPECT_TRUE(m_store.Load(kProductKey, nullptr));
    // Success does not promise wave memory, so a caller has to allow for an empty group.
    EXPECT_TRUE(m_store.GetWaveMemory(0).empty());
}

TEST_F(WaveStore, RefusesASixthGroupAndAThirtyThirdFile) {
    const std::string page = WritePage(1);
    m_environment.SetString("ROM000", page);
    // ROM000 is group 0, and the suffixes _01 to _05 add five more, which makes six.
    for (int group = 1; group <= 5; ++group) {
        m_environment.SetString(Format("ROM000_%02X", group), page);
    }
    EXPECT_FALSE(m_store.Load(kProductKey, nullptr));

    m_environment.RemoveValue("ROM000_05");
    // The file numbers are hexadecimal: 32 becomes ROM020. With ROM000 that makes 33 files in
    // group 0.
    for (int file = 1; file <= 32; ++file) {
        m_environment.SetString(Format("ROM%03X", file), page);
    }
    EXPECT_FALSE(m_store.Load(kProductKey, nullptr));

    // Leaves ROM000 to ROM01F, exactly 32 files, and groups 0 to 4, so both limits are met at
    // once.
    m_environment.RemoveValue("ROM020");
    ASSERT_TRUE(m_store.Load(kProductKey, nullptr));
    EXPECT_EQ(m_store.GetWaveMemory(0).size(), 32 * kMiB);
    EXPECT_EQ(m_store.GetWaveMemory(4).size(), kMiB);
}

TEST_F(WaveStore, AFailedLoadLeavesNothingForTheNextInstance) {
    m_environment.SetString("ROM000", WritePage(1));
    m_environment.SetString("ROM000_01", m_environment.PathOf("missing"));
    EXPECT_FALSE(m_store.Load(kProductKey, &m_progress));
    // Two pages were announced and one was read before the missing file, and End is still called.
    EXPECT_EQ(m_progress.log, "[2.]");
    // Fails as well only if the page that was read has been dropped. Had it stayed as shared data,
    // this instance would take it for a finished load.
    EXPECT_FALSE(CWaveStore().Load(kProductKey, nullptr));
}

TEST_F(WaveStore, InstancesOnSeveralThreadsShareOneLoad) {
    m_environment.SetString("ROM000", WritePage(1));
    CWaveStore stores[4];
    {
        // A jthread joins in its destructor, so the end of this block waits for all loads before
        // the log and the stores are looked at.
        std::vector<std::jthread> threads;
        for (CWaveStore& store : stores) {
            threads.emplace_back([&] { EXPECT_TRUE(store.Load(kProductKey, &m_progress)); });
        }
    }
    // The log has no lock, so it relies on a single instance doing the reading while the others
    // wait for its result.
    EXPECT_EQ(m_progress.log, "[1.]");
    // The same address, not just equal bytes: the instances share one copy.
    EXPECT_EQ(stores[0].GetWaveMemory(0).data(), stores[3].GetWaveMemory(0).data());
}

}  // namespace
}  // namespace tessavilan
