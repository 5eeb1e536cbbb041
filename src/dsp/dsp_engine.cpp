#include "dsp/dsp_engine.h"

#include "dsp/allocate.h"
#include "dsp/render_client.h"
#include "dsp/simd/float_mode.h"

namespace tessavilan {

CDspEngine::CDspEngine(int cpuFlags)
    : m_cpuFlags(cpuFlags),
      m_stage(SelectSimdForm(cpuFlags)),
      m_renderer(m_stage.GetSimdForm() == SimdForm::Sse ? static_cast<CVoiceRenderer&>(m_sseRenderer)
                                                        : m_3DNowRenderer) {}

bool CDspEngine::Open(int hostRate, const std::string& productKey, CVoiceOwner* owner,
                      CLoadProgress* progress) {
    if ((m_cpuFlags & (kCpuUseSse | kCpuHas3DNow)) == 0) {
        ShowErrorBox(kUnsupportedCpuMessage);
        return false;
    }
    if (!OpenUnits(hostRate, productKey, owner, progress)) {
        FreeSlots();
        return false;
    }
    return true;
}

bool CDspEngine::OpenUnits(int hostRate, const std::string& productKey, CVoiceOwner* owner,
                           CLoadProgress* progress) {
    constexpr char kSite[] = "909EFB10-DE85-4fb9-BFAC-A56CE874F9E5";
    if (!m_stage.Init(hostRate, m_meters) || !AllocateOrReport(m_slots, kSlotCount, kSite) ||
        !AllocateOrReport(m_clocks, kLfoClockCount, kSite) || !m_waveStore.Load(productKey, progress)) {
        return false;
    }

    const int rate = GetInternalRate();
    for (CLfoClock& clock : std::span(m_clocks.get(), kLfoClockCount)) {
        clock.SetSampleRate(rate);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_slots[slot].Init(m_waveStore, slot, rate, owner);
    }

    if (!m_sseRenderer.Init(m_waveStore, m_stage, m_meters) ||
        !m_3DNowRenderer.Init(m_waveStore, m_stage, m_meters) ||
        !m_partEq.Init(rate, m_renderer.GetPartSounded().data(), m_stage, m_meters)) {
        return false;
    }
    m_chorus.Init(&m_stage);
    m_reverb.Init(&m_stage);
    m_effectPresets.Init(m_chorus, m_reverb, productKey);
    return true;
}

void CDspEngine::FreeSlots() {
    m_slots.reset();
    m_clocks.reset();
}

void CDspEngine::SetRenderClient(CRenderClient* client) {
    const CLockGuard guard(m_lock);
    m_client = client;
}

void CDspEngine::ProcessBlock(float* hostBuffer) {
    const CLockGuard guard(m_lock);
    const CFloatModeGuard floatMode;
    ++m_blockCounter;

    if (m_client) {
        m_client->PlayPhraseBlock(m_stage.GetOutputFrames());
    }
    RenderVoices();
    if (m_client) {
        m_client->MixAuditionBlock(m_stage.GetBus(0));
    }

    m_partEq.Process();
    m_chorus.Process();
    m_reverb.Process();

    if (hostBuffer) {
        m_stage.OutputBus(hostBuffer, 0);
    }
    m_stage.UpdateMeters(m_client && m_client->IsAuditionPlaying());
}

void CDspEngine::RenderVoices() {
    for (CLfoClock& clock : std::span(m_clocks.get(), kLfoClockCount)) {
        clock.Advance();
    }
    for (CDspSlot& slot : std::span(m_slots.get(), kSlotCount)) {
        slot.UpdateBlock();
    }

    unsigned equalisedParts = 0;
    for (int part = 0; part < kMixPartCount; ++part) {
        equalisedParts |= m_partEq.IsSwitchOn(part) ? 1u << part : 0;
    }
    m_renderer.Prefetch();
    m_renderer.Render(equalisedParts);

    int sounding = 0;
    m_waveStore.ForEachActive([&](int) { ++sounding; });
    m_soundingOscillators.store(sounding, std::memory_order_relaxed);
}

int CDspEngine::RenderBlock(const std::array<float*, kBusCount>& destinations) {
    const CLockGuard guard(m_lock);
    ProcessBlock();
    const int frames = m_stage.GetOutputFrames();
    for (int bus = 0; bus < kBusCount; ++bus) {
        m_stage.OutputBus(destinations[bus], bus);
    }
    m_stage.AdvancePhase();
    return frames;
}

bool CDspEngine::SetHostSampleRate(int rate) {
    const CLockGuard guard(m_lock);
    if (rate == m_stage.GetHostRate() || !m_stage.SetHostRate(rate)) {
        return false;
    }
    ApplyInternalRate();
    return true;
}

void CDspEngine::SetLightLoadMode(bool on) {
    const CLockGuard guard(m_lock);
    if (on == m_stage.IsLightLoad()) {
        return;
    }
    if (m_client) {
        m_client->SilenceAllParts();
    }
    m_stage.SetLightLoad(on);
    ApplyInternalRate();
}

void CDspEngine::ApplyInternalRate() {
    const int rate = GetInternalRate();
    for (CLfoClock& clock : std::span(m_clocks.get(), kLfoClockCount)) {
        clock.SetSampleRate(rate);
    }
    for (CDspSlot& slot : std::span(m_slots.get(), kSlotCount)) {
        slot.SetSampleRate(rate);
    }
    m_partEq.SetSampleRate(rate);
    m_chorus.SetSampleRate(rate);
    m_reverb.SetSampleRate(rate);
    if (m_client) {
        m_client->OnInternalRateChanged(rate);
    }
}

bool CDspEngine::PostSlotEvent(int slot, SlotEvent event) {
    const CLockGuard guard(m_lock);
    return m_slots[slot].PostEvent(event);
}

bool CDspEngine::PostSlotEventLinked(int slot, SlotEvent event, int linkedSlot) {
    const CLockGuard guard(m_lock);
    return m_slots[slot].PostEvent(event, &m_slots[linkedSlot]);
}

float CDspEngine::GetSlotLevel(int slot) {
    const CLockGuard guard(m_lock);
    return m_slots[slot].GetAmpLevel();
}

uint16_t CDspEngine::GetSlotFlags(int slot) const {
    const CLockGuard guard(m_lock);
    return m_slots[slot].GetFlags();
}

int CDspEngine::GetActiveVoiceCount(bool locked) const {
    if (!locked) {
        return m_soundingOscillators.load(std::memory_order_relaxed);
    }
    const CLockGuard guard(m_lock);
    int waves = 0;
    for (const CDspSlot& slot : std::span(m_slots.get(), kSlotCount)) {
        waves += slot.CountSoundingWaves();
    }
    return waves;
}

}  // namespace tessavilan
