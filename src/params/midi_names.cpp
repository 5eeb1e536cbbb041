/*
 * Turns key and controller numbers into the text shown for them, from fixed names and without any
 * state.
 */
#include "params/midi_names.h"

#include <iterator>

#include "engine/midi.h"
#include "platform/text.h"

namespace tessavilan {

std::string GetNoteName(int key) {
    constexpr const char* kNames[] = {"C ", "C#", "D ", "Eb", "E ", "F ", "F#", "G ", "G#", "A ", "Bb", "B "};
    constexpr int kOctave = std::size(kNames);
    // Key 0 gives "C -1" and key 127 gives "G 9": 127 % 12 is 7, and 127 / 12 - 1 is 9. A negative
    // key would index outside the table.
    return Format("%s%d", kNames[key % kOctave], key / kOctave - 1);
}

std::string_view GetControllerName(int controller) {
    switch (controller) {
        case kCcModulation: return "Modulation";
        case kCcDataEntryMsb: return "Data Entry MSB";
        case kCcExpression: return "Expression";
        case kCcDataEntryLsb: return "Data Entry LSB";
        case kCcHold: return "Hold 1";
        case kCcSostenuto: return "Sostenuto";
        case kCcSoftPedal: return "Soft";
        case kCcNrpnLsb: return "NRPN LSB";
        case kCcNrpnMsb: return "NRPN MSB";
        case kCcRpnLsb: return "RPN LSB";
        case kCcRpnMsb: return "RPN MSB";
        default: return kNoName;
    }
}

}  // namespace tessavilan
