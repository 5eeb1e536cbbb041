#include "dsp/simd/cpu_features.h"

// By now every audio layer's static initialisers have run, as they have when a host first calls the entry.
// 0 when the processor runs the build; otherwise the check has told the user.
int main() {
    return tessavilan::CheckProcessorRunsTheBuild() ? 0 : 1;
}
