#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/hosted_plugin.h"
#include "plugin/vst_synth.h"
#include "support/test_sound_set.h"

namespace tessavilan {

// The size of a long test: what CI runs, less under a sanitizer, where everything is many times slower; or
// as much as the environment variable asks for, to run it for longer by hand. At least `least`.
inline double LongTestSize(const char* variable, double usual, double sanitized, double least) {
#ifdef TESSAVILAN_SANITIZED
    constexpr bool kSanitized = true;
#else
    constexpr bool kSanitized = false;
#endif
    double size = kSanitized ? sanitized : usual;
    if (const char* const asked = std::getenv(variable)) {
        size = std::atof(asked);
    }
    return std::max(size, least);
}

// The built plug-in on the test sound set, whose tones are all sines.
class PluginTest : public testing::Test {
protected:
    static constexpr int kRate = 44100;

    struct TimedMidi {
        int frame;
        MidiMessage message;
    };

    using Outputs = std::array<std::vector<float>, 8>;

    PluginTest() { CTestSoundSet().Install(m_environment); }

    // Through the library's exported entry.
    static std::unique_ptr<CHostedPlugin> Load(int maxFrames = 512, int rate = kRate) {
        return Started(std::make_unique<CHostedPlugin>(PLUGIN_PATH), maxFrames, rate);
    }

    // The same code linked into the test, so that AccessOf can do what the editor would.
    static std::unique_ptr<CHostedPlugin> LoadLinked(int maxFrames = 512) {
        return Started(std::make_unique<CHostedPlugin>(&CVstSynth::CreateInstance), maxFrames, kRate);
    }

    static CSynthAccess& AccessOf(CHostedPlugin& plugin) {
        return CVstSynth::FromEffect(plugin.GetEffect()).GetAccess();
    }

    static Outputs Play(CHostedPlugin& plugin, int frames, const std::vector<TimedMidi>& midi = {}) {
        Outputs outputs;
        for (int start = 0; start < frames; start += plugin.GetMaxFrames()) {
            const int count = std::min(plugin.GetMaxFrames(), frames - start);
            for (const TimedMidi& event : midi) {
                if (event.frame >= start && event.frame < start + count) {
                    plugin.QueueMidi(event.message, event.frame - start);
                }
            }
            plugin.Process(count);
            for (int i = 0; i < 8; ++i) {
                outputs[i].insert(outputs[i].end(), plugin.GetOutput(i).begin(), plugin.GetOutput(i).end());
            }
        }
        return outputs;
    }

    CTestEnvironment m_environment;

private:
    static std::unique_ptr<CHostedPlugin> Started(std::unique_ptr<CHostedPlugin> plugin, int maxFrames,
                                                  int rate) {
        if (!plugin->GetError().empty()) {
            throw std::runtime_error(plugin->GetError());
        }
        plugin->Start(rate, maxFrames);
        return plugin;
    }
};

}  // namespace tessavilan
