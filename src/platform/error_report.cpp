#include "platform/error_report.h"

#include <cstdio>

#include "platform/lock.h"

namespace tessavilan {
namespace {

CLock g_lock;
ErrorSink g_presenter;
ErrorSink g_sink;

// A box may stay up for a while: it is shown from a copy, outside the lock.
ErrorSink CopyOf(const ErrorSink& sink) {
    const CLockGuard guard(g_lock);
    return sink;
}

}  // namespace

void ShowErrorBox(const std::string& text, const std::string& caption) {
    if (const ErrorSink sink = CopyOf(g_sink)) {
        sink(text, caption);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (const ErrorSink presenter = CopyOf(g_presenter)) {
        presenter(text, caption);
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

}  // namespace tessavilan
