#pragma once

#include <optional>

#include "engine/param_id.h"

namespace tessavilan {

// A parameter's value to and from the two scales on which the host reaches it. Only the category and the
// number of the identifier matter, and a parameter without the scale gives nothing. Any thread.

// The 0..1 of a VST parameter. A float beyond that range counts as its end; NaN gives nothing.
std::optional<int> ConvertParamFromNormalized(ParamId id, float normalized);
std::optional<float> ConvertParamToNormalized(ParamId id, int value);

// The 0..127 of a controller. A controller value that selects no step of the parameter gives nothing.
std::optional<int> ConvertParamFromMidiValue(ParamId id, int controllerValue);
std::optional<int> ConvertParamToMidiValue(ParamId id, int value);

}  // namespace tessavilan
