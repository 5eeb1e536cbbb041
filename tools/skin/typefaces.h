#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>

namespace tessavilan {

enum class Typeface { Sans, SansBold, SerifItalic };

// The outline fonts of the captions. They are opened past the user's font settings and hinted in both
// directions, so that every build draws the same sharp letters. One thread.
class CTypefaces {
public:
    CTypefaces();

    cairo_font_face_t* Get(Typeface face) const { return m_faces[static_cast<size_t>(face)]; }

private:
    // Cairo's glyph cache refers to them until the program ends, so they are never closed.
    std::array<cairo_font_face_t*, 3> m_faces;
};

}  // namespace tessavilan
