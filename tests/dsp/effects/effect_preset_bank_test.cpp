/*
 * Drives a preset bank together with the chorus and reverb units it was initialised with, and
 * checks what reaches the units, the images and the files. Recalling a row sets a unit, storing a
 * row takes the unit's settings, and instances that are open at the same time share their rows.
 * The fixture supplies the settings that name the two files, so the names have to be set before an
 * instance is built. The files are written when the last open instance closes, which is why
 * several tests destroy instances at a chosen point and read the files afterwards.
 */
#include "dsp/effects/effect_preset_bank.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <tuple>

#include "effect_rig.h"
#include "platform/text.h"
#include "support/allocation_watch.h"
#include "support/test_environment.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;

// The base part builds both units before Init takes references to them, and the bank, a member of
// the derived part, is destroyed ahead of them.
struct Instance : EffectRig {
    CEffectPresetBank bank;

    Instance() { bank.Init(*chorus, *reverb, kProductKey); }
};

// The range is not checked here, so offset + size has to stay within the vector. Hence the
// ASSERT_EQ on sizes before the slices.
Bytes Slice(const Bytes& bytes, size_t offset, size_t size) {
    return {bytes.begin() + offset, bytes.begin() + offset + size};
}

class EffectPresetBank : public testing::Test {
protected:
    // An instance keeps the paths that were set when it was built; a later call changes them for
    // later instances alone.
    void NameTheFiles() {
        m_environment.SetString("UserChorus", m_environment.PathOf("user.tch"));
        m_environment.SetString("UserReverb", m_environment.PathOf("user.trv"));
    }

    // Outlives the instances that are local to a test body, which may still save when the body
    // ends.
    CTestEnvironment m_environment;
};

TEST_F(EffectPresetBank, WithoutFilesItHoldsTheFactoryRowsAndRecallsTheFirst) {
    {
        // The inner scope closes the instance before the errors are read, so a complaint made on
        // closing would be caught too.
        Instance instance;
        std::string chorusNames, reverbNames;
        // A row without a name adds a bare comma: seven names and nine empty rows give sixteen
        // commas.
        for (int row = 0; row < 16; ++row) {
            chorusNames += instance.bank.GetChorusName(row) + ",";
            reverbNames += instance.bank.GetReverbName(row) + ",";
        }
        EXPECT_EQ(chorusNames, "Chorus 1,Chorus 2,Chorus 3,Flanger,FB Delay,Multi Echo,DelaytoRev,,,,,,,,,,");
        EXPECT_EQ(reverbNames,
                  "Chamber 1,Chamber 2,Baroque,Symphony 1,Symphony 2,Symphony 3,Cathedral,,,,,,,,,,");
        // No row has been recalled by hand yet, so these are the values that Init itself took from
        // row 0.
        EXPECT_EQ(instance.chorus->GetParameters(), (EffectParamBlock{{7, 26, 0, 90, 0, 0, 7}}));
        EXPECT_EQ(instance.chorus->GetReverbSendLevel(), 64);
        EXPECT_EQ(instance.reverb->GetParameters(),
                  (EffectParamBlock{{52, 64, 7, 20, 127, 127, 19, 36, 0, 36}}));

        const CReverbUnit& reverb = *instance.reverb;
        // Row 15 has an empty name, yet it holds settings and can be recalled like a named one.
        EXPECT_TRUE(instance.bank.RecallReverb(15));
        EXPECT_EQ(
            std::tuple(reverb.GetType(), reverb.GetLevel(), reverb.GetPresetNumber(), reverb.IsEdited()),
            std::tuple(3, 86, 15, false));
        EXPECT_EQ(reverb.GetParameters(), (EffectParamBlock{{52, 78, 6, 18, 127, 100, 19, 36, 0, 36}}));
        EXPECT_TRUE(instance.bank.RecallChorus(7));
        EXPECT_EQ(instance.chorus->GetParameters(), (EffectParamBlock{{4, 90, 27, 90, 100, 1, 12}}));
    }
    EXPECT_THAT(m_environment.TakeErrors(), testing::IsEmpty());
}

TEST_F(EffectPresetBank, ImagesHaveTheFileLayout) {
    Instance instance;
    const Bytes chorus = instance.bank.GetChorusImage(), reverb = instance.bank.GetReverbImage();
    // A signature of 16 bytes comes first, then sixteen rows: 16 + 16 * 58 = 944, and 16 + 16 * 60
    // = 976 for the reverb.
    ASSERT_EQ(chorus.size(), 944u);
    ASSERT_EQ(reverb.size(), 976u);
    EXPECT_EQ(Slice(chorus, 0, 16), (Bytes{0x07, 0xB5, 0xB4, 0xAB, 0xAB, 0x77, 0x42, 0x95, 0x8A, 0xEC, 0x8E,
                                           0x99, 0x26, 0xEE, 0x31, 0xED}));
    EXPECT_EQ(Slice(reverb, 0, 16), (Bytes{0xAC, 0xF2, 0x30, 0x0C, 0x9F, 0xE0, 0x41, 0xA9, 0x95, 0x39, 0xFB,
                                           0x63, 0xE9, 0x2B, 0xD1, 0x30}));

    Bytes row = {'F',  'B', ' ', 'D', 'e',  'l', 'a', 'y', 0,  0, 0,  0, 2, 0, 70,  0,
                 0xBC, 2,   240, 0,   0x4D, 1,   17,  0,   10, 0, 77, 0, 0, 0, 127, 0};
    row.resize(58);
    row[56] = 80;
    EXPECT_EQ(Slice(chorus, 16 + 4 * 58, 58), row);

    // The name starts with a zero, so it reads as empty, but the letters behind it still belong to
    // the image and have to be kept.
    row = {0,  'y', 'm', 'p', 'h', 'o', 'n', 'y', ' ', '1', 0,   0, 3,  0, 0,  0, 86, 0, 0,  0,
           52, 0,   78,  0,   6,   0,   18,  0,   127, 0,   100, 0, 19, 0, 36, 0, 0,  0, 36, 0};
    row.resize(60);
    EXPECT_EQ(Slice(reverb, 16 + 15 * 60, 60), row);
}

TEST_F(EffectPresetBank, WrongImagesAndRowsAreRefused) {
    Instance instance;
    const Bytes before = instance.bank.GetChorusImage();
    Bytes changed = before;
    // Alters the first byte after the signature. If one of the images made from this copy were
    // accepted, the comparison at the end would show it.
    changed[16] = 'X';
    Bytes tooLong = changed, lastSignatureByte = changed;
    tooLong.push_back(0);
    lastSignatureByte[15] ^= 1;
    // In turn: empty, one byte short, one byte long, right size with one signature bit flipped,
    // and a reverb image cut to the size of a chorus image.
    for (const Bytes& image : {Bytes(), Slice(changed, 0, 943), tooLong, lastSignatureByte,
                               Slice(instance.bank.GetReverbImage(), 0, 944)}) {
        EXPECT_FALSE(instance.bank.SetChorusImage(image));
    }
    for (const int row : {-1, 16}) {
        EXPECT_FALSE(instance.bank.RecallChorus(row) || instance.bank.RecallReverb(row));
        EXPECT_FALSE(instance.bank.StoreChorus(row, "x") || instance.bank.StoreReverb(row, "x"));
        EXPECT_EQ(instance.bank.GetChorusName(row), "");
    }
    EXPECT_EQ(instance.bank.GetChorusImage(), before);
}

TEST_F(EffectPresetBank, RowsOfRubbishRoundTripAndPlaySafely) {
    Instance instance;
    std::mt19937 random(5);
    Bytes chorus = instance.bank.GetChorusImage(), reverb = instance.bank.GetReverbImage();
    for (Bytes* image : {&chorus, &reverb}) {
        // The first factor is 0 or 1, so about half of the bytes become zero and the fields mix
        // small values with wild ones. The signature is left alone, or the image would be refused.
        std::generate(image->begin() + 16, image->end(), [&] { return random() % 2 * random(); });
    }
    ASSERT_TRUE(instance.bank.SetChorusImage(chorus) && instance.bank.SetReverbImage(reverb));
    // Values out of range come back unchanged: the bank carries them, and they are not corrected
    // on the way in.
    EXPECT_EQ(instance.bank.GetChorusImage(), chorus);
    EXPECT_EQ(instance.bank.GetReverbImage(), reverb);
    for (int row = 0; row < 16; ++row) {
        instance.bank.RecallChorus(row);
        instance.bank.RecallReverb(row);
        // The chorus plays first, so that what it sends to the reverb is heard as well. Peak is
        // infinite for a NaN, which fails here too.
        EXPECT_LT(Peak(instance.Play(*instance.reverb, instance.Play(*instance.chorus, NoisySends(10)))),
                  100);
    }
}

TEST_F(EffectPresetBank, InstancesShareStoresAndTheLastOneWritesThem) {
    NameTheFiles();
    auto first = std::make_unique<Instance>(), second = std::make_unique<Instance>();
    // It is never initialised and so does not count as open: the file below is written although
    // this object still exists.
    auto neverOpened = std::make_unique<CEffectPresetBank>();
    first->reverb->SetType(4);
    first->reverb->SetLevel(33);
    first->chorus->SetType(2);
    first->chorus->SetReverbSendLevel(44);
    EXPECT_TRUE(first->bank.StoreReverb(9, "My hall"));
    // Names hold 12 characters, so the thirteenth, the "g", is dropped.
    EXPECT_TRUE(first->bank.StoreChorus(8, "Thirteen long"));
    EXPECT_EQ(std::tuple(first->reverb->GetPresetNumber(), first->reverb->IsEdited()), std::tuple(9, false));
    EXPECT_EQ(second->bank.GetChorusName(8), "Thirteen lon");
    // The stores are shared but the units are not: the second reverb keeps the type of row 0.
    EXPECT_EQ(second->reverb->GetType(), 2);

    first.reset();
    EXPECT_THAT(m_environment.Read("user.trv"), testing::IsEmpty());
    second.reset();
    const Bytes file = m_environment.Read("user.trv");
    ASSERT_EQ(file.size(), 976u);
    // The name is padded with zeros to 12 bytes; type 4 follows at byte 12 and level 33 at byte 16
    // of the row.
    EXPECT_EQ(Slice(file, 16 + 9 * 60, 17),
              (Bytes{'M', 'y', ' ', 'h', 'a', 'l', 'l', 0, 0, 0, 0, 0, 4, 0, 0, 0, 33}));

    // No other initialised instance is left, so these rows can only have come from the files.
    Instance later;
    later.bank.RecallChorus(8);
    later.bank.RecallReverb(9);
    EXPECT_EQ(std::tuple(later.chorus->GetType(), later.chorus->GetReverbSendLevel()), std::tuple(2, 44));
    // 600 is the default of type 2, as the first instance changed the type and no parameter.
    EXPECT_EQ(later.chorus->GetParameters()[DelayField::TimeCenter], 600);
    EXPECT_EQ(std::tuple(later.reverb->GetType(), later.reverb->GetLevel()), std::tuple(4, 33));
}

TEST_F(EffectPresetBank, TheLastInstanceWritesToThePathsThatItWasGiven) {
    for (const bool firstClosesLast : {false, true}) {
        SCOPED_TRACE(firstClosesLast);
        // The two rounds use different names, so that files written in the first cannot satisfy or
        // spoil the checks of the second.
        const std::string first = firstClosesLast ? "a" : "b", second = firstClosesLast ? "c" : "d";
        const auto name = [&](const std::string& stem) {
            m_environment.SetString("UserChorus", m_environment.PathOf(stem + ".tch"));
            m_environment.SetString("UserReverb", m_environment.PathOf(stem + ".trv"));
        };
        name(first);
        auto opened = std::make_unique<Instance>();
        name(second);
        auto reopened = std::make_unique<Instance>();
        (firstClosesLast ? reopened : opened).reset();
        (firstClosesLast ? opened : reopened).reset();

        // The paths go with the instance that closes last, not with the one that was opened last.
        const std::string written = firstClosesLast ? first : second,
                          spared = firstClosesLast ? second : first;
        EXPECT_EQ(m_environment.Read(written + ".tch").size(), 944u);
        EXPECT_EQ(m_environment.Read(written + ".trv").size(), 976u);
        EXPECT_FALSE(std::filesystem::exists(m_environment.PathOf(spared + ".tch")));
        EXPECT_FALSE(std::filesystem::exists(m_environment.PathOf(spared + ".trv")));
    }
}

TEST_F(EffectPresetBank, FilesThatCannotBeLoadedAreReportedAndKeptAsBad) {
    NameTheFiles();
    // The first has the right length and a wrong signature, the second is one byte short of 976,
    // so two different reasons are reported.
    const Bytes wrongSignature(944, 'x'), wrongSize(975, 'y');
    m_environment.Write("user.tch", wrongSignature);
    m_environment.Write("user.trv", wrongSize);
    // The temporary is destroyed at the end of this statement, so the bad files have been set
    // aside and new ones written before the next line.
    EXPECT_EQ(Instance().bank.GetChorusName(0), "Chorus 1");

    const std::string chorus = m_environment.PathOf("user.tch"), reverb = m_environment.PathOf("user.trv");
    EXPECT_THAT(
        m_environment.TakeErrors(),
        testing::ElementsAre(
            Format("Can not load [%s]: it is damaged. It will be kept as [%s.bad] when the instrument "
                   "closes.",
                   chorus.c_str(), chorus.c_str()),
            Format("Can not load [%s]: it is too short. It will be kept as [%s.bad] when the instrument "
                   "closes.",
                   reverb.c_str(), reverb.c_str())));
    EXPECT_EQ(m_environment.Read("user.tch.bad"), wrongSignature);
    EXPECT_EQ(m_environment.Read("user.trv.bad"), wrongSize);
    EXPECT_EQ(m_environment.Read("user.trv").size(), 976u);
}

TEST_F(EffectPresetBank, RecallsResetsAndRestartsStayOffTheHeap) {
    Instance instance;
    const auto playEveryRow = [&] {
        for (int row = 0; row < 16; ++row) {
            instance.chorus->Init(nullptr);
            instance.reverb->Init(nullptr);
            instance.bank.RecallChorus(row);
            instance.bank.RecallReverb(row);
            // Runs through types 1 to 4, whatever type the row has selected.
            instance.reverb->SetType(1 + row % 4);
            // A restart takes three blocks, so the fourth is played after it is over.
            for (int block = 0; block < 4; ++block) {
                instance.stage.GetBus(0)[0] = {0, 0, 1, 1};
                instance.chorus->Process();
                instance.reverb->Process();
            }
            instance.chorus->SetParameters({}, kAllEffectFields, false);
            instance.reverb->SetParameters({}, kAllEffectFields, true, false);
        }
    };
    EXPECT_EQ(CountHeapCalls(playEveryRow), 0);
}

TEST_F(EffectPresetBank, FailedSaveIsReported) {
    m_environment.SetString("UserReverb", m_environment.PathOf("no folder/user.trv"));
    // Opens and closes in one statement; the folder does not exist, so the save on closing has to
    // fail.
    std::make_unique<Instance>().reset();
    EXPECT_THAT(m_environment.TakeErrors(), testing::ElementsAre(testing::HasSubstr("user.trv")));
}

// Any of the instances may be the last one open at some moment, so the files can be written and
// loaded again between two rounds. A store made in between must survive that.
TEST_F(EffectPresetBank, InstancesComeAndGoOnSeveralThreadsWithoutLosingAStore) {
    NameTheFiles();
    std::vector<std::thread> threads;
    for (int row = 7; row < 11; ++row) {
        threads.emplace_back([row] {
            for (int round = 0; round < 5; ++round) {
                Instance instance;
                std::thread audio([&] { instance.Play(*instance.reverb, NoisySends(8)); });
                // Reads rows 7 to 11, which include those that the other threads are storing at
                // the same time.
                instance.bank.RecallReverb(7 + round);
                instance.bank.StoreReverb(row, "Round " + std::to_string(round));
                // The audio thread uses the units of this instance, so it has to end before the
                // instance does.
                audio.join();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const Instance instance;
    for (int row = 7; row < 11; ++row) {
        // Each thread stores to a row of its own, and its last round is number 4.
        EXPECT_EQ(instance.bank.GetReverbName(row), "Round 4");
    }
}

}  // namespace
}  // namespace tessavilan
