// CSynthAccess: the control change map, its file and its listing.

#include "params/midi_names.h"
#include "params/param_context.h"
#include "params/synth_access.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

constexpr size_t kRecordSize = CControlChangeMap::kRecordSize;

// Takes no lock itself: the caller must have a CHold for as long as it uses the reference.
CControlChangeMap& MapOf(CParamContext& context) {
    return context.Engine().GetControlChangeMap();
}

// The copy is made before the hold ends, so the caller can work on it without the lock.
CControlChangeMap CopyMap(CParamContext& context) {
    const CHold hold(context);
    return MapOf(context);
}

}  // namespace

bool CSynthAccess::IsControllerAssignable(ParamId id) {
    // An id without a row in the table counts as not assignable.
    const ParamDesc* row = FindParam(id);
    return row && row->kind.controllerScale.curve != ControllerCurve::None;
}

std::optional<ControllerAddress> CSynthAccess::FindController(ParamId id) {
    const CHold hold(*m_context);
    // Assigning normalizes the id in the same way, so both sides compare the same form.
    return MapOf(*m_context).Find(NormalizeParamId(id));
}

bool CSynthAccess::AssignController(ParamId id, int channel, int controller) {
    const CHold hold(*m_context);
    // A negative channel or controller means unbinding: the address that the parameter has now is
    // given kNoParam. With nothing bound the result is false.
    if (channel >= 0 && controller >= 0) {
        return MapOf(*m_context).Assign(NormalizeParamId(id), channel, controller);
    }
    // FindController takes its own hold inside this one, so the lock has to let the same thread in
    // again.
    const std::optional<ControllerAddress> bound = FindController(id);
    return bound && MapOf(*m_context).Assign(kNoParam, bound->channel, bound->controller);
}

bool CSynthAccess::AssignControllerAllParts(ParamId id, int controller) {
    if (CategoryOf(id) != kParamPart && CategoryOf(id) != kParamScaleTune) {
        return false;
    }
    bool all = true;
    for (int part = 0; part < kPartCount; ++part) {
        // The call stands before the && so that each part is tried even after one has failed; the
        // other way round, the first failure would end the assigning. Each part gets the channel
        // of its own number, and bindings already made stay when a later one fails.
        all = AssignController(WithPart(id, part), part, controller) && all;
    }
    return all;
}

ParamId CSynthAccess::GetControllerParam(int channel, int controller) {
    const CHold hold(*m_context);
    return MapOf(*m_context).Get(channel, controller);
}

bool CSynthAccess::SetControlChangeMapPreset(int preset) {
    const CHold hold(*m_context);
    return MapOf(*m_context).SetPreset(preset);
}

void CSynthAccess::BeginControllerLearn() {
    const CHold hold(*m_context);
    MapOf(*m_context).SetLearning(true);
}

void CSynthAccess::EndControllerLearn() {
    const CHold hold(*m_context);
    MapOf(*m_context).SetLearning(false);
}

std::vector<uint8_t> CSynthAccess::GetControlChangeMapImage() {
    std::vector<uint8_t> image(kRecordSize);
    CopyMap(*m_context).CopyTo(std::span(image).first<kRecordSize>());
    return image;
}

bool CSynthAccess::SetControlChangeMapImage(std::span<const uint8_t> image) {
    // Checked first because taking the first kRecordSize bytes of a shorter span is undefined.
    if (image.size() != kRecordSize) {
        return false;
    }
    const CHold hold(*m_context);
    MapOf(*m_context).CopyFrom(image.first<kRecordSize>());
    return true;
}

std::vector<uint8_t> CSynthAccess::ExportControlChangeMapText() {
    // Works on a copy, so the listing shows the map at one moment and the lock is not held while
    // the text is built.
    const CControlChangeMap map = CopyMap(*m_context);
    std::string text = "# Control Change Map\n#\n\nCh  CC#  Parameter\n\n";
    for (int channel = 0; channel < kMidiChannelCount; ++channel) {
        for (int controller = 0; controller < CControlChangeMap::kControllerCount; ++controller) {
            if (CControlChangeMap::IsMappable(controller)) {
                const ParamId id = map.Get(channel, controller);
                // A controller without a parameter is still listed, under its own name.
                const std::string name(id == kNoParam ? GetControllerName(controller) : GetParamName(id));
                text += Format("%2d  %3d  %s\n", channel + 1, controller, name.c_str());
            }
        }
    }
    // The closing zero is part of the returned bytes, so their count is one more than the text's
    // length.
    text += '\0';
    return {text.begin(), text.end()};
}

}  // namespace tessavilan
