#pragma once

#include <functional>
#include <string>

#include "platform/product.h"

namespace tessavilan {

// Reports a failure to the user: a line on standard error, then a box if there is a presenter.
// Any thread but the audio thread, and under no lock that the audio thread takes.
void ShowErrorBox(const std::string& text, const std::string& caption = kProductName);

using ErrorSink = std::function<void(const std::string& text, const std::string& caption)>;

// Who shows the box. The plug-in sets the window layer's; without one the line is all there is.
void SetErrorPresenter(ErrorSink presenter);

// Takes the reports in place of both the line and the box, until it is replaced by an empty one. For tests.
void SetErrorSink(ErrorSink sink);

}  // namespace tessavilan
