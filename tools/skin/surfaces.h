#pragma once

#include "controls/descriptors.h"
#include "painter.h"

// What the controls and the backgrounds have in common. The light comes from above.

namespace tessavilan {

inline constexpr double kCornerRadius = 3;

// A raised key: slate, or brass when it is lit. Returns the colour for what is written on it.
Color DrawKeyCap(CPainter& painter, const Rect& rect, bool lit);

// A dark hollow, for a meter, a lamp or a row of choices.
void DrawGroove(CPainter& painter, const Rect& rect, double cornerRadius = 2);

// A light hollow, for dark text.
void DrawWell(CPainter& painter, const Rect& rect);

// A raised plate, with a heading unless the title is empty.
void DrawCard(CPainter& painter, const Rect& rect, std::string_view title);

// The segments of a meter whose top left corner is `at`. The unlit ones are part of a window's background.
void DrawMeterSegments(CPainter& painter, const MeterDesc& meter, Point at, bool lit);

// A meter's scale is linear in decibels between these marks, which lie evenly from its empty end to its full.
inline constexpr std::string_view kMeterMarks[] = {"-60", "-48", "-36", "-24", "-12", "0"};

// Where a mark lies along a meter.
int MeterMarkPosition(const MeterDesc& meter, size_t mark);

}  // namespace tessavilan
