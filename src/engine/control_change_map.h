#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/midi.h"
#include "engine/param_id.h"

namespace tessavilan {

// A controller on a MIDI channel, both counted from 0.
struct ControllerAddress {
    int channel;
    int controller;

    bool operator==(const ControllerAddress&) const = default;
};

// For each channel and controller, the parameter that it sets instead of acting as a controller. A parameter
// has one controller at most. Codes are kept as given: the facade normalises them, and knows which are
// assignable. Under the DSP engine lock.
class CControlChangeMap {
public:
    static constexpr int kControllerCount = kCcAllSoundOff;

    // The codes, channel by channel, little-endian; then the bank-select mode.
    static constexpr size_t kRecordSize = kMidiChannelCount * kControllerCount * sizeof(ParamId) + 1;

    enum Preset { kMinimumMap, kNormalMap, kLogicMap };

    CControlChangeMap() { SetNormalMap(); }

    // All but bank select and the channel mode messages.
    static constexpr bool IsMappable(int controller) {
        return controller > kCcBankMsb && controller < kControllerCount && controller != kCcBankLsb;
    }

    // None of the presets touches the learn flag.
    void Clear();
    void SetNormalMap();
    void SetLogicMap();
    bool SetPreset(int preset);

    // kNoParam also for a pair that cannot be mapped.
    ParamId Get(int channel, int controller) const;

    // The lowest controller that has the code, and of its channels the lowest.
    std::optional<ControllerAddress> Find(ParamId code) const;

    // Takes the code from the controller that had it. kNoParam frees the pair. False for one that cannot be
    // mapped.
    bool Assign(ParamId code, int channel, int controller);

    // While learning, mappable controllers are only reported to the listeners.
    bool IsLearning() const { return m_learning; }
    void SetLearning(bool on) { m_learning = on; }

    // In this mode controller 0 alone selects among the 14 banks.
    bool IsBankSelectMode() const { return m_bankSelectMode; }

    void CopyTo(std::span<uint8_t, kRecordSize> record) const;
    void CopyFrom(std::span<const uint8_t, kRecordSize> record);

private:
    struct Binding {
        int controller;
        ParamId code;
    };

    static bool IsMappable(int channel, int controller);
    static size_t IndexOf(int channel, int controller) { return channel * kControllerCount + controller; }
    void BindOnEveryChannel(std::span<const Binding> bindings);

    std::array<ParamId, kMidiChannelCount * kControllerCount> m_codes;
    bool m_learning = false;
    bool m_bankSelectMode = false;
};

}  // namespace tessavilan
