/*
 * Gives each test a new synth and short calls for setting, reading and draining its queues. A code
 * holds category, number, part and key, one byte each: 0x0202093C is number 2 of category 2, for
 * part index 9 and key 60.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/text.h"
#include "support/test_synth.h"

namespace tessavilan {

using testing::ElementsAre;
using testing::IsEmpty;
using Cc = CTestSynth::ControlChange;
using Codes = std::vector<ParamId>;

inline std::string Hex(ParamId id) {
    return Format("0x%08X", id);
}

// An instance as it starts: the power-on ensemble, the "Normal Map", panel operations on.
class CFacadeTest : public testing::Test {
protected:
    int Get(ParamId id) { return m_access.GetParam(id); }
    bool Set(ParamId id, int value, ParamSetMode mode = kSetNormal) {
        return m_access.SetParam(id, value, mode);
    }
    // Taking the codes empties the queue, so a second call returns only what was posted since.
    Codes Posted() { return m_synth.TakeNotifications(); }
    std::vector<Cc> Sent() { return m_synth.TakeControlChanges(); }

    void Forget() {
        Posted();
        Sent();
    }

    void SelectTone(int part, int msb, int lsb, int program) {
        // Bank bytes go first and the program last, as in a MIDI tone change.
        m_access.SetPartParam(part, PartParam::BankMsb, msb, kSetNormal);
        m_access.SetPartParam(part, PartParam::BankLsb, lsb, kSetNormal);
        m_access.SetPartParam(part, PartParam::Program, program, kSetNormal);
    }

    // Bank MSB, bank LSB and program.
    std::array<int, 3> ToneOf(int part) {
        return {m_access.GetPartParam(part, PartParam::BankMsb),
                m_access.GetPartParam(part, PartParam::BankLsb),
                m_access.GetPartParam(part, PartParam::Program)};
    }

    CTestSynth m_synth;
    // Bound to m_synth, which must therefore be declared first.
    CSynthAccess& m_access = m_synth.Access();
};

}  // namespace tessavilan
