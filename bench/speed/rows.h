// The measurements. Each throws if it finds that it did not measure what it was meant to.
#pragma once

#include <string>
#include <vector>

#include "installation.h"

namespace tessavilan {

struct Row {
    std::string measure;
    std::string result;
    std::string target;
    bool reached = false;
    std::vector<std::string> details;
};

// render_rows.cpp
Row MeasureChord(CInstallation& installation, int waves);
Row MeasureSilence(CInstallation& installation);
Row MeasureFade(CInstallation& installation);

// instance_rows.cpp
Row MeasureFirstOpen(CInstallation& installation);
Row MeasureFurtherInstances(CInstallation& installation);

// editor_rows.cpp
Row MeasureDenseMidi(CInstallation& installation);
Row MeasureIdleEditor(CInstallation& installation);

}  // namespace tessavilan
