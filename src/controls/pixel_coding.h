#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/window/bitmap.h"

namespace tessavilan {

// How the skin's bitmaps are stored: LZ77 over whole pixels, which suits flat colours and repeated frames.
// Width and height come first, then pairs of a run and a copy until the bitmap is full:
//
//     run:   a count, then that many pixels as red, green, blue
//     copy:  a count, then (unless it is 0) how many pixels back the source begins; it may overlap the copy
//
// Numbers are stored seven bits to a byte, the lowest first; the top bit says that another byte follows.

std::vector<uint8_t> EncodePixels(const CBitmap& bitmap);

// Nothing unless the bytes are exactly one whole bitmap.
std::optional<CBitmap> DecodePixels(std::span<const uint8_t> bytes);

}  // namespace tessavilan
