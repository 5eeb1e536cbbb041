// The system's registry under HKEY_LOCAL_MACHINE. A 32-bit program on 64-bit Windows sees the 32-bit view.

#include "platform/registry.h"

#include <windows.h>

#include <cstring>

#include "platform/text.h"
#include "platform/win32/wide_text.h"

namespace tessavilan {
namespace {

// The longest value name that the registry allows, and its terminator.
constexpr DWORD kMaxNameLength = 16384;

// Closes the key on every way out of a function; copying is ruled out because two owners would
// close it twice.
class CKeyHandle {
public:
    CKeyHandle() = default;
    ~CKeyHandle() {
        if (m_key) {
            RegCloseKey(m_key);
        }
    }
    CKeyHandle(const CKeyHandle&) = delete;
    CKeyHandle& operator=(const CKeyHandle&) = delete;

    // For a call that stores the opened key. Use it once for each object: a second key would
    // replace the first without closing it.
    HKEY* Receive() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// A stored string may or may not end in its terminator.
std::string StringOf(const std::vector<BYTE>& data, DWORD size) {
    // `size` counts bytes: "abc" stored with its terminator comes as 8, gives 4 characters, and
    // loses the last one in the loop.
    std::wstring_view text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') {
        text.remove_suffix(1);
    }
    return FromWide(text);
}

std::string DescribeFailure(std::string_view path, LSTATUS status) {
    const std::string key = "HKEY_LOCAL_MACHINE\\" + std::string(path);
    switch (status) {
        case ERROR_FILE_NOT_FOUND: return Format("There is no key [%s].", key.c_str());
        case ERROR_ACCESS_DENIED: return Format("Access to [%s] was denied.", key.c_str());
        default: return Format("[%s] could not be read: error %ld.", key.c_str(), static_cast<long>(status));
    }
}

}  // namespace

// Copies the key's strings and DWORDs into memory and closes it, so the result does not follow
// later changes. On failure the answer is empty, and `cause` is filled in unless it is null.
std::optional<CRegistryKey> CRegistryKey::Open(std::string_view path, std::string* cause) {
    CKeyHandle key;
    LSTATUS opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, KEY_QUERY_VALUE, key.Receive());
    DWORD largestData = 0;
    if (opened == ERROR_SUCCESS) {
        opened = RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, &largestData, nullptr, nullptr);
    }
    if (opened != ERROR_SUCCESS) {
        if (cause != nullptr) {
            *cause = DescribeFailure(path, opened);
        }
        return std::nullopt;
    }
    CRegistryKey result;
    std::wstring name(kMaxNameLength, L'\0');
    std::vector<BYTE> data(largestData + sizeof(wchar_t));
    for (DWORD index = 0;; ++index) {
        // Both lengths go in as room and come back as what was used, so they are set anew each
        // round; the name's comes back without its terminator.
        DWORD nameLength = kMaxNameLength;
        DWORD type = REG_NONE;
        DWORD size = static_cast<DWORD>(data.size());
        const LSTATUS status =
            RegEnumValueW(key.Get(), index, name.data(), &nameLength, nullptr, &type, data.data(), &size);
        if (status == ERROR_MORE_DATA) {
            continue;  // written meanwhile, and longer than any value was: skipped as unreadable
        }
        // Normally the end of the list; after any other error, too, the values read so far are
        // returned.
        if (status != ERROR_SUCCESS) {
            break;
        }
        const std::string valueName = FromWide({name.data(), nameLength});
        // An expandable string keeps its variables as stored. Values of other types, and a DWORD
        // of the wrong size, are left out.
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            result.m_values.push_back({valueName, StringOf(data, size)});
        } else if (type == REG_DWORD && size == sizeof(DWORD)) {
            DWORD value = 0;
            std::memcpy(&value, data.data(), sizeof value);
            result.m_values.push_back({valueName, static_cast<uint32_t>(value)});
        }
    }
    return result;
}

// Creates the key if it is missing. Writing under this root usually takes administrator rights,
// and without them the answer is false.
bool CRegistryKey::WriteDword(std::string_view path, std::string_view name, uint32_t value) {
    CKeyHandle key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.Receive(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const DWORD data = value;
    return RegSetValueExW(key.Get(), ToWide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof data) == ERROR_SUCCESS;
}

}  // namespace tessavilan
