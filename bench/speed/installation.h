#pragma once

#include <string>

#include "support/test_display.h"
#include "support/test_environment.h"

namespace tessavilan {

// Everything that the measurements run on, for as long as the object lives: a registry, sound data for both
// synthesizers, and an X server. One at a time.
class CInstallation {
public:
    // Without the path of a real orchestra's archive, a synthetic one of its size stands in.
    explicit CInstallation(const std::string& orchestraPath);

    // Each decides what the next first instance loads.
    void UseWorkloadArchive();
    void UseOrchestraArchive();

    // Empty until the orchestra is first used.
    const std::string& GetOrchestraPath() const { return m_orchestraPath; }
    const std::string& GetSoundFontPath() const { return m_soundFontPath; }

private:
    CTestEnvironment m_environment;
    CTestDisplay m_display;
    std::string m_orchestraPath;
    std::string m_workloadPath;
    std::string m_soundFontPath;
};

}  // namespace tessavilan
