#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lock.h"

namespace tessavilan {

class CSynthAccess;

// The programs that the host sees, each a whole performance under a name.
// Any thread but the audio thread. Its lock comes before the DSP engine's, and is held for one copy.
class CVstProgramBank {
public:
    static constexpr int kProgramCount = 1;
    static constexpr size_t kMaxNameLength = 23;

    // Makes the current performance the first program; it comes before any SetProgram.
    void Attach(CSynthAccess& access);

    // Keeps the live state in the program being left and loads the one chosen. False for no such program.
    bool SetProgram(int index);
    int GetProgram() const;

    // A longer name is cut to kMaxNameLength.
    void SetProgramName(std::string_view name);
    std::string GetProgramName() const;
    std::optional<std::string> GetProgramNameIndexed(int index) const;

    // Copies the current program, name and all, over another. False for no such program.
    bool CopyProgram(int destination);

private:
    struct Program {
        std::vector<uint8_t> performance;
        std::string name = "default";
    };

    mutable CLock m_lock;  // guards everything below
    int m_current = 0;
    std::array<Program, kProgramCount> m_programs;
    CSynthAccess* m_access = nullptr;
};

}  // namespace tessavilan
