#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "dsp/dsp_engine.h"
#include "dsp/render_client.h"
#include "engine/engine_client.h"
#include "engine/synth_engine.h"

namespace tessavilan {

// A synth engine on its DSP engine, wired as in the plug-in but with no facade above them. It plays the sound
// set that is installed when it is made:
//
//     CTestEnvironment environment;
//     CTestSoundSet().Install(environment);
//     CTestEngine engine;
//     engine.NoteOn(0, 69);
//     const auto audio = engine.Render(0.5);
//
// Channels and parts are counted from 0.
class CTestEngine : private CEngineClient, private CRenderClient {
public:
    // Bus 0, at the host's rate.
    struct Audio {
        std::vector<float> left;
        std::vector<float> right;
    };

    // What the engine has told its listeners and asked of its client.
    struct Log {
        std::vector<ParamId> codes;
        std::vector<std::pair<ParamId, int>> mappedControllers;
        std::vector<bool> toneRemainAtEachTemplate;
        int closings = 0;
    };

    explicit CTestEngine(int hostRate = 44100);
    virtual ~CTestEngine();

    bool IsOpen() const { return m_open; }
    CSynthEngine& Synth() { return *m_synth; }
    CDspEngine& Dsp() { return *m_dsp; }
    CPart& Part(int index = 0) { return m_synth->GetPart(index); }

    // Switches both effects off, so that only the voices are heard.
    void MakeDry();

    // Through the dispatcher, under the lock.
    void Send(int status, int data1, int data2 = 0);
    void NoteOn(int channel, int note, int velocity = 127) { Send(kMidiNoteOn | channel, note, velocity); }
    void NoteOff(int channel, int note) { Send(kMidiNoteOff | channel, note, 64); }
    void Control(int channel, int controller, int value) {
        Send(kMidiControlChange | channel, controller, value);
    }
    void Bend(int channel, int value) { Send(kMidiPitchBend | channel, value & 0x7F, value >> 7); }
    void Program(int channel, int bankWord, int program);

    // The number, then the data's MSB; a control change 38 may follow.
    void Rpn(int channel, int number, int data);
    void Nrpn(int channel, int numberMsb, int numberLsb, int data);

    // One block whose sound is not kept, so that nothing is allocated. Returns the peak of bus 0.
    float RunBlock();
    void RunBlocks(int count);

    // Whole blocks, for at least that long.
    Audio Render(double seconds);

    // The log since the last call. It allocates as it grows, so it starts only with the first call.
    Log TakeLog();

private:
    class CCodeListener : public CMidiReceiver {
    public:
        explicit CCodeListener(CTestEngine& owner) : m_owner(owner) {}
        void OnParameterChanged(ParamId code) override;

    private:
        CTestEngine& m_owner;
    };

    void OnMappedController(ParamId id, int midiValue) override;
    void ApplyPowerOnTemplate() override;
    void OnEngineClosing() override { ++m_log.closings; }

    void PlayPhraseBlock(int /*hostFrames*/) override {}
    void MixAuditionBlock(MixBlock /*bus*/) override {}
    bool IsAuditionPlaying() const override { return false; }
    void SilenceAllParts() override { m_synth->GetParts().SilenceAll(); }
    void OnInternalRateChanged(int rate) override { m_synth->SetSampleRate(rate); }

    std::unique_ptr<CSynthEngine> m_synth = std::make_unique<CSynthEngine>();
    std::unique_ptr<CDspEngine> m_dsp = std::make_unique<CDspEngine>();
    bool m_open = false;

    std::array<std::vector<float>, kBusCount> m_buses;
    int m_frames = 0;  // of the last block

    CCodeListener m_listener{*this};
    bool m_logging = false;
    Log m_log;
};

}  // namespace tessavilan
