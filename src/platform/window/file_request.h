#pragma once

#include <string>

namespace tessavilan {

enum class FileDialogMode { Open, Save };

struct FileRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string defaultExtension;  // without the dot; added, in lower case, to a name that has none
    std::string filter;            // description and pattern: "Performance Files (*.tpe)|*.tpe||"
};

}  // namespace tessavilan
