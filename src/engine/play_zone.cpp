/*
 * Decides whether a partial or a wave sounds for a key and a velocity, and how loudly near the
 * ends of its zone. Zones are built afresh from the tone's parameters at each call, and nothing is
 * kept between calls.
 */
#include "engine/play_zone.h"

#include <algorithm>

#include "engine/voice_curves.h"
#include "tonedata/patch.h"
#include "tonedata/rhythm_set.h"

namespace tessavilan {

float PlayZone::GetFadeGain(int x) const {
    if (!Contains(x) || (x >= lower && x <= upper)) {
        return 1.0f;
    }
    // Contains has let x through, so the fade on its side is wider than zero and can divide. With
    // lower 60 and fadeLower 10, key 55 is 0.5 outside and gets 0.25, and key 50 gets 0.
    const float outside = x < lower ? static_cast<float>(lower - x) / static_cast<float>(fadeLower)
                                    : static_cast<float>(x - upper) / static_cast<float>(fadeUpper);
    return (1.0f - outside) * (1.0f - outside);
}

PlayZone KeyZoneOf(const CPatchPartialRange& range, int partial) {
    return {range.GetKeyRangeLower(partial), range.GetKeyRangeUpper(partial), range.GetKeyFadeLower(partial),
            range.GetKeyFadeUpper(partial)};
}

PlayZone VelocityZoneOf(const CPatchPartialRange& range, int partial, int switchSens) {
    if (range.GetVelocityRangeSwitch() != 1) {
        return {0, kMaxValue, 0, 0};
    }
    PlayZone zone = {range.GetVelocityRangeLower(partial), range.GetVelocityRangeUpper(partial),
                     range.GetVelocityFadeLower(partial), range.GetVelocityFadeUpper(partial)};
    const int shift = 2 * std::clamp(switchSens, -kMaxSigned, kMaxSigned);
    // Sensitivity 10 turns the zones 1 to 63 and 64 to 127 into -19 to 43 and 44 to 127; -10 turns
    // them into 1 to 83 and 84 to 147. Ends beyond the MIDI range are merely compared with.
    if (shift > 0 || zone.lower > 1) {
        zone.lower -= shift;
    }
    if (shift < 0 || zone.upper != kMaxValue) {
        zone.upper -= shift;
    }
    return zone;
}

PlayZone VelocityZoneOf(const CRhythmKey& key, int wave) {
    return {key.GetWaveVelocityRangeLower(wave), key.GetWaveVelocityRangeUpper(wave),
            key.GetWaveVelocityFadeLower(wave), key.GetWaveVelocityFadeUpper(wave)};
}

bool PartialSounds(const CPatchPartialRange& range, int partial, int key, int velocity, int switchSens) {
    return range.GetPartialSwitch(partial) != 0 && KeyZoneOf(range, partial).Contains(key) &&
           VelocityZoneOf(range, partial, switchSens).Contains(velocity);
}

}  // namespace tessavilan
