// What both synthesizers are given to play: one looped wave, and chords of it.
#pragma once

#include <span>
#include <vector>

#include "engine/midi.h"
#include "host/hosted_plugin.h"

namespace tessavilan {

inline constexpr int kRate = 44100;
inline constexpr int kBufferFrames = 512;
inline constexpr double kBufferSeconds = static_cast<double>(kBufferFrames) / kRate;
inline constexpr int kBuffersPerSecond = kRate / kBufferFrames;

// A sawtooth at kRate. After its attack, a second of it loops.
inline constexpr int kWaveRootKey = 57;
inline constexpr size_t kWaveLoopStart = kRate / 10;
std::vector<float> MakeWave();

// Programs of bank 0. Both play one wave a note, with vibrato, and die away over several seconds.
enum class Program { Filtered, Unfiltered };

constexpr MidiMessage MakeMessage(MidiStatus kind, int channel, int data1, int data2) {
    return {static_cast<uint8_t>(kind | channel), static_cast<uint8_t>(data1), static_cast<uint8_t>(data2)};
}

// A synthesizer at kRate, with its reverb and chorus on, that has these programs. One thread at a time.
class CContender {
public:
    virtual ~CContender() = default;

    // Takes effect at the start of the next buffer.
    virtual void Send(MidiStatus kind, int channel, int data1, int data2 = 0) = 0;

    // Renders kBufferFrames in stereo, and returns the left channel.
    virtual std::span<const float> RenderBuffer() = 0;

    virtual int CountSoundingWaves() = 0;
};

// Keys of the two octaves around the wave's root, held on eight channels.
struct Chord {
    int notes = 0;
    Program program = Program::Filtered;
    int reverbSend = 64;
    int chorusSend = 64;
};

void Press(CContender& synth, const Chord& chord);
void Release(CContender& synth, const Chord& chord);

// The left channel of so many buffers.
std::vector<float> Record(CContender& synth, int buffers);

// Seconds of CPU time for a buffer, as the mean of so many.
double TimeBuffers(CContender& synth, int buffers);

}  // namespace tessavilan
