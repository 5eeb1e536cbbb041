#pragma once

#include <string>
#include <string_view>

namespace tessavilan {

// Stands in for the name of a parameter or controller that has none.
inline constexpr std::string_view kNoName = "----------";

// Note name, padded to two characters, and octave of a key 0..127: "C 4" for 60, "C#4" for 61.
std::string GetNoteName(int key);

// What a controller does while the control change map leaves it alone; kNoName for most.
std::string_view GetControllerName(int controller);

}  // namespace tessavilan
