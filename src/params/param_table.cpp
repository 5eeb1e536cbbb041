/*
 * Finds the constant row for an identifier by a linear search of its category's rows, and checks
 * the part and key that the scope calls for. ResolveParam builds on FindParam and gives the
 * address through which a value is then reached.
 */
#include "params/param_table.h"

#include <algorithm>

#include "engine/part_array.h"

namespace tessavilan {
namespace {

struct CategoryDesc {
    std::span<const ParamDesc> rows;
    ParamScope scope = ParamScope::Instrument;
};

CategoryDesc DescribeCategory(ParamCategory category) {
    switch (category) {
        case kParamMaster: return {MasterParamRows()};
        case kParamPart: return {PartParamRows(), ParamScope::Part};
        case kParamRhythmKey: return {RhythmKeyParamRows(), ParamScope::RhythmKey};
        case kParamScaleTune: return {ScaleTuneParamRows(), ParamScope::Part};
        case kParamReverb: return {ReverbParamRows()};
        case kParamChorus: return {ChorusParamRows()};
        case kParamReverb2: return {Reverb2ParamRows()};
        case kParamChorus2: return {Chorus2ParamRows()};
        case kParamMeter: return {MeterParamRows()};
        case kParamOutput: return {OutputParamRows()};
        // An unknown category has no rows, so a search in it finds nothing.
        default: return {};
    }
}

}  // namespace

const ParamDesc* FindParam(ParamId id) {
    for (const ParamDesc& row : DescribeCategory(CategoryOf(id)).rows) {
        if (row.number == NumberOf(id)) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<ParamAddress> ResolveParam(ParamId id) {
    const ParamDesc* row = FindParam(id);
    if (!row) {
        return std::nullopt;
    }
    // Relies on the order of ParamScope: a Part row in an Instrument category comes out as Part,
    // while a row left at Instrument in the rhythm key category comes out as RhythmKey.
    const ParamScope scope = std::max(row->scope, DescribeCategory(CategoryOf(id)).scope);
    // An Instrument parameter is given part 0, so whatever part its identifier carries cannot make
    // it fail.
    const int part = scope == ParamScope::Instrument ? 0 : PartOf(id);
    const bool hasKey = scope == ParamScope::RhythmKey;
    if (!IsPart(part) || (hasKey && !CRhythmSet::HasNote(KeyOf(id)))) {
        return std::nullopt;
    }
    return ParamAddress{*row, CategoryOf(id), scope, part, hasKey ? KeyOf(id) : 0};
}

const ValueKind& KindOf(ParamId id) {
    // Scale tune converts alike whatever its number.
    const ParamDesc* row = FindParam(CategoryOf(id) == kParamScaleTune ? MakeScaleTuneId(0) : id);
    return row ? row->kind : kAnyValue;
}

bool IsPart(int part) {
    return part >= 0 && part < kPartCount;
}

}  // namespace tessavilan
