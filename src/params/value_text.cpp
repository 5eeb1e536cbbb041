/*
 * Turns parameter values into the fixed texts of the displays. Plain numbers go through a few
 * printf-style formats, while steps of uneven scales are looked up, either in a table of ready
 * texts or in a list of stretches from which the number is computed. An index outside such a table
 * or list gives an empty text. Nothing here changes state, so the functions can be called in any
 * order.
 */
#include "params/value_text.h"

#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>

#include "platform/text.h"

// Fractions are written from whole tenths and hundredths: "%f" would follow the host's locale.

namespace tessavilan {
namespace {

constexpr const char* kBypass = "BYP.";

constexpr const char* kEqQs[] = {"0.5", "1.0", "2.0", "4.0", "8.0"};

constexpr const char* kFilterFrequencies[] = {" 200", " 250", " 315", " 400", " 500", " 630",
                                              " 800", "1000", "1250", "1600", "2000", "2500",
                                              "3150", "4000", "5000", "6300", "8000"};

// Bypass is an entry of this table, at index 20, whereas FormatDampFrequency adds it after the end
// of the shared filter table.
constexpr const char* kHighCuts[] = {"  160", "  200", "  250", "  320", "  400", "  500", "  640",
                                     "  800", " 1000", " 1250", " 1600", " 2000", " 2500", " 3200",
                                     " 4000", " 5000", " 6400", " 8000", "10000", "12500", kBypass};

constexpr const char* kLfDampFrequencies[] = {"  50", "  64", "  80", " 100", " 125", " 160", " 200",
                                              " 250", " 320", " 400", " 500", " 640", " 800", "1000",
                                              "1250", "1600", "2000", "2500", "3200", "4000"};

constexpr const char* kHfDampFrequencies[] = {" 4000", " 5000", " 6400", " 8000",
                                              "10000", "12500", "16000", "20000"};

// A stretch of a scale whose steps grow coarser as it rises.
struct Stretch {
    // Both indices are inclusive, and firstValue belongs to firstIndex.
    int firstIndex;
    int lastIndex;
    int firstValue;
    int step;
};

// The stretches join without a gap: index 49 is 4.9 ms, 50 is 5.0, 59 is 9.5, 60 is 10.0 and 124
// is 98.0.
constexpr Stretch kPreDelayTenths[] = {
    {0, 49, 0, 1}, {50, 59, 50, 5}, {60, 99, 100, 10}, {100, 124, 500, 20}};
constexpr int kLongestPreDelay = 125;  // 100 ms, which leaves no room for the tenths

// Runs from 0.05 Hz at index 0 through 5.00 at 99, 5.10 at 100 and 7.50 at 120 to 11.00 at 127.
constexpr Stretch kChorusRateHundredths[] = {{0, 99, 5, 5}, {100, 119, 510, 10}, {120, 127, 750, 50}};

constexpr int kDegreesPerPhaseStep = 2;
constexpr int kNoFeedback = 49;
constexpr int kPercentPerFeedbackStep = 2;

// Finds the stretch that holds the index and counts on from its first value: pre-delay index 55
// lies in the second, so 50 + 5 * 5 = 75 tenths. An index in no stretch gives nothing.
std::optional<int> ValueAt(std::span<const Stretch> scale, int index) {
    for (const Stretch& stretch : scale) {
        if (index >= stretch.firstIndex && index <= stretch.lastIndex) {
            return stretch.firstValue + (index - stretch.firstIndex) * stretch.step;
        }
    }
    return std::nullopt;
}

std::string TextAt(std::span<const char* const> texts, int index) {
    // std::ssize is signed, so the comparison with an int index involves no unsigned conversion.
    return index >= 0 && index < std::ssize(texts) ? texts[index] : "";
}

}  // namespace

std::string FormatNumber(int value) {
    return Format("%3d", value);
}

std::string FormatZeroPadded(int value) {
    return Format("%03d", value);
}

std::string FormatSigned(int value) {
    // Zero goes the other way because "%+3d" would write it as " +0".
    return value == 0 ? FormatNumber(value) : Format("%+3d", value);
}

std::string FormatPartOffset(int value) {
    // Zero alone is padded to four characters; other values keep the three of FormatSigned.
    return value == 0 ? Format(" %3d", value) : FormatSigned(value);
}

std::string FormatTenths(int tenths) {
    // Expects 0 or more: the remainder of a negative number would put a second minus sign after
    // the point.
    return Format("%d.%d", tenths / 10, tenths % 10);
}

std::string FormatChannel(int channel) {
    return Format("%02d", channel + 1);
}

std::string FormatPartPan(int pan) {
    return pan == 0 ? " 0" : FormatKeyPan(pan);
}

std::string FormatKeyPan(int pan) {
    return pan == 0 ? "0" : Format("%c%d", pan < 0 ? 'L' : 'R', std::abs(pan));
}

std::string FormatSoloSwitch(int value) {
    return value > 0 ? "MONO" : "POLY";
}

std::string FormatPreDelay(int index) {
    // Has to be tested before the lookup, since the last stretch ends at 124 and this index would
    // come out empty.
    if (index == kLongestPreDelay) {
        return "100";
    }
    const std::optional<int> tenths = ValueAt(kPreDelayTenths, index);
    return tenths ? FormatTenths(*tenths) : "";
}

std::string FormatChorusRate(int index) {
    const std::optional<int> hundredths = ValueAt(kChorusRateHundredths, index);
    // The two-digit remainder matters: 5 hundredths must read "0.05", not "0.5".
    return hundredths ? Format("%d.%02d", *hundredths / 100, *hundredths % 100) : "";
}

std::string FormatChorusPhase(int index) {
    return FormatNumber(index * kDegreesPerPhaseStep);
}

std::string FormatDelayTime(int milliseconds) {
    return Format("%4d", milliseconds);
}

std::string FormatDelayFeedback(int index) {
    // Index 49 is the zero point, so 0 gives -98 and 60 gives (60 - 49) * 2 = +22.
    return FormatSigned((index - kNoFeedback) * kPercentPerFeedbackStep);
}

std::string FormatEqQ(int index) {
    return TextAt(kEqQs, index);
}

std::string FormatFilterFrequency(int index) {
    return TextAt(kFilterFrequencies, index);
}

std::string FormatDampFrequency(int index) {
    // Index 17, one past the 17 frequencies, is the bypass step; anything further still comes out
    // empty.
    return index == std::ssize(kFilterFrequencies) ? kBypass : FormatFilterFrequency(index);
}

std::string FormatHighCut(int index) {
    return TextAt(kHighCuts, index);
}

std::string FormatLfDampFrequency(int index) {
    return TextAt(kLfDampFrequencies, index);
}

std::string FormatHfDampFrequency(int index) {
    return TextAt(kHfDampFrequencies, index);
}

}  // namespace tessavilan
