/*
 * Gives a test its own folder, registry file and error sink. The registry is kept in memory as
 * keys, names and formatted values, and each change writes the whole file again. Environment
 * variables point the code under test at that file, which does not exist until the first change.
 */
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/error_report.h"
#include "platform/file.h"
#include "platform/text.h"

namespace tessavilan {

CTestEnvironment::CTestEnvironment() : m_folder(testing::TempDir() + "tessavilan-XXXXXX") {
    // mkdtemp replaces the X's in place, so m_folder then holds the real name.
    EXPECT_NE(mkdtemp(m_folder.data()), nullptr);
    setenv("TESSAVILAN_REGISTRY", PathOf("registry.ini").c_str(), 1);
    setenv("LANGUAGE", "en", 1);
    SetErrorSink([this](const std::string& text, const std::string&) {
        // Reports may come from a thread other than the test's.
        const CLockGuard guard(m_errorLock);
        m_errors.push_back(text);
    });
}

CTestEnvironment::~CTestEnvironment() {
    // The sink holds this object's address, so it is taken out before the members go.
    SetErrorSink({});
    std::filesystem::remove_all(m_folder);
}

std::string CTestEnvironment::Write(const std::string& name, std::span<const uint8_t> bytes) const {
    // The stream is a temporary, closed before the path is returned, so a reader finds the whole
    // file.
    EXPECT_TRUE(std::ofstream(PathOf(name), std::ios::binary) << AsText(bytes)) << name;
    return PathOf(name);
}

std::vector<uint8_t> CTestEnvironment::Read(const std::string& name) const {
    std::vector<uint8_t> bytes;
    const FileError error = ReadWholeFile(PathOf(name), SIZE_MAX, bytes);
    EXPECT_TRUE(error == FileError::None || error == FileError::NotFound) << name;
    return bytes;
}

void CTestEnvironment::SetString(const std::string& name, const std::string& value, const std::string& key) {
    // Strings are quoted and numbers are bare digits: name="text" but name=5.
    m_registry[key][name] = '"' + value + '"';
    WriteRegistry();
}

void CTestEnvironment::SetDword(const std::string& name, uint32_t value, const std::string& key) {
    m_registry[key][name] = std::to_string(value);
    WriteRegistry();
}

void CTestEnvironment::RemoveValue(const std::string& name, const std::string& key) {
    m_registry[key].erase(name);
    WriteRegistry();
}

std::vector<std::string> CTestEnvironment::TakeErrors() {
    const CLockGuard guard(m_errorLock);
    return std::exchange(m_errors, {});
}

void CTestEnvironment::WriteRegistry() const {
    std::string text;
    for (const auto& [key, values] : m_registry) {
        text += Format("[%s]\n", key.c_str());
        for (const auto& [name, data] : values) {
            text += Format("%s=%s\n", name.c_str(), data.c_str());
        }
    }
    Write("registry.ini", AsBytes(text));
}

}  // namespace tessavilan
