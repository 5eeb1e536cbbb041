#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text.h"
#include "support/test_environment.h"

namespace tessavilan {
namespace {

class RegistryTest : public testing::Test {
protected:
    void Write(std::string_view text) { m_environment.Write("registry.ini", AsBytes(text)); }
    std::string Read() const { return std::string(AsText(m_environment.Read("registry.ini"))); }

    CTestEnvironment m_environment;
};

TEST_F(RegistryTest, TellsStringsFromDwordsAndKeysFromEachOther) {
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
        ASSERT_TRUE(CRegistryKey::WriteDword("K", "V", 5));
        EXPECT_EQ(Read(), c.after);
        EXPECT_EQ(ReadRegistryDword("K", "V", 0), 5u);
    }
}

TEST_F(RegistryTest, LivesInTheConfigurationFolderUnlessNamed) {
    unsetenv("TESSAVILAN_REGISTRY");
    setenv("XDG_CONFIG_HOME", m_environment.PathOf("config").c_str(), 1);
    EXPECT_EQ(ReadRegistryDword("K", "V", 9), 9u);
    ASSERT_TRUE(CRegistryKey::WriteDword("K", "V", 1));
    EXPECT_EQ(AsText(m_environment.Read("config/tessavilan/registry.ini")), "[K]\nV=1\n");
}

}  // namespace
}  // namespace tessavilan
