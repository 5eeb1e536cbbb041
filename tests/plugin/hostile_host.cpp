/*
 * Plays a host that makes valid, odd and plainly wrong calls at random and notes whether the
 * plug-in's output stays finite. Process does the audio side until it is told to stop, while
 * Operate makes a set number of settings and editor calls; each rolls its own dice from a seed.
 * Both reach the same effect, but the sample buffers and the finite flag are touched only on the
 * audio side and the count of editor openings only on the other. Each side may move between
 * threads, but makes one call at a time.
 */
#include "hostile_host.h"

#include <cmath>
#include <limits>
#include <thread>

#include "platform/text.h"
#include "platform/window/backend.h"
#include "support/test_display.h"

namespace tessavilan {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Mostly on a few channels and keys, so that the events get in each other's way.
std::array<uint8_t, 3> RandomMidi(CHostDice& dice) {
    // Three times in four the channel is one of 0, 1 and 9, and seven times in eight the key is
    // one of five, so note-offs often meet a sounding note.
    const auto channel = static_cast<uint8_t>(dice.OneIn(4) ? dice.Below(16) : dice.Of({0, 1, 9}));
    const auto key = static_cast<uint8_t>(dice.OneIn(8) ? dice.Below(128) : dice.Of({36, 38, 60, 62, 64}));
    const auto value = static_cast<uint8_t>(dice.Below(128));
    // The number of cases sets the odds out of 24: six note-ons, four note-offs, two note-offs
    // written as velocity 0, three controllers, and four of random bytes.
    switch (dice.Below(24)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: return {static_cast<uint8_t>(0x90 | channel), key, value};
        case 6:
        case 7:
        case 8:
        case 9: return {static_cast<uint8_t>(0x80 | channel), key, value};
        case 10:
        case 11: return {static_cast<uint8_t>(0x90 | channel), key, 0};
        case 12:
        case 13:
        case 14:
            return {
                static_cast<uint8_t>(0xB0 | channel),
                static_cast<uint8_t>(dice.Of({0, 1, 7, 10, 11, 32, 64, 64, 66, 67, 91, 93, 120, 121, 123})),
                value};
        case 15: return {static_cast<uint8_t>(0xC0 | channel), value, 0};
        case 16: return {static_cast<uint8_t>(0xE0 | channel), value, key};
        case 17: return {static_cast<uint8_t>(0xD0 | channel), value, 0};
        case 18: return {static_cast<uint8_t>(0xA0 | channel), key, value};
        case 19: return {static_cast<uint8_t>(dice.Of({0xF0, 0xF7, 0xF8, 0xFE, 0xFF})), value, value};
        // Bytes out of place: data as status, status as data.
        default:
            return {static_cast<uint8_t>(dice.Below(256)), static_cast<uint8_t>(dice.Below(256)),
                    static_cast<uint8_t>(dice.Below(256))};
    }
}

}  // namespace

CHostileHost::CHostileHost(CHostedPlugin& plugin)
    : m_effect(plugin.GetEffect()), m_samples(8 * kMaxFrames), m_outputs(8) {
    // All outputs share one array, output n starting at n × kMaxFrames. The pointers lead into
    // m_samples, which must therefore not be resized, and no call may ask for more than
    // kMaxFrames.
    for (int output = 0; output < 8; ++output) {
        m_outputs[output] = m_samples.data() + output * kMaxFrames;
    }
}

intptr_t CHostileHost::Dispatch(EffectOpcode opcode, int32_t index, intptr_t value, void* pointer,
                                float option) {
    return m_effect.dispatch(&m_effect, opcode, index, value, pointer, option);
}

VstMidiEvent CHostileHost::RandomEvent(CHostDice& dice, int frames) {
    const std::array<uint8_t, 3> data = RandomMidi(dice);
    VstMidiEvent event{.midiData = {data[0], data[1], data[2], static_cast<uint8_t>(dice.Below(256))}};
    // One offset in ten lies outside the buffer. The rest fall within it, and with 0 frames the
    // offset is 0, because Below(0) would divide by zero.
    event.deltaFrames = dice.OneIn(10) ? dice.Of({-1, -1000, INT32_MIN, INT32_MAX, frames, 10 * frames})
                        : frames > 0   ? dice.Below(frames)
                                       : 0;
    if (dice.OneIn(40)) {
        // SysEx, kinds of old, and what no host sends.
        event.type = dice.Of({6, 2, 3, 0, -1});
        event.byteSize = dice.Of({0, -1, 24});
    }
    return event;
}

void CHostileHost::SendEvents(const std::vector<VstMidiEvent>& events) {
    // A VstEvents head is two words, the count in the low half of the first; the pointers follow.
    std::vector<intptr_t> list{static_cast<intptr_t>(events.size()), 0};
    // Three events make the words 3, 0 and three addresses. These point into the caller's vector,
    // which stays alive and unchanged until the dispatch returns.
    for (const VstMidiEvent& event : events) {
        list.push_back(reinterpret_cast<intptr_t>(&event));
    }
    Dispatch(EffectOpcode::ProcessEvents, 0, 0, list.data());
}

void CHostileHost::Render(int frames, bool replacing) {
    (replacing ? m_effect.processReplacing : m_effect.process)(&m_effect, nullptr, m_outputs.data(), frames);
    // A negative length counts as no frames.
    m_frames = std::max(frames, 0);
    for (int output = 0; output < 8; ++output) {
        // Looks at every seventh frame. As 7 and 128 have no common factor, the position looked at
        // shifts from one stretch of 128 frames to the next: 0, 7 and so on to 126, then 5, 12.
        // Once false, m_allFinite stays false.
        for (int frame = 0; frame < frames; frame += 7) {
            m_allFinite = m_allFinite && std::isfinite(m_outputs[output][frame]);
        }
    }
}

void CHostileHost::ProcessOnce(CHostDice& dice) {
    // The lengths include 0, the neighbours of 128 and the largest allowed. Each call rolls its
    // own, so events are sent for one length and often rendered with another, or pile up over
    // several sends before any audio is asked for.
    const int frames =
        dice.Of({0, 1, 64, 127, 128, 129, 500, 512, 512, 4096, kMaxFrames, dice.Below(kMaxFrames + 1)});
    switch (dice.Below(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            std::vector<VstMidiEvent> events(dice.OneIn(30) ? 10000 : dice.Of({0, 1, 3, 20, 200}));
            for (VstMidiEvent& event : events) {
                event = RandomEvent(dice, frames);
            }
            if (dice.OneIn(20)) {
                // A count that the list does not have, or a hole in it.
                std::vector<intptr_t> list{dice.Of<intptr_t>({-1, INT32_MIN, 0}), 0, 0};
                Dispatch(EffectOpcode::ProcessEvents, 0, 0, list.data());
                list = {1, 0, 0};
                Dispatch(EffectOpcode::ProcessEvents, 0, 0, list.data());
            }
            SendEvents(events);
            break;
        }
        case 9: {
            const int index = dice.Of({-1, 0, 0, 0, 1, INT32_MAX});
            m_effect.setParameter(&m_effect, index,
                                  dice.Of({kNan, kInfinity, -kInfinity, -1.0f, 0.0f, 0.37f, 1.0f, 2.0f}));
            // Whatever was set, even NaN or an infinity, and for whatever index, the value read
            // back must be finite.
            m_allFinite = m_allFinite && std::isfinite(m_effect.getParameter(&m_effect, index));
            break;
        }
        default: {
            if (dice.OneIn(20)) {
                // No buffers, a negative length, and pairs with a buffer missing.
                m_effect.processReplacing(&m_effect, nullptr, nullptr, frames);
                m_effect.process(&m_effect, nullptr, m_outputs.data(), dice.Of({-1, INT32_MIN}));
                // A copy, so that m_outputs stays whole for the Render below. Both picks may hit
                // the same output, which leaves one or two holes.
                std::vector<float*> holes = m_outputs;
                holes[dice.Below(8)] = nullptr;
                holes[dice.Below(8)] = nullptr;
                m_effect.processReplacing(&m_effect, nullptr, holes.data(), frames);
            }
            // Three renders in four replace; the others add to what the buffers still hold from
            // earlier calls.
            Render(frames, !dice.OneIn(4));
        }
    }
}

void CHostileHost::Process(unsigned seed, const std::atomic<bool>& stop) {
    CHostDice dice(seed);
    while (!stop) {
        // A host may hand its audio work from one thread to another at any time.
        std::thread([&] {
            // Makes 1 to 20 calls on this thread. It is joined before the next one starts, so
            // audio calls do not overlap and the dice need no lock. The flag is read before each
            // call, so one already under way is finished.
            for (int call = dice.Below(20); call >= 0 && !stop; --call) {
                ProcessOnce(dice);
            }
        }).join();
    }
}

void CHostileHost::ChangeSomething(CHostDice& dice) {
    char text[256];
    switch (dice.Below(12)) {
        case 0: Dispatch(EffectOpcode::Open); break;
        case 1:
            Dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr,
                     dice.Of({0.0f, -1.0f, 44100.0f, 44100.0f, 48000.0f, 96000.0f, 22050.0f, 44100.5f, 1e30f,
                              kNan, kInfinity}));
            break;
        case 2:
            Dispatch(EffectOpcode::SetBlockSize, 0, dice.Of<intptr_t>({-1, 0, 1, 512, 8192, INTPTR_MAX}));
            break;
        case 3: Dispatch(EffectOpcode::MainsChanged, 0, dice.Of<intptr_t>({0, 1, 1, -1})); break;
        case 4: Dispatch(EffectOpcode::SetProgram, 0, dice.Of<intptr_t>({0, 0, 1, -1, INTPTR_MIN})); break;
        case 5: {
            // The local string lives until the call returns, which is as long as the plug-in may
            // read from the pointer.
            const std::string name(dice.Of({0, 5, 23, 24, 200}), 'n');
            Dispatch(EffectOpcode::SetProgramName, 0, 0,
                     dice.OneIn(4) ? nullptr : const_cast<char*>(name.c_str()));
            Dispatch(EffectOpcode::GetProgramName, 0, 0, dice.OneIn(4) ? nullptr : text);
            Dispatch(EffectOpcode::GetProgramNameIndexed, dice.Of({-1, 0, 1}), 0,
                     dice.OneIn(4) ? nullptr : text);
            Dispatch(EffectOpcode::CopyProgram, dice.Of({-1, 0, 1}));
            break;
        }
        case 6: {
            const int index = dice.Of({-1, 0, 1});
            m_effect.setParameter(&m_effect, index, dice.Of({kNan, -kInfinity, 0.0f, 0.5f, 1.0f, 1e30f}));
            m_effect.getParameter(&m_effect, index);
            break;
        }
        case 7: {
            VstPinProperties pin{};
            Dispatch(EffectOpcode::GetOutputProperties, dice.Of({-1, 0, 7, 8, INT32_MAX}), 0,
                     dice.OneIn(3) ? nullptr : &pin);
            Dispatch(EffectOpcode::CanDo, 0, 0,
                     dice.OneIn(2) ? nullptr : const_cast<char*>("receiveVstMidiEvent"));
            break;
        }
        default: {
            // Any request at all, with nothing where a pointer is wanted.
            const auto opcode = static_cast<EffectOpcode>(dice.Below(80));
            // Close is left out because it would end the instance while this side and the audio
            // side go on calling it.
            if (opcode != EffectOpcode::Close) {
                Dispatch(opcode, dice.Of({-1, 0, 1, INT32_MAX}), dice.Of<intptr_t>({-1, 0, 1}), nullptr,
                         dice.Of({kNan, 0.0f, 1.0f}));
            }
        }
    }
}

void CHostileHost::UseTheEditor(CHostDice& dice, CWindowBackend* hostWindow, CTestDisplay* display) {
    switch (dice.Below(8)) {
        case 0: {
            // A window that is not there is the host's mistake, and ends only in an editor that nobody sees.
            const int kind = dice.Below(6);
            void* const parent = kind == 0   ? nullptr
                                 : kind == 1 ? reinterpret_cast<void*>(0x3FFFFF)
                                             : hostWindow->NativeHandle();
            // Counts an opening only if the plug-in reported success for the real window, which is
            // offered in four rolls of six.
            m_editorOpenings += Dispatch(EffectOpcode::EditorOpen, 0, 0, parent) == 1 && kind > 1;
            break;
        }
        case 1: Dispatch(EffectOpcode::EditorClose); break;
        case 2: {
            ERect* rect = nullptr;
            Dispatch(EffectOpcode::EditorGetRect, 0, 0, dice.OneIn(2) ? nullptr : &rect);
            break;
        }
        case 3:
            // Adding 0 turns the characters into int, as the list needs elements of one type. 300
            // does not fit in a char.
            Dispatch(EffectOpcode::EditorKeyDown, dice.Of({0, 'a' + 0, ' ' + 0, -1, 300}),
                     dice.Of<intptr_t>({0, 1, 4, 6, 7, 11, 99, -1}), nullptr,
                     dice.Of({0.0f, 1.0f, kNan, 1e9f}));
            break;
        case 4:
            if (display) {
                // The handle is an integer window id in the form of a pointer, converted back here
                // for the command line. The clicks fall anywhere within 705 by 586, one in four
                // with the right button.
                const auto window = reinterpret_cast<uintptr_t>(hostWindow->NativeHandle());
                display->Xdotool(Format("mousemove --window %lu %d %d click %d",
                                        static_cast<unsigned long>(window), dice.Below(705), dice.Below(586),
                                        dice.Of({1, 1, 1, 3})));
            }
            break;
        default:
            // Gives one to five idle calls in a row.
            for (int idle = dice.Below(5); idle >= 0; --idle) {
                Dispatch(EffectOpcode::EditorIdle);
            }
    }
}

void CHostileHost::Operate(unsigned seed, int calls, CWindowBackend* hostWindow, CTestDisplay* display) {
    CHostDice dice(seed);
    for (int call = 0; call < calls; ++call) {
        // Without a host window only settings are changed, so UseTheEditor can rely on having one.
        // The dice are captured by reference, which is sound on the extra thread only because it
        // is joined at once, before the next roll.
        const auto act = [&] {
            if (hostWindow && dice.OneIn(2)) {
                UseTheEditor(dice, hostWindow, display);
            } else {
                ChangeSomething(dice);
            }
        };
        // Some hosts open an editor on one thread and close it on another.
        dice.OneIn(8) ? std::thread(act).join() : act();
    }
    // Or leaves it open for the instance's close.
    if (hostWindow && dice.OneIn(2)) {
        Dispatch(EffectOpcode::EditorClose);
    }
}

}  // namespace tessavilan
