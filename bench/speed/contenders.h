#pragma once

#include <fluidsynth.h>

#include <array>
#include <memory>
#include <string>

#include "workload.h"

namespace tessavilan {

// An instance of the built plug-in, with its polyphony limit at 128. It is played through the exported entry,
// as in any host.
class CPluginContender final : public CContender {
public:
    CPluginContender();

    void Send(MidiStatus kind, int channel, int data1, int data2 = 0) override;
    std::span<const float> RenderBuffer() override;
    int CountSoundingWaves() override;

    CHostedPlugin& GetPlugin() { return m_plugin; }

private:
    CHostedPlugin m_plugin;
};

// FluidSynth with its default settings: one core, and fourth-order interpolation.
class CFluidSynthContender final : public CContender {
public:
    explicit CFluidSynthContender(const std::string& soundFontPath);

    void Send(MidiStatus kind, int channel, int data1, int data2 = 0) override;
    std::span<const float> RenderBuffer() override;
    int CountSoundingWaves() override;

private:
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> m_settings;
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> m_synth;
    std::array<float, kBufferFrames> m_left{};
    std::array<float, kBufferFrames> m_right{};
};

}  // namespace tessavilan
