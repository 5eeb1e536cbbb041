// The home in which the tests install the instrument, and how to run and read what is in it.
#pragma once

#include <string>
#include <vector>

namespace tessavilan {

struct Home {
    static constexpr char kFolder[] = HOME_FOLDER;
    static constexpr char kPlugin[] = HOME_FOLDER "/.vst/Tessavilan.so";
    static constexpr char kData[] = HOME_FOLDER "/.local/share/tessavilan";
    static constexpr char kRegistry[] = HOME_FOLDER "/.config/tessavilan/registry.ini";

    // Runs scripts/run with the home's environment and the programs already built; its output goes to `log`,
    // through a terminal of its own when `onTerminal`. Returns the exit code.
    static int RunScript(const std::string& arguments, const std::string& log, bool onTerminal = false);

    // Makes the registry file the one that this process reads.
    static void UseRegistry();
};

std::vector<uint8_t> ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

}  // namespace tessavilan
