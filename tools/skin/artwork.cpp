/*
 * Reads the hand-drawn fonts and icons from text files into sheets of drawings by name. ReadLines
 * splits a file into words, and ReadGlyphs and ReadIcons each give those lines their own meaning.
 * A file that cannot be read, or an uneven row, ends the program through FailSkin.
 */
#include "artwork.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tessavilan {
namespace {

using Words = std::vector<std::string>;

// The words of every line but the comments; an empty line has none.
std::vector<Words> ReadLines(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        FailSkin("cannot read " + path);
    }
    std::vector<Words> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(';')) {
            std::istringstream words(line);
            lines.emplace_back(std::istream_iterator<std::string>(words),
                               std::istream_iterator<std::string>());
        }
    }
    return lines;
}

// A block is a line of names, then rows with one word for each name, up to an empty line. Add
// returns the same glyph every time, so each row lengthens it by one.
CSheet<PixelGlyph> ReadGlyphs(const std::string& path) {
    CSheet<PixelGlyph> sheet;
    Words names;
    for (const Words& line : ReadLines(path)) {
        // An empty line clears the names, which makes the next line a heading. Comments are
        // dropped earlier and do not end a block.
        if (line.empty() || names.empty()) {
            names = line;
            continue;
        }
        if (line.size() != names.size()) {
            FailSkin(path + ": a row of the block of " + names.front() + " is incomplete");
        }
        for (size_t i = 0; i < names.size(); ++i) {
            sheet.Add(names[i]).rows.push_back(line[i]);
        }
    }
    return sheet;
}

CSheet<Icon> ReadIcons(const std::string& path) {
    CSheet<Icon> sheet;
    std::string name;
    for (const Words& line : ReadLines(path)) {
        if (line.size() == 2 && line.front() == "icon") {
            name = line.back();
        } else if (!line.empty()) {
            sheet.Add(name).push_back(line);
        }
    }
    return sheet;
}

}  // namespace

void FailSkin(const std::string& reason) {
    std::fprintf(stderr, "Cannot draw the skin: %s\n", reason.c_str());
    std::exit(EXIT_FAILURE);
}

Artwork ReadArtwork(const std::string& folder) {
    // The order must be that of Artwork's fields: four are of one type, so the compiler would
    // accept a swap.
    return {ReadGlyphs(folder + "/tiny_font.txt"), ReadGlyphs(folder + "/small_font.txt"),
            ReadGlyphs(folder + "/bank_font.txt"), ReadGlyphs(folder + "/program_font.txt"),
            ReadIcons(folder + "/icons.txt")};
}

}  // namespace tessavilan
