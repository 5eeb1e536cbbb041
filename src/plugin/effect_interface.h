#pragma once

#include "plugin/vst2.h"

namespace tessavilan {

class CVstSynth;

// The record that the host gets for an instance: its identity, and the functions that lead to its operations.
AEffect DescribeEffect(CVstSynth& synth, int parameterCount);

}  // namespace tessavilan
