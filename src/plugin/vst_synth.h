#pragma once

#include <array>
#include <atomic>

#include "dsp/dsp_engine.h"
#include "engine/synth_engine.h"
#include "params/synth_access.h"
#include "plugin/editor_shell.h"
#include "plugin/host_link.h"
#include "plugin/midi_queue.h"
#include "plugin/vst2.h"

namespace tessavilan {

// One instance of the instrument. Its lower-case operations are those that a host calls, under their VST
// names. The three audio operations: any thread, since they hold the plug-in lock. Init and destruction:
// while nothing else runs on the instance. The rest: any thread.
class CVstSynth {
public:
    static constexpr int kOutputCount = 2 * kBusCount;

    // What the exported entry does. Null when the host is too old or the instance fails; else the host's
    // Close deletes it.
    static AEffect* CreateInstance(audioMasterCallback host) noexcept;
    static CVstSynth& FromEffect(AEffect& effect) { return *static_cast<CVstSynth*>(effect.instance); }
    // What the host's Close does: deletes the instance, which saves the user's files.
    static void Close(CVstSynth* synth) noexcept;

    ~CVstSynth();

    CSynthAccess& GetAccess() { return m_access; }
    CVstSynthEditor& GetEditor() { return m_editor; }
    const CDspEngine& GetDsp() const { return m_dsp; }

    void processEvents(const VstEvents& events);
    void process(float** outputs, int frames) { Render(outputs, frames, Transfer::Add); }
    void processReplacing(float** outputs, int frames) { Render(outputs, frames, Transfer::Replace); }

    void setParameter(int index, float value) { m_access.SetAutomationValue(index, value); }
    float getParameter(int index) { return m_access.GetAutomationValue(index); }
    void setSampleRate(float rate);
    void resume() { m_hostLink.WantEvents(); }

private:
    enum class Transfer { Replace, Add };

    // Where the frames of one processing call go.
    struct HostBuffer {
        float** outputs;
        int frames;
        Transfer transfer;
        unsigned busesInUse = 0;
        int filled = 0;
    };

    using Fifo = std::array<float, 2 * COutputStage::GetFifoFrames()>;

    explicit CVstSynth(audioMasterCallback host);
    bool Init();

    void Render(float** outputs, int frames, Transfer transfer);
    void RenderBlock(int64_t position);
    void HandOutFrames(HostBuffer& buffer);

    AEffect m_effect;
    CHostLink m_hostLink;
    CSynthEngine m_synth;
    CDspEngine m_dsp;
    CSynthAccess m_access;
    CVstSynthEditor m_editor{m_access};
    std::atomic<bool> m_hostRateSupported = true;  // else the outputs are silent

    CLock m_lock;  // the plug-in lock: guards everything below
    CMidiQueue m_eventQueue;
    std::array<Fifo, kBusCount> m_busFifo{};  // the last block, as interleaved stereo at the host's rate
    int m_fifoFrames = 0;
    int m_fifoLeft = 0;  // of those, the ones that the host has not had yet
};

}  // namespace tessavilan
