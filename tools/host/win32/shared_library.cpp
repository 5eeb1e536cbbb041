/*
 * Holds a DLL loaded for as long as the object lives; a failed load leaves a null handle and an
 * error text, and every lookup then gives null.
 */
#include "host/shared_library.h"

#include <windows.h>

#include "platform/text.h"
#include "platform/win32/wide_text.h"

namespace tessavilan {

CSharedLibrary::CSharedLibrary(const std::string& path) {
    // With a folder in the path, the library's own imports are looked for beside it first.
    m_handle = LoadLibraryExW(ToWide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!m_handle) {
        m_error = Format("cannot load %s: error %lu", path.c_str(), GetLastError());
    }
}

CSharedLibrary::~CSharedLibrary() {
    if (m_handle) {
        FreeLibrary(static_cast<HMODULE>(m_handle));
    }
}

void* CSharedLibrary::FindExport(const char* name) const {
    return m_handle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name)) : nullptr;
}

std::string CSharedLibrary::GetPathBesideProgram(const std::string& name) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length;
    // A result as long as the buffer means that the path was cut short, so the buffer doubles,
    // from 260 to 520 characters, and so on.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(2 * path.size());
    }
    path.resize(length);
    // The last separator is kept, so the name can follow directly.
    return FromWide(path.substr(0, path.find_last_of(L"\\/") + 1)) + name;
}

}  // namespace tessavilan
