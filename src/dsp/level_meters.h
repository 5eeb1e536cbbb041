#pragma once

#include <array>
#include <atomic>

#include "dsp/audio_format.h"

namespace tessavilan {

enum class OutputMeter { Left, Right, ChorusSend, ReverbSend };
inline constexpr int kOutputMeterCount = 4;

// The highest sample of each part and of the outputs since it was last read.
// Any thread, without a lock: the render raises a peak, the editor takes it.
class CLevelMeters {
public:
    void RaisePart(int part, float peak) { Raise(m_parts[part], peak); }
    void RaiseOutput(OutputMeter meter, float peak) { Raise(m_outputs[static_cast<int>(meter)], peak); }

    // Each returns the peak and sets it back to 0.
    float TakePart(int part) { return Take(m_parts[part]); }
    float TakeOutput(OutputMeter meter) { return Take(m_outputs[static_cast<int>(meter)]); }

private:
    // There is one writer, so the worst that a read in between does is to see a peak one read late.
    static void Raise(std::atomic<float>& meter, float peak) {
        if (peak > meter.load(std::memory_order_relaxed)) {
            meter.store(peak, std::memory_order_relaxed);
        }
    }

    static float Take(std::atomic<float>& meter) { return meter.exchange(0.0f, std::memory_order_relaxed); }

    std::array<std::atomic<float>, kMixPartCount> m_parts{};
    std::array<std::atomic<float>, kOutputMeterCount> m_outputs{};
};

}  // namespace tessavilan
