#pragma once

namespace tessavilan {

inline constexpr int kMidiChannelCount = 16;
inline constexpr int kMidiValueCount = 128;  // notes, controllers, programs: whatever a data byte names
inline constexpr int kMidiValueMax = kMidiValueCount - 1;
inline constexpr int kBendCentre = 8192;
inline constexpr int kDefaultReleaseVelocity = 64;

// The high nibble of a status byte.
enum MidiStatus : int {
    kMidiNoteOff = 0x80,
    kMidiNoteOn = 0x90,
    kMidiKeyPressure = 0xA0,
    kMidiControlChange = 0xB0,
    kMidiProgramChange = 0xC0,
    kMidiChannelPressure = 0xD0,
    kMidiPitchBend = 0xE0,
    kMidiSystem = 0xF0,
};

constexpr MidiStatus StatusKindOf(int status) {
    return static_cast<MidiStatus>(status & 0xF0);
}

constexpr int ChannelOfStatus(int status) {
    return status & 0x0F;
}

// Of a channel message.
constexpr int CountDataBytes(MidiStatus kind) {
    return kind == kMidiProgramChange || kind == kMidiChannelPressure ? 1 : 2;
}

enum MidiController : int {
    kCcBankMsb = 0,
    kCcModulation = 1,
    kCcBreath = 2,
    kCcDataEntryMsb = 6,
    kCcVolume = 7,
    kCcPan = 10,
    kCcExpression = 11,
    kCcBankLsb = 32,
    kCcDataEntryLsb = 38,
    kCcHold = 64,
    kCcNrpnLsb = 98,
    kCcNrpnMsb = 99,
    kCcRpnLsb = 100,
    kCcRpnMsb = 101,
    kCcAllSoundOff = 120,  // the first of the channel mode messages
    kCcAllNotesOff = 123,
};

constexpr bool IsPedalDown(int value) {
    return value >= 64;
}

}  // namespace tessavilan
