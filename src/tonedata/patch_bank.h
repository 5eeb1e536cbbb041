#pragma once

#include <string_view>

#include "platform/lock.h"
#include "platform/registry.h"
#include "platform/user_file.h"
#include "tonedata/patch_map.h"
#include "tonedata/program_area.h"

namespace tessavilan {

// The library of programs that all instances share: the preset and user tones and rhythm sets, each with its
// part settings, and the map that finds them. Programs go in and out by copy only, under a lock of the bank's
// own that is held for one copy and under which nothing else is called.
//
// Open and Close: one thread, while no other uses the bank. In between any thread may call the rest, and all
// but the two image operations are fit for the audio thread.
class CPatchBank : public CPatchMapList {
public:
    static constexpr int kUserToneCount = 216;
    static constexpr int kUserRhythmSetCount = 36;
    static constexpr int kProgramsPerUserBank = 36;
    static constexpr int kPresetRhythmBankKey = 6;
    static constexpr int kFirstUserBankKey = 128;
    static constexpr int kUserRhythmBankKey = kFirstUserBankKey + kUserToneCount / kProgramsPerUserBank;
    static constexpr size_t kUserToneImageSize = 652802;

    // Loads the presets and the user files that the registry key names. A failure is reported, and leaves
    // the bank empty.
    bool Open(std::string_view productKey);

    // Writes the user files, if the bank is open, and empties it.
    void Close();

    // The entries given to the following come from Lookup.

    // Copies a program out; `param` takes its settings by CopyFrom. False for an entry of another kind.
    bool CopyProgram(CPatchMapEntry entry, CPatch& tone, CPartParam& param) const;
    bool CopyProgram(CPatchMapEntry entry, CRhythmSet& set, CPartParam& param) const;

    // The reverse, for user programs only.
    bool StoreProgram(CPatchMapEntry entry, const CPatch& tone, const CPartParam& param);
    bool StoreProgram(CPatchMapEntry entry, const CRhythmSet& set, const CPartParam& param);

    // The record kept with a program, for its name and category. Nothing for an entry of type kNone.
    std::optional<CPartParam> GetPartParam(CPatchMapEntry entry) const;

    // The same by an index within one area.
    CPartParam GetPresetPatchPartParam(int index) const { return CopyParam(m_patchPreset.params, index); }
    CPartParam GetUserPatchPartParam(int index) const { return CopyParam(m_patchUser.params, index); }
    CPartParam GetPresetRhythmPartParam(int index) const { return CopyParam(m_rhythmPreset.params, index); }
    CPartParam GetUserRhythmPartParam(int index) const { return CopyParam(m_rhythmUser.params, index); }

    // All user programs as the content of a ".ttn" file; empty when it cannot be built.
    std::vector<uint8_t> GetUserToneImage() const;

    // Replaces all user programs, or answers false and changes nothing.
    bool SetUserToneImage(std::span<const uint8_t> image);

private:
    // patch_bank_open.cpp
    bool LoadPresets(const CRegistryKey& key);
    bool BuildPresetPartParams();
    bool InitUserAreas();
    bool BuildMap();
    void Clear();

    // patch_bank_user.cpp
    bool LoadUserPatchFile(std::string_view productKey);
    bool LoadUserRhythmFile(std::string_view productKey);
    bool SaveUserPatchFile();
    bool SaveUserRhythmFile();

    CPartParam CopyParam(const std::vector<CPartParam>& params, int index) const;

    bool m_open = false;
    mutable CLock m_lock;
    PatchArea m_patchPreset;
    PatchArea m_patchUser;
    RhythmArea m_rhythmPreset;
    RhythmArea m_rhythmUser;
    CUserFile m_patchUserFile{"UserPatch", "the user tones"};
    CUserFile m_rhythmUserFile{"UserRhythm", "the user rhythm sets"};
};

// The questions that parts and the facade ask of the bank by bank key and program number.
// Any thread, the audio thread too, while the bank is open.
class CPatchMapRef {
public:
    explicit CPatchMapRef(const CPatchBank& bank) : m_bank(&bank) {}

    bool BankExists(int bankKey) const { return TypeOfBank(bankKey) != ProgramType::kNone; }
    bool IsPatchBank(int bankKey) const { return BankExists(bankKey) && !IsRhythmBank(bankKey); }
    bool IsRhythmBank(int bankKey) const { return IsRhythmType(TypeOfBank(bankKey)); }
    bool IsUserBank(int bankKey) const { return IsUserType(TypeOfBank(bankKey)); }
    bool IsValidProgram(int bankKey, int program) const {
        return GetEntry(bankKey, program).type != ProgramType::kNone;
    }

    // Of type kNone when there is no such bank or program.
    CPatchMapEntry GetEntry(int bankKey, int program) const;

    // Copies the program into the tone or into the set, whichever it is, and its settings into `param`.
    // Returns its type; with kNone nothing has changed.
    ProgramType Resolve(int bankKey, int program, CPatch& tone, CRhythmSet& set, CPartParam& param) const;

private:
    ProgramType TypeOfBank(int bankKey) const;

    const CPatchBank* m_bank;
};

}  // namespace tessavilan
