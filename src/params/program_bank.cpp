#include "params/program_bank.h"

#include "params/synth_access.h"

namespace tessavilan {
namespace {

bool IsProgram(int index) {
    return index >= 0 && index < CVstProgramBank::kProgramCount;
}

}  // namespace

void CVstProgramBank::Attach(CSynthAccess& access) {
    m_access = &access;
    for (Program& program : m_programs) {
        program.performance.resize(CSynthAccess::GetPerformanceSize());
        m_access->SavePerformance(program.performance);
    }
}

bool CVstProgramBank::SetProgram(int index) {
    if (!IsProgram(index)) {
        return false;
    }
    m_access->SavePerformance(m_programs[m_current].performance);
    m_current = index;
    return m_access->LoadPerformance(m_programs[m_current].performance);
}

void CVstProgramBank::SetProgramName(std::string_view name) {
    m_programs[m_current].name = name.substr(0, kMaxNameLength);
}

const std::string& CVstProgramBank::GetProgramName() const {
    return m_programs[m_current].name;
}

std::optional<std::string> CVstProgramBank::GetProgramNameIndexed(int index) const {
    return IsProgram(index) ? std::optional(m_programs[index].name) : std::nullopt;
}

bool CVstProgramBank::CopyProgram(int destination) {
    if (!IsProgram(destination)) {
        return false;
    }
    m_programs[destination] = m_programs[m_current];
    return true;
}

}  // namespace tessavilan
