// Whole chords, rendered through the slots, the kernels and the effects, pinned to the bit. Work that is
// meant only to make the engine faster must leave these digests as they are.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/slot_rig.h"

namespace tessavilan {
namespace {

constexpr int kBlocks = 120;
constexpr int kTakeOverBlock = 30;
constexpr int kReleaseBlock = 60;
constexpr int kResumeBlock = 75;

struct Chord {
    const char* name;
    int notes;
    bool filtered;
    float reverbSend;
    uint64_t digest;
};

// A second of sound that loops, elsewhere in the page for each note.
SlotSampleParams MakeLongWave(int note) {
    const int start = kTestNoiseStart + 7001 * note;
    return {.start = start, .loopStart = start + 4100, .loopEnd = start + 44100};
}

// Layer 0 sounds, with vibrato and a moving filter; layer 1 is switched off until a take-over, with an
// envelope, an LFO and a delay of its own, so what it has kept up comes to be heard.
SlotParamSet MakeNote(const Chord& chord, int note) {
    SlotLayerParams sounding = MakePlainLayer(MakeLongWave(note));
    sounding.pitchOffset = 100.0f * static_cast<float>(note % 25 - 12);
    sounding.pan = static_cast<int16_t>(-32768 + 517 * note);
    sounding.level = 0.1f;
    sounding.reverbSend = chord.reverbSend;
    sounding.chorusSend = 0.3f;
    sounding.ampEnvelope = {{0.05f, 0.1f, 0.3f, 0.2f}, {0, 1, 0.8f, 0.6f, 0}};
    sounding.lfos[0] = {.settings = {.period = 0.2f}, .pitchDepth = 20};
    if (chord.filtered) {
        sounding.filterType = static_cast<FilterType>(1 + note % 6);
        sounding.cutoff = 9000;
        sounding.resonance = static_cast<uint8_t>(3 * note % 100);
        sounding.filterEnvelope = {{0.1f, 0.1f, 0.2f, 0.2f}, {0, 1, 0.5f, 0.3f, 0}};
        sounding.filterEnvelopeDepth = 3000;
        sounding.lfos[1] = {.settings = {.period = 0.37f, .delay = 0.1f, .fade = 0.2f}, .cutoffDepth = 1500};
    }

    SlotLayerParams waiting = sounding;
    waiting.on = false;
    waiting.waves[0].samples[0] = MakeLongWave(note + 1);
    waiting.delayTime = 0.003f * static_cast<float>(note % 4);
    waiting.ampEnvelope = {{0.4f, 0.1f, 0.3f, 0.5f}, {0, 1, 0.7f, 0.5f, 0}};
    waiting.lfos[0] = {.settings = {.period = 0.13f}, .pitchDepth = 30, .ampDepth = 0.5f, .panDepth = 8000};
    return {.part = static_cast<uint8_t>(note % kMixPartCount), .layers = {sounding, waiting}};
}

struct Rendering {
    uint64_t digest;  // FNV-1a over the bytes of every bus, little-endian, block after block
    float peak;
};

Rendering Render(const Chord& chord, int cpuFlags) {
    CSlotRig rig(44100, cpuFlags);
    CDspEngine& dsp = rig.Dsp();
    for (int note = 0; note < chord.notes; ++note) {
        rig.Start(note, MakeNote(chord, note));
    }
    uint64_t digest = 14695981039346656037u;
    float peak = 0.0f;
    float fifos[kBusCount][2 * COutputStage::GetFifoFrames()];
    for (int block = 0; block < kBlocks; ++block) {
        for (int note = 0; note < chord.notes; ++note) {
            if (block == kTakeOverBlock && note % 3 == 0) {
                // The same slot takes itself over: layer 1 comes in, layer 0 goes.
                SlotParamSet set = MakeNote(chord, note);
                std::swap(set.layers[0].on, set.layers[1].on);
                dsp.GetSlot(note).GetPendingSet() = set;
                dsp.PostSlotEventLinked(note, SlotEvent::TakeOver, note);
            } else if (block == kReleaseBlock && note % 2 == 1) {
                dsp.PostSlotEvent(note, SlotEvent::Release);
            } else if (block == kResumeBlock && note % 4 == 1) {
                dsp.PostSlotEvent(note, SlotEvent::Resume);
            }
        }
        const int frames = dsp.RenderBlock({fifos[0], fifos[1], fifos[2], fifos[3]});
        for (const float* bus : fifos) {
            for (int k = 0; k < 2 * frames; ++k) {
                peak = std::max(peak, std::abs(bus[k]));
                const uint32_t bits = std::bit_cast<uint32_t>(bus[k]);
                for (int byte = 0; byte < 4; ++byte) {
                    digest = (digest ^ ((bits >> (8 * byte)) & 0xff)) * 1099511628211u;
                }
            }
        }
    }
    return {digest, peak};
}

// Made with the engine as it stood before any of that work, by printing what Render gives. A digest changes
// only with a change that is meant to change the sound, and then with a listening test beside it.
constexpr Chord kChords[] = {
    {"128 filtered", 128, true, 0.3f, 0x47ada1aa1abd5663u},
    {"7 filtered", 7, true, 0.3f, 0x3e39e17043652b53u},
    {"48 unfiltered", 48, false, 0.3f, 0x5abece8efde13ee2u},
    {"13 without reverb", 13, true, 0.0f, 0xe1f8718c9264d877u},
};

TEST(ChordDigestKernel, ChordsSoundToTheBitAsTheyDid) {
    const bool has3DNow = (GetCpuSimdFlags() & kCpuHas3DNow) != 0;
    if (!has3DNow) {
        ASSERT_EQ(std::getenv("TESSAVILAN_EXPECT_3DNOW"), nullptr);
    }
    for (const Chord& chord : kChords) {
        const Rendering sse = Render(chord, kCpuUseSse);
        EXPECT_GT(sse.peak, 0.05f) << chord.name;
        EXPECT_EQ(sse.digest, chord.digest) << chord.name << ", SSE";
        if (has3DNow) {
            EXPECT_EQ(Render(chord, kCpuHas3DNow).digest, chord.digest) << chord.name << ", 3DNow!";
        }
    }
}

}  // namespace
}  // namespace tessavilan
