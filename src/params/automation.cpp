// CSynthAccess: the parameter that the host automates. A loaded performance can leave any code at all in the
// slot; one without a float scale is neither read nor set.

#include "params/param_context.h"
#include "params/synth_access.h"
#include "params/value_conversion.h"

namespace tessavilan {
namespace {

bool IsAutomatable(ParamId id) {
    return KindOf(id).floatScale.span != 0;
}

}  // namespace

ParamId CSynthAccess::GetAutomationSlot(int slot) {
    const CHold hold(*m_context);
    return m_context->Engine().GetSystem().GetAutomationSlots().GetAt(slot);
}

bool CSynthAccess::AssignAutomationSlot(int slot, ParamId id) {
    const CHold hold(*m_context);
    return IsAutomatable(id) && m_context->Engine().GetSystem().GetAutomationSlots().Assign(slot, id);
}

float CSynthAccess::GetAutomationValue(int slot) {
    const ParamId id = GetAutomationSlot(slot);
    const std::optional<int> value = IsAutomatable(id) ? m_context->Get(id) : std::nullopt;
    return value ? ConvertParamToNormalized(id, *value).value_or(0.0f) : 0.0f;
}

void CSynthAccess::SetAutomationValue(int slot, float normalized) {
    const ParamId id = GetAutomationSlot(slot);
    if (const std::optional<int> value = ConvertParamFromNormalized(id, normalized)) {
        // Some scales reach past what the setter takes. Unclamped, a pan swept to 0 would stop short of the
        // left, wherever the last step happened to leave it.
        m_context->Set(id, KindOf(id).range.Clamp(*value), kSetNoEcho);
    }
}

}  // namespace tessavilan
