/*
 * Ties the parts, channels, voices and sound data of one instance to its DSP engine. Open wires
 * them together, and after that this code mostly guards shared state with the DSP engine's lock,
 * shares out voices within the polyphony limit and passes changes on to the listeners.
 * ApplyPowerOnTemplate runs inside Reset, which already holds the lock, so that lock has to be
 * re-entrant.
 */
#include "engine/synth_engine.h"

#include "dsp/dsp_engine.h"
#include "engine/engine_client.h"

namespace tessavilan {

static_assert(kPartCount == kMixPartCount && CSystemParam::kMaxMaxVoices == kSlotCount);

bool CSynthEngine::Open(CDspEngine& dsp, CEngineClient& client, std::string_view productKey) {
    // Loading reads files, so it comes before the lock. On failure m_client stays null, and Close
    // will not call the client.
    if (!m_soundData.Open(productKey)) {
        return false;
    }
    const CLockGuard guard(dsp.GetLock());
    m_dsp = &dsp;
    m_client = &client;
    m_dispatcher.Init(m_channels, *this);
    for (int index = 0; index < kSlotCount; ++index) {
        m_voices[index].Init(index, *this, dsp.GetInternalRate());
    }
    m_channels.InitChannels(*this);
    m_parts.InitAll(*this);
    m_system.ApplyMasterVolume();
    return true;
}

void CSynthEngine::Close() {
    if (m_client) {
        // The client is told first, while the patch bank is still open; closing the sound data may
        // write the bank back and free it.
        m_client->OnEngineClosing();
        m_client = nullptr;
    }
    m_soundData.Close();
}

void CSynthEngine::SetSampleRate(int rate) {
    const CLockGuard guard(m_dsp->GetLock());
    m_parts.SilenceAll();
    for (CVoice& voice : m_voices) {
        voice.SetSampleRate(rate);
    }
}

void CSynthEngine::Reset() {
    const CLockGuard guard(m_dsp->GetLock());
    m_system.Reset(false);
    // CSystemParam::Reset sets the volume but does not pass it to the output stage.
    m_system.ApplyMasterVolume();
    m_noise = CNoise();  // so that the random offsets of the notes to come are those of a new instance
    m_parts.ResetAll();
    m_dsp->GetChorus().Init(nullptr);
    m_dsp->GetReverb().Init(nullptr);
    ApplyPowerOnTemplate();
    NotifyParameterChanged(kPerformanceChanged);
}

void CSynthEngine::ApplyPowerOnTemplate() {
    const CLockGuard guard(m_dsp->GetLock());

    // With tone remain the parts would carry their old ways of playing over into the template's programs: at
    // start-up those of the first preset tone, which each part has until then.
    const bool toneRemain = m_system.GetToneRemain();
    m_system.SetToneRemain(false);
    m_client->ApplyPowerOnTemplate();
    m_system.SetToneRemain(toneRemain);
}

void CSynthEngine::ResetBlockWaveCount() {
    const CLockGuard guard(m_dsp->GetLock());
    m_wavesStarted = 0;
}

void CSynthEngine::FlushDirtyParts() {
    const CLockGuard guard(m_dsp->GetLock());
    for (CPart& part : m_parts) {
        part.FlushDirty();
    }
    for (CVoice& voice : m_voices) {
        voice.RecoverLostStart();
    }
}

int CSynthEngine::GetFreeVoiceCount() const {
    return m_system.GetMaxVoices() - m_dsp->GetActiveVoiceCount(true);
}

// Say the limit is 48, 47 waves sound and the note needs 4, so room is 1. A first victim with 2
// waves makes it 3 and is stopped; a second with 1 makes it 4 and is returned to play the note.
// Room below 0, after the limit was lowered, just takes more victims.
CVoice* CSynthEngine::AllocateVoice(int waves) {
    CVoice* victim = nullptr;
    int room = GetFreeVoiceCount();
    while (room < waves) {
        victim = m_parts.PickVictim();
        if (!victim) {
            return nullptr;
        }
        // The last victim is not stopped: it plays the new note.
        room += victim->CountSoundingWaves();
        if (room < waves) {
            victim->Stop();
        }
    }
    m_wavesStarted += waves;
    // No victim means that there was room from the start. A free voice that is still awaited is
    // passed over.
    return victim ? victim : m_freeVoices.Find([](const CVoice& voice) { return !voice.IsAwaited(); });
}

bool CSynthEngine::AssignChannelToFreePart(int channel) {
    CPart* part = m_parts.FindFreePart();
    if (!part) {
        return false;
    }
    part->SetReceiveChannel(channel);
    NotifyParameterChanged(MakePartId(PartParam::PartSwitch, part->GetIndex()));
    return true;
}

void CSynthEngine::NotifyParameterChanged(ParamId code) {
    // The temporary guard lives until the end of the statement, and so spans the whole broadcast.
    CBroadcastGuard(m_listeners).BroadcastParameterChanged(code);
}

void CSynthEngine::NotifyRhythmNotePlayed(int part, int note, int velocity) {
    CBroadcastGuard(m_listeners).BroadcastRhythmNotePlayed(part, note, velocity);
}

void CSynthEngine::NotifyKeyStateChanged(int part, bool on, int note) {
    CBroadcastGuard(m_listeners).BroadcastKeyStateChanged(part, on, note, 0);
}

}  // namespace tessavilan
