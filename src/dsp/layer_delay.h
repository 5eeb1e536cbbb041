#pragma once

#include <cstdint>

#include "dsp/slot_params.h"

namespace tessavilan {

// Decides, block by block, when a layer follows the note-on and the note-off (see DelayMode).
// Any thread, under the DSP engine lock.
class CLayerDelay {
public:
    // What the layer does in a block.
    enum class Action {
        Wait,     // nothing: its envelopes and LFOs stand still
        Run,      // steps
        NoteOn,   // switches its waves on, and steps
        NoteOff,  // switches them on if they are not yet, releases, and steps
    };

    void Start(DelayMode mode, int32_t blocks) {
        *this = {};
        m_mode = mode;
        m_onDelay = blocks;
        m_offDelay = mode == DelayMode::Hold || mode == DelayMode::WaveOnly ? 0 : blocks;
    }

    void Release() {
        if (m_mode == DelayMode::Hold && m_onDelay != 0) {
            m_cancelled = true;
        } else {
            m_onDelay = 0;
            m_released = true;
        }
    }

    Action Step() {
        int32_t& delay = m_released ? m_offDelay : m_onDelay;
        if (delay > 0) {
            --delay;
        }
        if (m_cancelled || IsWaitingForKeyOff()) {
            return Action::Wait;
        }
        if (delay > 0) {
            return m_mode == DelayMode::WaveOnly ? Action::Run : Action::Wait;
        }
        bool& started = m_released ? m_offStarted : m_onStarted;
        if (started) {
            return Action::Run;
        }
        started = true;
        return m_released ? Action::NoteOff : Action::NoteOn;
    }

    // A delay has yet to run out, which keeps the slot running.
    bool IsWaiting() const {
        return !m_cancelled && (m_onDelay != 0 || m_offDelay != 0 || IsWaitingForKeyOff());
    }

    // Every step runs the layer and changes nothing, until the next release.
    bool IsSteady() const {
        return !m_cancelled && !IsWaitingForKeyOff() &&
               (m_released ? m_offStarted && m_offDelay == 0 : m_onStarted && m_onDelay == 0);
    }

    bool HasYetToStart() const { return !m_cancelled && !m_onStarted && !m_offStarted; }
    bool HasFollowedNoteOff() const { return m_offStarted; }

private:
    bool IsWaitingForKeyOff() const { return m_mode == DelayMode::KeyOff && !m_released; }

    DelayMode m_mode = DelayMode::Normal;
    int32_t m_onDelay = 0;   // blocks
    int32_t m_offDelay = 0;  // blocks, counted from the note-off
    bool m_released = false;
    bool m_onStarted = false;
    bool m_offStarted = false;
    bool m_cancelled = false;
};

}  // namespace tessavilan
