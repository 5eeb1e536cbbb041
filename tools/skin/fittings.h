#pragma once

#include "controls/layout.h"
#include "painter.h"

namespace tessavilan {

// Everything on a background that follows from its layout alone: the groups, the well or groove that each
// control sits in, scales and captions.
void DrawFittings(CPainter& painter, const PanelLayout& layout);

}  // namespace tessavilan
