/*
 * Runs CUserFile against files in a test folder to pin down what Load refuses, what Save writes,
 * and which contents are set aside beside the file instead of being overwritten. The fixture
 * points a registry value at one path; an instance learns that path in Load, so Load comes before
 * Save. Several instances on one path show how they treat each other's saves. Reports collect in
 * the environment until TakeErrors empties them, so where a test takes them decides which step
 * they belong to.
 */
#include "platform/user_file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/product.h"
#include "platform/text.h"
#include "support/test_environment.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::IsEmpty;

// The file takes two bytes, of which the first may not be 0xFF.
constexpr size_t kSize = 2;
// kGood and kOther pass Load. kDamaged has the right length but the forbidden first byte, and
// kShort is one byte short. These rules bind Load alone: tests below save kShort and expect
// success.
const Bytes kGood = {1, 2}, kOther = {3, 4}, kDamaged = {0xFF, 0}, kShort = {5};

class UserFileTest : public testing::Test {
protected:
    UserFileTest() { m_environment.SetString("UserThings", m_path); }

    static bool Load(CUserFile& file) {
        return file.Load(kProductKey, kSize, [](std::span<const uint8_t> bytes) { return bytes[0] != 0xFF; });
    }

    std::string Copy(const std::string& suffix) const { return m_path + suffix; }

    CTestEnvironment m_environment;
    // Built from m_environment, so it must stay declared after it.
    const std::string m_path = m_environment.PathOf("things");
};

CUserFile MakeFile() {
    return {"UserThings", "the things"};
}

// Both loads meet the same three bytes, one more than kSize, yet the refusal is reported once.
// first.Save moves them to things.bad and writes kGood. second.Save then finds kGood, which first
// saved after second had loaded, and replaces it without a copy or a report.
TEST_F(UserFileTest, ARefusedFileIsReportedOnceAndSetAsideByTheFirstInstanceToClose) {
    m_environment.Write("things", Bytes{1, 2, 3});
    CUserFile first = MakeFile(), second = MakeFile();
    EXPECT_FALSE(Load(first));
    EXPECT_FALSE(Load(second));
    EXPECT_THAT(m_environment.TakeErrors(),
                ElementsAre(Format("Can not load [%s]: it is too long. It will be kept as [%s.bad] when the "
                                   "instrument closes.",
                                   m_path.c_str(), m_path.c_str())));
    EXPECT_TRUE(first.Save(kGood));
    EXPECT_TRUE(second.Save(kOther));
    EXPECT_THAT(m_environment.Read("things.bad"), ElementsAre(1, 2, 3));
    EXPECT_EQ(m_environment.Read("things"), kOther);
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
}

TEST_F(UserFileTest, TheCauseOfARefusalIsNamed) {
    const struct {
        Bytes content;
        const char* cause;
    } cases[] = {
        {kShort, "it is too short"}, {Bytes{1, 2, 3}, "it is too long"}, {kDamaged, "it is damaged"}};
    for (const auto& [content, cause] : cases) {
        m_environment.Write("things", content);
        CUserFile file = MakeFile();
        EXPECT_FALSE(Load(file));
        EXPECT_THAT(
            m_environment.TakeErrors(),
            ElementsAre(testing::StartsWith(Format("Can not load [%s]: %s.", m_path.c_str(), cause))));
    }
}

// Whatever else is at the path when an instance saves was put there by someone, and is kept.
TEST_F(UserFileTest, WhatThePathHoldsAtASaveIsKeptUnlessItIsWhatTheInstanceRead) {
    // An empty atLoad means no file at Load, and an empty kept means that no copy may exist after
    // the save. meanwhile changes the disk between the two. In the fourth case even the valid
    // kGood is kept, since the instance had read kDamaged.
    const struct {
        const char* name;
        std::optional<Bytes> atLoad;
        std::function<void()> meanwhile;
        std::optional<Bytes> kept;
        bool reported;  // at the save
    } cases[] = {
        {"left alone", kGood, [] {}, {}, false},
        {"removed", kGood, [this] { std::filesystem::remove(m_path); }, {}, false},
        {"refused and left", kDamaged, [] {}, kDamaged, false},
        {"put back after a refusal", kDamaged, [this] { m_environment.Write("things", kGood); }, kGood, true},
        {"replaced", kGood, [this] { m_environment.Write("things", kOther); }, kOther, true},
        {"made where there was none", {}, [this] { m_environment.Write("things", kOther); }, kOther, true},
    };
    for (const auto& [name, atLoad, meanwhile, kept, reported] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(m_path);
        // A copy left from the case before would hold the name .bad, and the next one would go to
        // .bad-2.
        std::filesystem::remove(Copy(".bad"));
        if (atLoad) {
            m_environment.Write("things", *atLoad);
        }
        CUserFile file = MakeFile();
        Load(file);
        // Drops the refusal that Load reported for kDamaged, so that the list compared below comes
        // from Save.
        m_environment.TakeErrors();
        meanwhile();

        EXPECT_TRUE(file.Save(kShort));
        EXPECT_EQ(m_environment.Read("things"), kShort);
        EXPECT_EQ(std::filesystem::exists(Copy(".bad")), kept.has_value());
        if (kept) {
            EXPECT_EQ(m_environment.Read("things.bad"), *kept);
        }
        const std::vector<std::string> errors = m_environment.TakeErrors();
        EXPECT_EQ(errors, reported
                              ? std::vector{Format("[%s] was changed while the instrument was open; that "
                                                   "version is kept as [%s.bad].",
                                                   m_path.c_str(), m_path.c_str())}
                              : std::vector<std::string>());
    }
}

// second read kGood but finds kOther when it saves. first saved that after second had loaded, so
// it is dropped silently. Later kShort, which second once saved, turns up after third has loaded
// kDamaged. A save made before third's own Load earns no such exemption, so kShort is kept.
TEST_F(UserFileTest, WhatAnotherInstanceSavedMeanwhileIsNotKeptButWhatItSavedBeforeIs) {
    m_environment.Write("things", kGood);
    CUserFile first = MakeFile(), second = MakeFile();
    Load(first);
    Load(second);
    EXPECT_TRUE(first.Save(kOther));
    EXPECT_TRUE(second.Save(kShort));
    EXPECT_EQ(m_environment.Read("things"), kShort);
    EXPECT_FALSE(std::filesystem::exists(Copy(".bad")));
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());

    m_environment.Write("things", kDamaged);
    CUserFile third = MakeFile();
    Load(third);
    m_environment.Write("things", kShort);
    EXPECT_TRUE(third.Save(kGood));
    EXPECT_EQ(m_environment.Read("things.bad"), kShort);
}

TEST_F(UserFileTest, EachRefusedFileIsKeptUnderANameOfItsOwnUntilTenAreKept) {
    const std::vector<std::string> names = {".bad",   ".bad-2", ".bad-3", ".bad-4", ".bad-5",
                                            ".bad-6", ".bad-7", ".bad-8", ".bad-9", ".bad-10"};
    // The round number is the second byte, which tells the files apart: round 0 ends up in .bad,
    // round 9 in .bad-10. The name is announced at Load, but the move waits for Save, which uses
    // the name up for the next round.
    for (uint8_t round = 0; round < names.size(); ++round) {
        m_environment.Write("things", Bytes{0xFF, round});
        CUserFile file = MakeFile();
        EXPECT_FALSE(Load(file));
        EXPECT_THAT(m_environment.TakeErrors(),
                    ElementsAre(Format("Can not load [%s]: it is damaged. It will be kept as [%s] when the "
                                       "instrument closes.",
                                       m_path.c_str(), Copy(names[round]).c_str())));
        EXPECT_TRUE(file.Save(kGood));
    }
    for (uint8_t round = 0; round < names.size(); ++round) {
        EXPECT_EQ(m_environment.Read("things" + names[round]), (Bytes{0xFF, round})) << names[round];
    }

    // The eleventh stays where it is, and nothing is written over it.
    m_environment.Write("things", kDamaged);
    CUserFile file = MakeFile();
    EXPECT_FALSE(Load(file));
    // With no name left to move the refused file to, Save gives up without writing and adds its
    // own report to the one from Load.
    EXPECT_FALSE(file.Save(kGood));
    EXPECT_EQ(m_environment.Read("things"), kDamaged);
    EXPECT_THAT(
        m_environment.TakeErrors(),
        ElementsAre(
            Format("Can not load [%s]: it is damaged. It will stay as it is, since 10 copies of it are "
                   "kept beside it already.",
                   m_path.c_str()),
            Format("Can not save [%s]: 10 copies of it are kept beside it already.", m_path.c_str())));
}

// Load notes a value that names no file but reports nothing itself; ReportUnnamedUserFiles joins
// the notes into one message, in the order of the loads.
TEST_F(UserFileTest, ValuesThatNameNoFileAreReportedTogetherOnceAndNothingIsWritten) {
    m_environment.SetString("UserEmpty", "");
    m_environment.SetDword("UserNumber", 1);
    CUserFile missing("UserMissing", "the missing"), empty("UserEmpty", "the empty"),
        number("UserNumber", "the numbered"), named = MakeFile(), namedLater("UserLater", "the later");
    for (CUserFile* file : {&missing, &empty, &number, &named, &namedLater}) {
        Load(*file);
    }
    // A later Load that finds a path takes the instance off the list, so UserLater is absent from
    // the message.
    m_environment.SetString("UserLater", m_environment.PathOf("later"));
    Load(namedLater);
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());

    ReportUnnamedUserFiles();
    EXPECT_THAT(
        m_environment.TakeErrors(),
        ElementsAre("The registry values \"UserMissing\", \"UserEmpty\" and \"UserNumber\" name no file, "
                    "so the missing, the empty and the numbered will not be saved."));
    // Loading a value again after it was reported does not bring the message back, and the saves
    // that follow fail without a report.
    Load(missing);
    ReportUnnamedUserFiles();
    for (CUserFile* file : {&missing, &empty, &number}) {
        EXPECT_FALSE(file->Save(kGood));
    }
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_environment.GetFolder())) {
        files.push_back(entry.path().filename());
    }
    EXPECT_THAT(files, ElementsAre("registry.ini"));
}

TEST_F(UserFileTest, AFailedSaveIsReportedUnlessThereIsNoPath) {
    m_environment.SetString("UserThings", m_environment.PathOf("missing/things"));
    CUserFile file = MakeFile();
    // No Load has run, so there is no path yet and Save fails silently. The same failure after
    // Load is reported, which makes the one message expected below.
    EXPECT_FALSE(file.Save(kGood));
    Load(file);
    EXPECT_FALSE(file.Save(kGood));
    EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(testing::HasSubstr("missing/things")));
}

TEST_F(UserFileTest, AFailedSaveNamesItsCause) {
    namespace fs = std::filesystem;
    ASSERT_EQ(mkfifo(m_environment.PathOf("pipe").c_str(), 0600), 0);
    fs::create_directory(m_environment.PathOf("folder"));
    fs::create_symlink("/dev/null", m_environment.PathOf("device"));
    fs::create_symlink("ring2", m_environment.PathOf("ring1"));
    fs::create_symlink("ring1", m_environment.PathOf("ring2"));
    fs::create_symlink("missing/things", m_environment.PathOf("astray"));
    const struct {
        const char* name;
        const char* cause;
    } cases[] = {
        {"missing/things", "its folder does not exist"},
        {"astray", "its folder does not exist"},
        {"folder", "it is not a file"},
        {"pipe", "it is not a file"},
        {"device", "it is not a file"},
        {"ring1", "its path is invalid"},
    };
    for (const auto& test : cases) {
        const std::string path = m_environment.PathOf(test.name);
        m_environment.SetString("UserThings", path);
        CUserFile file = MakeFile();
        // Opening a pipe for reading normally blocks while it has no writer, so a Load that did so
        // would hang here. Load reports nothing for these paths; the single message comes from
        // Save.
        Load(file);
        EXPECT_FALSE(file.Save(kGood));
        EXPECT_THAT(m_environment.TakeErrors(),
                    ElementsAre(Format("Can not save [%s]: %s.", path.c_str(), test.cause)));
    }
    // is_symlink looks at the link itself, so it holds although the target is missing. A failed
    // save must not replace the link.
    EXPECT_TRUE(fs::is_symlink(m_environment.PathOf("astray")));
}

// The refusal names the link, but the copy is named after the file it leads to. Moving the
// configured path would rename the link and leave the refused bytes in place; instead the bytes
// move to things.bad and the new content is written through the link.
TEST_F(UserFileTest, ARefusedFileBehindALinkIsKeptWhereItLiesAndTheLinkStays) {
    const std::string link = m_environment.PathOf("link");
    std::filesystem::create_symlink(m_path, link);
    m_environment.SetString("UserThings", link);
    m_environment.Write("things", kShort);
    CUserFile file = MakeFile();
    EXPECT_FALSE(Load(file));
    EXPECT_THAT(m_environment.TakeErrors(),
                ElementsAre(Format("Can not load [%s]: it is too short. It will be kept as [%s.bad] when the "
                                   "instrument closes.",
                                   link.c_str(), m_path.c_str())));
    EXPECT_TRUE(file.Save(kGood));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(m_environment.Read("link"), kGood);
    EXPECT_EQ(m_environment.Read("things.bad"), kShort);
    EXPECT_FALSE(std::filesystem::exists(link + ".bad"));
}

}  // namespace
}  // namespace tessavilan
