/*
 * Puts the plug-in and FluidSynth behind one interface, so that a measurement can send both the
 * same chord, render a buffer and count the waves. The plug-in gets its messages through a queue
 * ahead of Process, while FluidSynth gets a direct call for each. Setting up either one throws
 * through Require if it fails.
 */
#include "contenders.h"

#include "measuring.h"
#include "plugin/vst_synth.h"

namespace tessavilan {
namespace {

// Only the editor sets the polyphony limit and shows the count of waves. This program is built from the same
// objects as the plug-in, and so can reach into the instance for those two.
CSynthAccess& AccessOf(CHostedPlugin& plugin) {
    return CVstSynth::FromEffect(plugin.GetEffect()).GetAccess();
}

}  // namespace

CPluginContender::CPluginContender() : m_plugin(PLUGIN_PATH) {
    // A failed load is thrown with the plug-in's own message, before anything is called on it.
    Require(m_plugin.GetError().empty(), m_plugin.GetError());
    m_plugin.Start(kRate, kBufferFrames);
    AccessOf(m_plugin).SetMasterParam(MasterParam::PolyphonyLimit, CSystemParam::kMaxMaxVoices, kSetNormal);
}

void CPluginContender::Send(MidiStatus kind, int channel, int data1, int data2) {
    m_plugin.QueueMidi(MakeMessage(kind, channel, data1, data2));
}

std::span<const float> CPluginContender::RenderBuffer() {
    m_plugin.Process(kBufferFrames);
    return m_plugin.GetOutput(0);
}

int CPluginContender::CountSoundingWaves() {
    return AccessOf(m_plugin).GetMasterParam(MasterParam::ActiveVoices);
}

// The settings are declared before the synth, so the synth is destroyed first; FluidSynth needs
// its settings to outlive it.
CFluidSynthContender::CFluidSynthContender(const std::string& soundFontPath)
    : m_settings(new_fluid_settings(), delete_fluid_settings), m_synth(nullptr, delete_fluid_synth) {
    // It would warn that channel 10 finds no drums.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    // The rate has to be set first, because the synth reads it when it is created.
    fluid_settings_setnum(m_settings.get(), "synth.sample-rate", kRate);
    m_synth.reset(new_fluid_synth(m_settings.get()));
    // A synth that was not created is reported like a font that did not load, and sfload is then
    // not called.
    Require(m_synth && fluid_synth_sfload(m_synth.get(), soundFontPath.c_str(), true) != FLUID_FAILED,
            "FluidSynth did not load " + soundFontPath);
}

void CFluidSynthContender::Send(MidiStatus kind, int channel, int data1, int data2) {
    switch (kind) {
        case kMidiNoteOn: fluid_synth_noteon(m_synth.get(), channel, data1, data2); break;
        case kMidiNoteOff: fluid_synth_noteoff(m_synth.get(), channel, data1); break;
        case kMidiControlChange: fluid_synth_cc(m_synth.get(), channel, data1, data2); break;
        case kMidiProgramChange: fluid_synth_program_change(m_synth.get(), channel, data1); break;
        // Any other kind, such as a pitch bend, throws instead of being dropped, which would leave
        // the two synthesizers playing different things.
        default: Require(false, "a chord has no such message");
    }
}

std::span<const float> CFluidSynthContender::RenderBuffer() {
    // Both sides are rendered, but only the left is returned. The span points into the member
    // array, so the next call overwrites it.
    fluid_synth_write_float(m_synth.get(), kBufferFrames, m_left.data(), 0, 1, m_right.data(), 0, 1);
    return m_left;
}

int CFluidSynthContender::CountSoundingWaves() {
    return fluid_synth_get_active_voice_count(m_synth.get());
}

}  // namespace tessavilan
