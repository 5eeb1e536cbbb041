// Dense music for a long time, rendered offline as a host bounces a song: memory stays where it was after the
// first stretch, and when the music has ended no voice is left sounding. CI renders two minutes;
// TESSAVILAN_RENDER_MINUTES=60 renders an hour.

#include <unistd.h>

#include <fstream>
#include <iostream>

#include "host_dice.h"
#include "plugin_fixture.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

// Resident memory of the process, in bytes.
int64_t ResidentBytes() {
    int64_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Sixteen channels of chords and runs, many notes long enough to overlap, so that voices are stolen all the
// time; pedals, controllers, bends and programs among them. Every note has its note off and every pedal is
// let up in the end.
class CDenseMusic {
public:
    static constexpr int kChannels = 16;

    explicit CDenseMusic(unsigned seed) : m_dice(seed) {
        m_sounding.reserve(kChannels * kMaxChord * 64);
        for (int channel = 0; channel < kChannels; ++channel) {
            m_nextOnset[channel] = m_dice.Below(44100);
        }
    }

    // The events that fall in [start, start + frames), timed within that buffer.
    void Play(CHostedPlugin& plugin, int64_t start, int frames, bool ending) {
        const int64_t end = start + frames;
        for (int channel = 0; channel < kChannels && !ending; ++channel) {
            while (m_nextOnset[channel] < end) {
                const int offset = static_cast<int>(std::max(m_nextOnset[channel] - start, int64_t{0}));
                Phrase(plugin, channel, m_nextOnset[channel], offset);
                m_nextOnset[channel] += m_dice.Of({1102, 2205, 2205, 4410, 5512, 11025});
            }
        }
        for (size_t i = 0; i < m_sounding.size();) {
            if (ending || m_sounding[i].off < end) {
                const auto offset =
                    static_cast<int>(std::clamp<int64_t>(m_sounding[i].off - start, 0, frames - 1));
                plugin.QueueMidi({static_cast<uint8_t>(0x80 | m_sounding[i].channel), m_sounding[i].key, 64},
                                 ending ? 0 : offset);
                m_sounding[i] = m_sounding.back();
                m_sounding.pop_back();
            } else {
                ++i;
            }
        }
        if (ending) {
            for (uint8_t channel = 0; channel < kChannels; ++channel) {
                plugin.QueueMidi({static_cast<uint8_t>(0xB0 | channel), 64, 0});
            }
        }
    }

    int CountSounding() const { return static_cast<int>(m_sounding.size()); }

private:
    static constexpr int kMaxChord = 4;

    struct Note {
        int64_t off;
        uint8_t channel;
        uint8_t key;
    };

    void Phrase(CHostedPlugin& plugin, int channel, int64_t time, int offset) {
        const auto status = [channel](int kind) { return static_cast<uint8_t>(kind | channel); };
        const auto value = [this](int low, int high) {
            return static_cast<uint8_t>(low + m_dice.Below(high - low + 1));
        };
        switch (m_dice.Below(40)) {
            case 0:
                plugin.QueueMidi({status(0xB0), 0, 0}, offset);
                plugin.QueueMidi({status(0xB0), 32, value(0, 5)}, offset);
                plugin.QueueMidi({status(0xC0), value(0, 127)}, offset);
                break;
            case 1:
            case 2:
                plugin.QueueMidi({status(0xB0), 64, static_cast<uint8_t>(m_dice.OneIn(2) ? 127 : 0)}, offset);
                break;
            case 3: plugin.QueueMidi({status(0xE0), 0, value(32, 96)}, offset); break;
            case 4:
                plugin.QueueMidi({status(0xB0), m_dice.Of<uint8_t>({1, 10, 11, 91, 93}), value(40, 127)},
                                 offset);
                break;
            default: break;
        }
        const int center = channel == 9 ? 36 : 36 + 4 * channel % 48;
        for (int note = 1 + m_dice.Below(kMaxChord); note > 0; --note) {
            const auto key = static_cast<uint8_t>(center + m_dice.Below(channel == 9 ? 46 : 24));
            plugin.QueueMidi({status(0x90), key, value(30, 127)}, offset);
            m_sounding.push_back({time + m_dice.Of({1102, 4410, 11025, 22050, 44100, 132300}),
                                  static_cast<uint8_t>(channel), key});
        }
    }

    CHostDice m_dice;
    std::array<int64_t, kChannels> m_nextOnset{};
    std::vector<Note> m_sounding;
};

using LongRenderTest = PluginTest;

TEST_F(LongRenderTest, MemoryStaysFlatAndNoVoiceHangsAfterDenseMusic) {
    constexpr int kFrames = 512;
    const double minutes = LongTestSize("TESSAVILAN_RENDER_MINUTES", 2, 0.25, 0.1);
    const auto total = static_cast<int64_t>(minutes * 60 * kRate);
    // A sample at every tenth of the way, the first once the sound data and the buffers have settled.
    const int64_t interval = total / 10;

    const auto plugin = LoadLinked(kFrames);
    AccessOf(*plugin).SetMasterParam(MasterParam::PolyphonyLimit, 128, kSetNormal);
    CDenseMusic music(1);
    std::vector<int64_t> resident;
    int mostVoices = 0;
    double loudest = 0;
    for (int64_t frame = 0; frame < total; frame += kFrames) {
        music.Play(*plugin, frame, kFrames, false);
        plugin->Process(kFrames);
        loudest = std::max(loudest, MeasurePeak(plugin->GetOutput(0)));
        if ((frame + kFrames) / interval != frame / interval) {
            resident.push_back(ResidentBytes());
            mostVoices = std::max(mostVoices, AccessOf(*plugin).GetMasterParam(MasterParam::ActiveVoices));
        }
    }
    music.Play(*plugin, total, kFrames, true);
    EXPECT_EQ(music.CountSounding(), 0);
    // The longest release and the reverb have died away well within this.
    for (int frame = 0; frame < 10 * kRate; frame += kFrames) {
        plugin->Process(kFrames);
    }

    std::cout << minutes << " minutes; resident KiB at each tenth:";
    for (const int64_t bytes : resident) {
        std::cout << " " << bytes / 1024;
    }
    std::cout << "; at most " << mostVoices << " voices\n";
    EXPECT_EQ(AccessOf(*plugin).GetMasterParam(MasterParam::ActiveVoices), 0);
    EXPECT_EQ(MeasurePeak(plugin->GetOutput(0)), 0);
    EXPECT_GT(loudest, 0.1);
    EXPECT_GE(mostVoices, 100);
    ASSERT_GE(resident.size(), 2u);
    EXPECT_LT(*std::max_element(resident.begin() + 1, resident.end()) - resident[1], 1 << 20);
}

}  // namespace
}  // namespace tessavilan
