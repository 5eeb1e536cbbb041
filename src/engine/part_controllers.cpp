// CPart: controllers, pitch bend, the registered parameters, and how changes reach the voices.

#include <algorithm>

#include "dsp/dsp_engine.h"
#include "engine/part.h"
#include "engine/synth_engine.h"
#include "engine/voice_curves.h"

namespace tessavilan {
namespace {

enum RegisteredParameter { kRpnBendRange = 0, kRpnFineTune = 1, kRpnCoarseTune = 2, kRpnModDepthRange = 5 };

}  // namespace

// Takes a controller message for the part. A value that sounding voices must follow also raises a
// dirty flag, which FlushDirty later hands to them.
void CPart::OnControlChange(int controller, int value) {
    switch (controller) {
        case kCcBankMsb:
        case kCcBankLsb:
            m_state.bankWord =
                static_cast<uint16_t>(WithHalf(m_state.bankWord, value, controller == kCcBankMsb));
            break;
        case kCcModulation:
            if (IsMelodic()) {
                m_state.controllers[controller] = static_cast<uint8_t>(value);
                MarkDirty(kDirtyLfo);
            }
            break;
        case kCcExpression:
            m_state.controllers[controller] = static_cast<uint8_t>(value);
            MarkDirty(kDirtyLevel);
            break;
        case kCcHold: MovePedal(kCcHold, value, &CPart::HoldOn, &CPart::HoldOff); break;
        case kCcSostenuto: MovePedal(kCcSostenuto, value, &CPart::SostenutoOn, &CPart::SostenutoOff); break;
        case kCcAllSoundOff: AllSoundOff(); break;
        case kCcResetControllers: ResetControllers(); break;
        case kCcLocalControl: break;
        // The note offs go through OnNoteOff, so voices that a pedal holds sound on, where
        // AllSoundOff would stop them.
        case kCcAllNotesOff:
        case kCcOmniOff:
        case kCcOmniOn: AllNotesOff(); break;
        case kCcMonoOn:
        case kCcPolyOn: SetPolyMode(controller == kCcPolyOn); break;
        // Stored without a dirty flag. StartNote reads the soft pedal from here, so pressing it
        // affects the next note and not those that sound.
        default: m_state.controllers[controller] = static_cast<uint8_t>(value); break;
    }
}

void CPart::MovePedal(MidiController pedal, int value, void (CPart::*press)(), void (CPart::*lift)()) {
    // A press or a lift is a change of sides, so a pedal that sends many values on its way down
    // runs its handler once. The old value has to stay in place until this comparison is done.
    if (IsPedalDown(value) != IsPedalDown(m_state.controllers[pedal])) {
        (this->*(IsPedalDown(value) ? press : lift))();
    }
    m_state.controllers[pedal] = static_cast<uint8_t>(value);
}

void CPart::SetPolyMode(bool poly) {
    // Clears the voices before the mode changes but leaves the note counts, so the note offs of
    // keys still down are matched as usual.
    AllSoundOff();
    m_param.SetPolyFlag(poly);
    Notify(PartParam::SoloSwitch);
}

void CPart::ResetControllers() {
    m_state.controllers[kCcModulation] = 0;
    m_state.controllers[kCcExpression] = kMidiValueMax;
    // Sent as controller messages so that a pedal that is down is really lifted: plain zeros would
    // leave its voices waiting in m_pedalList. Hold goes first and frees the voices without
    // sostenuto; the sostenuto lift then finds hold up and releases the rest.
    for (const int controller : {kCcHold, kCcPortamento, kCcSostenuto, kCcSoftPedal}) {
        OnControlChange(controller, 0);
    }
    // Set on the tone itself, since the part's own SetPortamentoSwitch would mark the tone as
    // modified and refuses a rhythm part.
    m_tone.common.SetPortamentoSwitch(false);
    Notify(PartParam::PortamentoSwitch);

    if (const int channel = m_param.GetReceiveChannel(); channel != CPartParam::kChannelOff) {
        m_engine->GetChannels().ResetParameterNumber(channel);
    }
    // An LSB for a delay time is ignored from here until its MSB has come again.
    m_nrpnHigh = {};
    OnPitchBend(kBendCentre);
    MarkDirty(kDirtyAll);
}

void CPart::OnPitchBend(int value) {
    m_state.bendValue = value;
    UpdateBendCents();
    MarkDirty(kDirtyPitch);
}

bool CPart::SetBendRange(int semitones) {
    if (!m_param.SetBendRange(semitones)) {
        return false;
    }
    UpdatePitchBend();
    MarkDirty(kDirtyPitch);
    return true;
}

void CPart::UpdatePitchBend() {
    m_state.bendRange = m_param.GetBendRange();
    // The fine range counts 128ths of a semitone: a range of 2 with a fine range of 64 gives 2.5
    // semitones, or 250 cents.
    const float fraction = static_cast<float>(m_state.bendFineRange) / kMidiValueCount;
    m_state.bendRangeCents = (static_cast<float>(m_state.bendRange) + fraction) * kCentsPerSemitone;
    UpdateBendCents();
}

// The wheel has a step less upwards than downwards, and reaches the full range both ways.
void CPart::UpdateBendCents() {
    // With a centre of 8192 and a range of 200 cents, 16383 gives 8191 / 8191 and so +200, and 0
    // gives -8192 / 8192 and so -200.
    const int steps = m_state.bendValue - kBendCentre;
    const int stepsToEnd = steps > 0 ? kBendCentre - 1 : kBendCentre;
    m_state.bendCents = m_state.bendRangeCents * (static_cast<float>(steps) / static_cast<float>(stepsToEnd));
}

void CPart::OnRpn(int numberMsb, int numberLsb, int value, bool isMsb) {
    if (numberMsb != 0) {
        return;
    }
    if (numberLsb == kRpnBendRange && isMsb) {
        SetBendRange(std::min(value, CPartParam::kBendRange.maximum));
        Notify(PartParam::BendRange);
    } else if (numberLsb == kRpnFineTune && IsMelodic()) {
        CTuneValue& tune = m_param.FineTune();
        // Either half may come alone; the other keeps its stored value.
        tune.SetFrom14Bit(WithHalf(tune.value14Bit, value, isMsb));
        MarkDirty(kDirtyPitch);
        Notify(PartParam::FineTune);
    } else if (numberLsb == kRpnCoarseTune && IsMelodic() && isMsb) {
        if (value - kCentre != m_param.GetCoarseTune()) {
            m_param.SetCoarseTune(value - kCentre);
        }
        MarkDirty(kDirtyPitch);
        Notify(PartParam::CoarseTune);
    } else if (numberLsb == kRpnModDepthRange && IsMelodic()) {
        if (isMsb) {
            m_param.ModDepth().SetSemitones(value);
        } else {
            m_param.ModDepth().SetFraction(value);
        }
        MarkDirty(kDirtyLfo);
        Notify(PartParam::ModDepth);
    }
}

// The newest voice comes last, so the part's LFO clocks end up with its rate.
void CPart::FlushDirty() {
    if (m_dirty.load() == kDirtyNone) {
        return;
    }
    // Taken and cleared in one step: a flag that is raised while the voices are being updated
    // stays for the next call, where a load and a later clear could lose it.
    const PartDirtyFlags flags = m_dirty.exchange(kDirtyNone);
    for (CVoiceList* list : {&m_releaseList, &m_pedalList, &m_activeList}) {
        list->ApplyDirtyFlags(flags);
    }
}

CLfoClock& CPart::GetLfoClock(int partial, int lfo) const {
    return m_engine->GetDsp().GetLfoClock(m_index, partial, lfo);
}

void CPart::SetLfoClockRate(int partial, int lfo, float secondsPerCycle) const {
    // A period of zero leaves the clock at its last rate.
    if (secondsPerCycle != 0.0f) {
        GetLfoClock(partial, lfo).SetPeriod(secondsPerCycle);
    }
}

}  // namespace tessavilan
