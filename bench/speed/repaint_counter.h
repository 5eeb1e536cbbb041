#pragma once

namespace tessavilan {

// How many rectangles of pixels this process has sent to the X server, its plug-ins included. Any thread.
int CountRepaints();

}  // namespace tessavilan
