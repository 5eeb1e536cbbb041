#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <vector>

#include "dsp/dsp_engine.h"
#include "engine/synth_engine.h"
#include "params/host_port.h"
#include "params/synth_access.h"
#include "support/test_sound_set.h"

namespace tessavilan {

// Both engines and the facade, opened and wired as in the plug-in, so it starts on the power-on ensemble:
//
//     CTestSynth synth;
//     synth.Access().SetParam(MakePartId(PartParam::Volume, 2), 90, kSetNormal);
//     EXPECT_THAT(synth.TakeNotifications(), ElementsAre(0x01070200));
//
// Channels and parts are counted from 0.
class CTestSynth final : private CHostPort, private CMidiReceiver {
public:
    // A panel operation as the host receives it.
    struct ControlChange {
        int channel;
        int controller;
        int value;

        bool operator==(const ControlChange&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const ControlChange& change);
    };

    // In an environment of its own, with this sound set installed.
    explicit CTestSynth(const CTestSoundSet& sounds = CTestSoundSet());

    // In the caller's environment, which has a sound set installed: for a second instance, or a second start.
    explicit CTestSynth(CTestEnvironment& environment);

    ~CTestSynth() override;

    CSynthAccess& Access() { return m_access; }
    CSynthEngine& Engine() { return *m_engine; }
    CDspEngine& Dsp() { return *m_dsp; }
    CTestEnvironment& Environment() { return m_environment; }

    // Through the dispatcher, under the lock.
    void Send(int status, int data1, int data2 = 0);
    void NoteOn(int channel, int note, int velocity = 127) { Send(kMidiNoteOn | channel, note, velocity); }
    void NoteOff(int channel, int note) { Send(kMidiNoteOff | channel, note, 64); }
    void Control(int channel, int controller, int value) {
        Send(kMidiControlChange | channel, controller, value);
    }

    // Renders as the plug-in does, and allocates nothing. Returns the peak of bus 0.
    float RunBlocks(int count = 1);

    // The left channel of bus 0, for so many blocks.
    std::vector<float> Render(int blocks);

    // What the listeners and the host have been told since the last call, or since start-up ended. Only the
    // first few thousand are kept, so that keeping them allocates nothing.
    std::vector<ParamId> TakeNotifications();
    std::vector<ControlChange> TakeControlChanges();

private:
    void Open();
    int RenderBlock();

    void SendControlChange(int channel, int controller, int value) override;
    void OnParameterChanged(ParamId code) override;

    std::unique_ptr<CTestEnvironment> m_ownEnvironment;
    CTestEnvironment& m_environment;
    std::unique_ptr<CSynthEngine> m_engine = std::make_unique<CSynthEngine>();
    std::unique_ptr<CDspEngine> m_dsp = std::make_unique<CDspEngine>();
    CSynthAccess m_access{*m_engine, *m_dsp, *this};
    std::array<std::array<float, 2 * COutputStage::GetFifoFrames()>, kBusCount> m_buses{};

    CLock m_logLock;
    std::vector<ParamId> m_notifications;
    std::vector<ControlChange> m_controlChanges;
};

}  // namespace tessavilan
