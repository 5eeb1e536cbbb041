#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace tessavilan {

// An X server of a test's own, with no window manager, named by DISPLAY for as long as the object lives.
// One at a time.
class CTestDisplay {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    CTestDisplay();
    ~CTestDisplay();
    CTestDisplay(const CTestDisplay&) = delete;
    CTestDisplay& operator=(const CTestDisplay&) = delete;

    // Plays the user: "mousemove 10 20 click 1". The server has the input on return; a failure fails the
    // test.
    void Xdotool(const std::string& words) const;

    // The top-level windows on the screen whose title is `title`.
    int CountWindows(const std::string& title) const;

private:
    pid_t m_server = -1;
    std::optional<std::string> m_previousDisplay;
};

}  // namespace tessavilan
