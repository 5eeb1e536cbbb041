/*
 * Builds a page of wave memory with known contents and runs a DSP engine on it without a synth
 * above. A test fills a slot's pending set and posts a start, then renders blocks, which advance
 * the engine each time. Rendered sound comes back as samples or as gains relative to the waves'
 * level.
 */
#include "support/slot_rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "support/audio_measures.h"

namespace tessavilan {

std::vector<uint8_t> MakeTestPage() {
    std::vector<uint8_t> page(1 << 20);
    // The fixed seed gives every run the same noise. The first 32,768 bytes hold shifts, one byte
    // for 32 samples, and the deltas lie at the samples' own addresses.
    std::minstd_rand random(1);
    const auto randomByte = [&] { return static_cast<uint8_t>(random() >> 8); };
    std::generate(page.begin() + kTestNoiseStart / 32, page.begin() + 32768, randomByte);
    std::generate(page.begin() + kTestNoiseStart, page.end(), randomByte);

    // At shift 6 a delta of 1 is 2^20, so half of full scale is 1,024.
    std::fill_n(page.begin(), kTestNoiseStart / 32, 0x66);
    const auto sine = [](int n) {
        return std::lround(1024 * std::sin(2 * std::numbers::pi * n / kTestSinePeriod));
    };
    // Deltas are differences of rounded values, so rounding errors do not pile up and the ten
    // looped cycles add up to zero. The steepest is about 64, which fits a signed byte.
    for (int n = 0; n <= kTestSine.loopEnd - kTestSine.start; ++n) {
        page[kTestSine.start + n] = static_cast<uint8_t>(sine(n + 1) - sine(n));
    }

    // Shift 10 makes a delta of 1 worth 2^24, so 64 is 2^30, half of full scale. The deltas after
    // it are zero, so the loop holds that level.
    page[kTestLevel.start / 32] = 0xAA;
    page[kTestLevel.start] = 64;
    return page;
}

SlotLayerParams MakePlainLayer(const SlotSampleParams& sample) {
    SlotLayerParams layer;
    layer.on = true;
    layer.level = 1;
    layer.pan = -32768;
    layer.sustain = true;
    layer.ampEnvelope.levels = {0, 1, 1, 1, 0};
    layer.ampGain = 1;
    layer.waves[0].samples[0] = sample;
    return layer;
}

float GetCentsForSine(double frequency, int internalRate) {
    // At an internal rate of 44,100 the unshifted sine is 441 Hz, so 882 Hz takes 1,200 cents.
    return static_cast<float>(CentsBetween(frequency, static_cast<double>(internalRate) / kTestSinePeriod));
}

CSlotRig::CSlotRig(int hostRate, int cpuFlags) : m_dsp(std::make_unique<CDspEngine>(cpuFlags)) {
    m_environment.SetString("ROM000", m_environment.Write("waves", MakeTestPage()));
    if (!m_dsp->Open(hostRate, kProductKey, this)) {
        throw std::runtime_error("the DSP engine did not open");
    }
}

void CSlotRig::Start(int slot, const SlotParamSet& set) {
    // Held over both steps, so that the set and its event go in together.
    const CLockGuard guard(m_dsp->GetLock());
    m_dsp->GetSlot(slot).GetPendingSet() = set;
    m_dsp->PostSlotEvent(slot, SlotEvent::Start);
}

void CSlotRig::Start(int slot, const SlotLayerParams& layer, int part) {
    Start(slot, SlotParamSet{.part = static_cast<uint8_t>(part), .layers = {layer}});
}

std::vector<float> CSlotRig::Render(int blocks, int bus) {
    std::vector<float> audio;
    float fifos[kBusCount][2 * COutputStage::GetFifoFrames()];
    for (int block = 0; block < blocks; ++block) {
        const int frames = m_dsp->RenderBlock({fifos[0], fifos[1], fifos[2], fifos[3]});
        audio.insert(audio.end(), fifos[bus], fifos[bus] + 2 * frames);
    }
    return audio;
}

std::vector<float> CSlotRig::RenderLeft(int blocks) {
    return TakeChannel(Render(blocks), 0);
}

std::vector<float> CSlotRig::RenderGains(int blocks) {
    std::vector<float> gains;
    for (int block = 0; block < blocks; ++block) {
        gains.push_back(static_cast<float>(Render(1).front() / kTestWaveLevel));
    }
    return gains;
}

}  // namespace tessavilan
