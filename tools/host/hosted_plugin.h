#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/shared_library.h"
#include "plugin/vst2.h"

namespace tessavilan {

struct MidiMessage {
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;

    bool operator==(const MidiMessage&) const = default;
};

// One instance of a VST 2 instrument, reached through its library's exported entry as in any host.
// QueueMidi and Process: one thread at a time. Dispatch: whichever thread the opcode allows.
class CHostedPlugin {
public:
    explicit CHostedPlugin(const std::string& path);
    explicit CHostedPlugin(VstEntry entry) { Open(entry, "the plug-in"); }
    ~CHostedPlugin();

    // Why there is no instance; empty when there is one. Nothing below may be called without one.
    const std::string& GetError() const { return m_error; }

    AEffect& GetEffect() const { return *m_effect; }
    intptr_t Dispatch(EffectOpcode opcode, int32_t index = 0, intptr_t value = 0, void* pointer = nullptr,
                      float option = 0.0f) const;

    // Announces the rate and the longest buffer, and switches the instance on.
    void Start(int rate, int maxFrames);
    int GetRate() const { return m_rate; }
    int GetMaxFrames() const { return m_maxFrames; }

    // For the next Process, `offset` frames into its buffer.
    void QueueMidi(MidiMessage message, int offset = 0);

    // Delivers the queued MIDI and renders up to the announced number of frames.
    void Process(int frames);
    std::span<const float> GetOutput(int output) const { return {m_outputs[output], m_frames}; }

    // Gets what the instance sends to its host, on the thread that sends it.
    void SetMidiSink(std::function<void(const VstMidiEvent&)> sink) { m_midiSink = std::move(sink); }

private:
    static intptr_t OnHostCall(AEffect* effect, HostOpcode opcode, int32_t index, intptr_t value,
                               void* pointer, float option);
    void Open(VstEntry entry, const std::string& name);
    void DeliverMidi();

    std::optional<CSharedLibrary> m_library;
    std::string m_error;
    AEffect* m_effect = nullptr;
    int m_rate = 0;
    int m_maxFrames = 0;
    size_t m_frames = 0;
    std::vector<float> m_samples;
    std::vector<float*> m_outputs;
    std::vector<VstMidiEvent> m_events;
    std::vector<intptr_t> m_eventList;
    std::function<void(const VstMidiEvent&)> m_midiSink;
};

}  // namespace tessavilan
