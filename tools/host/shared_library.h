#pragma once

#include <string>

namespace tessavilan {

// A library loaded for as long as the object lives. Any thread.
class CSharedLibrary {
public:
    explicit CSharedLibrary(const std::string& path);
    ~CSharedLibrary();
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    // Why it could not be loaded; empty when it was.
    const std::string& GetError() const { return m_error; }

    // Null when there is no such export.
    void* FindExport(const char* name) const;

    // The path of a file in the folder of the running program.
    static std::string GetPathBesideProgram(const std::string& name);

private:
    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace tessavilan
