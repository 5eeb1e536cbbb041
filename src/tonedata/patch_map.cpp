/*
 * Keeps the banks in one unsorted array and finds them by a linear search for the key. SetEntry
 * adds a bank on first use, which may move the array, so pointers from FindBank and Lookup hold
 * until the next bank is added.
 */
#include "tonedata/patch_map.h"

#include <algorithm>

#include "platform/allocation.h"

namespace tessavilan {

const CPatchMapBank* CPatchMapList::FindBank(int bankKey) const {
    const size_t index = IndexOfBank(bankKey);
    return index < m_banks.size() ? &m_banks[index] : nullptr;
}

const CPatchMapEntry* CPatchMapList::Lookup(int bankKey, int program) const {
    const CPatchMapBank* bank = FindBank(bankKey);
    return bank && program >= 0 && program < CPatchMapBank::kProgramCount ? &bank->entries[program] : nullptr;
}

bool CPatchMapList::SetEntry(int bankKey, int program, CPatchMapEntry entry) {
    if (!FindBank(bankKey) && !AddBank(bankKey)) {
        return false;
    }
    // Searched again, as a bank just added stands at the end.
    CPatchMapBank& bank = m_banks[IndexOfBank(bankKey)];
    // The bank's type follows the entry set last.
    bank.type = entry.type;
    bank.entries[program] = entry;
    return true;
}

bool CPatchMapList::AddBank(int bankKey) {
    return TryAllocate([&] { m_banks.emplace_back().key = bankKey; });
}

// The number of banks when there is none with the key.
size_t CPatchMapList::IndexOfBank(int bankKey) const {
    const auto hasKey = [=](const CPatchMapBank& bank) { return bank.key == bankKey; };
    return std::find_if(m_banks.begin(), m_banks.end(), hasKey) - m_banks.begin();
}

}  // namespace tessavilan
