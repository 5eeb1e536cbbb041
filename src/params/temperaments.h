#pragma once

#include <array>
#include <string_view>

namespace tessavilan {

// A tuning of the twelve notes, written for the key of C with A at its equal-tempered pitch.
struct Temperament {
    std::string_view name;
    std::array<int, 12> cents;  // C to B, from equal temperament
};

inline constexpr int kTemperamentCount = 8;

// clang-format off
inline constexpr std::array<Temperament, kTemperamentCount> kTemperaments = {{
    //                 C   C#   D   Eb   E   F   F#   G   G#  A   Bb   B
    {"Equal",        { 0,   0,  0,   0,  0,  0,   0,  0,   0, 0,   0,  0}},
    {"Werckmeister", {11,   2,  3,   5,  2,  9,   0,  7,   3, 0,   7,  3}},
    {"Kirnberger",   {10,   0,  3,   4, -4,  8,   0,  6,   2, 0,   6, -2}},
    {"Vallotti",     { 5,   0,  2,   3, -2,  7,  -2,  3,   2, 0,   5, -4}},
    {"Meantone",     {10, -14,  3,  20, -4, 13, -11,  6, -18, 0,  17, -7}},
    {"Pythagorean",  {-6,   7, -2, -12,  2, -8,   5, -4,   9, 0, -10,  3}},
    {"Just Major",   {15, -14, 19,  31,  1, 13, -16, 17, -12, 0,  33,  3}},
    {"Just Minor",   {15,  48, 19,  31,  1, 13,  46, 17,  29, 0,  33,  3}},
}};
// clang-format on

}  // namespace tessavilan
