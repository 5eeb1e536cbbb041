#include "platform/error_report.h"

#include <cstdio>

#include "platform/lock.h"

namespace tessavilan {
namespace {

CLock g_lock;
ErrorSink g_presenter;
ErrorSink g_sink;

// The outermost gathering of this thread, if any.
thread_local CErrorGathering* t_gathering = nullptr;

// Between two reports of one box.
constexpr char kReportSeparator[] = "\n\n";

// A box may stay up for a while: it is shown from a copy, outside the lock.
ErrorSink CopyOf(const ErrorSink& sink) {
    const CLockGuard guard(g_lock);
    return sink;
}

void Deliver(const std::string& text, const std::string& caption) {
    if (const ErrorSink sink = CopyOf(g_sink)) {
        sink(text, caption);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (const ErrorSink presenter = CopyOf(g_presenter)) {
        presenter(text, caption);
    }
}

}  // namespace

void ShowErrorBox(const std::string& text, const std::string& caption) {
    if (t_gathering != nullptr) {
        t_gathering->Hold(text, caption);
    } else {
        Deliver(text, caption);
    }
}

void SetErrorPresenter(ErrorSink presenter) {
    const CLockGuard guard(g_lock);
    g_presenter = std::move(presenter);
}

void SetErrorSink(ErrorSink sink) {
    const CLockGuard guard(g_lock);
    g_sink = std::move(sink);
}

CErrorGathering::CErrorGathering() : m_outer(t_gathering) {
    if (m_outer == nullptr) {
        t_gathering = this;
    }
}

CErrorGathering::~CErrorGathering() {
    if (m_outer != nullptr) {
        return;
    }
    t_gathering = nullptr;
    if (m_held) {
        Deliver(m_text, m_caption);
    }
}

void CErrorGathering::Hold(const std::string& text, const std::string& caption) {
    if (m_held) {
        m_text += kReportSeparator;
    } else {
        m_caption = caption;
    }
    m_text += text;
    m_held = true;
}

}  // namespace tessavilan
