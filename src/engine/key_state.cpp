/*
 * Counts presses instead of flagging them, so a note struck twice stays shown until both presses
 * are released. A key is reported off once its count is 0 and it has no sostenuto mark, and
 * lifting either pedal tests that again. Key-ups under the hold pedal are saved up and subtracted
 * when it lifts.
 */
#include "engine/key_state.h"

#include <algorithm>
#include <utility>

#include "engine/synth_engine.h"

namespace tessavilan {

void CKeyState::KeyDown(int key) {
    if (m_part.IsMelodic() && ++m_keys[key].downCount == 1) {
        Report(true, key);
    }
}

void CKeyState::KeyUp(int key, bool forced) {
    if (!m_part.IsMelodic()) {
        return;
    }
    Key& state = m_keys[key];
    if (forced) {
        state = {};
        Report(false, key);
    } else if (m_hold) {
        // The cap keeps stray key-ups from outnumbering the presses: two presses and three key-ups
        // leave both counts at 2, and lifting the pedal then brings the key to exactly 0.
        state.holdCount = std::min(state.holdCount + 1, state.downCount);
    } else {
        state.downCount = std::max(state.downCount - 1, 0);
        ReportIfLetGo(key);
    }
}

void CKeyState::SetHold(bool on) {
    if (!m_part.IsMelodic()) {
        return;
    }
    m_hold = on;
    for (int key = 0; key < kKeyCount && !on; ++key) {
        Key& state = m_keys[key];
        if (state.holdCount > 0) {
            state.downCount -= std::exchange(state.holdCount, 0);
            ReportIfLetGo(key);
        }
    }
}

void CKeyState::SetSostenuto(bool on) {
    if (!m_part.IsMelodic()) {
        return;
    }
    for (int key = 0; key < kKeyCount; ++key) {
        Key& state = m_keys[key];
        if (on) {
            // Equal counts mean that no finger is on the key, so a note sustained by the hold
            // pedal alone gets no mark.
            state.sostenuto = state.downCount != state.holdCount;
        } else if (std::exchange(state.sostenuto, false)) {
            // A key that is up stays shown while the hold pedal, which then holds its note, is down.
            if (m_hold && state.downCount == 0) {
                state.downCount = state.holdCount = 1;
            }
            ReportIfLetGo(key);
        }
    }
}

void CKeyState::Clear() {
    if (!m_part.IsMelodic()) {
        return;
    }
    m_hold = false;
    for (int key = 0; key < kKeyCount; ++key) {
        m_keys[key].downCount = 0;
        m_keys[key].holdCount = 0;
        Report(false, key);
    }
}

void CKeyState::ReportIfLetGo(int key) const {
    if (m_keys[key].downCount == 0 && !m_keys[key].sostenuto) {
        Report(false, key);
    }
}

void CKeyState::Report(bool on, int key) const {
    m_part.GetEngine().NotifyKeyStateChanged(m_part.GetIndex(), on, key);
}

}  // namespace tessavilan
