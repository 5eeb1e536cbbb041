#pragma once

#include "engine/midi.h"

namespace tessavilan {

class CPart;

// Bank select MSB and LSB in one number.
constexpr int MakeBankWord(int msb, int lsb) {
    return msb * kMidiValueCount + lsb;
}

constexpr int BankMsbOf(int bankWord) {
    return bankWord / kMidiValueCount;
}

constexpr int BankLsbOf(int bankWord) {
    return bankWord % kMidiValueCount;
}

// All under the DSP engine lock, and none notifies.

// As from MIDI: both halves of the bank select, then the program change.
void SelectTone(CPart& part, int bankWord, int program);

// Through all programs in the order of the patch menu, and round again.
void SelectNextTone(CPart& part);
void SelectPreviousTone(CPart& part);

}  // namespace tessavilan
