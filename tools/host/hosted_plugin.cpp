/*
 * Loads a VST 2 plug-in and plays the host's part towards it. The constructor finds the entry and
 * Open calls it; Start then sizes the output buffers and switches the instance on. From there
 * QueueMidi collects events, and Process hands them over and renders one buffer. Calls in the
 * other direction arrive at OnHostCall, which finds its object again through the effect's
 * hostData.
 */
#include "host/hosted_plugin.h"

namespace tessavilan {
namespace {

constexpr intptr_t kHostVstVersion = 2400;

}  // namespace

CHostedPlugin::CHostedPlugin(const std::string& path) : m_library(std::in_place, path) {
    void* entry = m_library->FindExport("VSTPluginMain");
    // Older plug-ins export their entry under this second name.
    entry = entry ? entry : m_library->FindExport("main");
    if (entry) {
        Open(reinterpret_cast<VstEntry>(entry), path);
    } else {
        m_error = m_library->GetError().empty() ? path + " is not a VST 2 plug-in" : m_library->GetError();
    }
}

void CHostedPlugin::Open(VstEntry entry, const std::string& name) {
    AEffect* effect = entry(&OnHostCall);
    if (!effect || effect->magic != AEffect::kMagic) {
        m_error = name + " did not start; scripts/run installs the sound data that it needs";
        return;
    }
    m_effect = effect;
    // Set before the Open opcode, so that calls the plug-in makes while opening already find this
    // object.
    m_effect->hostData = this;
    Dispatch(EffectOpcode::Open);
}

// The body runs before the members are destroyed, so the library is still loaded while the
// instance switches off and closes.
CHostedPlugin::~CHostedPlugin() {
    if (m_effect) {
        Dispatch(EffectOpcode::MainsChanged, 0, 0);
        Dispatch(EffectOpcode::Close);
    }
}

intptr_t CHostedPlugin::Dispatch(EffectOpcode opcode, int32_t index, intptr_t value, void* pointer,
                                 float option) const {
    return m_effect->dispatch(m_effect, opcode, index, value, pointer, option);
}

void CHostedPlugin::Start(int rate, int maxFrames) {
    m_rate = rate;
    m_maxFrames = maxFrames;
    // One block holds all outputs, one after another: with 512 frames, output 2 begins at sample
    // 1024. The pointers are taken after the assignment, which may move the block.
    m_samples.assign(static_cast<size_t>(m_effect->outputCount) * maxFrames, 0.0f);
    m_outputs.clear();
    for (int output = 0; output < m_effect->outputCount; ++output) {
        m_outputs.push_back(m_samples.data() + static_cast<size_t>(output) * maxFrames);
    }
    // The rate and block size must be known before the instance is switched on.
    Dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    Dispatch(EffectOpcode::SetBlockSize, 0, maxFrames);
    Dispatch(EffectOpcode::MainsChanged, 0, 1);
}

void CHostedPlugin::QueueMidi(MidiMessage message, int offset) {
    m_events.push_back({.deltaFrames = offset, .midiData = {message.status, message.data1, message.data2}});
}

// `frames` must not exceed what Start announced, since the buffers are no longer than that.
void CHostedPlugin::Process(int frames) {
    if (!m_events.empty()) {
        DeliverMidi();
    }
    m_effect->processReplacing(m_effect, nullptr, m_outputs.data(), frames);
    // Cleared only after rendering, because the plug-in may keep the event pointers until
    // processReplacing returns.
    m_events.clear();
    m_frames = frames;
}

// A VstEvents head is two words, the count in the low half of the first.
void CHostedPlugin::DeliverMidi() {
    // Two events make four words: the count 2, a reserved zero and two addresses. These point into
    // m_events, so nothing may be queued between delivery and rendering.
    m_eventList.assign({static_cast<intptr_t>(m_events.size()), 0});
    for (const VstMidiEvent& event : m_events) {
        m_eventList.push_back(reinterpret_cast<intptr_t>(&event));
    }
    Dispatch(EffectOpcode::ProcessEvents, 0, 0, m_eventList.data());
}

intptr_t CHostedPlugin::OnHostCall(AEffect* effect, HostOpcode opcode, int32_t, intptr_t, void* pointer,
                                   float) {
    // Answered before the object is looked up, as a plug-in may ask from within its entry, when
    // hostData is not yet set.
    if (opcode == HostOpcode::GetVersion) {
        return kHostVstVersion;
    }
    const auto* host = effect ? static_cast<const CHostedPlugin*>(effect->hostData) : nullptr;
    if (opcode != HostOpcode::ProcessEvents || !host || !host->m_midiSink) {
        return 0;
    }
    const auto& list = *static_cast<const VstEvents*>(pointer);
    for (int32_t i = 0; i < list.numEvents; ++i) {
        host->m_midiSink(*list.GetEvent(i));
    }
    return 1;
}

}  // namespace tessavilan
