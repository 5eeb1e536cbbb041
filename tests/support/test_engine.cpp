/*
 * Drives a synth engine and its DSP engine as a host would: MIDI messages go in through the
 * dispatcher, and blocks of audio come out. The object is also the client of both engines and
 * records their callbacks once logging is on. Messages take the DSP lock one at a time, and the
 * last block stays in the buses until the next one.
 */
#include "support/test_engine.h"

#include <cmath>

#include "platform/product.h"

namespace tessavilan {

CTestEngine::CTestEngine(int hostRate) {
    // The synth opens on the DSP engine, so that comes first, and its failure skips the synth.
    m_open = m_dsp->Open(hostRate, kProductKey, m_synth.get()) && m_synth->Open(*m_dsp, *this, kProductKey);
    if (!m_open) {
        return;
    }
    m_dsp->SetRenderClient(this);
    m_synth->AddListener(&m_listener);
    // Sized once for a full FIFO of stereo frames, so that running a block need not allocate.
    for (std::vector<float>& bus : m_buses) {
        bus.resize(2 * m_dsp->GetOutputStage().GetFifoFrames());
    }
}

CTestEngine::~CTestEngine() {
    // Members go in reverse order, the log and the DSP engine before the synth, so the synth has
    // to close while they still exist.
    m_synth->Close();
}

void CTestEngine::MakeDry() {
    m_dsp->GetReverb().SetSwitch(false);
    m_dsp->GetChorus().SetSwitch(false);
}

void CTestEngine::Send(int status, int data1, int data2) {
    const CLockGuard guard(m_dsp->GetLock());
    m_synth->GetDispatcher().ReceiveShortMessage(status, data1, data2);
}

void CTestEngine::Program(int channel, int bankWord, int program) {
    // The bank goes as two 7-bit halves ahead of the program change that makes it count: 11,137 is
    // sent as 87 and 1.
    Control(channel, kCcBankMsb, bankWord >> 7);
    Control(channel, kCcBankLsb, bankWord & 0x7F);
    Send(kMidiProgramChange | channel, program);
}

void CTestEngine::Rpn(int channel, int number, int data) {
    Control(channel, kCcRpnMsb, 0);
    Control(channel, kCcRpnLsb, number);
    Control(channel, kCcDataEntryMsb, data);
}

void CTestEngine::Nrpn(int channel, int numberMsb, int numberLsb, int data) {
    Control(channel, kCcNrpnMsb, numberMsb);
    Control(channel, kCcNrpnLsb, numberLsb);
    Control(channel, kCcDataEntryMsb, data);
}

float CTestEngine::RunBlock() {
    m_synth->FlushDirtyParts();
    m_frames =
        m_dsp->RenderBlock({m_buses[0].data(), m_buses[1].data(), m_buses[2].data(), m_buses[3].data()});
    m_synth->ResetBlockWaveCount();

    // A NaN sample fails the comparison below and so becomes the peak, and the isnan test then
    // keeps it.
    float peak = 0.0f;
    for (int i = 0; i < 2 * m_frames; ++i) {
        // Written so that a NaN, once seen, is the result.
        peak = std::isnan(peak) || std::abs(m_buses[0][i]) <= peak ? peak : std::abs(m_buses[0][i]);
    }
    return peak;
}

void CTestEngine::RunBlocks(int count) {
    for (int block = 0; block < count; ++block) {
        RunBlock();
    }
}

CTestEngine::Audio CTestEngine::Render(double seconds) {
    Audio audio;
    while (static_cast<double>(audio.left.size()) < seconds * m_dsp->GetOutputStage().GetHostRate()) {
        RunBlock();
        for (int frame = 0; frame < m_frames; ++frame) {
            audio.left.push_back(m_buses[0][2 * frame]);
            audio.right.push_back(m_buses[0][2 * frame + 1]);
        }
    }
    return audio;
}

CTestEngine::Log CTestEngine::TakeLog() {
    // The first call can return closings only, since these are counted even while logging is off.
    m_logging = true;
    return std::exchange(m_log, {});
}

void CTestEngine::CCodeListener::OnParameterChanged(ParamId code) {
    if (m_owner.m_logging) {
        m_owner.m_log.codes.push_back(code);
    }
}

void CTestEngine::OnMappedController(ParamId id, int midiValue) {
    if (m_logging) {
        m_log.mappedControllers.emplace_back(id, midiValue);
    }
}

void CTestEngine::ApplyPowerOnTemplate() {
    if (m_logging) {
        m_log.toneRemainAtEachTemplate.push_back(m_synth->GetSystem().GetToneRemain());
    }
}

}  // namespace tessavilan
