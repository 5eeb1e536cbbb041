// CSynthAccess: the two effect preset lists. Choosing a row is a parameter, in effect_params.cpp.

#include "params/param_context.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

// What tells the two lists apart.
struct PresetList {
    // Pointers to members let StorePreset and SetPresetImage be written once and run on either
    // list.
    bool (CEffectPresetBank::*recall)(int row);
    bool (CEffectPresetBank::*store)(int row, std::string_view name);
    bool (CEffectPresetBank::*setImage)(std::span<const uint8_t> image);
    ParamId preset;
    ParamId type;
    ParamId edited;
};

// The initialisers follow the order of the members. The three ids share one type, so swapping two
// of them would still compile and would notify the wrong parameter.
constexpr PresetList kReverbList = {
    &CEffectPresetBank::RecallReverb,  &CEffectPresetBank::StoreReverb, &CEffectPresetBank::SetReverbImage,
    MakeReverbId(ReverbParam::Preset), MakeReverbId(ReverbParam::Type), kReverbEdited,
};

constexpr PresetList kChorusList = {
    &CEffectPresetBank::RecallChorus,  &CEffectPresetBank::StoreChorus, &CEffectPresetBank::SetChorusImage,
    MakeChorusId(ChorusParam::Preset), MakeChorusId(ChorusParam::Type), kChorusEdited,
};

bool StorePreset(CParamContext& context, const PresetList& list, int row, std::string_view name) {
    const CHold hold(context);
    // A refused store returns before any notification, so listeners hear nothing about it. On
    // success the type and the edited mark are announced within the same hold.
    if (!(context.Dsp().GetEffectPresets().*list.store)(row, name)) {
        return false;
    }
    context.Notify(list.type);
    context.Notify(list.edited);
    return true;
}

// The current row is recalled whether or not the image was taken.
bool SetPresetImage(CParamContext& context, const PresetList& list, std::span<const uint8_t> image) {
    CEffectPresetBank& bank = context.Dsp().GetEffectPresets();
    // The new image has to be in the bank before the recall, or the unit would get the old
    // contents of the row. The result is kept and returned only after the recall has been done.
    const bool loaded = (bank.*list.setImage)(image);

    // When the preset parameter has no value, row 0 is recalled.
    const CHold hold(context);
    (bank.*list.recall)(context.Get(list.preset).value_or(0));
    // The row number can be the same as before while its name and contents are not, so it is
    // announced without comparing.
    context.Notify(list.preset);
    return loaded;
}

}  // namespace

int CSynthAccess::GetEffectPresetCount() {
    return kEffectPresetCount;
}

int CSynthAccess::GetReverbFactoryPresetCount() {
    return kFactoryEffectPresetCount;
}

int CSynthAccess::GetChorusFactoryPresetCount() {
    return kFactoryEffectPresetCount;
}

std::string CSynthAccess::GetReverbPresetName(int row) {
    return m_context->Dsp().GetEffectPresets().GetReverbName(row);
}

std::string CSynthAccess::GetChorusPresetName(int row) {
    return m_context->Dsp().GetEffectPresets().GetChorusName(row);
}

bool CSynthAccess::StoreReverbPreset(int row, std::string_view name) {
    return StorePreset(*m_context, kReverbList, row, name);
}

bool CSynthAccess::StoreChorusPreset(int row, std::string_view name) {
    return StorePreset(*m_context, kChorusList, row, name);
}

std::vector<uint8_t> CSynthAccess::GetReverbPresetImage() {
    return m_context->Dsp().GetEffectPresets().GetReverbImage();
}

std::vector<uint8_t> CSynthAccess::GetChorusPresetImage() {
    return m_context->Dsp().GetEffectPresets().GetChorusImage();
}

bool CSynthAccess::SetReverbPresetImage(std::span<const uint8_t> image) {
    return SetPresetImage(*m_context, kReverbList, image);
}

bool CSynthAccess::SetChorusPresetImage(std::span<const uint8_t> image) {
    return SetPresetImage(*m_context, kChorusList, image);
}

}  // namespace tessavilan
