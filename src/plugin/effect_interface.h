#pragma once

#include "plugin/vst2.h"

namespace tessavilan {

class CVstSynth;

// What the exported entry does once it knows that the processor runs the build. Null when the host is too old
// or the instance fails.
AEffect* CreateEffect(audioMasterCallback host) noexcept;

// The record that the host gets for an instance: its identity, and the functions that lead to its operations.
AEffect DescribeEffect(CVstSynth& synth, int parameterCount);

}  // namespace tessavilan
