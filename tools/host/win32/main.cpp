// tessavilan-host render EVENTS.txt OUT.raw [RATE [BLOCK]]
//     Plays the events, one "seconds status data1 data2" a line, and writes the first stereo pair, with its
//     release tail, as interleaved 32-bit floats.
// tessavilan-host edit SECONDS [ROUNDS]
//     Shows the editor for that long, or until a file named close-editor appears in the working folder, and
//     then prints the value of the plug-in's parameter and every control
//     change that the plug-in sent. Each further round loads the plug-in anew.
// Both load Tessavilan.dll from beside the program, or from the path in TESSAVILAN_PLUGIN.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "host/hosted_plugin.h"
#include "host/song.h"
#include "platform/file.h"
#include "platform/text.h"
#include "platform/win32/wide_text.h"

namespace tessavilan {
namespace {

// ReadWholeFile is given this as its limit, 1,048,576 bytes.
constexpr size_t kMaxEventFile = 1 << 20;
// Both timers belong to one window, and FrameProcedure tells them apart by this id alone, so the
// two must differ.
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT_PTR kLookTimer = 2;
constexpr UINT kLookIntervalMs = 100;
constexpr wchar_t kCloseFile[] = L"close-editor";

// A variable that is set but empty counts as unset, so the library beside the program is loaded
// then too.
std::string PluginPath() {
    const wchar_t* path = _wgetenv(L"TESSAVILAN_PLUGIN");
    return path && *path ? FromWide(path) : CSharedLibrary::GetPathBesideProgram("Tessavilan.dll");
}

// A line that does not yield four numbers is skipped without a word, and a file with no usable
// line fails like an unreadable one. Events stay in file order, so the file itself must be in the
// time order that Song asks for.
bool ReadSong(const std::string& path, Song& song) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, kMaxEventFile, bytes) != FileError::None) {
        return false;
    }
    const std::string text(AsText(bytes));
    for (size_t start = 0; start < text.size();) {
        // A last line without a newline gives npos, which the minimum cuts to the end of the text;
        // start then passes the end and the loop stops.
        const size_t end = std::min(text.find('\n', start), text.size());
        double seconds = 0;
        unsigned status = 0, data1 = 0, data2 = 0;
        if (std::sscanf(text.substr(start, end - start).c_str(), "%lf %u %u %u", &seconds, &status, &data1,
                        &data2) == 4) {
            // The line "0.5 144 60 100" becomes a note-on for key 60 on the first channel, half a
            // second in.
            song.events.push_back(
                {seconds,
                 {static_cast<uint8_t>(status), static_cast<uint8_t>(data1), static_cast<uint8_t>(data2)}});
            song.seconds = std::max(song.seconds, seconds);
        }
        start = end + 1;
    }
    return !song.events.empty();
}

// The events are read before the plug-in is loaded, and the output is written only after the last
// buffer, so an early failure leaves no file behind.
int Render(const std::string& songPath, const std::string& outputPath, int rate, int block) {
    Song song;
    if (!ReadSong(songPath, song)) {
        std::fprintf(stderr, "cannot read events from %s\n", songPath.c_str());
        return EXIT_FAILURE;
    }
    CHostedPlugin plugin(PluginPath());
    if (!plugin.GetError().empty()) {
        std::fprintf(stderr, "%s\n", plugin.GetError().c_str());
        return EXIT_FAILURE;
    }
    plugin.Start(rate, block);
    std::vector<float> samples;
    // The samples are copied on each pass because the next RenderNext puts another buffer in the
    // same outputs. A block of 512 frames adds 1024 floats.
    for (CSongPlayer player(plugin, song); player.RenderNext();) {
        for (int frame = 0; frame < block; ++frame) {
            samples.push_back(plugin.GetOutput(0)[frame]);
            samples.push_back(plugin.GetOutput(1)[frame]);
        }
    }
    // The file is the bare memory of the samples, without a header: a second at 44100 frames takes
    // 352,800 bytes.
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    if (WriteFileSafely(outputPath, {bytes, samples.size() * sizeof(float)}) != FileError::None) {
        std::fprintf(stderr, "cannot write %s\n", outputPath.c_str());
        return EXIT_FAILURE;
    }
    std::printf("%s: %zu frames\n", outputPath.c_str(), samples.size() / 2);
    return EXIT_SUCCESS;
}

// All three ways to end a round meet here and only stop the message loop in Edit. WM_CLOSE is not
// passed on, because the default answer destroys the window while the editor is still open in it.
LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The tests run from left to right, so the disk is touched only when the look timer fires.
    const bool closeFileAppeared = message == WM_TIMER && wParam == kLookTimer &&
                                   GetFileAttributesW(kCloseFile) != INVALID_FILE_ATTRIBUTES;
    if (message == WM_CLOSE || (message == WM_TIMER && wParam == kCloseTimer) || closeFileAppeared) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Only the system's message loop runs: the editor gets no idle calls.
int Edit(double seconds) {
    CHostedPlugin plugin(PluginPath());
    if (!plugin.GetError().empty()) {
        std::fprintf(stderr, "%s\n", plugin.GetError().c_str());
        return EXIT_FAILURE;
    }
    std::vector<VstMidiEvent> sent;
    // The sink is set before Start, so that nothing sent from then on is missed. It keeps copies,
    // which are printed once the editor has closed.
    plugin.SetMidiSink([&sent](const VstMidiEvent& event) { sent.push_back(event); });
    plugin.Start(44100, 512);
    ERect* rect = nullptr;
    // The pointer is null beforehand, so a plug-in that leaves it alone is taken to have no
    // editor.
    plugin.Dispatch(EffectOpcode::EditorGetRect, 0, 0, &rect);
    if (!rect) {
        std::fprintf(stderr, "the plug-in has no editor\n");
        return EXIT_FAILURE;
    }

    WNDCLASSW frameClass{};
    frameClass.lpfnWndProc = &FrameProcedure;
    frameClass.hInstance = GetModuleHandleW(nullptr);
    frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frameClass.lpszClassName = L"TessavilanHostFrame";
    RegisterClassW(&frameClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // The editor's size is meant for the inside of the window. AdjustWindowRect adds the border
    // and caption around it, which moves the left and top below zero, so the window's size is
    // taken from differences.
    RECT frame{0, 0, rect->right - rect->left, rect->bottom - rect->top};
    AdjustWindowRect(&frame, style, FALSE);
    const HWND window =
        CreateWindowW(frameClass.lpszClassName, L"Tessavilan", style, 0, 0, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, frameClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    // The editor opens inside the frame, which must therefore exist by now.
    if (plugin.Dispatch(EffectOpcode::EditorOpen, 0, 0, window) == 0) {
        std::fprintf(stderr, "the editor did not open\n");
        return EXIT_FAILURE;
    }
    std::printf("editor open\n");
    // Output to a pipe is buffered, and a program waiting for this line would not see it until
    // much later.
    std::fflush(stdout);
    // A file left by an earlier run or round would end this one at the first look, so it goes
    // before the timer starts.
    DeleteFileW(kCloseFile);
    SetTimer(window, kCloseTimer, static_cast<UINT>(seconds * 1000), nullptr);
    SetTimer(window, kLookTimer, kLookIntervalMs, nullptr);
    // GetMessageW gives 0 for the quit message and -1 for an error, and both end the loop. The
    // null window lets messages for the editor's own windows through as well.
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The editor closes while its parent still exists. The class goes last, as it cannot be
    // unregistered while it has a window, and the next round registers the same name again.
    plugin.Dispatch(EffectOpcode::EditorClose);
    DestroyWindow(window);
    UnregisterClassW(frameClass.lpszClassName, frameClass.hInstance);

    std::printf("parameter %.4f\n", plugin.GetEffect().getParameter(&plugin.GetEffect(), 0));
    for (const VstMidiEvent& event : sent) {
        // Where char is signed, a status of 176 would be widened as -80 and print as 4294967216
        // without the cast.
        std::printf("sent %u %u %u\n", static_cast<uint8_t>(event.midiData[0]),
                    static_cast<uint8_t>(event.midiData[1]), static_cast<uint8_t>(event.midiData[2]));
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace tessavilan

// The wide entry point receives file names whole, whatever the system's code page.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.push_back(tessavilan::FromWide(argv[index]));
    }
    if (arguments.size() >= 3 && arguments[0] == "render") {
        const int rate = arguments.size() > 3 ? std::atoi(arguments[3].c_str()) : 44100;
        const int block = arguments.size() > 4 ? std::atoi(arguments[4].c_str()) : 512;
        return tessavilan::Render(arguments[1], arguments[2], rate, block);
    }
    if ((arguments.size() == 2 || arguments.size() == 3) && arguments[0] == "edit") {
        const int rounds = arguments.size() == 3 ? std::atoi(arguments[2].c_str()) : 1;
        int result = EXIT_SUCCESS;
        // The first round to fail ends the loop, and its code becomes the program's.
        for (int round = 0; round < rounds && result == EXIT_SUCCESS; ++round) {
            result = tessavilan::Edit(std::atof(arguments[1].c_str()));
        }
        return result;
    }
    std::fprintf(stderr,
                 "usage: tessavilan-host render EVENTS.txt OUT.raw [RATE [BLOCK]] | edit SECONDS [ROUNDS]\n");
    return EXIT_FAILURE;
}
