#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"
#include "platform/window/window_system.h"

namespace tessavilan {
namespace {

// The box is the one dialog of its thread.
BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (std::wstring_view(className) == L"#32770") {
        *reinterpret_cast<HWND*>(lParam) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK CloseTimedBox(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&found));
    if (found) {
        PostMessageW(found, WM_CLOSE, 0, 0);
    }
}

// One box on a thread of its own. The thread keeps the library loaded until the box is gone, since the host
// may unload it meanwhile; whichever of the thread and the reporter lets go of the box last frees it.
struct TimedBox {
    std::wstring caption;
    std::wstring text;
    uint32_t timeoutMs;
    HANDLE done;
    HMODULE library;
    std::atomic<int> holders = 2;
};

void LetGo(TimedBox* box) {
    if (--box->holders == 0) {
        CloseHandle(box->done);
        delete box;
    }
}

// The system's own box. A host that nobody watches would wait for it for ever, so a timer of the thread
// closes it; the box's own loop runs the timer.
void RunTimedBox(TimedBox& box) {
    const UINT_PTR timer = SetTimer(nullptr, 0, box.timeoutMs, &CloseTimedBox);
    MessageBoxW(nullptr, box.text.c_str(), box.caption.c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    KillTimer(nullptr, timer);
    SetEvent(box.done);
}

DWORD WINAPI BoxThread(void* parameter) {
    auto* const box = static_cast<TimedBox*>(parameter);
    const HMODULE library = box->library;
    RunTimedBox(*box);
    LetGo(box);
    FreeLibraryAndExitThread(library, 0);
}

}  // namespace

void ShowStartupError(const std::string& caption, const std::string& text, uint32_t timeoutMs,
                      uint32_t waitMs) {
    HMODULE library = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&BoxThread),
                            &library)) {
        return;
    }
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (done == nullptr) {
        FreeLibrary(library);
        return;
    }
    auto* const box = new TimedBox{ToWide(caption), ToWide(text), timeoutMs, done, library};
    const HANDLE thread = CreateThread(nullptr, 0, &BoxThread, box, 0, nullptr);
    if (thread == nullptr) {
        FreeLibrary(library);
        LetGo(box);
        LetGo(box);
        return;  // the line on standard error is all there is
    }
    CloseHandle(thread);
    WaitForSingleObject(done, waitMs);
    LetGo(box);
}

Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                      : Language::English;
}

}  // namespace tessavilan
