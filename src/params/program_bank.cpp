/*
 * Keeps whole performance images under names and swaps them with the live state through
 * CSynthAccess. Attach has to run before SetProgram: it stores the pointer used there and sizes
 * the images, which SavePerformance fills only at their exact size. The bank's lock is taken
 * before the hold inside the save and load, and an index is checked before either.
 */
#include "params/program_bank.h"

#include "params/synth_access.h"

namespace tessavilan {
namespace {

bool IsProgram(int index) {
    return index >= 0 && index < CVstProgramBank::kProgramCount;
}

}  // namespace

void CVstProgramBank::Attach(CSynthAccess& access) {
    const CLockGuard guard(m_lock);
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
    const CLockGuard guard(m_lock);
    // Saved before m_current moves, so the live edits land in the program being left. Choosing the
    // current index again saves and reloads the same image.
    m_access->SavePerformance(m_programs[m_current].performance);
    m_current = index;
    return m_access->LoadPerformance(m_programs[m_current].performance);
}

int CVstProgramBank::GetProgram() const {
    const CLockGuard guard(m_lock);
    return m_current;
}

void CVstProgramBank::SetProgramName(std::string_view name) {
    const CLockGuard guard(m_lock);
    m_programs[m_current].name = name.substr(0, kMaxNameLength);
}

std::string CVstProgramBank::GetProgramName() const {
    const CLockGuard guard(m_lock);
    return m_programs[m_current].name;
}

std::optional<std::string> CVstProgramBank::GetProgramNameIndexed(int index) const {
    if (!IsProgram(index)) {
        return std::nullopt;
    }
    const CLockGuard guard(m_lock);
    return m_programs[index].name;
}

bool CVstProgramBank::CopyProgram(int destination) {
    if (!IsProgram(destination)) {
        return false;
    }
    const CLockGuard guard(m_lock);
    m_programs[destination] = m_programs[m_current];
    return true;
}

}  // namespace tessavilan
