#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessavilan {

// The values of one key under HKEY_LOCAL_MACHINE, as they were when it was opened. Names are compared without
// regard to case. On Linux the registry is a text file (see linux/registry.cpp).
// Any thread but the audio thread.
class CRegistryKey {
public:
    // Nothing when there is no such key; then `cause`, if given, says why in a sentence for an error report.
    static std::optional<CRegistryKey> Open(std::string_view path, std::string* cause = nullptr);

    // Opens the key, or reports `failure` and the cause.
    static std::optional<CRegistryKey> OpenOrReport(std::string_view path, std::string_view failure);

    // Creates the key if need be.
    [[nodiscard]] static bool WriteDword(std::string_view path, std::string_view name, uint32_t value);

    // Nothing when the value is missing or of the other type.
    std::optional<std::string> GetString(std::string_view name) const;
    std::optional<uint32_t> GetDword(std::string_view name) const;

private:
    struct Value {
        std::string name;
        std::variant<std::string, uint32_t> data;
    };

    template <typename T>
    std::optional<T> Get(std::string_view name) const;

    std::vector<Value> m_values;
};

// One value in one step: empty, or the fallback, when the key or the value is missing or of the other type.
std::string ReadRegistryString(std::string_view path, std::string_view name);
uint32_t ReadRegistryDword(std::string_view path, std::string_view name, uint32_t fallback);

}  // namespace tessavilan
