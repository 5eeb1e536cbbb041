// CVoice: which recordings play, and what brings each to the pitch of its key.

#include <algorithm>

#include "engine/play_zone.h"
#include "engine/synth_engine.h"
#include "engine/voice.h"
#include "engine/voice_curves.h"
#include "tonedata/wpf_file.h"

namespace tessavilan {
namespace {

// Tones name their wave groups from 30 on; any other number means the first.
int GroupOf(int groupId) {
    constexpr int kFirstId = 30;
    constexpr int kLastId = 32;
    // Ids 30, 31 and 32 give groups 0, 1 and 2; 33 gives 0.
    return groupId >= kFirstId && groupId <= kLastId ? groupId - kFirstId : 0;
}

float TuneCents(int tune) {
    return static_cast<float>(tune - WaveRecord::kNoTune) / WaveRecord::kTuneStepsPerCent;
}

}  // namespace

void CVoice::SetupPartialWave(int i) {
    const CPatchPartial& partial = Partial(i);
    SlotWaveParams& wave = Layer(i).waves[0];
    wave.gainCode = partial.GetWaveGain();
    const int second = Settings().GetStereoOff() != 0 ? 0 : partial.GetWaveNumberR();
    // The wave key comes from SetupPartialPitch, which therefore has to run first. The cents left
    // over from it are in the layer's pitch offset, so none are passed here.
    SetupSamples(wave, partial.GetWaveGroup(), {partial.GetWaveNumberL(), second}, m_waveKey[i], 0);
}

void CVoice::SetupRhythmWave(int w) {
    const CRhythmKey& key = RhythmKey();
    const PlayZone zone = VelocityZoneOf(key, w);
    // A wave that does not play returns before anything is written to its place in the slot.
    if (key.GetWaveSwitch(w) == 0 || key.GetVelocityRangeSwitch() == 0 || !zone.Contains(m_velocity)) {
        return;
    }
    SlotWaveParams& wave = Layer(0).waves[w];
    const float level = ToUnit(key.GetWaveLevel(w));
    wave.gainCode = key.GetWaveGain(w);
    // The level is squared, so half the level gives a quarter of the gain; the velocity zone's
    // fade then scales that.
    wave.gain = level * level * zone.GetFadeGain(m_velocity);
    const int second = Settings().GetKeyStereoOff(m_note) != 0 ? 0 : key.GetWaveNumberR(w);
    // The coarse tune shifts the key itself, so it can choose another sample as well as another
    // pitch, while the fine tune only adds cents.
    SetupSamples(wave, key.GetWaveGroup(w), {key.GetWaveNumberL(w), second},
                 m_shiftedKey + key.GetWaveCoarseTune(w) - kCentre, key.GetWaveFineTune(w) - kCentre);
}

// The part's character borrows the sample of another key and leaves the pitch as it is.
void CVoice::SetupSamples(SlotWaveParams& wave, int groupId, std::array<int, 2> numbers, int key,
                          int cents) const {
    const int group = GroupOf(groupId);
    // With key 60 and a character of 5 the sample is looked up for key 55, but the pitch below is
    // still worked out for key 60.
    const int sampleKey = std::clamp(key - Settings().GetCharacter(), 0, kMaxValue);
    for (size_t side = 0; side < numbers.size(); ++side) {
        const WaveRecord* record = m_engine->GetSoundData().FindSample(group, numbers[side], sampleKey);
        // A side without a sample is skipped alone; the other side is still set up.
        if (!record) {
            continue;
        }
        // Key 64 on a sample with root key 60 needs 400 cents, to which come the recording's own
        // tuning and the correction from its sample rate to the output rate.
        const float pitch = static_cast<float>((key - record->rootKey) * kCentsPerSemitone + cents) +
                            TuneCents(record->tune) +
                            SampleRateCents(m_outputRate, record->sampleRate * WaveRecord::kRateUnit);
        wave.samples[side] = {.group = group,
                              .start = static_cast<int32_t>(record->start),
                              .loopStart = static_cast<int32_t>(record->loopStart),
                              .loopEnd = static_cast<int32_t>(record->loopEnd),
                              .loopMode = static_cast<LoopMode>(record->loopMode),
                              .pitchOffset = pitch,
                              .loopPitchOffset = TuneCents(record->loopPitchOffset)};
    }
}

}  // namespace tessavilan
