#pragma once

#include <functional>
#include <string>

// The editor's message boxes, all captioned with the product's name. They return at once, and close with
// their owner's window. The editor's thread.

namespace tessavilan {

class CWnd;

// Something that the user entered was refused.
void ShowWarning(CWnd& owner, std::string text);

// Something that the user asked for could not be done.
void ShowFailure(CWnd& owner, std::string text);

// A question with OK and Cancel; only OK calls `proceed`.
void Confirm(CWnd& owner, std::string question, std::function<void()> proceed);

}  // namespace tessavilan
