// One row describes each parameter. Getting, setting, resetting, its name, its text, both conversions and
// whether the host or a controller may drive it are all read from that row. The rows of a category are in the
// category's own file, beside the few functions that its special cases need.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/param_id.h"
#include "engine/part_dirty_flags.h"
#include "params/value_kind.h"

namespace tessavilan {

struct ParamTarget;

// How a value is reached. Whatever is null, the parameter does not have.
struct ParamAccess {
    int (*get)(const ParamTarget&) = nullptr;
    // Given a value within the range. False refuses it all the same.
    bool (*set)(const ParamTarget&, int value) = nullptr;
    // For a parameter that only some effect types have.
    bool (*exists)(const ParamTarget&) = nullptr;
    // For a text that is not made from the value. It allocates, so it is called without the lock.
    std::string (*text)(const ParamTarget&) = nullptr;
};

// Which fields of an identifier pick the value.
enum class ParamScope : uint8_t { Instrument, Part, RhythmKey };

enum class Posting : uint8_t { Never, UnlessQuiet, Always };

// A number within a category, from any of the categories' enumerations.
struct ParamNumber {
    template <typename Number>
    constexpr ParamNumber(Number number) : value(static_cast<int>(number)) {}

    int value;
};

// A notification that follows a change: a code of the same category, part and key.
struct ParamPost {
    int number = 0;
    Posting when = Posting::Never;
};

struct ParamDesc {
private:
    // First, because Clang needs a constexpr template defined before its callers are.
    template <typename Member>
    constexpr ParamDesc With(Member ParamDesc::*member, std::type_identity_t<Member> value) const {
        ParamDesc row = *this;
        row.*member = value;
        return row;
    }

public:
    // The name is a format whose %s, if it has one, takes the part and key; null for none.
    constexpr ParamDesc(ParamNumber ownNumber, const char* nameFormat, ValueKind valueKind,
                        ParamAccess valueAccess = {})
        : number(ownNumber.value),
          name(nameFormat),
          kind(valueKind),
          access(valueAccess),
          post{number, Posting::UnlessQuiet},
          panelNumber(number) {}

    // Each of these gives the row with one departure from the usual.

    constexpr ParamDesc ResetsTo(int value) const { return With(&ParamDesc::defaultValue, {value}); }
    constexpr ParamDesc Dirties(PartDirtyFlags flags) const { return With(&ParamDesc::dirty, flags); }
    constexpr ParamDesc OfPart() const { return With(&ParamDesc::scope, ParamScope::Part); }
    constexpr ParamDesc Unlocked() const { return With(&ParamDesc::needsLock, false); }
    constexpr ParamDesc NoPanelOperation() const { return With(&ParamDesc::panelNumber, {}); }
    constexpr ParamDesc Silent() const { return NoPanelOperation().With(&ParamDesc::post, {}); }
    constexpr ParamDesc Posts(ParamNumber code, Posting when = Posting::UnlessQuiet) const {
        return With(&ParamDesc::post, {code.value, when});
    }
    constexpr ParamDesc ThenPosts(ParamNumber code, Posting when) const {
        return With(&ParamDesc::laterPost, {code.value, when});
    }
    constexpr ParamDesc ReportedAs(ParamNumber code) const {
        return Posts(code).With(&ParamDesc::panelNumber, {code.value});
    }

    int number;
    const char* name;
    ValueKind kind;
    ParamAccess access;
    ParamPost post;
    ParamPost laterPost;
    std::optional<int> panelNumber;  // under which a change is offered to the host
    std::optional<int> defaultValue;
    PartDirtyFlags dirty = kDirtyNone;
    ParamScope scope = ParamScope::Instrument;  // at least that of its category
    bool needsLock = true;                      // the DSP engine's, around `get` and `set`
};

// An identifier that names something that exists. Fields outside its scope are 0.
struct ParamAddress {
    const ParamDesc& row;
    ParamCategory category;
    ParamScope scope;
    int part;
    int key;

    ParamId CodeOf(int number) const { return MakeParamId(category, number, part, key); }
};

// These read constant data: any thread.

// By category and number; null when there is no such parameter.
const ParamDesc* FindParam(ParamId id);

// Nothing also for a part above 15 or a key that no rhythm set has, which only a damaged file can name.
std::optional<ParamAddress> ResolveParam(ParamId id);

// A kind without scales when there is no such parameter.
const ValueKind& KindOf(ParamId id);

bool IsPart(int part);

std::span<const ParamDesc> MasterParamRows();
std::span<const ParamDesc> PartParamRows();
std::span<const ParamDesc> RhythmKeyParamRows();
std::span<const ParamDesc> ScaleTuneParamRows();
std::span<const ParamDesc> ReverbParamRows();
std::span<const ParamDesc> ChorusParamRows();
std::span<const ParamDesc> Reverb2ParamRows();
std::span<const ParamDesc> Chorus2ParamRows();
std::span<const ParamDesc> MeterParamRows();
std::span<const ParamDesc> OutputParamRows();

}  // namespace tessavilan
