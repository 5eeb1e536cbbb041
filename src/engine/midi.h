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
    kCcPortamento = 65,
    kCcSostenuto = 66,
    kCcSoftPedal = 67,
    kCcNrpnLsb = 98,
    kCcNrpnMsb = 99,
    kCcRpnLsb = 100,
    kCcRpnMsb = 101,
    kCcAllSoundOff = 120,  // the first of the channel mode messages
    kCcResetControllers = 121,
    kCcLocalControl = 122,
    kCcAllNotesOff = 123,
    kCcOmniOff = 124,
    kCcOmniOn = 125,
    kCcMonoOn = 126,
    kCcPolyOn = 127,
};

// A 14-bit value with its upper or its lower seven bits replaced.
constexpr int WithHalf(int value14Bit, int half, bool isMsb) {
    return isMsb ? half << 7 | (value14Bit & 0x7F) : (value14Bit & 0x3F80) | half;
}

constexpr bool IsPedalDown(int value) {
    return value >= 64;
}

}  // namespace tessavilan
