// The recordings that the sound set is made from, played by a SoundFont player as their own file means them
// to sound: a reference for what the sound set should keep of them. One thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fluidsynth.h>

namespace tessavilan {

class CSourcePlayer {
public:
    explicit CSourcePlayer(int rate);

    // Why it cannot play; empty when it can.
    const std::string& GetError() const { return m_error; }

    // A note of a preset, dry, held for `held` seconds and then released for `after`: a mono mix.
    std::vector<float> PlayNote(int bank, int program, int key, int velocity, double held, double after);

private:
    std::vector<float> Render(double seconds);

    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> m_settings;
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> m_synth;
    int m_rate = 0;
    int m_font = -1;
    std::string m_error;
};

}  // namespace tessavilan
