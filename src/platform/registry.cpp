/*
 * Looks up typed values in a key that Open has already filled, so lookups touch no storage. The
 * two free functions open a key, take one value and drop the key again, which makes each call see
 * the present content.
 */
#include "platform/registry.h"

#include "platform/error_report.h"
#include "platform/text.h"

namespace tessavilan {

// The caller still gets an empty result after the report and must handle it.
std::optional<CRegistryKey> CRegistryKey::OpenOrReport(std::string_view path, std::string_view failure) {
    std::string cause;
    std::optional<CRegistryKey> key = Open(path, &cause);
    if (!key) {
        ShowErrorBox(std::string(failure) + "\n" + cause);
    }
    return key;
}

template <typename T>
std::optional<T> CRegistryKey::Get(std::string_view name) const {
    // Of two values of one name the later holds, as if it had been written over the first.
    for (auto value = m_values.rbegin(); value != m_values.rend(); ++value) {
        // The search ends at the last value of the name even if its type is wrong: after A="x" and
        // then A=1, GetString gives nothing rather than "x".
        if (EqualsIgnoringCase(value->name, name)) {
            const T* data = std::get_if<T>(&value->data);
            return data ? std::optional(*data) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CRegistryKey::GetString(std::string_view name) const {
    return Get<std::string>(name);
}

std::optional<uint32_t> CRegistryKey::GetDword(std::string_view name) const {
    return Get<uint32_t>(name);
}

std::string ReadRegistryString(std::string_view path, std::string_view name) {
    const auto key = CRegistryKey::Open(path);
    return key ? key->GetString(name).value_or("") : "";
}

uint32_t ReadRegistryDword(std::string_view path, std::string_view name, uint32_t fallback) {
    const auto key = CRegistryKey::Open(path);
    return key ? key->GetDword(name).value_or(fallback) : fallback;
}

}  // namespace tessavilan
