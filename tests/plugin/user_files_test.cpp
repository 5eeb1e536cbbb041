// What an instance keeps of the user's files when it closes.

#include <gmock/gmock.h>

#include <filesystem>

#include "platform/text.h"
#include "plugin_fixture.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::IsEmpty;

class UserFilesTest : public PluginTest {
protected:
    // Every user file, written by an instance that stored a tone of its own.
    void MakeUserFiles() {
        const auto plugin = LoadLinked();
        AccessOf(*plugin).SetToneName(0, "Mine", kSetNormal);
        AccessOf(*plugin).StoreUserProgram(0, 0, 0, kSetNormal);
    }

    std::string PathOf(const std::string& file) const { return m_environment.PathOf(file); }
};

TEST_F(UserFilesTest, AFilePutBackWhileAnInstanceIsOpenIsKeptWhole) {
    MakeUserFiles();
    const Bytes good = m_environment.Read(CTestSoundSet::kUserPatchFile);
    ASSERT_EQ(good.size(), 232862u);
    std::filesystem::resize_file(PathOf(CTestSoundSet::kUserPatchFile), 1000);
    {
        const auto plugin = LoadLinked();
        m_environment.Write(CTestSoundSet::kUserPatchFile, good);
    }
    EXPECT_TRUE(m_environment.Read(std::string(CTestSoundSet::kUserPatchFile) + ".bad") == good);
    const std::string path = PathOf(CTestSoundSet::kUserPatchFile);
    EXPECT_THAT(m_environment.TakeErrors(),
                ElementsAre(Format("[%s] was changed while the instrument was open; that version is kept as "
                                   "[%s.bad].",
                                   path.c_str(), path.c_str())));
    EXPECT_EQ(m_environment.Read(CTestSoundSet::kUserPatchFile).size(), 232862u);
}

}  // namespace
}  // namespace tessavilan
