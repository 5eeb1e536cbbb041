#pragma once

#include <array>
#include <string_view>

namespace tessavilan {

// What one part plays in an ensemble, and where it sits. The tone is always a preset (bank MSB 0).
struct EnsemblePart {
    int bankLsb = -1;  // negative, like the program, for a part that the ensemble does not use
    int program = -1;
    int pan = 0;  // -63 (left) to 63
    int reverbSend = 100;
    int volume = 100;
    int chorusSend = 0;

    constexpr bool IsOff() const { return bankLsb < 0 || program < 0; }
};

// A set-up of all sixteen parts and both effects for one kind of ensemble.
struct EnsembleTemplate {
    std::string_view name;
    int reverbPreset;  // rows of the effect preset lists
    int chorusPreset;
    std::array<EnsemblePart, 16> parts;
};

inline constexpr int kEnsembleTemplateCount = 14;

// What an instance starts with, and returns to at a reset.
inline constexpr int kPowerOnTemplate = 1;

// Parts read {bank LSB, program, pan[, reverb send]}; those not listed are off.
// clang-format off
inline constexpr std::array<EnsembleTemplate, kEnsembleTemplateCount> kEnsembleTemplates = {{
    {"Full Orchestra 1", 5, 0,
     {{{4, 3, -10}, {4, 19, -2}, {4, 15, -8}, {4, 25, 24}, {2, 13, -15}, {2, 15, 0},
       {2, 0, 0}, {2, 10, 8}, {3, 10, 15}, {6, 0, 0}, {5, 12, -14, 120}, {0, 0, -44},
       {0, 2, -21}, {0, 9, 10}, {0, 25, 41}, {1, 28, -60}}}},
    {"Full Orchestra 2", 5, 0,
     {{{4, 3, -14}, {4, 18, -8}, {4, 16, 2}, {4, 26, 10}, {2, 12, -32}, {2, 0, 0},
       {2, 10, 14}, {3, 10, 20}, {5, 10, -10, 120}, {6, 0, 0}, {0, 3, -30}, {0, 0, -10},
       {0, 7, 25}, {0, 14, 10}, {0, 20, 25}, {1, 28, -60}}}},
    {"Full Orchestra 3", 4, 0,
     {{{4, 3, -14}, {4, 18, -4}, {4, 15, 12}, {4, 25, 18}, {2, 13, -32}, {2, 0, -9},
       {2, 4, 5}, {2, 9, 10}, {5, 10, -40, 120}, {6, 0, 0}, {0, 2, -30}, {0, 0, 30},
       {0, 9, -10}, {0, 25, 10}, {5, 2, -24}, {1, 29, -50}}}},
    {"Full Orchestra 4", 4, 0,
     {{{4, 3, -18}, {4, 19, -8}, {4, 16, 8}, {4, 26, 24}, {2, 12, -18}, {2, 0, -6},
       {2, 11, 6}, {3, 10, 18}, {6, 2, -20, 120}, {6, 0, 0}, {0, 2, -30}, {0, 0, 30},
       {0, 7, 10}, {0, 14, -10}, {0, 20, 0}, {1, 29, -60}}}},
    {"Baroque", 2, 0,
     {{{4, 18, -4}, {4, 3, -10}, {4, 26, 14}, {3, 12, -4}, {3, 0, 6}, {6, 2, -40, 120},
       {5, 1, 0}, {1, 0, -15}, {1, 0, -12}, {1, 7, 10}, {1, 14, 16}, {1, 22, 16}}}},
    {"Classic", 3, 0,
     {{{4, 3, 7}, {4, 19, 12}, {4, 26, 0}, {4, 15, -8}, {3, 12, 6}, {3, 2, -14},
       {5, 10, 0, 120}, {0, 0, -24}, {0, 2, -9}, {0, 7, 11}, {0, 14, 26}, {0, 20, 36}}}},
    {"Concerto", 4, 0,
     {{{5, 0, 0}, {1, 2, 0}, {1, 16, 0}, {4, 3, -14}, {4, 18, -8}, {4, 15, 16},
       {4, 26, 20}, {2, 13, -32}, {3, 1, -9}, {3, 6, 1}, {5, 10, -34, 120}, {0, 0, -30},
       {0, 2, -10}, {0, 7, 10}, {0, 14, 30}, {0, 20, 25}}}},
    {"String Trio", 1, 0,
     {{{1, 0, -20}, {1, 7, 20}, {1, 14, 0}}}},
    {"String Quartet", 1, 0,
     {{{1, 0, -24}, {1, 3, -8}, {1, 7, 8}, {1, 14, 24}}}},
    {"Piano Quintet", 1, 0,
     {{{1, 0, -24}, {1, 7, -8}, {1, 14, 8}, {1, 22, 24}, {5, 0, 0}}}},
    {"Wood Winds Quintet", 2, 0,
     {{{4, 3, -20}, {4, 18, -10}, {3, 12, 0}, {4, 26, 10}, {4, 15, 20}}}},
    {"Flute Quartet", 2, 0,
     {{{4, 3, -5}, {1, 0, -15}, {1, 7, 5}, {1, 14, 15}}}},
    {"Flute Ensemble", 2, 0,
     {{{4, 4, -18}, {4, 3, -6}, {4, 9, 6}, {4, 12, 18}}}},
    {"Marching Band", 3, 0,
     {{{4, 2, -10}, {4, 5, -2}, {4, 19, 2}, {4, 16, -20}, {4, 15, 0}, {4, 17, 20},
       {4, 27, 5}, {4, 26, 10}, {2, 0, -50}, {6, 1, -40}, {3, 5, -32}, {3, 15, -50},
       {2, 13, -20}, {2, 5, 18}, {3, 16, 30}, {3, 11, 50}}}},
}};
// clang-format on

}  // namespace tessavilan
