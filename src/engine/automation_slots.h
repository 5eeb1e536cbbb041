#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/param_id.h"

namespace tessavilan {

// Which parameter stands behind each of the host's automation parameters.
// Any thread, under the DSP engine's lock.
class CAutomationSlots {
public:
    static constexpr int kCount = 1;
    static constexpr size_t kSaveSize = kCount * sizeof(ParamId);

    // kNoParam for a slot that is unassigned or does not exist.
    ParamId GetAt(int slot) const;
    std::optional<int> Find(ParamId id) const;

    // Binds a parameter that the caller knows to be automatable, or unbinds it if the slot already holds it.
    // False when there is no such slot.
    bool Assign(int slot, ParamId id);

    void Save(std::span<uint8_t, kSaveSize> image) const;
    void Load(std::span<const uint8_t, kSaveSize> image);

private:
    std::array<ParamId, kCount> m_slots = {MakePartId(PartParam::Volume, 0)};
};

}  // namespace tessavilan
