#include <windows.h>

#include "platform/win32/wide_text.h"
#include "platform/window/window_system.h"

namespace tessavilan {
namespace {

struct BoxSearch {
    std::wstring caption;
    HWND found = nullptr;
};

// The message box is a dialog of this thread's, with our caption.
BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<BoxSearch*>(lParam);
    wchar_t className[16] = {};
    std::wstring caption(search.caption.size() + 2, L'\0');
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    caption.resize(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size())));
    if (std::wstring_view(className) == L"#32770" && caption == search.caption) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// Of the box that the timer below closes.
thread_local std::wstring t_timedCaption;

void CALLBACK CloseTimedBox(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    BoxSearch search{t_timedCaption};
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
        PostMessageW(search.found, WM_CLOSE, 0, 0);
    }
}

}  // namespace

// The system's own box. A host that nobody watches would wait for it for ever, so a timer of the thread
// closes it; the box's own loop runs the timer.
void ShowStartupError(const std::string& caption, const std::string& text, uint32_t timeoutMs) {
    t_timedCaption = ToWide(caption);
    const UINT_PTR timer = SetTimer(nullptr, 0, timeoutMs, &CloseTimedBox);
    MessageBoxW(nullptr, ToWide(text).c_str(), t_timedCaption.c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    KillTimer(nullptr, timer);
}

Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                      : Language::English;
}

}  // namespace tessavilan
