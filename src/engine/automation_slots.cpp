/*
 * Keeps the parameter that stands behind each automation slot. Assign stores ids in normalized
 * form and Find normalizes the one it looks for, so the two can be compared directly. Save and
 * Load copy the slots in order as big-endian ids.
 */
#include "engine/automation_slots.h"

#include "platform/byte_order.h"

namespace tessavilan {

ParamId CAutomationSlots::GetAt(int slot) const {
    return slot >= 0 && slot < kCount ? m_slots[slot] : kNoParam;
}

std::optional<int> CAutomationSlots::Find(ParamId id) const {
    for (int slot = 0; slot < kCount; ++slot) {
        // An empty slot never matches, so a search for kNoParam finds nothing.
        if (m_slots[slot] != kNoParam && m_slots[slot] == NormalizeParamId(id)) {
            return slot;
        }
    }
    return std::nullopt;
}

bool CAutomationSlots::Assign(int slot, ParamId id) {
    if (slot < 0 || slot >= kCount) {
        return false;
    }
    const std::optional<int> former = Find(id);
    if (former) {
        m_slots[*former] = kNoParam;
    }
    // If slot 0 already holds the id, former is 0 and the slot has just been emptied, so it stays
    // unbound. An id that was in no slot leaves former empty, which equals no slot number.
    if (former != slot) {
        m_slots[slot] = NormalizeParamId(id);
    }
    return true;
}

void CAutomationSlots::Save(std::span<uint8_t, kSaveSize> image) const {
    for (int slot = 0; slot < kCount; ++slot) {
        StoreBig<ParamId>(image, slot * sizeof(ParamId), m_slots[slot]);
    }
}

void CAutomationSlots::Load(std::span<const uint8_t, kSaveSize> image) {
    for (int slot = 0; slot < kCount; ++slot) {
        m_slots[slot] = LoadBig<ParamId>(image, slot * sizeof(ParamId));
    }
}

}  // namespace tessavilan
