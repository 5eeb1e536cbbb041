// Compiled without SSE2, since it comes before anything else of the engine.

#include "dsp/simd/cpu_features.h"
#include "platform/error_report.h"
#include "platform/processor.h"

namespace tessavilan {

bool CheckProcessorRunsTheBuild() {
    if (RunsTheBuild(ReadProcessorFeatures(kStandardFeatureFunction))) {
        return true;
    }
    ShowErrorBox(kUnsupportedCpuMessage);
    return false;
}

}  // namespace tessavilan
