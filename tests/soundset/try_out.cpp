/*
 * Drives the plug-in with raw MIDI messages and collects its output as mono. Play and Release only
 * queue a message, so a note takes up time only through the Render that follows, while Select and
 * Silence render a moment themselves and drop those samples.
 */
#include "soundset/try_out.h"

#include <algorithm>
#include <utility>

#include "soundset/home.h"

namespace tessavilan {

CTryOut::CTryOut() : m_plugin(Home::kPlugin) {
    if (m_plugin.GetError().empty()) {
        m_plugin.Start(kRate, kBlock);
    }
}

void CTryOut::Select(int channel, int bankKey, int program) {
    const auto control = static_cast<uint8_t>(0xB0 | channel);
    // Controllers 0 and 32 choose the bank, which in MIDI takes effect with the next program
    // change, so they go out before it.
    for (const auto& [controller, value] :
         {std::pair{0, 0}, {32, bankKey}, {91, 0}, {93, 0}, {10, 64}, {7, 100}, {11, 127}, {1, 0}, {64, 0}}) {
        m_plugin.QueueMidi({control, static_cast<uint8_t>(controller), static_cast<uint8_t>(value)});
    }
    m_plugin.QueueMidi({static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program), 0});
    Render(0.05);
}

void CTryOut::Play(int channel, int key, int velocity) {
    m_plugin.QueueMidi(
        {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
}

void CTryOut::Release(int channel, int key) {
    m_plugin.QueueMidi({static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 64});
}

void CTryOut::Silence(int channel) {
    // Controller 120 is All Sound Off: unlike a note-off, it leaves no release to ring on.
    m_plugin.QueueMidi({static_cast<uint8_t>(0xB0 | channel), 120, 0});
    Render(0.05);
}

std::vector<float> CTryOut::Render(double seconds) {
    std::vector<float> mix;
    for (auto left = static_cast<size_t>(seconds * kRate); left > 0;) {
        // The last block is shorter: 0.05 s are 2205 frames, as 1024, 1024 and 157.
        const int frames = static_cast<int>(std::min<size_t>(left, kBlock));
        m_plugin.Process(frames);
        for (int i = 0; i < frames; ++i) {
            mix.push_back(0.5f * (m_plugin.GetOutput(0)[i] + m_plugin.GetOutput(1)[i]));
        }
        left -= frames;
    }
    return mix;
}

}  // namespace tessavilan
