#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/midi_receiver.h"
#include "platform/lock.h"

namespace tessavilan {

class CBroadcastGuard;

// The receivers of a MIDI channel or of the whole engine, in the order of their registration. A change made
// while a broadcast runs takes effect when the outermost one ends; no lock is held while a receiver runs.
// Any thread; allocates nothing.
class CListenerList {
public:
    // Room for the 16 parts, or for every window, page and dialog of an editor several times over.
    static constexpr size_t kCapacity = 64;

    // Adding a receiver twice keeps its first place. False when the list is full.
    bool Add(CMidiReceiver* receiver);

    // From inside a broadcast of this list, the receiver still hears that broadcast if it had not yet.
    // From anywhere else it is never called again once this returns, and may be destroyed.
    void Remove(CMidiReceiver* receiver);

    // Changes that are still waiting for a broadcast to end count as made.
    size_t GetCount() const;

private:
    friend class CBroadcastGuard;

    void BeginBroadcast(CBroadcastGuard& broadcast);
    void EndBroadcast(CBroadcastGuard& broadcast);
    void ApplyChangesIfIdle();
    bool IsThisThreadBroadcasting() const;
    bool IsBeingCalled(const CMidiReceiver* receiver) const;

    mutable CLock m_lock;
    std::array<CMidiReceiver*, kCapacity> m_registered{};
    size_t m_registeredCount = 0;
    bool m_changed = false;

    // What broadcasts walk: m_registered as it was when none was running, with null for one struck out since.
    std::array<std::atomic<CMidiReceiver*>, kCapacity> m_walked{};
    size_t m_walkedCount = 0;
    CBroadcastGuard* m_broadcasts = nullptr;  // those running, on all threads
};

// One broadcast, for the length of a statement: CBroadcastGuard(list).BroadcastNoteOn(note, velocity).
// The thread that made it.
class CBroadcastGuard {
public:
    explicit CBroadcastGuard(CListenerList& list) : m_list(list) { m_list.BeginBroadcast(*this); }
    ~CBroadcastGuard() { m_list.EndBroadcast(*this); }
    CBroadcastGuard(const CBroadcastGuard&) = delete;
    CBroadcastGuard& operator=(const CBroadcastGuard&) = delete;

    void BroadcastNoteOn(int note, int velocity) { Call(&To::OnNoteOn, note, velocity); }
    void BroadcastNoteOff(int note, int velocity) { Call(&To::OnNoteOff, note, velocity); }
    void BroadcastProgramChange(int program) { Call(&To::OnProgramChange, program); }
    void BroadcastControlChange(int controller, int value) { Call(&To::OnControlChange, controller, value); }
    void BroadcastRpn(int msb, int lsb, int value, bool isMsb) { Call(&To::OnRpn, msb, lsb, value, isMsb); }
    void BroadcastNrpn(int msb, int lsb, int value, bool isMsb) { Call(&To::OnNrpn, msb, lsb, value, isMsb); }
    void BroadcastPitchBend(int value) { Call(&To::OnPitchBend, value); }
    void BroadcastChannelPressure(int value) { Call(&To::OnChannelPressure, value); }
    void BroadcastReservedA(int first, int second) { Call(&To::OnReservedA, first, second); }
    void BroadcastReservedB(int value) { Call(&To::OnReservedB, value); }
    void BroadcastSystemChanged(int what) { Call(&To::OnSystemChanged, what); }
    void BroadcastParameterChanged(ParamId code) { Call(&To::OnParameterChanged, code); }
    void BroadcastRhythmNotePlayed(int part, int note, int velocity) {
        Call(&To::OnRhythmNotePlayed, part, note, velocity);
    }
    void BroadcastControllerSeen(int channel, int controller) {
        Call(&To::OnControllerSeen, channel, controller);
    }
    void BroadcastKeyStateChanged(int part, bool on, int note, int reserved) {
        Call(&To::OnKeyStateChanged, part, on, note, reserved);
    }

private:
    friend class CListenerList;
    using To = CMidiReceiver;

    template <typename... Arguments>
    void Call(void (CMidiReceiver::*operation)(Arguments...), Arguments... arguments) {
        for (size_t i = 0; i < m_list.m_walkedCount; ++i) {
            // Announce, then look again: Remove strikes out, then looks here, so one of the two sees the
            // other.
            m_calling = m_list.m_walked[i].load();
            if (CMidiReceiver* receiver = m_list.m_walked[i]) {
                (receiver->*operation)(arguments...);
            }
        }
        m_calling = nullptr;
    }

    CListenerList& m_list;
    CBroadcastGuard* m_next = nullptr;
    uintptr_t m_thread = 0;
    std::atomic<const CMidiReceiver*> m_calling = nullptr;
};

}  // namespace tessavilan
