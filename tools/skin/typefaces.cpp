/*
 * Opens the three outline fonts of the captions and wraps them for Cairo. The constructor starts
 * FreeType and chooses its hinting, then OpenFace asks FindFontFile for the path of each font and
 * loads that file directly. A font that is missing or cannot be opened is reported through
 * FailSkin.
 */
#include "typefaces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <freetype/ftdriver.h>
#include <freetype/ftmodapi.h>

#include <string>

#include "artwork.h"

namespace tessavilan {
namespace {

// Listing, unlike matching, never offers a substitute.
std::string FindFontFile(const std::string& name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    FcFontSet* fonts = FcFontList(nullptr, pattern, nullptr);
    FcChar8* file = nullptr;
    if (fonts == nullptr || fonts->nfont == 0 ||
        FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) != FcResultMatch) {
        FailSkin("the font " + name + " is not installed");
    }
    // The string that file points to belongs to the font set, so it is copied before the set is
    // destroyed.
    std::string path = reinterpret_cast<const char*>(file);
    FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    return path;
}

cairo_font_face_t* OpenFace(FT_Library library, const std::string& name) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, FindFontFile(name).c_str(), 0, &face) != 0) {
        FailSkin("cannot open the font " + name);
    }
    // The Cairo face goes on using the FT_Face, so that must not be released here.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

CTypefaces::CTypefaces() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        FailSkin("cannot start FreeType");
    }
    // Later interpreters ignore horizontal hints, which blurs the stems of 9-pixel letters.
    const FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);

    // In the order of the Typeface values, since Get uses them as indices.
    m_faces = {OpenFace(library, "Liberation Sans:style=Regular"),
               OpenFace(library, "Liberation Sans:style=Bold"),
               OpenFace(library, "Liberation Serif:style=Bold Italic")};
}

}  // namespace tessavilan
