/*
 * Plays single notes of a SoundFont through FluidSynth and returns them as mono samples. The
 * constructor loads the font or leaves an error text, which callers must find empty before they
 * play. PlayNote strings two Render calls together, since the synth's time advances only while it
 * renders.
 */
#include "soundset/source_player.h"

#include <algorithm>

namespace tessavilan {

CSourcePlayer::CSourcePlayer(int rate)
    : m_settings(new_fluid_settings(), delete_fluid_settings),
      m_synth(nullptr, delete_fluid_synth),
      m_rate(rate) {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    // The synth reads these when it is created, so they must come first.
    fluid_settings_setnum(m_settings.get(), "synth.sample-rate", rate);
    fluid_settings_setint(m_settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(m_settings.get(), "synth.chorus.active", 0);
    m_synth.reset(new_fluid_synth(m_settings.get()));
    if (m_synth) {
        m_font = fluid_synth_sfload(m_synth.get(), TESSAVILAN_SOUND_FONT, true);
    }
    if (m_font == FLUID_FAILED || !m_synth) {
        m_error = std::string("cannot play ") + TESSAVILAN_SOUND_FONT;
    }
}

std::vector<float> CSourcePlayer::PlayNote(int bank, int program, int key, int velocity, double held,
                                           double after) {
    constexpr int kChannel = 0;
    fluid_synth_program_select(m_synth.get(), kChannel, m_font, bank, program);
    fluid_synth_noteon(m_synth.get(), kChannel, key, velocity);
    std::vector<float> note = Render(held);
    fluid_synth_noteoff(m_synth.get(), kChannel, key);
    const std::vector<float> release = Render(after);
    note.insert(note.end(), release.begin(), release.end());
    // Cuts whatever still sounds after the release, or it would run into the next note's samples.
    fluid_synth_all_sounds_off(m_synth.get(), kChannel);
    return note;
}

std::vector<float> CSourcePlayer::Render(double seconds) {
    constexpr int kBlock = 1024;
    std::vector<float> left(kBlock), right(kBlock), mix;
    // At 44100 Hz, 8 s are 352800 frames: 344 full blocks and a last one of 544.
    for (auto rest = static_cast<size_t>(seconds * m_rate); rest > 0;) {
        const int frames = static_cast<int>(std::min<size_t>(rest, kBlock));
        fluid_synth_write_float(m_synth.get(), frames, left.data(), 0, 1, right.data(), 0, 1);
        for (int i = 0; i < frames; ++i) {
            mix.push_back(0.5f * (left[i] + right[i]));
        }
        rest -= frames;
    }
    return mix;
}

}  // namespace tessavilan
