#include "platform/window/linux/document_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tessavilan {
namespace {

bool IsUrl(const std::string& document) {
    const size_t schemeEnd = document.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
    return schemeEnd != 0 && schemeEnd != std::string::npos && document.compare(schemeEnd, 3, "://") == 0;
}

// xdg-open's exit status: 0 success, 1 a wrong command line, 2 no such file, 3 no tool for the document,
// 4 the tool failed.
constexpr int kExitFileNotFound = 2;

std::optional<DocumentError> ErrorOfExit(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return std::nullopt;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == kExitFileNotFound ? DocumentError::FileNotFound
                                                                         : DocumentError::NoViewer;
}

DocumentError ErrorOfPath(int error) {
    switch (error) {
        case ENOENT: return DocumentError::FileNotFound;
        case EACCES: return DocumentError::AccessDenied;
        case ENOMEM: return DocumentError::OutOfMemory;
        default: return DocumentError::PathNotFound;
    }
}

// Returns an errno value. The viewer may outlive the host, and gets none of its files or blocked signals.
int SpawnViewer(std::string argument, pid_t& child) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);

    char program[] = "xdg-open";
    char* const arguments[] = {program, argument.data(), nullptr};
    const int error = posix_spawnp(&child, program, &files, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return error;
}

}  // namespace

CDocumentOpener::~CDocumentOpener() {
    while (TakeOutcome()) {
    }
}

std::optional<DocumentError> CDocumentOpener::Open(uint32_t request, const std::string& document) {
    std::string argument = document;
    if (!IsUrl(document)) {
        if (access(document.c_str(), R_OK) != 0) {
            return ErrorOfPath(errno);
        }
        if (!document.starts_with('/')) {
            argument = "./" + document;  // so that it cannot be taken for an option
        }
    }
    pid_t child = 0;
    if (const int error = SpawnViewer(argument, child); error != 0) {
        return error == ENOMEM || error == EAGAIN ? DocumentError::OutOfMemory : DocumentError::NoViewer;
    }
    m_children.push_back({child, request});
    return std::nullopt;
}

std::optional<DocumentOutcome> CDocumentOpener::TakeOutcome() {
    for (auto child = m_children.begin(); child != m_children.end(); ++child) {
        int status = 0;
        const pid_t ended = waitpid(child->pid, &status, WNOHANG);
        if (ended != 0) {
            // When the host has reaped the child itself, its status is lost: then nobody can say it failed.
            const DocumentOutcome outcome{child->request,
                                          ended == child->pid ? ErrorOfExit(status) : std::nullopt};
            m_children.erase(child);
            return outcome;
        }
    }
    return std::nullopt;
}

}  // namespace tessavilan
