/*
 * Fills in the content of three message boxes, which differ in icon, buttons and whether an answer
 * matters; just Confirm hands ShowMessageBox a handler for the result.
 */
#include "controls/prompts.h"

#include "controls/string_table.h"
#include "platform/window/message_box.h"

namespace tessavilan {

void ShowWarning(CWnd& owner, std::string text) {
    ShowMessageBox(owner, {GetString(StringId::ProductName), std::move(text), MessageIcon::Warning});
}

void ShowFailure(CWnd& owner, std::string text) {
    ShowMessageBox(owner, {GetString(StringId::ProductName), std::move(text), MessageIcon::Error});
}

void Confirm(CWnd& owner, std::string question, std::function<void()> proceed) {
    MessageContent content{GetString(StringId::ProductName), std::move(question), MessageIcon::Question,
                           MessageButtons::OkCancel};
    // The handler owns `proceed`, since Confirm has returned by the time the user answers.
    ShowMessageBox(owner, std::move(content), [proceed = std::move(proceed)](DialogResult result) {
        if (result == DialogResult::Ok) {
            proceed();
        }
    });
}

}  // namespace tessavilan
