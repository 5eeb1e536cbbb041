#include "plugin/vst_synth.h"

#include <memory>

#include "controls/loading_dlg.h"
#include "platform/product.h"
#include "platform/user_file.h"
#include "plugin/effect_interface.h"

namespace tessavilan {
namespace {

constexpr int kInitialHostRate = 44100;

}  // namespace

AEffect* CVstSynth::CreateInstance(audioMasterCallback host) noexcept try {
    if (!host || host(nullptr, HostOpcode::GetVersion, 0, 0, nullptr, 0.0f) == 0) {
        return nullptr;
    }
    InstallErrorBoxes();
    std::unique_ptr<CVstSynth> synth(new CVstSynth(host));
    return synth->Init() ? &synth.release()->m_effect : nullptr;
} catch (...) {
    return nullptr;
}

CVstSynth::CVstSynth(audioMasterCallback host)
    : m_effect(DescribeEffect(*this, CSynthAccess::IsVstAutomationOn(kProductKey) ? 1 : 0)),
      m_hostLink(m_effect, host),
      m_access(m_synth, m_dsp, m_hostLink),
      m_eventQueue(m_synth.GetDispatcher()) {}

// The editor listens to the engine, and the engine saves the options through the facade and the DSP engine.
CVstSynth::~CVstSynth() {
    m_editor.close();
    m_synth.Close();
}

bool CVstSynth::Init() {
    CLoadingDlg loading;
    if (!m_dsp.Open(kInitialHostRate, kProductKey, &m_synth, &loading) ||
        !m_synth.Open(m_dsp, m_access.EngineClient(), kProductKey)) {
        return false;
    }
    m_access.Start();
    ReportUnnamedUserFiles();
    return true;
}

void CVstSynth::setSampleRate(float rate) {
    // The engine ignores a rate that it does not have; this only keeps the conversion defined.
    if (rate > 0.0f && rate < 2.0f * kDoubledHostRate) {
        m_dsp.SetHostSampleRate(static_cast<int>(rate));
    }
}

}  // namespace tessavilan
