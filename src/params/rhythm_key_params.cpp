// The instruments of a part's rhythm set. Level, pan and sends are in the part's copy of the set, which marks
// the part dirty itself; the rest is in the part's record.

#include "params/midi_names.h"
#include "params/param_table.h"
#include "params/param_target.h"
#include "params/synth_access.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

constexpr ValueKind kPan = kOffsetValue.Settable({-64, 63}).Shown(FormatKeyPan);

// As kStored, for members that take the key first.
template <auto kOwner, auto kGet, auto kSet, int kBias = 0>
constexpr ParamAccess kPerKey = {
    [](const ParamTarget& target) { return ((target.*kOwner)().*kGet)(target.key) - kBias; },
    [](const ParamTarget& target, int value) {
        return ((target.*kOwner)().*kSet)(target.key, value + kBias);
    },
};

template <auto kGet, auto kSet, int kBias = 0>
constexpr ParamAccess kInSet = kPerKey<&ParamTarget::Part, kGet, kSet, kBias>;

template <auto kGet, auto kSet>
constexpr ParamAccess kInRecord = kPerKey<&ParamTarget::Record, kGet, kSet>;

CRhythmKey CopyKey(const ParamTarget& target) {
    const CHold hold(target.context);
    return target.Part().GetRhythmSet().KeyOfNote(target.key);
}

std::string GetKeyNameText(const ParamTarget& target) {
    return std::string(CopyKey(target).GetName());
}

int GetStereo(const ParamTarget& target) {
    const CRhythmKey& key = target.Part().GetRhythmSet().KeyOfNote(target.key);
    for (int wave = 0; wave < CRhythmKey::kWaveCount; ++wave) {
        if (key.GetWaveNumberL(wave) && key.GetWaveNumberR(wave)) {
            return target.Record().GetKeyStereoOff(target.key) ? kStereoOff : kStereoOn;
        }
    }
    return kStereoUnavailable;
}

// Unlike a tone, a key without stereo waves takes the setting.
bool SetStereo(const ParamTarget& target, int value) {
    return value != kStereoUnavailable && target.Record().SetKeyStereoOff(target.key, value == kStereoOff);
}

using enum RhythmKeyParam;

// clang-format off
constexpr ParamDesc kRows[] = {
    ParamDesc(Name, nullptr, kAnyValue, {.set = kOnlyPosted.set, .text = GetKeyNameText})
        .Posts(Name, Posting::Always).NoPanelOperation(),
    ParamDesc(Level, "Inst. Level %s", kSevenBitValue, kInSet<&CPart::GetKeyLevel, &CPart::SetKeyLevel>),
    ParamDesc(Pan, "Inst. Pan %s", kPan, kInSet<&CPart::GetKeyPan, &CPart::SetKeyPan, kToneBias>),
    ParamDesc(CoarseTune, "Inst. Coarse Tune %s", Centred(48),
              kInRecord<&CPartParam::GetKeyCoarse, &CPartParam::SetKeyCoarse>),
    ParamDesc(FineTune, "Inst. Fine Tune %s", Centred(50),
              kInRecord<&CPartParam::GetKeyFine, &CPartParam::SetKeyFine>).Dirties(kDirtyPitch),
    ParamDesc(ReverbSend, "Inst. Rev Send %s", kSevenBitValue,
              kInSet<&CPart::GetKeyReverbSend, &CPart::SetKeyReverbSend>),
    ParamDesc(ChorusSend, "Inst. Cho Send %s", kSevenBitValue,
              kInSet<&CPart::GetKeyChorusSend, &CPart::SetKeyChorusSend>),
    ParamDesc(Stereo, "Inst. Stereo %s", kStereoValue, {GetStereo, SetStereo}),
};
// clang-format on

}  // namespace

std::span<const ParamDesc> RhythmKeyParamRows() {
    return kRows;
}

// The key selector shows this and its menu lists it. A code outside the parts and keys has no label.
std::string CSynthAccess::GetRhythmKeyLabel(ParamId id) {
    if (!ResolveParam(id)) {
        return {};
    }
    return Format("%s : %s", GetNoteName(KeyOf(id)).c_str(), GetRhythmKeyName(PartOf(id), KeyOf(id)).c_str());
}

}  // namespace tessavilan
