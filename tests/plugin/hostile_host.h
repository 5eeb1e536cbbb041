#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/hosted_plugin.h"
#include "host_dice.h"

namespace tessavilan {

class CTestDisplay;
class CWindowBackend;

// A host that calls an instance in every order, with arguments of every kind, null and negative ones among
// them, as a careless or broken host might. The calls that a host makes on its audio thread come from one
// thread at a time; the others from the thread that calls Operate.
class CHostileHost {
public:
    static constexpr int kMaxFrames = 8192;

    explicit CHostileHost(CHostedPlugin& plugin);

    // Calls of the user-interface kind. With a window of the host's, the editor is opened, operated and
    // closed among them, and may be left open; with a display too, it is clicked.
    void Operate(unsigned seed, int calls, CWindowBackend* hostWindow = nullptr,
                 CTestDisplay* display = nullptr);

    // Event lists and buffers of every kind, until `stop` is set, moving to a new thread every few calls.
    void Process(unsigned seed, const std::atomic<bool>& stop);
    // One call of the audio kind.
    void ProcessOnce(CHostDice& dice);

    // Releases every pedal and note on every channel, and renders until `isQuiet` or about `seconds` pass.
    template <typename Quiet>
    void ReleaseEverything(double seconds, Quiet isQuiet) {
        // A buffer longer than any block's leftover frames plays what was queued for later.
        Render(512);
        std::vector<VstMidiEvent> events;
        for (uint8_t channel = 0; channel < 16; ++channel) {
            for (const uint8_t controller : {64, 66, 123}) {
                events.push_back({.midiData = {static_cast<uint8_t>(0xB0 | channel), controller, 0}});
            }
        }
        SendEvents(events);
        for (int block = 0; block < seconds * 44100 / 512 && !isQuiet(); ++block) {
            Render(512);
        }
    }

    // How many times Operate got the editor open in a real window.
    int GetEditorOpenings() const { return m_editorOpenings; }

    // Whether every sample that an output buffer got was a number.
    bool AllFinite() const { return m_allFinite; }

    void SendEvents(const std::vector<VstMidiEvent>& events);
    void Render(int frames, bool replacing = true);
    // What the last Render wrote.
    std::span<const float> GetOutput(int output) const { return {m_outputs[output], m_frames}; }

private:
    void ChangeSomething(CHostDice& dice);
    void UseTheEditor(CHostDice& dice, CWindowBackend* hostWindow, CTestDisplay* display);
    VstMidiEvent RandomEvent(CHostDice& dice, int frames);
    intptr_t Dispatch(EffectOpcode opcode, int32_t index = 0, intptr_t value = 0, void* pointer = nullptr,
                      float option = 0.0f);

    AEffect& m_effect;
    std::vector<float> m_samples;
    std::vector<float*> m_outputs;
    size_t m_frames = 0;
    int m_editorOpenings = 0;
    bool m_allFinite = true;
};

}  // namespace tessavilan
