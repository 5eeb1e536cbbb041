// CSynthAccess: applying an ensemble template, and playing its recorded example.

#include "params/ensemble_templates.h"
#include "params/param_context.h"
#include "params/synth_access.h"
#include "params/tone_selection.h"

namespace tessavilan {
namespace {

// The template header states 16 parts and 14 templates as plain numbers. These checks stop the
// build when the engine's part count or the number of recorded examples departs from them.
static_assert(std::size(EnsembleTemplate().parts) == kPartCount);
static_assert(kEnsembleTemplateCount == CEnsembleAudition::kExampleCount);

// What an unused part holds, with its partials turned down.
constexpr int kUnusedPartBank = MakeBankWord(0, 5);
constexpr std::string_view kUnusedPartName = "--------";

void Seat(CPart& part, const EnsemblePart& seat) {
    SelectTone(part, MakeBankWord(0, seat.bankLsb), seat.program);
    CPartParam& record = part.GetParam();
    record.SetPan(seat.pan);
    record.SetVolume(seat.volume);
    record.SetReverbSend(seat.reverbSend);
    record.SetChorusSend(seat.chorusSend);
}

// The part keeps its channel, so that a program change brings it back.
void LeaveUnused(CPart& part, const EnsemblePart& seat) {
    // The tone has to be selected first, since the levels below belong to the tone just loaded.
    SelectTone(part, kUnusedPartBank, 0);
    for (CPatchPartial& partial : part.GetTone().partials) {
        partial.SetLevel(0);
    }
    CPartParam& record = part.GetParam();
    record.SetPan(seat.pan);
    record.SetVolume(seat.volume);
    record.SetName(kUnusedPartName);
    // This comes last, so that the changes above do not leave the part marked as modified.
    record.SetModified(false);
}

}  // namespace

bool CSynthAccess::ApplyEnsembleTemplate(int index, ParamSetMode mode) {
    if (index < 0 || index >= kEnsembleTemplateCount) {
        return false;
    }
    const EnsembleTemplate& ensemble = kEnsembleTemplates[index];

    const CHold hold(*m_context);
    for (CPart& part : m_context->Engine().GetParts()) {
        // The seat is found by the part's own index, not by its position in the loop. String Trio
        // lists three seats, so parts 0 to 2 get a tone and parts 3 to 15 are left unused, with
        // the default pan 0 and volume 100.
        const EnsemblePart& seat = ensemble.parts[part.GetIndex()];
        if (seat.IsOff()) {
            LeaveUnused(part, seat);
        } else {
            Seat(part, seat);
        }
    }
    CEffectPresetBank& presets = m_context->Dsp().GetEffectPresets();
    presets.RecallChorus(ensemble.chorusPreset);
    presets.RecallReverb(ensemble.reverbPreset);
    // One notification covers the parts and both effects, so it comes after all of them are set.
    m_context->Notify(kPerformanceChanged, mode);
    return true;
}

// The index matters only for a press; a release fades out whatever is playing.
void CSynthAccess::PlayEnsembleAudition(int index, bool pressed) {
    if (pressed) {
        m_context->Audition().Play(index);
    } else {
        m_context->Audition().FadeOut();
    }
}

bool CSynthAccess::IsEnsembleAuditionPlaying() {
    const CHold hold(*m_context);
    return m_context->Audition().IsPlaying();
}

}  // namespace tessavilan
