/*
 * Runs a private Xvfb server as a child process and points DISPLAY at it until the object goes.
 * The constructor waits for the server to report its display number through a pipe, so clients
 * started afterwards find it ready. Input and window searches go through the xdotool command.
 */
#include "support/test_display.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace tessavilan {

CTestDisplay::CTestDisplay() {
    if (const char* const display = std::getenv("DISPLAY")) {
        m_previousDisplay = display;
    }
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // The child keeps the pipe's write end across exec and learns its number from this argument.
    const std::string writeEnd = std::to_string(ends[1]);
    const std::string screen = Format("%dx%dx24", kWidth, kHeight);
    m_server = fork();
    if (m_server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes leaves no server behind
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", screen.c_str(), "-noreset",
               "-nolisten", "tcp", "-extension", "GLX", nullptr);
        // Not exit, which would run the test program's own exit handlers in the child.
        _exit(EXIT_FAILURE);
    }
    // With this copy left open, the read below would never see the end of the pipe if the server
    // failed to start.
    close(ends[1]);

    // The server writes its number once it is ready.
    std::string name = ":";
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) {
        name += digit;
    }
    close(ends[0]);
    EXPECT_NE(name, ":") << "Xvfb did not start";
    setenv("DISPLAY", name.c_str(), 1);
}

CTestDisplay::~CTestDisplay() {
    // After a failed fork the id is -1, and kill would take that as every process it may signal.
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
    m_previousDisplay ? setenv("DISPLAY", m_previousDisplay->c_str(), 1) : unsetenv("DISPLAY");
}

void CTestDisplay::Xdotool(const std::string& words) const {
    EXPECT_EQ(std::system(("xdotool " + words).c_str()), 0) << "xdotool " << words;
}

// The anchors ask for the whole title, which is read as a regular expression.
int CTestDisplay::CountWindows(const std::string& title) const {
    // A line for each window; none, and a failure, when there is none.
    FILE* const found =
        popen(("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null").c_str(), "r");
    int count = 0;
    for (int character; found != nullptr && (character = std::fgetc(found)) != EOF;) {
        count += character == '\n';
    }
    if (found != nullptr) {
        pclose(found);
    }
    return count;
}

}  // namespace tessavilan
