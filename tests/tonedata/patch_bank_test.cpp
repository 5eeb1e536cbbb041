/*
 * Runs the bank of preset and user sounds through opening, lookup, storing, closing and reopening,
 * on a sound set that the fixture installs in a test environment. A bank key and a program number
 * go through the map to an entry, which leads to a tone or a rhythm set and its part record;
 * storing starts from the same entry. Stored sounds live in memory until the bank is closed, which
 * writes them to two user files, so a test must close before it reads those files. Messages gather
 * in the environment until a test takes them.
 */
#include "tonedata/patch_bank.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "formats/archive_writer.h"
#include "platform/text.h"
#include "support/test_sound_set.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kPatchFile = CTestSoundSet::kUserPatchFile;
constexpr const char* kRhythmFile = CTestSoundSet::kUserRhythmFile;

class PatchBank : public testing::Test {
protected:
    // The sounds have to be in place before the first Open. Tests that damage or redirect files do
    // so afterwards, on top of this set.
    PatchBank() { m_sounds.Install(m_environment); }

    bool Open() { return m_bank.Open(kProductKey); }

    // The name of the sound and that of its part record, as in "Tone 0|Violin Warm Section".
    std::string Describe(int bankKey, int program) const {
        // Locals on each call, so a thread that describes a program shares nothing but the bank
        // and the map with one that stores.
        CPatch tone;
        CRhythmSet set;
        CPartParam param;
        const ProgramType type = m_map.Resolve(bankKey, program, tone, set, param);
        if (type == ProgramType::kNone) {
            return "none";
        }
        // Only the sound's own name is trimmed. The part record's name keeps its padding, which is
        // why some expected texts end in spaces, as "Harp 2      " does.
        const std::string_view name = IsRhythmType(type) ? set.common.GetName() : tone.common.GetName();
        return std::string(Trim(name)) + "|" + std::string(param.GetName());
    }

    // Gives the sound and its part record the same name, so a program that was stored whole is
    // described as "x|x". The result is false when the entry does not take this kind of sound.
    template <class Sound>
    bool Store(int bankKey, int program, const char* name) {
        Sound sound;
        sound.common.SetName(name);
        CPartParam param;
        param.SetName(name);
        return m_bank.StoreProgram(m_map.GetEntry(bankKey, program), sound, param);
    }

    CTestEnvironment m_environment;
    CTestSoundSet m_sounds;
    CPatchBank m_bank;
    // Built on the bank, so it must stay declared after it.
    CPatchMapRef m_map{m_bank};
};

// The preset banks share one row of 142 tones and start at 0, 34, 64, 84, 101 and 129: bank 1,
// program 29 is tone 34 + 29 = 63. A user bank has 36 programs, filled from the preset bank 128
// below it. Programs past the end of that bank take its first sound, so 133, 35 gives tone 129 and
// 134, 35 gives set 0.
TEST_F(PatchBank, BankAndProgramFindTheirSoundFromTheArchiveAndFromSeparateFiles) {
    const struct {
        int bankKey, program;
        const char* expected;
    } cases[] = {
        {0, 0, "Tone 0|Violin Warm Section"},
        {0, 33, "Tone 33|FullStrings Pizzcato"},
        {1, 29, "Tone 63|Harp 2      "},
        {2, 19, "Tone 83|Tessavilan Ensemble"},
        {3, 16, "Tone 100|Euphonium   "},
        {4, 27, "Tone 128|Alto Sax"},
        {5, 12, "Tone 141|Timpani/Timpani Roll"},
        {6, 2, "Set 2|Timpani Kit  "},
        {128, 35, "Tone 0|Violin Warm Section"},
        {129, 0, "Tone 34|Violin Vibrato"},
        {130, 1, "Tone 64|Trumpet Section1"},
        {131, 2, "Tone 84|Classical Trumpet"},
        {132, 3, "Tone 101|Piccolo Vibrato "},
        {133, 35, "Tone 129|Concert Piano"},
        {134, 35, "Set 0|Orchestra Kit"},
        {2, 20, "none"},
        {6, 3, "none"},
        {7, 0, "none"},
        {128, 36, "none"},
        {135, 0, "none"},
        {0, 128, "none"},
        {0, -1, "none"},
    };
    for (const bool separate : {false, true}) {
        if (separate) {
            m_sounds.InstallAsFiles(m_environment);
        }
        ASSERT_TRUE(Open());
        for (const auto& c : cases) {
            EXPECT_EQ(Describe(c.bankKey, c.program), c.expected) << c.bankKey << ", " << c.program;
            // One side has to be a std::string, or the comparison would be between two addresses
            // and not between texts.
            EXPECT_EQ(m_map.IsValidProgram(c.bankKey, c.program), c.expected != std::string("none"));
        }
        m_bank.Close();
    }
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
}

TEST_F(PatchBank, BanksTellTheirKindAndRecordsTheirTableRow) {
    ASSERT_TRUE(Open());
    // Presets have keys 0 to 6 and user banks 128 to 134, hence the remainder by 128. Keys from
    // 135 up lie in the user half but name no bank, so IsUserBank must deny them too.
    for (int key = 0; key < 256; ++key) {
        const bool exists = key % 128 <= 6;
        EXPECT_EQ(m_map.BankExists(key), exists) << key;
        EXPECT_EQ(m_map.IsPatchBank(key), key % 128 < 6) << key;
        EXPECT_EQ(m_map.IsRhythmBank(key), key % 128 == 6) << key;
        EXPECT_EQ(m_map.IsUserBank(key), exists && key >= 128) << key;
    }
    // User tones are numbered straight through their six banks: 5 * 36 + 35 = 215, the last of
    // 216.
    EXPECT_EQ(m_bank.Lookup(133, 35)->index, 215);

    const auto row = [&](int bankKey, int program) {
        const CPartParam p = m_bank.GetPartParam(m_map.GetEntry(bankKey, program)).value();
        return std::vector{p.GetKeyRangeLow(),  p.GetKeyRangeHigh(), p.GetModFadeSwitch(),
                           p.GetPhraseNumber(), p.GetCategoryCode(), p.GetPreviewKey()};
    };
    EXPECT_THAT(row(5, 10), ElementsAre(38, 52, 0, 31, 502, 45));
    EXPECT_THAT(row(4, 21), ElementsAre(58, 91, 1, 22, 403, 69));
    EXPECT_THAT(row(6, 1), ElementsAre(0, 127, 0, 34, 600, 0));
    EXPECT_THAT(row(132, 7), ElementsAre(74, 108, 0, 17, 400, 81));
    EXPECT_THAT(row(134, 7), ElementsAre(0, 127, 0, 33, 600, 0));
    // A default entry stands for no program, so it has no part record.
    EXPECT_FALSE(m_bank.GetPartParam({}));
}

// If a failed Open left anything for Close to save, a faulty installation would cost players their
// stored sounds.
TEST_F(PatchBank, FailedOpenGivesItsMessageAndWritesNothing) {
    CPatchContainer tones;
    CRhythmContainer sets;
    const CWaveGroupWriter group;
    // The bank needs 142 tones and 3 sets. With one count short at a time, each case fails at its
    // own stage and gives that stage's message.
    const auto archiveOf = [&](size_t toneCount, size_t setCount) {
        tones.Create(toneCount);
        sets.Create(setCount);
        m_environment.Write(CTestSoundSet::kArchiveFile, BuildArchive(tones, sets, {&group, 1}).value());
    };
    // Installing first makes the file cut by the case before whole again. The cut bites in both
    // files: 142 packed tones take 14 + 142 * 574 = 81522 bytes and three packed sets 20 + 3 *
    // 11160 = 33500.
    const auto filesWithShort = [&](const char* name) {
        m_sounds.InstallAsFiles(m_environment);
        std::filesystem::resize_file(m_environment.PathOf(name), 30000);
    };
    const struct {
        std::function<void()> damage;
        std::string message;
    } cases[] = {
        {[&] { archiveOf(141, 3); }, "Error: m_patchPreset.LoadFromMem"},
        {[&] { archiveOf(142, 2); }, "Error: can not load rhythm file."},
        {[&] { m_environment.Write(CTestSoundSet::kArchiveFile, Bytes(1000)); },
         "Error: m_patchPreset.LoadFromMem"},
        {[&] { filesWithShort("PATCH"); }, "can not load patch file."},
        {[&] { filesWithShort("RHYTHM"); }, "Error: can not load rhythm file."},
        {[&] { m_environment.Write("registry.ini", {}); },
         "Can not open registry. {7126E5D7-B2B4-436c-9DC2-3EDFA222B830}\n[" +
             m_environment.PathOf("registry.ini") + "] has no key [" + kProductKey + "]."},
    };
    for (const auto& c : cases) {
        c.damage();
        EXPECT_FALSE(Open());
        // Exactly one message for each failure. Taking it also clears the list for the next case.
        EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(c.message));
        EXPECT_EQ(Describe(0, 0), "none");
        EXPECT_THAT(m_bank.GetUserToneImage(), IsEmpty());
        m_bank.Close();
        EXPECT_THAT(m_environment.Read(kPatchFile), IsEmpty());
        EXPECT_THAT(m_environment.Read(kRhythmFile), IsEmpty());
    }
}

TEST_F(PatchBank, OnlyUserProgramsOfTheRightKindCanBeStored) {
    ASSERT_TRUE(Open());
    const Bytes before = m_bank.GetUserToneImage();
    // In turn: a preset bank, a tone for the rhythm bank, a program past 35, a preset rhythm bank,
    // and a rhythm set for a tone bank.
    EXPECT_FALSE(Store<CPatch>(0, 0, "x"));
    EXPECT_FALSE(Store<CPatch>(134, 0, "x"));
    EXPECT_FALSE(Store<CPatch>(128, 36, "x"));
    EXPECT_FALSE(Store<CRhythmSet>(6, 0, "x"));
    EXPECT_FALSE(Store<CRhythmSet>(133, 0, "x"));
    EXPECT_EQ(Describe(0, 0), "Tone 0|Violin Warm Section");
    EXPECT_TRUE(m_bank.GetUserToneImage() == before);
}

TEST_F(PatchBank, UserProgramsOutliveACloseEvenUnderALongPath) {
    // Two folder names of 200 characters take the path past 400, well over the classic Windows
    // limit of 260, while each name stays under the usual 255 for a single one.
    const std::string folder = std::string(200, 'a') + "/" + std::string(200, 'b') + "/";
    std::filesystem::create_directories(m_environment.PathOf(folder));
    m_environment.SetString("UserPatch", m_environment.PathOf(folder + kPatchFile));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Store<CPatch>(133, 35, "My tone"));
    ASSERT_TRUE(Store<CRhythmSet>(134, 1, "My set"));
    const Bytes image = m_bank.GetUserToneImage();
    m_bank.Close();

    const Bytes patchFile = m_environment.Read(folder + kPatchFile);
    const Bytes rhythmFile = m_environment.Read(kRhythmFile);
    // Packed sounds come first, then one part record of 504 bytes for each: 123998 + 216 * 504 =
    // 232862 for the tones and 401780 + 36 * 504 = 419924 for the rhythm sets.
    ASSERT_EQ(patchFile.size(), 232862u);
    ASSERT_EQ(rhythmFile.size(), 419924u);
    // A part record holds its name as plain text from byte 365. Tone 215 is bank 133, program 35.
    EXPECT_EQ(AsText(patchFile).substr(123998 + 215 * 504 + 365, 7), "My tone");
    EXPECT_EQ(AsText(rhythmFile).substr(401780 + 504 + 365, 6), "My set");

    // The image is these 16 bytes followed by both files just as they were saved, 16 + 232862 +
    // 419924 = 652802 bytes in all.
    Bytes expected = {0x26, 0xD5, 0x3F, 0x71, 0xC6, 0x30, 0x49, 0xF3,
                      0x8A, 0x5E, 0x20, 0xDB, 0x9C, 0xFB, 0xC4, 0x11};
    expected.insert(expected.end(), patchFile.begin(), patchFile.end());
    expected.insert(expected.end(), rhythmFile.begin(), rhythmFile.end());
    EXPECT_TRUE(image == expected);

    ASSERT_TRUE(Open());
    EXPECT_EQ(Describe(133, 35), "My tone|My tone");
    EXPECT_EQ(Describe(134, 1), "My set|My set");
    EXPECT_TRUE(m_bank.GetUserToneImage() == image);
}

TEST_F(PatchBank, UserFileThatCannotBeLoadedLeavesTheTemplatesAndIsReportedAndKept) {
    ASSERT_TRUE(Open());
    // Without a changed first program, a damaged file that was loaded after all would look the
    // same as the templates.
    Store<CPatch>(128, 0, "Mine");
    Store<CRhythmSet>(134, 0, "Mine");
    m_bank.Close();
    const Bytes goodPatches = m_environment.Read(kPatchFile);
    const Bytes goodRhythms = m_environment.Read(kRhythmFile);

    // The counts are big-endian, so a step in byte 1 turns 216 tones into 217 or 215 while the
    // file keeps its right length. Byte 11 is the low end of the packed tone size, 574. Byte 20 +
    // 35 * 512 + 508 is the top byte of the last key's offset in the last set; one more there
    // moves it 16 MiB on, far outside the file.
    const struct {
        std::function<void(Bytes&, Bytes&)> damage;
        const char* patchCause;
        const char* rhythmCause;
    } cases[] = {
        {[](Bytes& patches, Bytes& rhythms) { patches.pop_back(), rhythms.push_back(0); }, "it is too short",
         "it is too long"},
        {[](Bytes& patches, Bytes& rhythms) { ++patches[1], ++rhythms[1]; }, "it is damaged",
         "it is damaged"},  // the counts
        {[](Bytes& patches, Bytes& rhythms) { --patches[1], --rhythms[1]; }, "it is damaged",
         "it is damaged"},
        {[](Bytes& patches, Bytes& rhythms) { ++patches[11], ++rhythms[20 + 35 * 512 + 508]; },
         "it is damaged", "it is damaged"},  // a size, an offset
    };
    // Each damaged file is kept beside the copies of the ones before.
    const char* const copies[] = {".bad", ".bad-2", ".bad-3", ".bad-4"};
    std::vector<std::pair<Bytes, Bytes>> damaged;
    for (size_t round = 0; round < std::size(cases); ++round) {
        const auto& [damage, patchCause, rhythmCause] = cases[round];
        SCOPED_TRACE(round);
        Bytes patches = goodPatches;
        Bytes rhythms = goodRhythms;
        damage(patches, rhythms);
        m_environment.Write(kPatchFile, patches);
        m_environment.Write(kRhythmFile, rhythms);
        // The message at Open already names the copy, so the free suffix has to be found before
        // Close does the keeping.
        const std::string patchFile = m_environment.PathOf(kPatchFile) + copies[round];
        const std::string rhythmFile = m_environment.PathOf(kRhythmFile) + copies[round];

        ASSERT_TRUE(Open());
        EXPECT_EQ(Describe(128, 0), "Tone 0|Violin Warm Section");
        EXPECT_EQ(Describe(134, 0), "Set 0|Orchestra Kit");
        EXPECT_THAT(
            m_environment.TakeErrors(),
            ElementsAre(Format("Can not load [%s]: %s. It will be kept as [%s] when the instrument closes.",
                               m_environment.PathOf(kPatchFile).c_str(), patchCause, patchFile.c_str()),
                        Format("Can not load [%s]: %s. It will be kept as [%s] when the instrument closes.",
                               m_environment.PathOf(kRhythmFile).c_str(), rhythmCause, rhythmFile.c_str())));
        m_bank.Close();
        // The full size shows that the templates were saved under the usual name, next to the
        // copy.
        EXPECT_EQ(m_environment.Read(kPatchFile).size(), 232862u);
        damaged.emplace_back(patches, rhythms);
    }
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
    // Compared only after the last round, so that a copy overwritten by a later one would be
    // noticed.
    for (size_t round = 0; round < std::size(cases); ++round) {
        EXPECT_TRUE(m_environment.Read(kPatchFile + std::string(copies[round])) == damaged[round].first)
            << round;
        EXPECT_TRUE(m_environment.Read(kRhythmFile + std::string(copies[round])) == damaged[round].second)
            << round;
    }
}

TEST_F(PatchBank, FailedSaveIsReportedButAMissingPathIsNot) {
    m_environment.SetString("UserPatch", m_environment.PathOf("no folder/tones"));
    m_environment.RemoveValue("UserRhythm");
    ASSERT_TRUE(Open());
    m_bank.Close();
    // Only the tones are reported, because their folder does not exist. The rhythm sets have no
    // path, so there is nothing to write. Open, too, stays silent about the tone file it did not
    // find.
    EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(HasSubstr("no folder/tones")));
}

TEST_F(PatchBank, UserToneImageIsTakenWholeOrNotAtAll) {
    ASSERT_TRUE(Open());
    const Bytes templates = m_bank.GetUserToneImage();
    Store<CPatch>(130, 4, "Mine");
    Store<CRhythmSet>(134, 9, "Mine");
    const Bytes edited = m_bank.GetUserToneImage();

    EXPECT_FALSE(m_bank.SetUserToneImage(std::span(templates).first(652801)));
    // These are the first and last of the 16 leading bytes, the tone count, the rhythm set count
    // and the first key offset of the first set. In the last two the tones are intact, yet they
    // must not be taken without the sets.
    for (const size_t damaged : {0, 15, 16, 232878, 232878 + 180}) {
        Bytes image = templates;
        image[damaged] ^= 0x40;
        EXPECT_FALSE(m_bank.SetUserToneImage(image)) << damaged;
    }
    EXPECT_TRUE(m_bank.GetUserToneImage() == edited);

    Bytes wild = templates;
    // Part records start at 16 + 123998 = 124014. A value out of range there does not refuse the
    // image: it is brought back to 2, and the other bytes stay as given.
    wild[124014 + 54] = 100;  // the first tone's velocity curve
    ASSERT_TRUE(m_bank.SetUserToneImage(wild));
    wild[124014 + 54] = 2;
    EXPECT_TRUE(m_bank.GetUserToneImage() == wild);
}

TEST_F(PatchBank, ProgramIsNeverSeenHalfStored) {
    ASSERT_TRUE(Open());
    Store<CRhythmSet>(134, 0, "A");
    const Bytes image = m_bank.GetUserToneImage();

    std::atomic<bool> done = false;
    std::thread editor([&] {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 1000; ++i) {
                Store<CRhythmSet>(134, 0, i % 2 == 0 ? "A" : "B");
            }
            // The last store of a round has i = 999 and leaves "B", while the image holds "A", so
            // taking the whole image changes the program under the reader as well.
            EXPECT_TRUE(m_bank.SetUserToneImage(image));
        }
        done = true;
    });
    EXPECT_EQ(m_bank.GetUserToneImage().size(), 652802u);
    int torn = 0;
    while (!done) {
        const std::string seen = Describe(134, 0);
        // The sound and its part record get the same name in one store, so a mix such as "A|B"
        // means that the reader saw half of it.
        torn += seen != "A|A" && seen != "B|B";
    }
    // Joined before the fixture goes, since the editor works on its members.
    editor.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace tessavilan
