#pragma once

#include "controls/descriptors.h"
#include "platform/window/color.h"

// Every colour of the skin: slate blue, with brass for whatever is on, chosen or pressed.

namespace tessavilan {

// Surfaces, from the deepest up.
inline constexpr Color kGroove = 0x0C0F1C;
inline constexpr Color kFrame = 0x171C30;
inline constexpr Color kHeading = 0x222944;
inline constexpr Color kPanel = 0x2E3756;
inline constexpr Color kPanelEdge = 0x3F4A70;
inline constexpr Color kButtonFoot = 0x48537C;
inline constexpr Color kButtonTop = 0x65729F;
inline constexpr Color kSteel = 0xB1BBCF;
inline constexpr Color kWell = 0xDAE0EC;
inline constexpr Color kWhite = 0xFAFBFE;

inline constexpr Color kBrassDark = 0xB8873A;
inline constexpr Color kBrass = 0xE6B85C;
inline constexpr Color kBrassLight = 0xF8DF9E;

// Text.
inline constexpr Color kCaption = kCaptionTextColour;
inline constexpr Color kFaint = 0x8E99BA;
inline constexpr Color kInk = kValueTextColour;

// Lamps and meters.
inline constexpr Color kGreen = 0x62DB94;
inline constexpr Color kAmber = 0xF5C84F;
inline constexpr Color kRed = 0xFF5A4A;
inline constexpr Color kEditedMark = 0xC8371E;

// The families of instruments, numbered as PartParam::BankGroup numbers them.
struct InstrumentFamily {
    const char* name;
    Color colour;
};

inline constexpr InstrumentFamily kInstrumentFamilies[] = {
    {"Strings", 0xF0A57C},
    {"Brass", 0xF0D266},
    {"Woodwinds", 0x8FD6AA},
    {"Keys & Perc.", 0x9FBDF7},
};

// `amount` of the way, 0 to 1, from one colour to another.
constexpr Color Mix(Color from, Color to, double amount) {
    return Blend(from, to, static_cast<uint8_t>(amount * kOpaque));
}

}  // namespace tessavilan
