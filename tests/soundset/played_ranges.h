// The keys on which each preset tone plays its instrument.
#pragma once

#include <string_view>
#include <utility>

#include "platform/text.h"
#include "tonedata/tone_table.h"

namespace tessavilan {

// The table's range, but for the splits and layers of several instruments, which it gives as all keys.
inline std::pair<int, int> GetPlayedRange(const ToneTableRow& row) {
    struct KeyRange {
        std::string_view name;
        int low, high;
    };
    constexpr KeyRange kPlayedRanges[] = {
        {"ContraBasses/Cellos", 23, 81},   {"Cbs/Vcs Spiccato", 23, 81},
        {"Cbs/Vcs Pizzcato", 23, 81},      {"Cbs/Vcs Tremolo", 23, 81},
        {"Slow Strings", 23, 105},         {"Full Strings", 23, 105},
        {"FullStrings Tremolo", 23, 105},  {"FullStrings Spiccato", 23, 105},
        {"FullStrings Pizzcato", 23, 105}, {"Bs.Trombone/TB Sect.", 29, 74},
        {"Tuba/Tbs Staccato", 27, 74},     {"Tessavilan Ensemble", 27, 82},
        {"Timpani/Timpani Roll", 36, 83},
    };
    for (const KeyRange& range : kPlayedRanges) {
        if (range.name == Trim(row.name)) {
            return {range.low, range.high};
        }
    }
    return {row.keyLow, row.keyHigh};
}

}  // namespace tessavilan
