#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dsp/dsp_engine.h"
#include "engine/synth_engine.h"
#include "params/host_port.h"
#include "params/synth_access.h"
#include "support/test_environment.h"

namespace tessavilan {

// One machine for the whole run of a fuzz target: the test sound set installed in a folder, and no user
// files, so that each input starts from the same state.
class CFuzzMachine {
public:
    enum class Layout { Archive, SeparateFiles };

    // Made at the first call, with the sound set in the given layout; later calls give the same machine.
    static CFuzzMachine& Get(Layout layout = Layout::Archive);

    CTestEnvironment& Environment() { return m_environment; }

    // Puts back the registry and the files that an input may have changed, removes the user files that an
    // instance wrote when it closed, and forgets the error reports.
    void Restore();

    // Replaces one file of the folder with the input.
    void Write(const std::string& name, std::span<const uint8_t> bytes);

    // Names a user file in the registry and writes it, until the next Restore.
    void WriteUserFile(const std::string& value, const std::string& name, std::span<const uint8_t> bytes);

private:
    explicit CFuzzMachine(Layout layout);

    CTestEnvironment m_environment;
};

struct Program {
    int bankKey;
    int program;
};

// The preset tones and rhythm sets, and the user ones.
std::span<const Program> PresetPrograms();
std::span<const Program> UserPrograms();

// Both engines and the facade, opened as the plug-in opens them. An instance that fails to open is left
// closed, as the plug-in leaves it, and plays nothing.
class CFuzzSynth final : private CHostPort {
public:
    CFuzzSynth();
    ~CFuzzSynth();

    bool IsOpen() const { return m_open; }
    CSynthAccess& Access() { return m_access; }

    // Through the dispatcher, under the lock, as the host's MIDI arrives.
    void Send(int status, int data1, int data2 = 0);

    // Renders blocks and stops the process when a sample of any bus is not a finite number.
    void RunBlocks(int count);

    // Notes across the whole key range on every channel, with bend and modulation, then their release; then
    // notes of the editor's keyboard on every part.
    void PlayNotes();

    // Selects the programs on the channels in turn, and plays each with notes across the key range.
    void PlayPrograms(std::span<const Program> programs);

    // Recalls each row of the preset list into its unit with notes sounding, sent to both units, at host
    // rates of 44.1, 48 and 96 kHz, each also in light load.
    void PlayEffectPresets(ParamId preset);

    // Every mappable controller on every channel at both ends of its range, with notes sounding.
    void SweepControllers();

private:
    void SendControlChange(int, int, int) override {}

    std::unique_ptr<CSynthEngine> m_engine = std::make_unique<CSynthEngine>();
    std::unique_ptr<CDspEngine> m_dsp = std::make_unique<CDspEngine>();
    CSynthAccess m_access{*m_engine, *m_dsp, *this};
    bool m_open = false;
    std::array<std::array<float, 2 * COutputStage::GetFifoFrames()>, kBusCount> m_buses{};
};

// What most targets do with their input: opens an instance on the restored machine and, when it opened,
// plays it. `prepare` may change the machine before the open; `load` hands the input to the open instance and
// answers whether it was taken, and `play` plays what it changed.
template <class Prepare, class Load, class Play>
void OpenAndPlay(CFuzzMachine& machine, Prepare prepare, Load load, Play play) {
    machine.Restore();
    prepare();
    {
        CFuzzSynth synth;
        if (synth.IsOpen() && load(synth)) {
            play(synth);
        }
    }
    machine.Environment().TakeErrors();
}

}  // namespace tessavilan
