/*
 * A click reads the document's name from the registry and refuses an empty or overlong one at
 * once. Otherwise the root window is asked to open it and answers through a callback, where
 * Explain turns an error into text.
 */
#include "controls/help_button.h"

#include "controls/prompts.h"
#include "controls/string_table.h"
#include "params/synth_access.h"
#include "platform/registry.h"
#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

constexpr size_t kMaxDocumentLength = 254;

// Results of the Windows shell that DocumentError does not name.
constexpr int kShellOutOfResources = 0;
constexpr int kShellBadFormat = 11;
constexpr int kShellFirstOwnError = 26;
constexpr int kShellLastOwnError = 32;

// The number is compared as well as the enumerators, because the error can hold a shell result
// that has no enumerator. An unlisted number gives an empty text, which leaves just the general
// message.
std::string Explain(DocumentError error) {
    const int number = static_cast<int>(error);
    if (error == DocumentError::OutOfMemory || number == kShellOutOfResources) {
        return GetString(StringId::HelpOutOfMemory);
    }
    if (error == DocumentError::FileNotFound || error == DocumentError::PathNotFound) {
        return GetString(StringId::HelpFileNotFound);
    }
    if (error == DocumentError::AccessDenied || number == kShellBadFormat ||
        (number >= kShellFirstOwnError && number <= kShellLastOwnError)) {
        return FormatString(StringId::HelpErrorCode, number);
    }
    return {};
}

}  // namespace

void CHelpButton::OnClick() {
    const std::string document = ReadRegistryString(Access().GetRegistryKey(), "HelpIndex");
    if (document.empty() || document.size() > kMaxDocumentLength) {
        ShowFailure(*this, GetString(StringId::HelpCannotOpen) + GetString(StringId::HelpNotConfigured));
        return;
    }
    // An answer without an error means that the document was opened, and nothing is shown.
    Root()->OpenDocument(document, *this, [this](std::optional<DocumentError> error) {
        if (error) {
            ShowFailure(*this, GetString(StringId::HelpCannotOpen) + Explain(*error));
        }
    });
}

}  // namespace tessavilan
