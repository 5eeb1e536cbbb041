// The rhythm sets. An instrument that General MIDI has lies on its key there.

#include "platform/text.h"
#include "soundset/orchestra.h"
#include "soundset/timpani.h"

namespace tessavilan {
namespace {

// Keys 29, 30 and 31 damp the first three classes. In the others a note stops the one before.
enum ExclusiveClass {
    // These three are numbered apart from the rest, because their notes ring on over one another
    // until the damping key is played. A bass drum roll and a stroke can thus sound together.
    kHeads = 1,
    kCymbals = 10,
    kGong = 11,
    // Counting starts again here, so the whistle is 3, the guiro 4, the cuica 5 and the triangle
    // 6. A closed or pedal hi-hat shares class 2 with the open one and therefore cuts it off. A
    // new name in between would renumber those after it.
    kHiHat = 2,
    kWhistle,
    kGuiro,
    kCuica,
    kTriangle
};

// For a source that is struck once. The fields not named here keep the defaults of Recipe, so
// there is no roll.
Recipe Stroke(double seconds, const std::vector<Band>& bands = {}) {
    return {.tunedBy = Recipe::kUnpitched, .ring = seconds, .bands = bands};
}

// Makes a roll from the source of a single stroke: Roll(22) asks for 22 strokes a second. The ring
// is fixed at 2, and the bands are optional, as in Stroke.
Recipe Roll(double strokesPerSecond, const std::vector<Band>& bands = {}) {
    return {.tunedBy = Recipe::kUnpitched, .ring = 2, .roll = strokesPerSecond, .bands = bands};
}

// For sources that are rolls already, so it sets no stroke rate and marks the sound as steady
// instead.
const Recipe kRecordedRoll{.tunedBy = Recipe::kUnpitched, .steady = true};
// Takes the sharp attack off the bass drum's roll. A low pass has no gain, so the decibels stay at
// 0 and q at its default.
const std::vector<Band> kSoftBeater{{Band::Kind::LowPass, 500}};
// Shakers at full brightness are so nearly white noise that their deltas encode less than 40 dB clean.
const std::vector<Band> kDulledHiss{{Band::Kind::HighShelf, 7000, -5}};

// clang-format off
std::vector<Drum> ListOrchestraKit() {
    // Some keys share a source and differ in recipe and transposition: key 35 is the drum of key
    // 36 transposed by -3, and key 40 the snare of key 38 transposed by 2. Keys 71 and 72 take the
    // source's 72 and 71, and keys 73 and 74 its 74 and 73, so these pairs are crossed on purpose.
    // A row may stop early and leave its other fields at their defaults, but one with a recipe
    // must write out a class of 0. The damping keys have no source at all.
    return {
        // key, name, the source's instrument and key, dB, pan, exclusive class, recipe, transposition
        {24, "Cymbal Roll",  "MDL Cymbal 1",     93,  -3,  20, kCymbals, kRecordedRoll},
        {25, "Snare Roll",   "OrchPerc27-40",    38,  -2, -12, 0,        Roll(22)},
        {26, "BassDr Roll",  "OrchPerc27-40",    36,   0,   8, kHeads,   Roll(10, kSoftBeater)},
        {27, "Tamb. Roll",   "OrchPerc54-72",    54,  -3, -28, 0,        Roll(14)},
        {28, "Triang. Roll", "OrchPerc73-84",    81,  -2, -36, 0,        Roll(12)},
        {29, "BassDr Damp"},
        {30, "Cymbal Damp"},
        {31, "Tam-tam Damp"},
        {35, "Deep BassDr",  "OrchPerc27-40",    36,   3,   8, kHeads,   Stroke(4), -3},
        {36, "Concert BD",   "OrchPerc27-40",    36,   3,   8, kHeads,   Stroke(4)},
        {37, "Side Stick",   "OrchPerc27-40",    37,  -6, -12},
        {38, "Concert SD 1", "OrchPerc27-40",    38,   0, -12},
        {39, "Hand Clap",    "Misc. Percussion", 39,  -4,  16},
        {40, "Concert SD 2", "OrchPerc27-40",    38,   0, -12, 0,        Stroke(6), 2},
        {41, "Low Tom 2",    "Std Tom",          41,   1, -30},
        {42, "Closed HiHat", "Hi Hats",          42,  -9,  24, kHiHat},
        {43, "Low Tom 1",    "Std Tom",          43,   1, -18},
        {44, "Pedal HiHat",  "Hi Hats",          44, -10,  24, kHiHat},
        {45, "Mid Tom 2",    "Std Tom",          45,   0,  -6},
        {46, "Open HiHat",   "Hi Hats",          46,  -6,  24, kHiHat},
        {47, "Mid Tom 1",    "Std Tom",          47,   0,   6},
        {48, "High Tom 2",   "Std Tom",          48,   0,  18},
        {49, "Crash Cym 1",  "OrchPerc54-72",    59,  -1,  20, kCymbals},
        {50, "High Tom 1",   "Std Tom",          50,   0,  30},
        {51, "Susp. Cym 1",  "Crashes & Rides",  49,  -3,  28, kCymbals},
        {52, "Tam-tam",      "Crashes & Rides",  52,   2, -20, kGong,    Stroke(4, {{Band::Kind::HighShelf, 1500, -14}}), -19},
        {53, "Cymbal Bell",  "Crashes & Rides",  53,  -6,  28, kCymbals},
        {54, "Tambourine",   "OrchPerc54-72",    54,  -1, -28},
        {55, "Splash Cym",   "OrchPerc54-72",    55,  -1,  12, kCymbals},
        {56, "Cowbell",      "OrchPerc54-72",    56,  -8,  20},
        {57, "Crash Cym 2",  "MDL Cymbal 1",     72,   1, -16, kCymbals},
        {58, "Vibraslap",    "OrchPerc54-72",    58,  -6, -32},
        {59, "Susp. Cym 2",  "Crashes & Rides",  57,  -3, -24, kCymbals},
        {60, "High Bongo",   "OrchPerc54-72",    60,  -4,  32},
        {61, "Low Bongo",    "OrchPerc54-72",    61,  -4,  32},
        {62, "Mute Conga",   "OrchPerc54-72",    62,  -5, -24},
        {63, "High Conga",   "OrchPerc54-72",    63,  -3, -24},
        {64, "Low Conga",    "OrchPerc54-72",    64,  -3, -32},
        {65, "High Timbale", "OrchPerc54-72",    65,  -3,  20},
        {66, "Low Timbale",  "OrchPerc54-72",    66,  -3,  12},
        {67, "High Agogo",   "OrchPerc54-72",    67,  -3, -36},
        {68, "Low Agogo",    "OrchPerc54-72",    68,  -2, -36},
        {69, "Cabasa",       "OrchPerc54-72",    69,  -9, -28, 0,        Stroke(6, kDulledHiss)},
        {70, "Maracas",      "OrchPerc54-72",    70, -10,  28, 0,        Stroke(6, kDulledHiss)},
        {71, "ShortWhistle", "OrchPerc54-72",    72,  -6,  32, kWhistle},
        {72, "Long Whistle", "OrchPerc54-72",    71,  -6,  32, kWhistle},
        {73, "Short Guiro",  "OrchPerc73-84",    74,  -8,  28, kGuiro},
        {74, "Long Guiro",   "OrchPerc73-84",    73,  -8,  28, kGuiro},
        {75, "Claves",       "OrchPerc73-84",    75,  -5,  20},
        {76, "Hi WoodBlock", "OrchPerc73-84",    76,  -4,  32},
        {77, "Lo WoodBlock", "OrchPerc73-84",    77,  -4,  32},
        {78, "Mute Cuica",   "OrchPerc73-84",    78,  -6, -20, kCuica},
        {79, "Open Cuica",   "OrchPerc73-84",    79,  -6, -20, kCuica},
        {80, "MuteTriangle", "OrchPerc73-84",    80,  -3, -36, kTriangle},
        {81, "OpenTriangle", "OrchPerc73-84",    81,   0, -36, kTriangle},
        {82, "Shaker",       "OrchPerc73-84",    82, -10,  28, 0,        Stroke(6, kDulledHiss)},
        {83, "Sleigh Bells", "OrchPerc73-84",    83,   2,  36},
        {84, "Bell Tree",    "OrchPerc73-84",    84,   3,  40},
        {85, "Castanets",    "OrchPerc73-84",    85,  -7, -28},
        {86, "Mute Surdo",   "OrchPerc73-84",    86,  -2, -16},
        {87, "Open Surdo",   "OrchPerc73-84",    87,  -2, -16},
        {88, "TempleBlock1", "Temple Blocks",    58,  -3,  -8},
        {89, "TempleBlock2", "Temple Blocks",    59,  -3,   0},
        {90, "TempleBlock3", "Temple Blocks",    60,  -3,   8},
        {91, "TempleBlock4", "Temple Blocks",    61,  -3,  16},
        {92, "TempleBlock5", "Temple Blocks",    62,  -3,  24},
    };
}

// Keeps the layout of the orchestra kit where the instruments match, such as the hi-hats on 42, 44
// and 46. The pitched drums come from source keys an octave apart: bass drums 5 to 1 on keys 60 to
// 64 use 37, 49, 61, 73 and 85, and are spread from pan -20 to 20. No row here uses kHeads or
// kGong, so key 30 is the one damping key and 31 is free for the sticks. The choked crash has no
// class, so the cymbal damper does not apply to it.
std::vector<Drum> ListMarchingKit() {
    return {
        {24, "Cymbal Roll",  "MDL Cymbal 1",     93,  -3,  20, kCymbals, kRecordedRoll},
        {25, "Snare Roll",   "MDL Snare",        50,  -2,   0, 0,        Roll(22)},
        {26, "Snare Buzz",   "MDL Snare",        48,  -2,   0},
        {27, "Tenor Roll",   "MDL Tenor Xtra",   62,  -2, -10, 0,        kRecordedRoll},
        {30, "Cymbal Damp"},
        {31, "Sticks",       "MDL Snare",        55,  -8,   0},
        {35, "Low BassDr",   "MDL Bass Drums",   37,   2,   0},
        {36, "Bass Unison",  "MDL Bass Drums",   90,   3,   0},
        {37, "Rim Click",    "MDL Snare",        53,  -7,   0},
        {38, "Snare",        "MDL Snare",        50,  -1,   0},
        {39, "Stick Shot",   "MDL Snare",        57,  -2,   0},
        {40, "Rim Shot",     "MDL Snare",        52,   0,   0},
        {41, "Tenor 4",      "MDL Tenor Drums",  36,   0, -30},
        {42, "Closed HiHat", "Hi Hats",          42,  -9,  24, kHiHat},
        {43, "Tenor 3",      "MDL Tenor Drums",  48,   0,  18},
        {44, "Pedal HiHat",  "Hi Hats",          44, -10,  24, kHiHat},
        {45, "Tenor 2",      "MDL Tenor Drums",  60,   0, -10},
        {46, "Open HiHat",   "Hi Hats",          46,  -6,  24, kHiHat},
        {47, "Tenor 1",      "MDL Tenor Drums",  72,  -1,   6},
        {48, "Spock 2",      "MDL Tenor Drums",  84,  -2,  -4},
        {49, "Crash Cymbal", "MDL Cymbal 1",     72,   1,  20, kCymbals},
        {50, "Spock 1",      "MDL Tenor Drums",  96,  -2,   4},
        {51, "Ride Cymbal",  "Crashes & Rides",  51,  -7,  28, kCymbals},
        {52, "Cymbal Smash", "MDL Cymbal 1",     89,  -2,  20, kCymbals},
        {53, "Bell Tap",     "MDL Cymbal 1",     84,  -6,  20, kCymbals},
        {54, "Tambourine",   "OrchPerc54-72",    54,  -4, -28},
        {55, "Cymbal Tap",   "MDL Cymbal 1",     81,  -5,  20, kCymbals},
        {56, "Cowbell",      "OrchPerc54-72",    56,  -4, -20},
        {57, "Choked Crash", "MDL Cymbal 1",     79,   0, -20},
        {59, "Sizzle",       "MDL Cymbal 1",     77,  -4,  20, kCymbals},
        {60, "Bass Drum 5",  "MDL Bass Drums",   37,   2, -20},
        {61, "Bass Drum 4",  "MDL Bass Drums",   49,   2, -10},
        {62, "Bass Drum 3",  "MDL Bass Drums",   61,   1,   0},
        {63, "Bass Drum 2",  "MDL Bass Drums",   73,   1,  10},
        {64, "Bass Drum 1",  "MDL Bass Drums",   85,   1,  20},
        {71, "ShortWhistle", "OrchPerc54-72",    72,  -4, -12, kWhistle},
        {72, "Long Whistle", "OrchPerc54-72",    71,  -4, -12, kWhistle},
    };
}
// clang-format on

// The drums stand in an arc, from the lowest on the left.
std::vector<Drum> ListTimpaniKit() {
    // Indexed by the key modulo 12, so it has to start at C.
    constexpr const char* kNoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

    // The damping key comes first and has no source. Hits and rolls below are all in kHeads, the
    // class it damps.
    std::vector<Drum> drums{{29, "Timpani Damp"}};
    for (int key = kTimpaniKeys.low; key <= kTimpaniKeys.high; ++key) {
        // Counts octaves so that key 60 is C4. Key 41 gives 41 % 12 = 5 and 41 / 12 - 1 = 2, hence
        // F2.
        const std::string note = Format("%s%d", kNoteNames[key % 12], key / 12 - 1);
        // Twice the distance from the middle of the range, so the outermost drums lie equally far
        // to either side. Were the range 36 to 56, key 36 would get -20, key 46 would get 0 and
        // key 56 would get 20. A range that spans more than 63 keys would leave the pan scale.
        const int pan = 2 * key - kTimpaniKeys.low - kTimpaniKeys.high;
        // The source is played at the key it is placed on, so no transposition is given.
        drums.push_back({key, "Timpani " + note, kTimpaniHit.instrument, key, kTimpaniHitDecibels, pan,
                         kHeads, kTimpaniHit});
        // The roll takes the same source key, pan and class as the hit, and only its own key is
        // moved. The offset has to carry the rolls clear of the keys of the hits, or two drums
        // would claim one key.
        drums.push_back({key + kTimpaniRollOffset, "Roll " + note, kTimpaniRoll.instrument, key,
                         kTimpaniRollDecibels, pan, kHeads, kTimpaniRoll});
    }
    return drums;
}

}  // namespace

// Builds the tables afresh on each call and returns them by value, so a caller should keep the
// result. The recipes and bands they copy are constants of this file, which are initialised before
// main starts; a call from another file's static initialiser could come too early.
std::vector<KitRow> ListKits() {
    return {
        {"Orchestra Kit", ListOrchestraKit()},
        {"Marching Kit", ListMarchingKit()},
        {"Timpani Kit", ListTimpaniKit()},
    };
}

}  // namespace tessavilan
