#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dsp/effects/effect_presets.h"

namespace tessavilan {

class CChorusUnit;
class CReverbUnit;

// One instance's binding to the chorus and reverb preset lists, which the whole process shares. The first
// bank to be initialised reads the user's files, and the last one to go writes them to the paths that the
// registry named when that one was initialised.
// Any thread, but only the recalls and the stores may run on the audio thread or under the engine lock.
class CEffectPresetBank {
public:
    CEffectPresetBank() = default;
    ~CEffectPresetBank();
    CEffectPresetBank(const CEffectPresetBank&) = delete;
    CEffectPresetBank& operator=(const CEffectPresetBank&) = delete;

    // Binds the units, which outlive the bank, and recalls row 0 into each. Comes before every other call.
    void Init(CChorusUnit& chorus, CReverbUnit& reverb, std::string_view productKey);

    // A recall changes this instance's unit; a store changes the row for all instances. Either way the row
    // becomes the unit's current preset, unedited. False, with nothing changed, for a row outside the list.
    bool RecallChorus(int row);
    bool RecallReverb(int row);
    bool StoreChorus(int row, std::string_view name);  // A longer name is cut to 12 characters.
    bool StoreReverb(int row, std::string_view name);

    // Empty for an unnamed row, and for one outside the list.
    std::string GetChorusName(int row) const;
    std::string GetReverbName(int row) const;

    // A whole list as the content of a ".tch" or ".trv" file. An image of another size or signature is
    // refused and changes nothing.
    std::vector<uint8_t> GetChorusImage() const;
    std::vector<uint8_t> GetReverbImage() const;
    bool SetChorusImage(std::span<const uint8_t> image);
    bool SetReverbImage(std::span<const uint8_t> image);

private:
    CChorusUnit* m_chorus = nullptr;
    CReverbUnit* m_reverb = nullptr;
    std::string m_chorusPath;
    std::string m_reverbPath;
};

}  // namespace tessavilan
