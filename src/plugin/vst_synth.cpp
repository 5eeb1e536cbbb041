#include "plugin/vst_synth.h"

#include <atomic>
#include <limits>
#include <memory>
#include <string>

#include "controls/loading_dlg.h"
#include "platform/error_report.h"
#include "platform/product.h"
#include "platform/text.h"
#include "platform/user_file.h"
#include "plugin/effect_interface.h"

namespace tessavilan {
namespace {

constexpr int kInitialHostRate = 44100;

// Once a process, since its instances share one host.
void TellOfUnsupportedRate(float rate) {
    static std::atomic<bool> told = false;
    if (told.exchange(true)) {
        return;
    }
    std::string rates;
    for (size_t i = 0; i < kHostRates.size(); ++i) {
        rates += (i == 0 ? "" : i + 1 < kHostRates.size() ? ", " : " and ") + std::to_string(kHostRates[i]);
    }
    ShowErrorBox(Format("%s plays at sample rates of %s Hz only. At the host's rate of %g Hz it is silent.",
                        kProductName, rates.c_str(), rate));
}

}  // namespace

AEffect* CVstSynth::CreateInstance(audioMasterCallback host) noexcept try {
    if (!host || host(nullptr, HostOpcode::GetVersion, 0, 0, nullptr, 0.0f) == 0) {
        return nullptr;
    }
    InstallErrorBoxes();
    // A refused open, and the close of what it had built, say why in one box once nothing is locked.
    const CErrorGathering gathering;
    std::unique_ptr<CVstSynth> synth(new CVstSynth(host));
    return synth->Init() ? &synth.release()->m_effect : nullptr;
} catch (...) {
    return nullptr;
}

void CVstSynth::Close(CVstSynth* synth) noexcept {
    // Each of the user's files that cannot be saved has its line in the one box.
    const CErrorGathering gathering;
    delete synth;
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
    // What is not a positive number is no rate at which a host could run.
    if (!(rate > 0.0f && rate <= std::numeric_limits<float>::max())) {
        return;
    }
    // Compared as a float first, which keeps the conversion defined.
    if (rate < 2.0f * kDoubledHostRate && IsHostRate(static_cast<int>(rate))) {
        m_dsp.SetHostSampleRate(static_cast<int>(rate));
        m_hostRateSupported.store(true, std::memory_order_relaxed);
        return;
    }
    // The engine keeps its rate, so whatever it played would be out of tune.
    m_hostRateSupported.store(false, std::memory_order_relaxed);
    TellOfUnsupportedRate(rate);
}

}  // namespace tessavilan
