/*
 * Streams one recording at a time into bus 0, resampled to the engine's rate and scaled by a gain
 * that a fade lowers to nothing. Files are read and parsed before the DSP lock is taken, which
 * then covers just the exchange of the playback state. The render runs under that lock too,
 * advances the position and clears the playing flag itself when the recording or the fade ends.
 */
#include "engine/ensemble_audition.h"

#include <algorithm>
#include <utility>

#include "dsp/dsp_engine.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

constexpr size_t kMaxFileSize = 256 << 20;
constexpr int kFractionBits = 16;
constexpr uint64_t kOneFrame = 1 << kFractionBits;
constexpr float kSampleScale = 0.000025f;  // full scale comes out at -1.7 dB
constexpr float kFadeSeconds = 0.1f;

}  // namespace

std::string CEnsembleAudition::GetFileName(int example) {
    return Format("stl%03d.trs", example);
}

bool CEnsembleAudition::ReadInstallPath(std::string_view registryKey) {
    m_folder = ReadRegistryString(registryKey, "InstallPath");
    return !m_folder.empty();
}

bool CEnsembleAudition::Play(int example) {
    // Stopping first leaves silence whichever check below fails, and ends the old sound before the
    // disk read, not after it.
    Stop();
    std::vector<uint8_t> file;
    if (example < 0 || example >= kExampleCount || m_folder.empty() ||
        ReadWholeFile(JoinPath(m_folder, GetFileName(example)), kMaxFileSize, file) != FileError::None) {
        return false;
    }
    std::optional<StereoRecording> recording = ParseWaveFile(file);
    if (recording) {
        Replace(std::move(*recording));
    }
    // A moved-from optional still holds a value, so this stays true after the hand-over.
    return recording.has_value();
}

void CEnsembleAudition::FadeOut() {
    const CLockGuard guard(m_dsp->GetLock());
    if (m_playing) {
        // From gain 1 at 48000 Hz this is -1/4800 a frame, so the fade lasts about 4800 frames. A
        // second call starts from the gain reached so far and takes a further 0.1 s.
        m_gainStep = -m_gain / (static_cast<float>(m_rate) * kFadeSeconds);
    }
}

void CEnsembleAudition::Stop() {
    Replace({});
}

// The old recording leaves in the argument, which outlives the guard.
void CEnsembleAudition::Replace(StereoRecording recording) {
    const CLockGuard guard(m_dsp->GetLock());
    std::swap(m_recording, recording);
    m_playing = !m_recording.frames.empty();
    m_rate = m_dsp->GetInternalRate();
    // Multiplying before dividing keeps the fraction: 44100 Hz into 48000 Hz gives 60211, about
    // 0.919 of a frame.
    m_step = m_recording.rate * kOneFrame / m_rate;
    m_position = 0;
    m_gain = 1.0f;
    m_gainStep = 0.0f;
}

void CEnsembleAudition::MixBlock() {
    const auto& frames = m_recording.frames;
    for (MixFrame& out : m_dsp->GetOutputStage().GetBus(0)) {
        if (!m_playing) {
            return;
        }
        const auto index = static_cast<size_t>(m_position >> kFractionBits);
        const float fraction = static_cast<float>(m_position % kOneFrame) / kOneFrame;
        const bool isLast = index + 1 == frames.size();
        const StereoRecording::Frame now = frames[index];
        // The last frame blends towards silence, so nothing is read past the end.
        const StereoRecording::Frame next = isLast ? StereoRecording::Frame{} : frames[index + 1];
        const auto interpolate = [&](float from, float to) { return from + (to - from) * fraction; };
        out.left += interpolate(now.left, next.left) * m_gain * kSampleScale;
        out.right += interpolate(now.right, next.right) * m_gain * kSampleScale;

        m_position += m_step;
        m_gain = std::max(m_gain + m_gainStep, 0.0f);
        // A step above one frame can pass over the last.
        m_playing = !isLast && (m_position >> kFractionBits) < frames.size() && m_gain > 0.0f;
    }
}

}  // namespace tessavilan
