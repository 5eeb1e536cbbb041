#pragma once

#include <functional>
#include <string>

#include "platform/window/file_request.h"

namespace tessavilan {

class CWnd;

// Asks for a file in the system's file dialog or, where there is none, in our own. Before saving over a file
// it asks whether to replace it. Returns at once; `done` gets the full path, or an empty one if the user
// cancelled, and is called as that of ShowDialog is. The root's thread.
void ShowFileDialog(CWnd& owner, const FileRequest& request,
                    std::function<void(const std::string& path)> done);

}  // namespace tessavilan
