// The host asks for buffers of any length; the engines make blocks of one length. A block is rendered when
// the host first asks for one of its frames, so MIDI takes effect at the start of the block that it falls in
// or, when an earlier call ended inside that block, of the next.

#include <algorithm>

#include "plugin/vst_synth.h"

namespace tessavilan {

void CVstSynth::processEvents(const VstEvents& events) {
    const CLockGuard guard(m_lock);
    for (int32_t i = 0; i < events.numEvents; ++i) {
        const VstMidiEvent* event = events.GetEvent(i);
        if (!event || event->type != VstMidiEvent::kType) {
            continue;
        }
        if (m_eventQueue.IsFull()) {
            const CLockGuard engineGuard(m_dsp.GetLock());
            m_eventQueue.MakeRoom();
        }
        m_eventQueue.Insert({event->deltaFrames, event->midiData[0], event->midiData[1], event->midiData[2]});
    }
}

void CVstSynth::Render(float** outputs, int frames, Transfer transfer) {
    if (!outputs || frames < 0) {
        return;
    }
    const CLockGuard guard(m_lock);
    HostBuffer buffer{outputs, frames, transfer};
    {
        const CLockGuard engineGuard(m_dsp.GetLock());
        buffer.busesInUse = m_hostRateSupported.load(std::memory_order_relaxed)
                                ? m_dsp.GetOutputStage().GetBusesInUse(m_access.IsEnsembleAuditionPlaying())
                                : 0;
        m_eventQueue.Dispatch(0, m_fifoLeft);
    }
    int64_t position = m_fifoLeft;
    HandOutFrames(buffer);
    // Never a block ahead of the host: that one would be closed to the next call's events.
    if (buffer.filled < buffer.frames) {
        do {
            RenderBlock(position);
            position += m_fifoFrames;
            HandOutFrames(buffer);
        } while (buffer.filled < buffer.frames);

        // Whatever the host timed outside its buffer.
        const CLockGuard engineGuard(m_dsp.GetLock());
        m_eventQueue.DispatchAll();
    }
    m_eventQueue.EndCall();
}

// One hold of the engine lock, so that no change of rate falls between the block's frame count and its copy.
void CVstSynth::RenderBlock(int64_t position) {
    const CLockGuard engineGuard(m_dsp.GetLock());
    m_synth.ResetBlockWaveCount();
    m_eventQueue.Dispatch(position, position + m_dsp.GetOutputStage().GetOutputFrames());
    m_synth.FlushDirtyParts();
    m_fifoLeft = m_fifoFrames = m_dsp.RenderBlock(
        {m_busFifo[0].data(), m_busFifo[1].data(), m_busFifo[2].data(), m_busFifo[3].data()});
}

void CVstSynth::HandOutFrames(HostBuffer& buffer) {
    const int count = std::min(m_fifoLeft, buffer.frames - buffer.filled);
    for (int output = 0; output < kOutputCount; ++output) {
        if (!buffer.outputs[output]) {
            continue;
        }
        const int bus = output / 2;
        const bool inUse = buffer.busesInUse >> bus & 1;
        const float* from = m_busFifo[bus].data() + 2 * (m_fifoFrames - m_fifoLeft) + output % 2;
        float* to = buffer.outputs[output] + buffer.filled;
        if (buffer.transfer == Transfer::Add) {
            for (int i = 0; inUse && i < count; ++i) {
                to[i] += from[2 * i];
            }
        } else if (inUse) {
            for (int i = 0; i < count; ++i) {
                to[i] = from[2 * i];
            }
        } else {
            std::fill_n(to, count, 0.0f);
        }
    }
    buffer.filled += count;
    m_fifoLeft -= count;
}

}  // namespace tessavilan
