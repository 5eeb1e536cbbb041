// CPart: set-up, the receive channel and programs.

#include "engine/part.h"

#include "dsp/dsp_engine.h"
#include "engine/synth_engine.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

// Parts are indexed from 0, so this is the one that the header calls part 10.
constexpr int kRhythmPartIndex = 9;

// How the part is played, as against what it sounds like: with tone remain this outlasts a program change.
class CPlayingStyle {
public:
    // Copies the values, because SelectProgram resets the record and loads the new program before
    // Restore runs. The tone is read directly, as the part's own getters give 0 while a rhythm set
    // plays.
    CPlayingStyle(const CPatchCommon& tone, const CPartParam& param)
        : m_portamentoSwitch(tone.GetPortamentoSwitch() != 0),
          m_portamentoTime(tone.GetPortamentoTime()),
          m_soloRetrigger(tone.GetSoloRetrigger() != 0),
          m_polyFlag(param.GetPolyFlag()),
          m_bendRange(param.GetBendRange()),
          m_coarseTune(param.GetCoarseTune()),
          m_fineTune(param.GetFineTune()) {}

    // The first three go through the part's setters, which refuse on a rhythm part, so SetRhythm
    // must have run for the new program. The other four go straight into the record.
    void Restore(CPart& part) const {
        part.SetPortamentoSwitch(m_portamentoSwitch);
        part.SetPortamentoTime(m_portamentoTime);
        part.SetSoloRetrigger(m_soloRetrigger);
        CPartParam& param = part.GetParam();
        param.SetPolyFlag(m_polyFlag);
        param.SetBendRange(m_bendRange);
        param.SetCoarseTune(m_coarseTune);
        param.SetFineTune(m_fineTune);
    }

private:
    bool m_portamentoSwitch;
    int m_portamentoTime;
    bool m_soloRetrigger;
    int m_polyFlag;
    int m_bendRange;
    int m_coarseTune;
    int m_fineTune;
};

}  // namespace

// The engine's channels and patch bank must be ready before this call. SelectFirstProgram comes
// last because it needs both the index and the engine pointer. The channel is written directly,
// not through RouteChannel, as there is no earlier listener to remove.
void CPart::Init(int index, CSynthEngine& engine) {
    m_index = index;
    m_engine = &engine;
    m_param.SetObserver(this);
    m_param.SetPartIndex(index);
    m_param.SetReceiveChannel(index);
    engine.GetChannels().AddListener(this, index);
    SelectFirstProgram();
}

void CPart::Reset() {
    m_state.Reset();
    m_keyState.SetSostenuto(false);
    // Otherwise the lower seven bits of a delay time could be joined to an upper half received
    // before the reset.
    m_nrpnHigh = {};

    // Nothing that was played before carries over: the next note pans, and the LFOs that share the part's
    // clocks move, as in a new instance.
    m_alternate = kAlternateAtStart;
    for (int partial = 0; partial < CPatch::kPartialCount; ++partial) {
        for (int lfo = 0; lfo < kLayerLfoCount; ++lfo) {
            GetLfoClock(partial, lfo).Reset();
        }
    }

    m_param.Reset();
    RouteChannel(m_index);
    SelectFirstProgram();
}

void CPart::SelectFirstProgram() {
    // Sets the same selection that the bank controllers set, so a later program change without a
    // bank select stays in this bank.
    m_state.bankWord = m_index == kRhythmPartIndex ? CPatchBank::kPresetRhythmBankKey : 0;
    ChangeProgram(0);
}

// False when the part receives that channel already.
bool CPart::RouteChannel(int channel) {
    if (channel == m_param.GetReceiveChannel()) {
        return false;
    }
    m_engine->GetChannels().RemoveListener(this);
    Silence();  // the keys that are down will never be reported up
    ResetControllers();
    m_param.SetReceiveChannel(channel);
    // A part that is off stands in no channel's list.
    if (channel != CPartParam::kChannelOff) {
        m_engine->GetChannels().AddListener(this, channel);
    }
    return true;
}

void CPart::SetReceiveChannel(int channel) {
    // Must be read before RouteChannel overwrites the channel. Going from channel 2 to 5 keeps the
    // loaded program; going from off to 5 also loads the record's program again. A channel of -1
    // fails the range test, so RouteChannel is not even called.
    const bool wasOff = m_param.GetReceiveChannel() == CPartParam::kChannelOff;
    if (channel < 0 || channel > CPartParam::kChannelOff || !RouteChannel(channel)) {
        return;
    }
    m_param.SetMuteFlag(channel == CPartParam::kChannelOff);
    if (wasOff) {
        SelectProgram(m_param.GetBankWord(), m_param.GetProgram());
    }
}

void CPart::OnProgramChange(int program) {
    ChangeProgram(program);
    // Sent even if the bank lacked the program, so a listener should read the current value and
    // not assume a change.
    Notify(PartParam::Program);
    Notify(PartParam::ToneName);
}

void CPart::ChangeProgram(int program) {
    // The bank in m_state is only a request. The record takes it over once the program is known to
    // exist, so the two can differ.
    if (CPatchMapRef(m_engine->GetPatchBank()).IsValidProgram(m_state.bankWord, program)) {
        m_param.SetBankWord(m_state.bankWord);
        m_param.SetProgram(program);
        SelectProgram(m_state.bankWord, program);
    }
}

void CPart::SelectProgram(int bankWord, int program) {
    const bool toneRemain = m_engine->GetSystem().GetToneRemain();
    if (toneRemain) {
        DetachVoices();
    } else {
        AllSoundOff();
    }

    // Has to be taken before ResetAll and Resolve replace what it copies.
    const CPlayingStyle style(m_tone.common, m_param);
    m_param.ResetAll();
    const ProgramType type =
        CPatchMapRef(m_engine->GetPatchBank()).Resolve(bankWord, program, m_tone, m_rhythmSet, m_param);
    if (type != ProgramType::kNone) {
        // If nothing was resolved, the part stays melodic or rhythm as it was, and the saved style
        // is dropped.
        SetRhythm(IsRhythmType(type));
        if (toneRemain) {
            style.Restore(*this);
        }
    }
    ApplyEq();
    UpdatePitchBend();
    // Comes after Restore, whose setters mark the part modified.
    m_param.SetModified(false);

    // The next note has no earlier note to glide from, and the latch delay counts from the current
    // block.
    m_lastNote = m_latchedNote = std::nullopt;
    m_lastVoice = m_latchedVoice = nullptr;
    m_latchStamp = m_engine->GetDsp().GetBlockCounter();
}

void CPart::DetachVoices() {
    for (const CVoiceList* list : AllLists()) {
        for (CVoice& voice : *list) {
            voice.Detach();
        }
    }
}

void CPart::SetRhythm(bool rhythm) {
    // The tracker hears nothing of a rhythm part, so a key that it shows now would stay shown.
    if (rhythm) {
        m_keyState.SetSostenuto(false);
        m_keyState.Clear();
    }
    m_rhythm = rhythm;
}

bool CPart::StoreToUserProgram(int bankWord, int program) {
    CPatchBank& bank = m_engine->GetPatchBank();
    const CPatchMapEntry entry = CPatchMapRef(bank).GetEntry(bankWord, program);
    // The tone is offered first, the rhythm set only if that is refused; m_rhythm is not
    // consulted.
    if (!bank.StoreProgram(entry, m_tone, m_param) && !bank.StoreProgram(entry, m_rhythmSet, m_param)) {
        return false;
    }
    m_param.SetBankWord(bankWord);
    m_param.SetProgram(program);
    Notify(PartParam::Program);
    m_param.SetModified(false);
    return true;
}

void CPart::ApplyEq() {
    CPartEq& eq = m_engine->GetDsp().GetPartEq();
    // The record's gains are centred on 0 and the equaliser's on kFlatGain, so a stored 0 arrives
    // as kFlatGain.
    eq.SetLowGain(m_index, m_param.GetEqLowGain() + CPartEq::kFlatGain);
    eq.SetMidGain(m_index, m_param.GetEqMidGain() + CPartEq::kFlatGain);
    eq.SetHighGain(m_index, m_param.GetEqHighGain() + CPartEq::kFlatGain);
    eq.SetMidFreq(m_index, m_param.GetEqMidFreq());
    eq.SetMidQ(m_index, m_param.GetEqMidQ());
    eq.SetSwitch(m_index, m_param.GetEqSwitch() != 0);
}

bool CPart::IsSustainType() const {
    const int type = m_tone.common.GetSustainType();
    return IsMelodic() && (type == 1 || type == 2);
}

// Reached through the observer that Init registers with the record.
void CPart::OnModifiedChanged() {
    Notify(PartParam::ToneModified);
}

void CPart::Notify(PartParam parameter) const {
    m_engine->NotifyParameterChanged(MakePartId(parameter, m_index));
}

}  // namespace tessavilan
