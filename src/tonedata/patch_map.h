#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tessavilan {

enum class ProgramType { kNone = -1, kPresetPatch, kUserPatch, kPresetRhythm, kUserRhythm };

constexpr bool IsRhythmType(ProgramType type) {
    return type == ProgramType::kPresetRhythm || type == ProgramType::kUserRhythm;
}

constexpr bool IsUserType(ProgramType type) {
    return type == ProgramType::kUserPatch || type == ProgramType::kUserRhythm;
}

// A program: which of the patch bank's four areas holds it, and where.
struct CPatchMapEntry {
    ProgramType type = ProgramType::kNone;
    int index = -1;
};

// The programs of one bank select word, all of one type.
struct CPatchMapBank {
    static constexpr int kProgramCount = 128;

    int key = 0;  // MSB * 128 + LSB
    ProgramType type = ProgramType::kNone;
    std::array<CPatchMapEntry, kProgramCount> entries;
};

// The patch map: from a bank key and a program number to a program.
// Built once, by one thread; after that any thread may read it.
class CPatchMapList {
public:
    // Null when there is no such bank.
    const CPatchMapBank* FindBank(int bankKey) const;

    // Null when there is no such bank or the number is not 0..127. A number not in use has type kNone.
    const CPatchMapEntry* Lookup(int bankKey, int program) const;

protected:
    // Adds the bank if need be. False when memory is exhausted.
    bool SetEntry(int bankKey, int program, CPatchMapEntry entry);
    void RemoveAllBanks() { m_banks = std::vector<CPatchMapBank>(); }

private:
    bool AddBank(int bankKey);
    size_t IndexOfBank(int bankKey) const;

    std::vector<CPatchMapBank> m_banks;
};

}  // namespace tessavilan
