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

// While it lives, the reports that its thread makes are held back; as it ends, they go on as one report,
// under the caption of the first. One step that fails in several ways then asks the user once, and asks after
// the step, when it holds no lock. Within another, it leaves the gathering to the outer one.
// The thread that made it.
class CErrorGathering {
public:
    CErrorGathering();
    ~CErrorGathering();
    CErrorGathering(const CErrorGathering&) = delete;
    CErrorGathering& operator=(const CErrorGathering&) = delete;

private:
    friend void ShowErrorBox(const std::string& text, const std::string& caption);

    void Hold(const std::string& text, const std::string& caption);

    CErrorGathering* m_outer;
    bool m_held = false;
    std::string m_text;
    std::string m_caption;
};

}  // namespace tessavilan
