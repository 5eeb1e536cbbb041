/*
 * Draws shapes, icons and text with Cairo on a transparent picture, then lays the result over a
 * backdrop in a bitmap. The drawing methods trace a path, call SetPaint and fill or stroke, which
 * also empties the path for the next one. Text goes through RunText, which both measures and
 * draws, so that the two cannot disagree. Cairo keeps its first error in the context, so drawing
 * goes on without checks and CopyTo, the last step, looks at the status once.
 */
#include "painter.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace tessavilan {
namespace {

constexpr int kLargestHintedSize = 12;
// Icons are drawn on a grid of 24 by 24 units, whatever the size of their box.
constexpr double kIconUnits = 24;
constexpr double kTurn = 2 * std::numbers::pi;

double Radians(double degrees) {
    return degrees * kTurn / 360;
}

// Cairo's angles start at three o'clock.
double CairoAngle(double degrees) {
    // Straight up, 0, becomes -90 here. As y grows downwards, larger angles go clockwise.
    return Radians(degrees - 90);
}

void AddStop(cairo_pattern_t* pattern, double offset, Color colour) {
    // Red is in the highest of the three bytes: 0x336699 gives 0.2, 0.4 and 0.6.
    const auto channel = [colour](int shift) { return (colour >> shift & 0xFF) / 255.0; };
    cairo_pattern_add_color_stop_rgb(pattern, offset, channel(16), channel(8), channel(0));
}

}  // namespace

// The context is made from m_surface, so that member must stay declared before m_cairo. If Cairo
// cannot make the surface it still returns an object, one in an error state.
CPainter::CPainter(Size size, const Artwork& artwork, const CTypefaces& typefaces)
    : m_size(size),
      m_artwork(artwork),
      m_typefaces(typefaces),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height)),
      m_cairo(cairo_create(m_surface)) {
    cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
}

// The context holds a reference to the surface too, so both must be given up before its memory is
// freed.
CPainter::~CPainter() {
    cairo_destroy(m_cairo);
    cairo_surface_destroy(m_surface);
}

// The shading runs between two heights in the coordinates that hold at the time of the call, so
// callers set up their translation first. For a single colour the heights do not matter, and 0 and
// 1 will do. The context keeps its own reference to the pattern, so ours can be dropped at once.
void CPainter::SetPaint(Paint paint, double top, double bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(pattern, 0, paint.top);
    AddStop(pattern, 1, paint.bottom);
    cairo_set_source(m_cairo, pattern);
    cairo_pattern_destroy(pattern);
}

// Cairo joins the four corner arcs with straight lines. With a radius of 0 each arc shrinks to its
// corner, which leaves a plain rectangle.
void CPainter::Fill(const Rect& rect, Paint paint, double cornerRadius) {
    const double r = cornerRadius;
    cairo_new_path(m_cairo);
    cairo_arc(m_cairo, rect.right - r, rect.top + r, r, CairoAngle(0), CairoAngle(90));
    cairo_arc(m_cairo, rect.right - r, rect.bottom - r, r, CairoAngle(90), CairoAngle(180));
    cairo_arc(m_cairo, rect.left + r, rect.bottom - r, r, CairoAngle(180), CairoAngle(270));
    cairo_arc(m_cairo, rect.left + r, rect.top + r, r, CairoAngle(270), CairoAngle(360));
    SetPaint(paint, rect.top, rect.bottom);
    cairo_fill(m_cairo);
}

// With the clear operator the colour is ignored and the shape becomes transparent. The operator
// has to be set back, because the other methods count on drawing over what is there.
void CPainter::Erase(const Rect& rect) {
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_CLEAR);
    Fill(rect, 0);
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_OVER);
}

void CPainter::Disc(Spot centre, double radius, Paint paint) {
    Ellipse(centre, radius, radius, paint);
}

// A unit circle is traced under a stretched scale. The path outlives cairo_restore, so the shading
// can then be set in plain pixels. Neither radius may be 0, as Cairo rejects a scale of 0.
void CPainter::Ellipse(Spot centre, double xRadius, double yRadius, Paint paint) {
    cairo_save(m_cairo);
    cairo_translate(m_cairo, centre.x, centre.y);
    cairo_scale(m_cairo, xRadius, yRadius);
    cairo_arc(m_cairo, 0, 0, 1, 0, kTurn);
    cairo_restore(m_cairo);
    SetPaint(paint, centre.y - yRadius, centre.y + yRadius);
    cairo_fill(m_cairo);
}

void CPainter::Arc(Spot centre, double radius, double fromAngle, double toAngle, double width, Color colour) {
    // cairo_arc runs towards larger angles and adds whole turns to an end that is smaller than its
    // start: from 0 to -70 it would go 290 degrees the long way round. Sorting the two gives the
    // 70 that are meant.
    cairo_arc(m_cairo, centre.x, centre.y, radius, CairoAngle(std::min(fromAngle, toAngle)),
              CairoAngle(std::max(fromAngle, toAngle)));
    SetPaint(colour, 0, 1);
    cairo_set_line_width(m_cairo, width);
    cairo_stroke(m_cairo);
}

void CPainter::Ray(Spot centre, double angle, double from, double to, double width, Color colour) {
    // A vector one pixel long in the angle's direction; for 0 it is (0, -1), straight up.
    const Spot step = {std::cos(CairoAngle(angle)), std::sin(CairoAngle(angle))};
    cairo_move_to(m_cairo, centre.x + from * step.x, centre.y + from * step.y);
    cairo_line_to(m_cairo, centre.x + to * step.x, centre.y + to * step.y);
    SetPaint(colour, 0, 1);
    cairo_set_line_width(m_cairo, width);
    cairo_stroke(m_cairo);
}

// Adds a unit square to the path for each '#' and leaves the filling to the caller. Whole
// coordinates keep the edges sharp.
void CPainter::TraceGlyph(const PixelGlyph& glyph, Point topLeft) {
    int y = topLeft.y;
    for (const std::string& row : glyph.rows) {
        int x = topLeft.x;
        for (const char pixel : row) {
            if (pixel == '#') {
                cairo_rectangle(m_cairo, x, y, 1, 1);
            }
            ++x;
        }
        ++y;
    }
}

void CPainter::Glyph(const PixelGlyph& glyph, Point topLeft, Color colour) {
    TraceGlyph(glyph, topLeft);
    SetPaint(colour, 0, 1);
    cairo_fill(m_cairo);
}

void CPainter::Symbol(std::string_view name, const Rect& box, Color colour) {
    const PixelGlyph& glyph = m_artwork.tinyFont.Get(name);
    Glyph(glyph, box.Centered({glyph.Width(), glyph.Height()}).TopLeft(), colour);
}

void CPainter::TraceIconPath(const std::vector<std::string>& words, size_t first) {
    for (size_t next = first; next < words.size();) {
        const std::string& command = words[next++];
        const auto take = [&](size_t count) {
            std::vector<double> numbers;
            while (numbers.size() < count) {
                numbers.push_back(std::stod(words.at(next++)));
            }
            return numbers;
        };
        if (command == "M" || command == "L") {
            const auto n = take(2);
            (command == "M" ? cairo_move_to : cairo_line_to)(m_cairo, n[0], n[1]);
        } else if (command == "C") {
            const auto n = take(6);
            cairo_curve_to(m_cairo, n[0], n[1], n[2], n[3], n[4], n[5]);
        } else if (command == "O") {
            const auto n = take(3);
            // Keeps Cairo from drawing a line from the last point to the start of the circle.
            cairo_new_sub_path(m_cairo);
            cairo_arc(m_cairo, n[0], n[1], n[2], 0, kTurn);
        } else if (command == "Z") {
            cairo_close_path(m_cairo);
        } else {
            FailSkin("an icon's path holds " + command);
        }
    }
}

void CPainter::DrawIcon(std::string_view name, const Rect& box, Paint paint) {
    // The shape is built apart, so that its holes show what lies under the icon.
    cairo_push_group(m_cairo);
    // From here on one unit is a 24th of the box: in a box of 48 pixels, 2 pixels.
    cairo_translate(m_cairo, box.left, box.top);
    cairo_scale(m_cairo, box.Width() / kIconUnits, box.Height() / kIconUnits);
    cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(m_cairo, 0, 0, 0);
    for (const std::vector<std::string>& words : m_artwork.icons.Get(name)) {
        const std::string& verb = words.front();
        cairo_set_operator(m_cairo,
                           verb == "hole" || verb == "cut" ? CAIRO_OPERATOR_CLEAR : CAIRO_OPERATOR_OVER);
        // Turns about the middle of the grid, (12, 12). It holds for the lines after it, and
        // several turns add up.
        if (verb == "turn") {
            cairo_translate(m_cairo, kIconUnits / 2, kIconUnits / 2);
            cairo_rotate(m_cairo, Radians(std::stod(words.at(1))));
            cairo_translate(m_cairo, -kIconUnits / 2, -kIconUnits / 2);
        } else if (verb == "fill" || verb == "hole") {
            TraceIconPath(words, 1);
            cairo_fill(m_cairo);
        } else if (verb == "line" || verb == "cut") {
            cairo_set_line_width(m_cairo, std::stod(words.at(1)));
            TraceIconPath(words, 2);
            cairo_stroke(m_cairo);
        } else {
            FailSkin("an icon's line begins with " + verb);
        }
    }
    // Ending the group also brings back the state from before it, so the scale, turns, round caps
    // and operator end here. Only the shape's opacity counts in the mask; the colour comes from
    // the paint, shaded over the height of the box.
    cairo_pattern_t* shape = cairo_pop_group(m_cairo);
    SetPaint(paint, box.top, box.bottom);
    cairo_mask(m_cairo, shape);
    cairo_pattern_destroy(shape);
}

// Each byte is set as a letter by itself, so there is no kerning and texts must keep to
// single-byte characters. The spacing after the last letter is taken off again: three letters 4
// wide with a spacing of 1 give 15 - 1 = 14.
int CPainter::RunText(std::string_view text, const Lettering& lettering, bool draw) {
    double x = 0;
    for (const char character : text) {
        const std::string letter(1, character);
        x += lettering.face ? RunOutlineLetter(letter, x, lettering, draw)
                            : RunDrawnLetter(letter, static_cast<int>(x), lettering, draw);
        x += lettering.spacing;
    }
    return static_cast<int>(std::lround(x)) - lettering.spacing;
}

double CPainter::RunOutlineLetter(const std::string& letter, double x, const Lettering& lettering,
                                  bool draw) {
    // Hinting sharpens small letters, but would spoil the shapes and the spacing of titles.
    const bool hinted = lettering.size <= kLargestHintedSize;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, hinted ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cairo, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(m_cairo, m_typefaces.Get(*lettering.face));
    cairo_set_font_size(m_cairo, lettering.size);

    if (draw) {
        cairo_move_to(m_cairo, x, 0);
        (hinted ? cairo_show_text : cairo_text_path)(m_cairo, letter.c_str());
        // Fills the outlines of a title. After cairo_show_text there is nothing to fill, and this
        // merely clears the path.
        cairo_fill(m_cairo);
    }
    // Measured whether drawn or not, with the same font options, so both runs of a text advance
    // alike.
    cairo_text_extents_t extents;
    cairo_text_extents(m_cairo, letter.c_str(), &extents);
    return extents.x_advance;
}

// The capital height picks the sheet: 5 is the tiny font, any other the small one. A blank has no
// glyph and is simply 2 wide.
int CPainter::RunDrawnLetter(const std::string& letter, int x, const Lettering& lettering, bool draw) {
    constexpr int kBlankWidth = 2;
    if (letter == " ") {
        return kBlankWidth;
    }
    const bool tiny = lettering.capitalHeight == kTinyText.capitalHeight;
    const PixelGlyph& glyph = (tiny ? m_artwork.tinyFont : m_artwork.smallFont).Get(letter);
    if (draw) {
        // The glyph's bottom row rests on the baseline, y = 0.
        TraceGlyph(glyph, {x, -glyph.Height()});
        cairo_fill(m_cairo);
    }
    return glyph.Width();
}

int CPainter::TextWidth(std::string_view text, const Lettering& lettering) {
    return RunText(text, lettering, false);
}

void CPainter::Text(std::string_view text, Point at, Align align, const Lettering& lettering, Paint paint) {
    const int width = TextWidth(text, lettering);
    cairo_save(m_cairo);
    // Halving in whole numbers keeps letters on the pixel grid: a centred text 15 wide moves left
    // by 7.
    cairo_translate(m_cairo,
                    at.x - (align == Align::Left    ? 0
                            : align == Align::Right ? width
                                                    : width / 2),
                    at.y);
    // Set after the translation, so the shading runs from the capitals' tops to the baseline.
    SetPaint(paint, -lettering.capitalHeight, 0);
    RunText(text, lettering, true);
    cairo_restore(m_cairo);
}

void CPainter::CentredText(std::string_view text, const Rect& box, const Lettering& lettering, Color colour) {
    const Rect place = box.Centered({TextWidth(text, lettering), lettering.capitalHeight});
    if (place.Width() > box.Width()) {
        FailSkin("there is no room for the text " + std::string(text));
    }
    Text(text, {place.left, place.bottom}, Align::Left, lettering, colour);
}

void CPainter::UprightText(std::string_view text, Point at, const Lettering& lettering, Color colour) {
    // Hinting needs level text, so it is drawn level and turned afterwards.
    const int rise = lettering.size;
    CPainter level({TextWidth(text, lettering), 2 * rise}, m_artwork, m_typefaces);
    level.Text(text, {0, rise}, Align::Left, lettering, colour);

    // Takes (x, y) to (at.x + y, at.y - x): a point 10 along the text lands 10 above `at`, and the
    // capitals' tops point left.
    const cairo_matrix_t quarterTurn = {0, -1, 1, 0, static_cast<double>(at.x), static_cast<double>(at.y)};
    cairo_save(m_cairo);
    cairo_transform(m_cairo, &quarterTurn);
    // Lifts the level picture so that its baseline falls on y = 0, and so on at.x once turned.
    cairo_set_source_surface(m_cairo, level.m_surface, 0, -rise);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
}

void CPainter::CopyTo(CBitmap& bitmap, Point at, Color backdrop, Color untouched) {
    if (cairo_status(m_cairo) != CAIRO_STATUS_SUCCESS) {
        FailSkin(cairo_status_to_string(cairo_status(m_cairo)));
    }
    // Cairo may still hold back drawing, so it has to finish before the pixels are read directly.
    cairo_surface_flush(m_surface);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_size.height; ++y) {
        for (int x = 0; x < m_size.width; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
            // Cairo's colours are already multiplied by their opacity.
            const auto opacity = static_cast<uint8_t>(pixel >> 24);
            // Adds all channels in one go, so the backdrop is first weakened by the opacity.
            // Half-opaque white is stored as 128 and a white backdrop adds 127, which makes 255; a
            // larger sum would spill into the next channel.
            const Color colour = (pixel & 0xFFFFFF) + Blend(backdrop, 0, opacity);
            bitmap.At(at + Point{x, y}) = opacity == 0 ? untouched : colour;
        }
    }
}

}  // namespace tessavilan
