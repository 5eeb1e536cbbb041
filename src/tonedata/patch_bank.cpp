// Programs into and out of an open bank.
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

// One lock spans both copies, so the sound and its settings belong to the same store even if
// another thread is storing. The index is not checked here and must come from the map. The result
// is always true, which lets callers put their type test in front with &&.
template <class Area, class Sound>
bool CopyOut(CLock& lock, const Area& area, int index, Sound& sound, CPartParam& param) {
    const CLockGuard guard(lock);
    sound = area.sounds[index];
    param.CopyFrom(area.params[index]);
    return true;
}

template <class Area, class Sound>
bool CopyIn(CLock& lock, Area& area, int index, const Sound& sound, const CPartParam& param) {
    const CLockGuard guard(lock);
    area.sounds[index] = sound;
    area.params[index].CopyFrom(param);
    return true;
}

}  // namespace

// An entry of type kNone or of a rhythm type fails the test before the lock is taken, and leaves
// both outputs untouched.
bool CPatchBank::CopyProgram(CPatchMapEntry entry, CPatch& tone, CPartParam& param) const {
    const bool isTone = entry.type != ProgramType::kNone && !IsRhythmType(entry.type);
    return isTone &&
           CopyOut(m_lock, IsUserType(entry.type) ? m_patchUser : m_patchPreset, entry.index, tone, param);
}

bool CPatchBank::CopyProgram(CPatchMapEntry entry, CRhythmSet& set, CPartParam& param) const {
    return IsRhythmType(entry.type) &&
           CopyOut(m_lock, IsUserType(entry.type) ? m_rhythmUser : m_rhythmPreset, entry.index, set, param);
}

// The exact type is compared, so a preset entry is refused and the preset areas are never written
// here.
bool CPatchBank::StoreProgram(CPatchMapEntry entry, const CPatch& tone, const CPartParam& param) {
    return entry.type == ProgramType::kUserPatch && CopyIn(m_lock, m_patchUser, entry.index, tone, param);
}

bool CPatchBank::StoreProgram(CPatchMapEntry entry, const CRhythmSet& set, const CPartParam& param) {
    return entry.type == ProgramType::kUserRhythm && CopyIn(m_lock, m_rhythmUser, entry.index, set, param);
}

std::optional<CPartParam> CPatchBank::GetPartParam(CPatchMapEntry entry) const {
    switch (entry.type) {
        case ProgramType::kPresetPatch: return GetPresetPatchPartParam(entry.index);
        case ProgramType::kUserPatch: return GetUserPatchPartParam(entry.index);
        case ProgramType::kPresetRhythm: return GetPresetRhythmPartParam(entry.index);
        case ProgramType::kUserRhythm: return GetUserRhythmPartParam(entry.index);
        default: return std::nullopt;
    }
}

// The returned copy is complete before the guard releases the lock. Unlike CopyProgram, this hands
// out the whole record, not just what CopyFrom takes.
CPartParam CPatchBank::CopyParam(const std::vector<CPartParam>& params, int index) const {
    const CLockGuard guard(m_lock);
    return params[index];
}

CPatchMapEntry CPatchMapRef::GetEntry(int bankKey, int program) const {
    const CPatchMapEntry* entry = m_bank->Lookup(bankKey, program);
    // A failed lookup becomes a default entry, so callers test the type instead of a pointer.
    return entry ? *entry : CPatchMapEntry();
}

ProgramType CPatchMapRef::Resolve(int bankKey, int program, CPatch& tone, CRhythmSet& set,
                                  CPartParam& param) const {
    const CPatchMapEntry entry = GetEntry(bankKey, program);
    if (IsRhythmType(entry.type)) {
        m_bank->CopyProgram(entry, set, param);
    } else {
        // An entry of type kNone comes this way too; CopyProgram refuses it, so nothing is
        // written.
        m_bank->CopyProgram(entry, tone, param);
    }
    return entry.type;
}

ProgramType CPatchMapRef::TypeOfBank(int bankKey) const {
    const CPatchMapBank* bank = m_bank->FindBank(bankKey);
    return bank ? bank->type : ProgramType::kNone;
}

}  // namespace tessavilan
