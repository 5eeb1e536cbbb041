#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/lock.h"
#include "platform/product.h"

namespace tessavilan {

// A machine of a test's own, for as long as the object lives: an empty folder, an empty registry, English,
// and the error reports collected instead of shown. One at a time.
class CTestEnvironment {
public:
    CTestEnvironment();
    ~CTestEnvironment();

    const std::string& GetFolder() const { return m_folder; }
    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }

    // Files in the folder. Write returns the path; Read gives nothing for a file that is missing.
    std::string Write(const std::string& name, std::span<const uint8_t> bytes) const;
    std::vector<uint8_t> Read(const std::string& name) const;

    // Each of these writes the registry file anew, and so undoes what the instrument wrote to it.
    void SetString(const std::string& name, const std::string& value, const std::string& key = kProductKey);
    void SetDword(const std::string& name, uint32_t value, const std::string& key = kProductKey);
    void RemoveValue(const std::string& name, const std::string& key = kProductKey);

    // The texts given to ShowErrorBox since the last call.
    std::vector<std::string> TakeErrors();

private:
    void WriteRegistry() const;

    std::string m_folder;
    std::map<std::string, std::map<std::string, std::string>> m_registry;
    CLock m_errorLock;
    std::vector<std::string> m_errors;
};

}  // namespace tessavilan
