/*
 * Drives both engines by hand: MIDI enters the dispatcher under the DSP lock, and audio is
 * rendered into m_buses block by block when a test asks for it. Opening goes from the DSP engine
 * to the synth engine that uses it, then to the facade. Parameter and panel changes go into two
 * logs of fixed capacity, which have a lock of their own and are emptied by the Take calls.
 */
#include "support/test_synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessavilan {
namespace {

constexpr int kHostRate = 44100;
constexpr size_t kLogCapacity = 4096;

template <typename Entry>
void Record(std::vector<Entry>& log, const Entry& entry) {
    // Staying within the reserved capacity means that push_back never reallocates; entries that
    // come after the log is full are dropped.
    if (log.size() < log.capacity()) {
        log.push_back(entry);
    }
}

template <typename Entry>
std::vector<Entry> Drain(std::vector<Entry>& log) {
    // Copied, not moved: clear keeps the log's capacity, whereas a moved-from vector may have none
    // left, and Record would then drop what follows.
    std::vector<Entry> entries = log;
    log.clear();
    return entries;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CTestSynth::ControlChange& change) {
    return out << "channel " << change.channel << " controller " << change.controller << " = "
               << change.value;
}

CTestSynth::CTestSynth(const CTestSoundSet& sounds)
    : m_ownEnvironment(std::make_unique<CTestEnvironment>()), m_environment(*m_ownEnvironment) {
    sounds.Install(m_environment);
    Open();
}

CTestSynth::CTestSynth(CTestEnvironment& environment) : m_environment(environment) {
    Open();
}

CTestSynth::~CTestSynth() {
    // Delisted before Close, so this object hears nothing more as a listener while the engine
    // shuts down.
    m_access.RemoveListener(*this);
    m_engine->Close();
}

void CTestSynth::Open() {
    if (!m_dsp->Open(kHostRate, kProductKey, m_engine.get()) ||
        !m_engine->Open(*m_dsp, m_access.EngineClient(), kProductKey)) {
        throw std::runtime_error("the engines did not open");
    }
    m_notifications.reserve(kLogCapacity);
    m_controlChanges.reserve(kLogCapacity);
    m_access.Start();
    // Added after Start, so that parameter changes during start-up stay out of the log.
    m_access.AddListener(*this);
}

void CTestSynth::Send(int status, int data1, int data2) {
    const CLockGuard guard(m_dsp->GetLock());
    m_engine->GetDispatcher().ReceiveShortMessage(status, data1, data2);
}

int CTestSynth::RenderBlock() {
    m_engine->FlushDirtyParts();
    const int frames =
        m_dsp->RenderBlock({m_buses[0].data(), m_buses[1].data(), m_buses[2].data(), m_buses[3].data()});
    m_engine->ResetBlockWaveCount();
    return frames;
}

float CTestSynth::RunBlocks(int count) {
    float peak = 0.0f;
    for (int block = 0; block < count; ++block) {
        // Left and right alternate, so n frames are 2n floats; anything beyond them in the bus is
        // not part of this block.
        const size_t samples = 2 * static_cast<size_t>(RenderBlock());
        for (const float sample : std::span(m_buses[0]).first(samples)) {
            peak = std::max(peak, std::abs(sample));
        }
    }
    return peak;
}

std::vector<float> CTestSynth::Render(int blocks) {
    std::vector<float> left;
    for (int block = 0; block < blocks; ++block) {
        const int frames = RenderBlock();
        for (int frame = 0; frame < frames; ++frame) {
            left.push_back(m_buses[0][2 * frame]);
        }
    }
    return left;
}

std::vector<ParamId> CTestSynth::TakeNotifications() {
    const CLockGuard guard(m_logLock);
    return Drain(m_notifications);
}

std::vector<CTestSynth::ControlChange> CTestSynth::TakeControlChanges() {
    const CLockGuard guard(m_logLock);
    return Drain(m_controlChanges);
}

void CTestSynth::SendControlChange(int channel, int controller, int value) {
    const CLockGuard guard(m_logLock);
    Record(m_controlChanges, {channel, controller, value});
}

void CTestSynth::OnParameterChanged(ParamId code) {
    const CLockGuard guard(m_logLock);
    Record(m_notifications, code);
}

}  // namespace tessavilan
