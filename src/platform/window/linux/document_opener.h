#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/window/backend.h"

namespace tessavilan {

// Starts xdg-open, without a shell and without waiting for it. One thread at a time.
class CDocumentOpener {
public:
    ~CDocumentOpener() { CollectFinished(); }

    std::optional<DocumentError> Open(const std::string& document);
    // The signal for ended children is the host's, so they are asked after from time to time.
    void CollectFinished();

private:
    std::vector<pid_t> m_children;
};

}  // namespace tessavilan
