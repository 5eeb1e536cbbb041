/*
 * Tests a registry kept as a text file, with keys as sections and values as lines. Quoted values
 * are strings and bare numbers are dwords, and neither is read as the other. Each test writes the
 * file as text, goes through CRegistryKey, and then looks at the value, the new text or the
 * reported error. Lines that a write does not concern must come through unchanged.
 */
#include "platform/registry.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text.h"
#include "support/test_environment.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;

class RegistryTest : public testing::Test {
protected:
    void Write(std::string_view text) { m_environment.Write("registry.ini", AsBytes(text)); }
    std::string Read() const { return std::string(AsText(m_environment.Read("registry.ini"))); }

    CTestEnvironment m_environment;
};

TEST_F(RegistryTest, TellsStringsFromDwordsAndKeysFromEachOther) {
    // The text gathers the edge cases. 4294967295 is the largest dword and one more gives no
    // value, a repeated name takes its last value, and a line before the first section belongs to
    // no key. Backslashes and inner quotes stay as written, and spaces around name and value are
    // dropped.
    Write("Loose=1\n[A\\B]\r\n Path = \"C:\\new \"x\"=y\" \r\nText=\"1\"\nNumber=4294967295\nHex=0x1F\n"
          "Huge=4294967296\nWord=yes\n;Off=1\nTwice=1\ntwice=2\n[A\\C]\nOther=7\n[A\\Empty]");
    const auto key = CRegistryKey::Open("a\\b");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->GetString("PATH"), "C:\\new \"x\"=y");
    EXPECT_EQ(key->GetString("Text"), "1");
    EXPECT_EQ(key->GetString("Number"), std::nullopt);
    EXPECT_EQ(key->GetDword("Number"), 0xFFFFFFFFu);
    EXPECT_EQ(key->GetDword("Hex"), 31u);
    EXPECT_EQ(key->GetDword("Twice"), 2u);
    for (const char* name : {"Text", "Huge", "Word", "Off", "Other", "Loose"}) {
        EXPECT_EQ(key->GetDword(name), std::nullopt) << name;
    }
    EXPECT_TRUE(CRegistryKey::Open("A\\Empty"));
    // A is only the beginning of other keys' names and has no section of its own, so it does not
    // open.
    EXPECT_FALSE(CRegistryKey::Open("A"));
}

TEST_F(RegistryTest, WritingAValueKeepsEveryOtherLine) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"; mine\n[K]\nv=\"x\"\nW=2\n", "; mine\n[K]\nV=5\nW=2\n"},
        {"[K]\nW=2\n\n[L]\nV=1\n", "[K]\nW=2\nV=5\n\n[L]\nV=1\n"},
        {"[K]", "[K]\nV=5"},
        {"[L]\nV=1", "[L]\nV=1\n[K]\nV=5\n"},
    };
    for (const auto& c : cases) {
        Write(c.before);
        // A value that exists is replaced where it stands, even if it was a string or its name was
        // spelled in another case. A new one goes after the section's last filled line, ahead of
        // the blank one, and a missing key is added at the end of the file.
        ASSERT_TRUE(CRegistryKey::WriteDword("K", "V", 5));
        EXPECT_EQ(Read(), c.after);
        EXPECT_EQ(ReadRegistryDword("K", "V", 0), 5u);
    }
}

TEST_F(RegistryTest, LivesInTheConfigurationFolderUnlessNamed) {
    // Without this variable the path comes from XDG_CONFIG_HOME. Reading there finds no file and
    // returns the default 9, and the write then makes the folders as well as the file.
    unsetenv("TESSAVILAN_REGISTRY");
    setenv("XDG_CONFIG_HOME", m_environment.PathOf("config").c_str(), 1);
    EXPECT_EQ(ReadRegistryDword("K", "V", 9), 9u);
    ASSERT_TRUE(CRegistryKey::WriteDword("K", "V", 1));
    EXPECT_EQ(AsText(m_environment.Read("config/tessavilan/registry.ini")), "[K]\nV=1\n");
}

TEST_F(RegistryTest, AKeyThatCannotBeOpenedIsReportedWithItsCause) {
    const std::string file = m_environment.PathOf("registry.ini");
    const struct {
        std::string content;  // none: no file
        std::string cause;
    } cases[] = {
        {"", "[" + file + "] has no key [K]."},
        {"[L]\nV=1\n", "[" + file + "] has no key [K]."},
        {"[K]\n;" + std::string(1 << 20, 'x'), "Can not read [" + file + "]: it is too long."},
    };
    for (const auto& test : cases) {
        Write(test.content);
        EXPECT_FALSE(CRegistryKey::OpenOrReport("K", "Can not open registry. {1}"));
        // The message goes out as given, so {1} stays in it and is not filled in as a placeholder.
        // The cause follows on a line of its own.
        EXPECT_THAT(m_environment.TakeErrors(), ElementsAre("Can not open registry. {1}\n" + test.cause));
    }
    std::filesystem::remove(file);
    // A folder in the place of the file gives a cause of its own, distinct from a file that is
    // absent.
    std::filesystem::create_directory(file);
    EXPECT_FALSE(CRegistryKey::OpenOrReport("K", "Failure."));
    EXPECT_THAT(m_environment.TakeErrors(),
                ElementsAre("Failure.\nCan not read [" + file + "]: it is not a file."));
    std::filesystem::remove(file);
    EXPECT_FALSE(CRegistryKey::OpenOrReport("K", "Failure."));
    EXPECT_THAT(m_environment.TakeErrors(),
                ElementsAre("Failure.\nCan not read [" + file + "]: it was not found."));

    Write("[K]\nV=1\n");
    EXPECT_TRUE(CRegistryKey::OpenOrReport("K", "Failure."));
    // Opening a key that exists must leave no report behind.
    EXPECT_TRUE(m_environment.TakeErrors().empty());
}

}  // namespace
}  // namespace tessavilan
