#pragma once

#include <string>

namespace tessavilan {

// Writes a value as the editor shows it; empty for a value that has no text. The blanks are part of the
// texts: they keep the digits in place in the displays.
using TextFormat = std::string (*)(int value);

std::string FormatNumber(int value);       // "  7"
std::string FormatZeroPadded(int value);   // "007"
std::string FormatSigned(int value);       // " +7", "  0"
std::string FormatPartOffset(int value);   // " +7", "   0"
std::string FormatTenths(int tenths);      // "440.0"
std::string FormatChannel(int channel);    // "01" for channel 0
std::string FormatPartPan(int pan);        // "L5", " 0", "R7"
std::string FormatKeyPan(int pan);         // "L5", "0", "R7"
std::string FormatSoloSwitch(int value);   // "POLY", "MONO"
std::string FormatPreDelay(int index);     // ms
std::string FormatChorusRate(int index);   // Hz
std::string FormatChorusPhase(int index);  // degrees
std::string FormatDelayTime(int milliseconds);
std::string FormatDelayFeedback(int index);  // per cent
std::string FormatEqQ(int index);

// Frequencies in Hz; the last step of the two that end in "BYP." switches the filter off.
std::string FormatFilterFrequency(int index);
std::string FormatDampFrequency(int index);
std::string FormatHighCut(int index);
std::string FormatLfDampFrequency(int index);
std::string FormatHfDampFrequency(int index);

}  // namespace tessavilan
