/*
 * Prepares the folder and registry that a fuzz input runs against, and plays an opened instance so
 * that damage done by the input shows up as a value that is not finite. The machine lasts for the
 * whole process and is restored between inputs, while a synth opens on whatever the machine holds
 * at that moment. The playing methods send MIDI through the dispatcher or set parameters through
 * the facade, then call RunBlocks, the one place that renders and checks. A message with no
 * RunBlocks after it therefore has no effect on any checked sample.
 */
#include "fuzz/fuzz_rig.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/midi.h"
#include "platform/text.h"
#include "support/test_sound_set.h"
#include "tonedata/patch_bank.h"
#include "tonedata/rhythm_set.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

constexpr int kHostRate = 44100;
constexpr int kChannelCount = kMidiChannelCount;
constexpr int kEffectRestartBlocks = 5;
constexpr int kVelocities[] = {1, 40, 90, 127};

// The registry values of the user files, which the machine leaves out unless a target names one.
constexpr const char* kUserFileValues[] = {"UserPatch", "UserRhythm", "UserChorus", "UserReverb",
                                           "UserOption"};

std::vector<Program> ListPresetPrograms() {
    std::vector<Program> programs;
    for (const std::span<const ToneTableRow> table :
         {std::span<const ToneTableRow>(kToneTable), std::span<const ToneTableRow>(kKitTable)}) {
        for (const ToneTableRow& row : table) {
            programs.push_back({row.bankKey, row.program});
        }
    }
    return programs;
}

std::vector<Program> ListUserPrograms() {
    std::vector<Program> programs;
    for (int index = 0; index < CPatchBank::kUserToneCount; ++index) {
        // The quotient picks the bank and the remainder the program: with N programs per bank,
        // index N + 2 is program 2 of the second user bank.
        programs.push_back({CPatchBank::kFirstUserBankKey + index / CPatchBank::kProgramsPerUserBank,
                            index % CPatchBank::kProgramsPerUserBank});
    }
    for (int index = 0; index < CPatchBank::kUserRhythmSetCount; ++index) {
        programs.push_back({CPatchBank::kUserRhythmBankKey, index});
    }
    return programs;
}

// `what` is a printf format for up to two integers. A format that uses fewer ignores the rest, so
// the slot check can pass 0 as `second`. The abort is what makes the fuzzer record the input as a
// failure.
void StopUnlessFinite(float value, const char* what, int first, int second) {
    if (!std::isfinite(value)) {
        std::fprintf(stderr, what, first, second);
        std::fprintf(stderr, ": %g\n", static_cast<double>(value));
        std::abort();
    }
}

}  // namespace

std::span<const Program> PresetPrograms() {
    // Built once and never changed afterwards, so the returned span stays valid until the process
    // exits.
    static const std::vector<Program> programs = ListPresetPrograms();
    return programs;
}

std::span<const Program> UserPrograms() {
    static const std::vector<Program> programs = ListUserPrograms();
    return programs;
}

CFuzzMachine& CFuzzMachine::Get(Layout layout) {
    static CFuzzMachine machine(layout);
    return machine;
}

CFuzzMachine::CFuzzMachine(Layout layout) {
    const CTestSoundSet sounds;
    if (layout == Layout::Archive) {
        sounds.Install(m_environment);
    } else {
        sounds.InstallAsFiles(m_environment);
    }
}

void CFuzzMachine::Restore() {
    // Each removal writes the registry anew, which also undoes what an instance or an input wrote to it.
    for (const char* value : kUserFileValues) {
        m_environment.RemoveValue(value);
    }
    // A refused user file is set aside beside its name when the instance closes, as NAME.bad or NAME.bad-N.
    for (const auto& entry : std::filesystem::directory_iterator(m_environment.GetFolder())) {
        // Searched for anywhere in the name, not just at its end, because a number may follow:
        // both NAME.bad and NAME.bad-2 must go.
        if (entry.path().filename().string().find(".bad") != std::string::npos) {
            std::filesystem::remove(entry.path());
        }
    }
    m_environment.TakeErrors();
}

void CFuzzMachine::Write(const std::string& name, std::span<const uint8_t> bytes) {
    m_environment.Write(name, bytes);
}

void CFuzzMachine::WriteUserFile(const std::string& value, const std::string& name,
                                 std::span<const uint8_t> bytes) {
    // The file is written first, and what Write returns becomes the registry value. Restore
    // removes only the values in kUserFileValues, so `value` has to be one of those; the file
    // itself stays in the folder, no longer named.
    m_environment.SetString(value, m_environment.Write(name, bytes));
}

CFuzzSynth::CFuzzSynth() {
    // The engine is opened only if the DSP opened, and the facade is started only if both did.
    // Callers must check IsOpen before they play.
    m_open = m_dsp->Open(kHostRate, kProductKey, m_engine.get()) &&
             m_engine->Open(*m_dsp, m_access.EngineClient(), kProductKey);
    if (m_open) {
        m_access.Start();
    }
}

CFuzzSynth::~CFuzzSynth() {
    // Runs before any member is destroyed, so both engines and the facade still exist while the
    // engine closes. It is also reached when the open failed.
    m_engine->Close();
}

void CFuzzSynth::Send(int status, int data1, int data2) {
    // Held for one message only, so a run of Send calls is not one atomic step.
    const CLockGuard guard(m_dsp->GetLock());
    m_engine->GetDispatcher().ReceiveShortMessage(status, data1, data2);
}

void CFuzzSynth::RunBlocks(int count) {
    for (int block = 0; block < count; ++block) {
        m_engine->FlushDirtyParts();
        const int frames =
            m_dsp->RenderBlock({m_buses[0].data(), m_buses[1].data(), m_buses[2].data(), m_buses[3].data()});
        m_engine->ResetBlockWaveCount();
        for (int bus = 0; bus < kBusCount; ++bus) {
            // Each frame gives two values per bus, so a block of 64 frames fills samples 0 to 127.
            // The rest of the buffer is not from this block and is not checked.
            for (int sample = 0; sample < 2 * frames; ++sample) {
                StopUnlessFinite(m_buses[bus][sample], "Bus %d, sample %d of a block", bus, sample);
            }
        }
        // A voice that is not heard yet, or no longer, may still hold a value that is no number.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            StopUnlessFinite(m_dsp->GetSlotLevel(slot), "The level of slot %d", slot, 0);
        }
    }
}

void CFuzzSynth::PlayNotes() {
    int count = 0;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        for (int key = 0; key < 128; key += 11) {
            // The step of 11 gives 12 keys, 0 to 121. As 12 is a multiple of the four velocities,
            // each channel starts again at velocity 1: key 0 gets 1, key 11 gets 40, key 22 gets
            // 90 and key 33 gets 127.
            Send(kMidiNoteOn | channel, key, kVelocities[count++ % std::size(kVelocities)]);
        }
        // The steps of 11 miss the top key, so it is played on its own, and released on its own
        // below.
        Send(kMidiNoteOn | channel, 127, 127);
    }
    RunBlocks(4);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // The two data bytes form a 14-bit value, low part first: 0x7F, 0x7F is 16383, the highest
        // bend, and 0, 0 below is the lowest. The centre, 8192, is not sent again, so the bend
        // stays down after this method.
        Send(kMidiPitchBend | channel, 0x7F, 0x7F);
        Send(kMidiControlChange | channel, 1, 127);
    }
    RunBlocks(2);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        Send(kMidiPitchBend | channel, 0, 0);
        for (int key = 0; key < 128; key += 11) {
            Send(kMidiNoteOff | channel, key, 64);
        }
        Send(kMidiNoteOff | channel, 127, 64);
    }
    RunBlocks(4);

    // A part whose receive channel is off hears only the editor's keyboard.
    for (const bool on : {true, false}) {
        for (int part = 0; part < kChannelCount; ++part) {
            for (int key = CRhythmSet::kFirstNote; key <= CRhythmSet::kLastNote; key += 29) {
                m_access.PlayPartNote(part, key, on);
            }
        }
        RunBlocks(3);
    }
}

void CFuzzSynth::PlayPrograms(std::span<const Program> programs) {
    // Takes as many programs at a time as there are channels. With 16 channels, 40 programs make
    // groups of 16, 16 and 8; the second condition of the inner loop ends the short last group.
    for (size_t first = 0; first < programs.size(); first += kChannelCount) {
        for (int channel = 0; channel < kChannelCount && first + channel < programs.size(); ++channel) {
            const auto [bankKey, program] = programs[first + channel];
            // The bank key is split into two 7-bit halves, so 130 is sent as 1 and 2. Both must
            // come before the program change, since a MIDI bank selection takes effect with the
            // next one.
            Send(kMidiControlChange | channel, 0, bankKey >> 7);
            Send(kMidiControlChange | channel, 32, bankKey & 0x7F);
            Send(kMidiProgramChange | channel, program);
            // The start moves with the program, so that neighbouring programs are tried on
            // different keys: program 0 plays 21, 44, 67, 90 and 113, program 10 plays 31, 54, 77,
            // 100 and 123.
            for (int key = 21 + program % 11; key < 128; key += 23) {
                Send(kMidiNoteOn | channel, key, kVelocities[key % std::size(kVelocities)]);
            }
        }
        RunBlocks(3);
        for (int channel = 0; channel < kChannelCount; ++channel) {
            // Controller 123 is All Notes Off. It ends this group's notes before the channels get
            // their next programs.
            Send(kMidiControlChange | channel, 123, 0);
        }
        RunBlocks(1);
    }
}

void CFuzzSynth::SweepControllers() {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        Send(kMidiNoteOn | channel, 48 + channel, 100);
        Send(kMidiNoteOn | channel, 72 + channel, 100);
    }
    for (const int value : {127, 0, 64}) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            // Stops at 119, because 120 to 127 are channel mode messages, such as All Sound Off,
            // which could end the notes meant to sound during the sweep.
            for (int controller = 1; controller < 120; ++controller) {
                Send(kMidiControlChange | channel, controller, value);
            }
        }
        RunBlocks(2);
    }
    // Plays on with the controllers where the last pass left them, at 64.
    PlayNotes();
}

void CFuzzSynth::PlayEffectPresets(ParamId preset) {
    for (int part = 0; part < kChannelCount; ++part) {
        m_access.SetPartParam(part, PartParam::ChorusSend, kMidiValueMax, kSetNormal);
        m_access.SetPartParam(part, PartParam::ReverbSend, kMidiValueMax, kSetNormal);
        // With 16 parts the keys run from 36 to 81. The notes are held through all presets, so
        // that the units have input after each recall.
        Send(kMidiNoteOn | part, 36 + 3 * part, 127);
    }
    m_access.SetParam(MakeChorusId(ChorusParam::Switch), 1, kSetNormal);
    m_access.SetParam(MakeReverbId(ReverbParam::Switch), 1, kSetNormal);
    // The units derive their delays and filters from the internal rate, which follows the host's and which
    // light load lowers.
    for (const int hostRate : {kHostRate, 48000, 96000}) {
        // The rate and the light load setting are not put back at the end: whatever is played
        // later on this instance runs at 96000 with light load on.
        m_dsp->SetHostSampleRate(hostRate);
        for (const bool lightLoad : {false, true}) {
            m_access.SetMasterParam(MasterParam::LightLoadMode, lightLoad, kSetNormal);
            for (int row = 0; row < CSynthAccess::GetEffectPresetCount(); ++row) {
                m_access.SetParam(preset, row, kSetNormal);
                // Each row is rendered for five blocks at three rates with light load off and on,
                // 30 blocks in all, so the length of the preset list decides how long one input
                // takes.
                RunBlocks(kEffectRestartBlocks);
            }
        }
    }
    for (int part = 0; part < kChannelCount; ++part) {
        Send(kMidiNoteOff | part, 36 + 3 * part, 64);
    }
    RunBlocks(kEffectRestartBlocks);
}

}  // namespace tessavilan
