// The life of a slot's note: events, start, release and the end. dsp_slot_waves.cpp has its oscillators.
#include "dsp/dsp_slot.h"

#include <algorithm>
#include <utility>

#include "dsp/voice_owner.h"
#include "dsp/wave_store.h"

namespace tessavilan {
namespace {

int CountWaves(const SlotWaveParams& wave) {
    return (wave.samples[0].start != 0 ? 1 : 0) + (wave.samples[1].start != 0 ? 1 : 0);
}

int CountWaves(const SlotParamSet& set) {
    int count = 0;
    for (int pair = 0; pair < kSlotLayerCount; ++pair) {
        const SlotLayerParams& layer = set.layers[set.rhythm ? 0 : pair];
        if (layer.on) {
            count += CountWaves(layer.waves[set.rhythm ? pair : 0]);
        }
    }
    return count;
}

}  // namespace

bool CDspSlot::Init(CWaveStore& store, int index, int rate, CVoiceOwner* owner) {
    if (!SetSampleRate(rate)) {
        return false;
    }
    m_store = &store;
    m_index = index;
    m_owner = owner;
    m_sets = {};
    m_fade.Init(CBlockClock(rate));
    return true;
}

bool CDspSlot::SetSampleRate(int rate) {
    const auto found = std::find(kInternalRates.begin(), kInternalRates.end(), rate);
    if (found == kInternalRates.end()) {
        return false;
    }
    m_rateIndex = static_cast<int>(found - kInternalRates.begin());
    m_filterMemos = {};
    m_fade.SetClock(CBlockClock(rate));
    SettleLayers();
    for (CSlotLayer& layer : m_layers) {
        layer.SetClock(CBlockClock(rate));
    }
    return true;
}

bool CDspSlot::PostEvent(SlotEvent event, CDspSlot* linked) {
    m_damped = event == SlotEvent::DampedRelease;

    switch (event) {
        // Withdraws what waits, but a release: a note once let go is never left sounding.
        case SlotEvent::Cancel:
            m_request = m_request == Request::Release ? m_request : Request::None;
            m_restartGlide = false;
            break;

        case SlotEvent::Start:
        case SlotEvent::TakeOver:
            m_linked = event == SlotEvent::TakeOver ? linked : nullptr;
            m_request = m_linked ? Request::TakeOver : Request::Start;
            m_silenceFirst = IsRunning() && m_linked != this;
            m_releaseAtStart = false;
            m_restartGlide = false;
            break;

        case SlotEvent::Release:
        case SlotEvent::DampedRelease:
            if (IsStartWaiting()) {
                m_releaseAtStart = true;
            } else if (IsRunning()) {
                m_request = Request::Release;
            } else {
                return true;
            }
            break;

        case SlotEvent::Resume:
            m_releaseAtStart = false;
            m_request = IsStartWaiting() ? m_request : Request::Resume;
            break;

        // Beside whatever else waits. A start begins the glide anyway.
        case SlotEvent::RestartGlide: m_restartGlide = !IsStartWaiting(); break;

        case SlotEvent::Stop:
            if (m_request == Request::TakeOver || m_request == Request::StopWithLinked) {
                // The linked slot has lost its voice, and nobody else would stop it.
                m_request = Request::StopWithLinked;
            } else if (IsRunning()) {
                m_request = Request::Stop;
            } else {
                m_request = Request::None;
                m_flags = 0;
                return true;
            }
            break;
    }
    m_flags |= kSlotEventPending;
    return true;
}

void CDspSlot::Update() {
    m_flags &= ~kSlotEventPending;

    if (IsStartWaiting() && m_silenceFirst) {
        // The old note has this block to fade out.
        Silence();
        m_silenceFirst = false;
        m_flags = kSlotEventPending;
        return;
    }

    if (m_request != Request::None) {
        TakeUp(std::exchange(m_request, Request::None));
    } else if (!IsRunning()) {
        StepIdleGlides();
    }
    if (std::exchange(m_restartGlide, false) && IsRunning() && !GetSet().rhythm) {
        for (int layer = 0; layer < kSlotLayerCount; ++layer) {
            LeaveSteady(layer);
            m_layers[layer].RestartGlide();
            NoteQuiet(layer);
        }
    }
    if (IsRunning()) {
        PlayBlock();
    }
}

void CDspSlot::TakeUp(Request request) {
    const bool playsMelody = IsRunning() && !GetSet().rhythm;

    switch (request) {
        case Request::None: break;
        case Request::Start: StartNote(nullptr); break;

        case Request::TakeOver:
            if (m_linked->m_flags != 0) {
                StartNote(m_linked);
            }
            break;

        case Request::Release:
            if (IsRunning()) {
                ReleaseNote();
            }
            break;

        case Request::Resume:
            if (playsMelody && (m_flags & kSlotReleased) != 0) {
                m_flags &= ~kSlotReleased;
                SettleLayers();
                for (CSlotLayer& layer : m_layers) {
                    layer.Resume();
                }
            }
            break;

        case Request::StopWithLinked: m_linked->Silence(); [[fallthrough]];
        case Request::Stop: Silence(); break;
    }
}

// With a predecessor the waves begin anew, but levels, envelopes, LFOs and the crossfade carry on from it.
void CDspSlot::StartNote(CDspSlot* predecessor) {
    m_flags = kSlotRunning | (predecessor ? predecessor->m_flags & kSlotReleased : 0);
    m_currentSet = 1 - m_currentSet;
    SlotParamSet& set = GetCurrentSet();
    m_gliding = !set.rhythm;

    if (predecessor) {
        predecessor->SettleLayers();
        m_fade.CopyState(predecessor->m_fade);
        for (int k = 0; k < kSlotOscillatorCount; ++k) {
            GetOscillator(k) = predecessor->GetOscillator(k);
        }
    } else {
        m_fade.Stop(FadeDirection::Rising);
    }
    m_fade.SetEnabled(set.crossfade);
    m_fade.Step();

    m_store->GetActiveMask(m_index) = 0;
    m_playableMask = 0;
    m_quietLayers = 0;
    m_steadyLayers = 0;
    m_skippedSteps = {};
    const CBlockClock clock(kInternalRates[m_rateIndex]);
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
        const SlotLayerParams& params = set.layers[layer];
        m_delays[layer].Start(set.rhythm ? DelayMode::Normal : params.delayMode,
                              set.rhythm ? 0 : clock.CountBlocks(params.delayTime));
        m_layers[layer].Start(set.layers[layer], set.rhythm,
                              predecessor ? &predecessor->m_layers[layer] : nullptr);
        NoteQuiet(layer);
        SetUpWaves(layer);
        if (!predecessor) {
            JumpToTargets(layer);
        }
    }

    if (m_releaseAtStart) {
        ReleaseNote();
    }
    if (predecessor && predecessor != this) {
        predecessor->Silence();
    }
}

void CDspSlot::ReleaseNote() {
    m_flags |= kSlotReleased;
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
        LeaveSteady(layer);
        m_delays[layer].Release();

        // A first release waits for the delay; one after a resume or a damp after a release does not.
        if (m_delays[layer].HasFollowedNoteOff()) {
            ReleaseLayer(layer);
        }
    }
}

void CDspSlot::PlayBlock() {
    if (IsFinished()) {
        m_flags = 0;
        if (m_owner) {
            m_owner->ResetVoice(m_index);
        }
        return;
    }

    ++m_blocks;
    m_fade.Step();
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
        if ((m_steadyLayers >> layer & 1) != 0) {
            continue;
        }
        const CLayerDelay::Action action = m_delays[layer].Step();
        if (action == CLayerDelay::Action::NoteOff) {
            ReleaseLayer(layer);
        }
        if (action != CLayerDelay::Action::Wait) {
            StepLayer(layer);
        }
        NoteSteady(layer);
        const unsigned mask = GetOscillatorMask(layer);
        if (action == CLayerDelay::Action::Wait || mask == 0) {
            continue;
        }
        if (action != CLayerDelay::Action::Run) {
            SwitchOn(mask);
        } else if (m_delays[layer].HasYetToStart()) {
            // The envelopes run ahead of the waves, which are to come in where those have got to.
            JumpToTargets(layer);
        }
        SetTargets(layer, mask & m_store->GetActiveMask(m_index));
    }
}

bool CDspSlot::IsFinished() const {
    if (m_store->GetActiveMask(m_index) != 0) {
        return false;
    }
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
        const CLayerDelay& delay = m_delays[layer];
        if (delay.IsWaiting() || (delay.HasYetToStart() && GetOscillatorMask(layer) != 0)) {
            return false;
        }
    }
    return true;
}

// The part's next note may start its portamento from the pitch that this one would have reached.
void CDspSlot::StepIdleGlides() {
    if (!std::exchange(m_gliding, false)) {
        return;
    }
    for (CSlotLayer& layer : m_layers) {
        layer.GetGlide().Step();
        m_gliding = m_gliding || layer.GetGlide().IsActive();
    }
}

void CDspSlot::StepLayer(int layer) {
    if ((m_quietLayers >> layer & 1) != 0) {
        ++m_skippedSteps[layer];
    } else {
        m_layers[layer].Step();
        NoteQuiet(layer);
    }
}

void CDspSlot::ReleaseLayer(int layer) {
    SettleLayer(layer);
    m_layers[layer].Release(m_damped);
    NoteQuiet(layer);
}

void CDspSlot::NoteQuiet(int layer) {
    const auto bit = static_cast<uint8_t>(1u << layer);
    m_quietLayers = m_layers[layer].IsQuiet() ? m_quietLayers | bit : m_quietLayers & ~bit;
}

void CDspSlot::NoteSteady(int layer) {
    if ((m_quietLayers >> layer & 1) != 0 && m_delays[layer].IsSteady()) {
        m_steadyLayers |= static_cast<uint8_t>(1u << layer);
        m_steadySince[layer] = m_blocks;
    }
}

void CDspSlot::LeaveSteady(int layer) {
    SettleLayer(layer);
    m_steadyLayers &= static_cast<uint8_t>(~(1u << layer));
}

void CDspSlot::SettleLayer(int layer) {
    if ((m_steadyLayers >> layer & 1) != 0) {
        m_skippedSteps[layer] += m_blocks - std::exchange(m_steadySince[layer], m_blocks);
    }
    m_layers[layer].Owe(std::exchange(m_skippedSteps[layer], 0));
}

void CDspSlot::SettleLayers() {
    for (int layer = 0; layer < kSlotLayerCount; ++layer) {
        SettleLayer(layer);
    }
}

float CDspSlot::GetAmpLevel() {
    SettleLayers();
    float level = 0.0f;
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
        level = std::max(level, m_layers[layer].GetAmpLevel());
    }
    return level;
}

int CDspSlot::CountSoundingWaves() const {
    if (IsStartWaiting()) {
        return CountWaves(m_sets[1 - m_currentSet]);
    }
    const bool stopping = m_request == Request::Stop || m_request == Request::StopWithLinked;
    return IsRunning() && !stopping ? CountWaves(GetSet()) : 0;
}

}  // namespace tessavilan
