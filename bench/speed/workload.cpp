/*
 * Makes the wave and drives any CContender through the same steps, so that differences in cost
 * come from the synthesizers. Press sets up the channels and starts the notes, Record or
 * TimeBuffers renders them, and Release ends them by walking through the same channels and keys.
 */
#include "workload.h"

#include <cmath>
#include <numbers>

#include "measuring.h"

namespace tessavilan {
namespace {

constexpr double kWaveHertz = 220;
constexpr double kWaveLevel = 0.1;
constexpr int kWaveHarmonics = 40;

constexpr int kChordChannels = 8;
constexpr int kChordKeys = 25;
constexpr int kVelocity = 80;
constexpr int kCcReverbSend = 91;
constexpr int kCcChorusSend = 93;

// The two counts have no common factor, so no key comes twice on a channel.
void SendNotes(CContender& synth, MidiStatus kind, int count) {
    for (int note = 0; note < count; ++note) {
        // Keys run from 57 - 12 = 45 to 69. Note 0 is key 45 on channel 0, and note 25 is key 45
        // on channel 1. Pairs come round again from note 8 * 25 = 200.
        synth.Send(kind, note % kChordChannels, kWaveRootKey - kChordKeys / 2 + note % kChordKeys, kVelocity);
    }
}

}  // namespace

std::vector<float> MakeWave() {
    // The loop of 44100 samples holds exactly 220 periods, so its end meets its start without a
    // step.
    std::vector<float> samples(kWaveLoopStart + kRate);
    // The highest harmonic is 40 * 220 = 8800 Hz, below half the sample rate, so nothing folds
    // back.
    for (int harmonic = 1; harmonic <= kWaveHarmonics; ++harmonic) {
        const double step = 2 * std::numbers::pi * harmonic * kWaveHertz / kRate;
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] += static_cast<float>(kWaveLevel / harmonic * std::sin(step * static_cast<double>(i)));
        }
    }
    return samples;
}

void Press(CContender& synth, const Chord& chord) {
    for (int channel = 0; channel < kChordChannels; ++channel) {
        // A bank select acts only with the next program change, so both of its halves go first.
        synth.Send(kMidiControlChange, channel, kCcBankMsb, 0);
        synth.Send(kMidiControlChange, channel, kCcBankLsb, 0);
        synth.Send(kMidiProgramChange, channel, static_cast<int>(chord.program));
        // Spreads the channels from left to right: channel 0 gets 0, channel 1 gets 127 / 7 = 18,
        // channel 7 gets 127.
        synth.Send(kMidiControlChange, channel, kCcPan, kMidiValueMax * channel / (kChordChannels - 1));
        synth.Send(kMidiControlChange, channel, kCcReverbSend, chord.reverbSend);
        synth.Send(kMidiControlChange, channel, kCcChorusSend, chord.chorusSend);
    }
    SendNotes(synth, kMidiNoteOn, chord.notes);
}

void Release(CContender& synth, const Chord& chord) {
    SendNotes(synth, kMidiNoteOff, chord.notes);
}

std::vector<float> Record(CContender& synth, int buffers) {
    std::vector<float> recording;
    for (int buffer = 0; buffer < buffers; ++buffer) {
        const std::span<const float> left = synth.RenderBuffer();
        recording.insert(recording.end(), left.begin(), left.end());
    }
    return recording;
}

// The count must be above 0, as the total is divided by it.
double TimeBuffers(CContender& synth, int buffers) {
    const double seconds = TimeCpu([&] {
        for (int buffer = 0; buffer < buffers; ++buffer) {
            synth.RenderBuffer();
        }
    });
    return seconds / buffers;
}

}  // namespace tessavilan
