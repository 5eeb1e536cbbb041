/*
 * Runs the set-up script in a home of the tests' own, points this process at the registry there,
 * and reads files back whole.
 */
#include "soundset/home.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tessavilan {

int Home::RunScript(const std::string& arguments, const std::string& log, bool onTerminal) {
    // UseRegistry changes this process's environment, which a child inherits; unset here, the
    // variable can't steer a later run of the script.
    std::string command =
        std::string("env -u TESSAVILAN_REGISTRY -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='") + kFolder +
        "' TESSAVILAN_PREBUILT='" BUILD_FOLDER "' '" SOURCE_FOLDER "/scripts/run' " + arguments;
    if (onTerminal) {
        // script(1) gives the command a terminal, and copies what reaches it.
        command = "script -qec \"" + command + "\" /dev/null";
    }
    const int status = std::system((command + " >'" + log + "' 2>&1 </dev/null").c_str());
    // A shell ended by a signal, or never started, gives -1, which no exit code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Home::UseRegistry() {
    setenv("TESSAVILAN_REGISTRY", kRegistry, 1);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    // A file that can't be opened reads as empty.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace tessavilan
