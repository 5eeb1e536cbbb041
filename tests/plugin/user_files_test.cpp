// What an instance says of the user's files when it opens, and what it keeps of them when it closes.

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "platform/text.h"
#include "plugin_fixture.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests damage, replace or unname the user's files around the life of an instance, then
// compare its reports and the files on disk. Taking the errors empties the list, so each check
// sees only what was reported since the one before.
class UserFilesTest : public PluginTest {
protected:
    // Every user file, written by an instance that stored a tone of its own.
    void MakeUserFiles() {
        // Closing writes the files, and this instance closes as the function returns, so a caller
        // can read or damage them straight away.
        const auto plugin = LoadLinked();
        AccessOf(*plugin).SetToneName(0, "Mine", kSetNormal);
        AccessOf(*plugin).StoreUserProgram(0, 0, 0, kSetNormal);
    }

    std::string PathOf(const std::string& file) const { return m_environment.PathOf(file); }

    // The whole sentence, with the path in it twice. A report of one refusal must equal it; a
    // report of several need only contain it.
    std::string Refusal(const std::string& file, const char* cause) const {
        return Format("Can not load [%s]: %s. It will be kept as [%s.bad] when the instrument closes.",
                      PathOf(file).c_str(), cause, PathOf(file).c_str());
    }
};

TEST_F(UserFilesTest, AFilePutBackWhileAnInstanceIsOpenIsKeptWhole) {
    MakeUserFiles();
    const Bytes good = m_environment.Read(CTestSoundSet::kUserPatchFile);
    ASSERT_EQ(good.size(), 232862u);
    // Cut from 232862 bytes to 1000, so that the next instance refuses the file for its length.
    std::filesystem::resize_file(PathOf(CTestSoundSet::kUserPatchFile), 1000);
    {
        // The scope sets the order: the instance opens on the short file, the whole one is put
        // back, and the closing brace ends the instance before anything is checked. The refusal
        // has to be taken inside, or it would mix with the report of the close.
        const auto plugin = LoadLinked();
        EXPECT_THAT(m_environment.TakeErrors(),
                    ElementsAre(Refusal(CTestSoundSet::kUserPatchFile, "it is too short")));
        m_environment.Write(CTestSoundSet::kUserPatchFile, good);
    }
    // What is set aside is the file found at the close, all 232862 bytes of it, and not the 1000
    // that were refused at the open.
    EXPECT_TRUE(m_environment.Read(std::string(CTestSoundSet::kUserPatchFile) + ".bad") == good);
    const std::string path = PathOf(CTestSoundSet::kUserPatchFile);
    EXPECT_THAT(m_environment.TakeErrors(),
                ElementsAre(Format("[%s] was changed while the instrument was open; that version is kept as "
                                   "[%s.bad].",
                                   path.c_str(), path.c_str())));
    // A file of full size must stand under the usual name as well, beside the copy that was set
    // aside.
    EXPECT_EQ(m_environment.Read(CTestSoundSet::kUserPatchFile).size(), 232862u);
}

TEST_F(UserFilesTest, EachRefusedFileIsNamedWithItsCauseWhenTheFirstInstanceOpens) {
    MakeUserFiles();
    // The cuts and the added byte change the length, by as little as one byte. Flipping the lowest
    // bit of one byte leaves the length as it was, so only a check of the content can notice it.
    const struct {
        const char* file;
        std::function<void(Bytes&)> damage;
        const char* cause;
    } cases[] = {
        {CTestSoundSet::kUserPatchFile, [](Bytes& bytes) { bytes.resize(1000); }, "it is too short"},
        {CTestSoundSet::kUserRhythmFile, [](Bytes& bytes) { bytes.push_back(0); }, "it is too long"},
        {CTestSoundSet::kUserChorusFile, [](Bytes& bytes) { bytes[0] ^= 1; }, "it is damaged"},  // signature
        {CTestSoundSet::kUserReverbFile, [](Bytes& bytes) { bytes[15] ^= 1; }, "it is damaged"},
        {CTestSoundSet::kUserOptionFile, [](Bytes& bytes) { bytes.pop_back(); }, "it is too short"},
    };
    std::vector<Bytes> damaged;
    std::vector<std::string> refusals;
    for (const auto& [file, damage, cause] : cases) {
        // The damaged bytes stay here under the index of their case, to be compared with the copy
        // set aside after the close.
        damaged.push_back(m_environment.Read(file));
        damage(damaged.back());
        m_environment.Write(file, damaged.back());
        refusals.push_back(Refusal(file, cause));
    }

    auto first = LoadLinked();
    // In the one report of the open.
    const std::vector<std::string> errors = m_environment.TakeErrors();
    ASSERT_THAT(errors, testing::SizeIs(1));
    for (const std::string& refusal : refusals) {
        EXPECT_THAT(errors[0], testing::HasSubstr(refusal));
    }
    // Opens while the first is still open and meets the same damaged files. The empty list of
    // errors below covers this open and both closes, so no refusal is repeated.
    auto second = LoadLinked();
    first.reset();
    second.reset();
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
    for (size_t index = 0; index < std::size(cases); ++index) {
        const std::string file = cases[index].file;
        EXPECT_TRUE(m_environment.Read(file + ".bad") == damaged[index]) << file;
        // Two instances close, but only one copy of each file may be set aside.
        EXPECT_FALSE(std::filesystem::exists(PathOf(file + ".bad-2"))) << file;
    }
}

TEST_F(UserFilesTest, ValuesThatNameNoFileAreReportedOnceWhenTheFirstInstanceOpens) {
    using Unname = std::function<void(CTestEnvironment&, const char*)>;
    const Unname missing = [](CTestEnvironment& environment, const char* value) {
        environment.RemoveValue(value);
    };
    const Unname empty = [](CTestEnvironment& environment, const char* value) {
        environment.SetString(value, "");
    };
    // The value is there but holds a number instead of text, which must be reported just as a
    // missing one is.
    const Unname number = [](CTestEnvironment& environment, const char* value) {
        environment.SetDword(value, 1);
    };
    // By value, the file that it names when it is installed. Each goes unreported in later rows, having been
    // reported once.
    const struct {
        std::vector<std::pair<const char*, const char*>> unnamed;
        Unname unname;
        const char* report;
    } cases[] = {
        {{{"UserPatch", CTestSoundSet::kUserPatchFile}},
         missing,
         "The registry value \"UserPatch\" names no file, so the user tones will not be saved."},
        {{{"UserChorus", CTestSoundSet::kUserChorusFile}, {"UserOption", CTestSoundSet::kUserOptionFile}},
         empty,
         "The registry values \"UserChorus\" and \"UserOption\" name no file, so the chorus presets and the "
         "options will not be saved."},
        {{{"UserRhythm", CTestSoundSet::kUserRhythmFile},
          {"UserReverb", CTestSoundSet::kUserReverbFile},
          {"UserPatch", CTestSoundSet::kUserPatchFile}},
         number,
         "The registry values \"UserReverb\" and \"UserRhythm\" name no file, so the reverb presets and the "
         "user rhythm sets will not be saved."},
    };
    // The order of the rows matters, because what was reported is remembered after both instances
    // have closed. The third row unnames three values, but its report names two: UserPatch was
    // reported in the first row.
    for (const auto& [unnamed, unname, report] : cases) {
        SCOPED_TRACE(report);
        // Gives back the values and files that the row before took away, so that only this row's
        // values name nothing.
        CTestSoundSet().Install(m_environment);
        for (const auto& [value, file] : unnamed) {
            unname(m_environment, value);
            // With the installed file gone, one found at its path after the closes could only have
            // been written by an instance.
            std::filesystem::remove(PathOf(file));
        }
        auto first = LoadLinked();
        EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(report));
        auto second = LoadLinked();
        first.reset();
        second.reset();
        EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
        for (const auto& [value, file] : unnamed) {
            EXPECT_FALSE(std::filesystem::exists(PathOf(file))) << file;
        }
    }
}

}  // namespace
}  // namespace tessavilan
