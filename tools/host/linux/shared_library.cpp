#include "host/shared_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace tessavilan {

CSharedLibrary::CSharedLibrary(const std::string& path) {
    // A bare name would be looked for among the system's libraries.
    const std::string explicitPath = path.find('/') == std::string::npos ? "./" + path : path;
    m_handle = dlopen(explicitPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_error = dlerror();
    }
}

CSharedLibrary::~CSharedLibrary() {
    if (m_handle) {
        dlclose(m_handle);
    }
}

void* CSharedLibrary::FindExport(const char* name) const {
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

std::string CSharedLibrary::GetPathBesideProgram(const std::string& name) {
    std::error_code ignored;  // leaves the name alone, relative to the working folder
    return std::filesystem::read_symlink("/proc/self/exe", ignored).replace_filename(name);
}

}  // namespace tessavilan
