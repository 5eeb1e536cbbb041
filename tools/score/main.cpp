// Turns scores into MIDI files: one by itself, or many in the resource pack that the plug-in embeds.

#include <cstdio>
#include <cstdlib>

#include "platform/file.h"
#include "platform/resource_pack.h"
#include "score/rendition.h"

namespace tessavilan {
namespace {

// Returns what went wrong, or an empty text.
std::string Convert(const std::vector<std::string>& scores, bool asPack, const std::string& output) {
    // Sorted by number, so the order of the scores on the command line does not affect the pack.
    std::map<int, std::vector<uint8_t>> files;
    for (const std::string& path : scores) {
        // A single score needs no number: it gets 0, where files[0] finds it below. In a pack, two
        // names that both begin with 7 are refused.
        const std::optional<int> id = asPack ? GetScoreNumber(path) : 0;
        if (!id || files.contains(*id)) {
            return path + ": the name must begin with a number of its own";
        }
        std::string error;
        const std::optional<Score> score = ReadScore(path, error);
        if (!score) {
            return error;
        }
        files[*id] = BuildMidiFile(Interpret(*score));
    }
    // Nothing is written until every score has been converted.
    const FileError error = WriteFileSafely(output, asPack ? BuildResourcePack(files) : files[0]);
    return error == FileError::None ? "" : output + ": " + DescribeFileError(error);
}

}  // namespace
}  // namespace tessavilan

int main(int argc, char** argv) {
    // With too few arguments the command stays empty, which leads to the usage text.
    const std::string command = argc < 4 ? "" : argv[1];
    // The last argument is the output and those between it and the command are scores; midi takes
    // exactly one.
    const std::string error =
        command == "pack" || (command == "midi" && argc == 4)
            ? tessavilan::Convert({argv + 2, argv + argc - 1}, command == "pack", argv[argc - 1])
            : "usage: tessavilan-score midi SCORE OUT.mid\n       tessavilan-score pack SCORE... OUT";
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    return error.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
