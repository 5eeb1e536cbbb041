#pragma once

#include <array>

namespace tessavilan {

class CPart;

// Which keys of a part the on-screen keyboard shows as sounding, whether a finger or a pedal holds them.
// Every change goes to the engine's listeners. For a rhythm part every operation does nothing.
// Any thread, under the DSP engine's lock.
class CKeyState {
public:
    explicit CKeyState(const CPart& part) : m_part(part) {}

    void KeyDown(int key);

    // A forced key goes off whatever holds it.
    void KeyUp(int key, bool forced);

    void SetHold(bool on);
    void SetSostenuto(bool on);

    // Reports every key as off. The sostenuto marks stay until that pedal is lifted.
    void Clear();

private:
    struct Key {
        int downCount = 0;
        int holdCount = 0;  // key-ups that wait for the hold pedal; never above downCount
        bool sostenuto = false;
    };

    static constexpr int kKeyCount = 128;

    void ReportIfLetGo(int key) const;
    void Report(bool on, int key) const;

    const CPart& m_part;
    std::array<Key, kKeyCount> m_keys;
    bool m_hold = false;
};

}  // namespace tessavilan
