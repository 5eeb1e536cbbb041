#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "dsp/oscillator.h"
#include "dsp/sample_reader.h"

namespace tessavilan {

class CLoadProgress;
class CWaveGroups;

// An engine's oscillators with their sample readers, and its share of the process's wave memory.
// Load and Free on the thread that opens or closes the instance; the rest under the DSP engine lock.
class CWaveStore {
public:
    // At this ratio one block reads all that a ring holds.
    static constexpr float kMaxPitchRatio = (CSampleReader::kMostAhead - 1.0f) / kBlockFrames;

    // An oscillator that is never active and never changes, with a ring of silence. It fills up a group.
    static constexpr int kSpareOscillator = kOscillatorCount;

    // The first store of the process reads the wave data that the registry names; the others share it.
    bool Load(std::string_view productKey, CLoadProgress* progress);
    void Free();

    // Empty for a group that is not loaded.
    std::span<const uint8_t> GetWaveMemory(int group) const;

    COscillator& GetOscillator(int index) { return m_oscillators[index]; }
    CSampleReader& GetReader(int index) { return m_readers[index]; }

    // Bit k is set while oscillator k of the slot sounds. The slot switches on, the renderer off. These are
    // kept apart from the oscillators, so that a silent engine has only a few bytes to look at.
    uint8_t& GetActiveMask(int slot) { return m_activeMasks[slot]; }
    void StopOscillator(int index) {
        m_activeMasks[index / kSlotOscillatorCount] &=
            static_cast<uint8_t>(~(1u << index % kSlotOscillatorCount));
    }

    // Visits the index of every sounding oscillator, in rising order.
    template <class Visitor>
    void ForEachActive(Visitor visit) const {
        const auto words = std::bit_cast<std::array<uint64_t, kOscillatorCount / 64>>(m_activeMasks);
        for (size_t word = 0; word < words.size(); ++word) {
            for (uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
                visit(static_cast<int>(64 * word) + std::countr_zero(bits));
            }
        }
    }

private:
    std::unique_ptr<COscillator[]> m_oscillators;
    std::unique_ptr<CSampleReader[]> m_readers;
    std::unique_ptr<CSampleReader::Ring[]> m_rings;
    std::array<uint8_t, kSlotCount> m_activeMasks{};
    std::shared_ptr<const CWaveGroups> m_groups;
};

}  // namespace tessavilan
