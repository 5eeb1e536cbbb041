#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessavilan {

// Says what is wrong and ends the generator, and with it the build.
[[noreturn]] void FailSkin(const std::string& reason);

// Rows of equal length, with '#' for ink.
struct PixelGlyph {
    std::vector<std::string> rows;

    int Width() const { return static_cast<int>(rows.front().size()); }
    int Height() const { return static_cast<int>(rows.size()); }
};

// The words of each line of an icon; resources/skin/icons.txt describes them.
using Icon = std::vector<std::vector<std::string>>;

// Drawings by name, from one file.
template <typename Drawing>
class CSheet {
public:
    Drawing& Add(const std::string& name) { return m_drawings[name]; }

    const Drawing& Get(std::string_view name) const {
        const auto found = m_drawings.find(name);
        if (found == m_drawings.end()) {
            FailSkin("there is no drawing named " + std::string(name));
        }
        return found->second;
    }

private:
    std::map<std::string, Drawing, std::less<>> m_drawings;
};

// What is drawn by hand, in resources/skin.
struct Artwork {
    CSheet<PixelGlyph> tinyFont;
    CSheet<PixelGlyph> smallFont;
    CSheet<PixelGlyph> bankFont;
    CSheet<PixelGlyph> programFont;
    CSheet<Icon> icons;
};

Artwork ReadArtwork(const std::string& folder);

}  // namespace tessavilan
