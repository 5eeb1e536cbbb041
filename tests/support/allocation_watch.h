#pragma once

#include <functional>

namespace tessavilan {

// How often the calling thread takes memory from the heap or gives it back during the action, in our code or
// in any library's. Linking this replaces the program's malloc and free by forms that count.
int CountHeapCalls(const std::function<void()>& action);

}  // namespace tessavilan
