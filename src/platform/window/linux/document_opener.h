#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/window/backend.h"

namespace tessavilan {

// Starts xdg-open, without a shell and without waiting for it, and learns later how it ended. One thread at a
// time.
class CDocumentOpener {
public:
    ~CDocumentOpener();

    // An error that is plain at once. Otherwise nothing, and the outcome comes from TakeOutcome when xdg-open
    // has ended: it fails, for one, when no viewer is there to take the document.
    std::optional<DocumentError> Open(uint32_t request, const std::string& document);
    // The outcome of one that has ended, if any. Never waits: the signal for ended children is the host's, so
    // they are asked after from time to time.
    std::optional<DocumentOutcome> TakeOutcome();

private:
    struct Child {
        pid_t pid;
        uint32_t request;
    };

    std::vector<Child> m_children;
};

}  // namespace tessavilan
