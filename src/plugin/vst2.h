#pragma once

#include <cstddef>
#include <cstdint>

// As much of the VST 2 binary interface as passes between this instrument and a host. Hosts rely on these
// layouts and numbers, not on the names.

namespace tessavilan {

constexpr int32_t FourCharacterCode(const char (&code)[5]) {
    return code[0] << 24 | code[1] << 16 | code[2] << 8 | code[3];
}

// What a host asks of the instrument.
enum class EffectOpcode : int32_t {
    Open = 0,
    Close = 1,
    SetProgram = 2,  // value
    GetProgram = 3,
    SetProgramName = 4,  // pointer: a text, here and in the next four
    GetProgramName = 5,
    GetParameterLabel = 6,
    GetParameterDisplay = 7,
    GetParameterName = 8,
    SetSampleRate = 10,  // option
    SetBlockSize = 11,   // value
    MainsChanged = 12,   // value: on or off
    EditorGetRect = 13,  // pointer: where to put an ERect*
    EditorOpen = 14,     // pointer: the host's window
    EditorClose = 15,
    EditorIdle = 19,
    ProcessEvents = 25,          // pointer: VstEvents
    CanBeAutomated = 26,         // index
    GetProgramNameIndexed = 29,  // index, pointer
    CopyProgram = 30,            // index
    GetOutputProperties = 34,    // index, pointer: VstPinProperties
    GetCategory = 35,
    GetEffectName = 45,
    GetVendorString = 47,
    GetProductString = 48,
    GetVendorVersion = 49,
    CanDo = 51,  // pointer: a text
    GetVstVersion = 58,
    EditorKeyDown = 59,  // index: the character, value: a VstKey, option: VstKeyModifiers
};

// What the instrument asks of its host.
enum class HostOpcode : int32_t {
    GetVersion = 1,
    WantEvents = 6,
    ProcessEvents = 8,
};

struct AEffect;

using audioMasterCallback = intptr_t (*)(AEffect*, HostOpcode, int32_t index, intptr_t value, void* pointer,
                                         float option);
using VstEntry = AEffect* (*)(audioMasterCallback);

// An instance as its host sees it.
struct AEffect {
    using Process = void (*)(AEffect*, float** inputs, float** outputs, int32_t frames);

    static constexpr int32_t kMagic = FourCharacterCode("VstP");
    static constexpr int32_t kHasEditor = 1 << 0;
    static constexpr int32_t kCanReplace = 1 << 4;
    static constexpr int32_t kIsSynth = 1 << 8;

    int32_t magic = kMagic;
    intptr_t (*dispatch)(AEffect*, EffectOpcode, int32_t index, intptr_t value, void* pointer, float option);
    Process process;
    void (*setParameter)(AEffect*, int32_t index, float value);
    float (*getParameter)(AEffect*, int32_t index);
    int32_t programCount;
    int32_t parameterCount;
    int32_t inputCount;
    int32_t outputCount;
    int32_t flags;
    intptr_t hostWords[2];
    int32_t latency;
    int32_t qualities[2];
    float ioRatio = 1.0f;
    void* instance;
    void* hostData;
    int32_t uniqueId;
    int32_t version;
    Process processReplacing;
    std::byte reserved[sizeof(void*) + 56];
};
static_assert(sizeof(AEffect) == (sizeof(void*) == 8 ? 192 : 144));

inline constexpr int kVstVersion = 2;
inline constexpr int kVstCategorySynth = 2;

// Every kind of event begins with its type; only those of this type have the rest.
struct VstMidiEvent {
    static constexpr int32_t kType = 1;

    int32_t type = kType;
    int32_t byteSize = 24;  // without these first two words
    int32_t deltaFrames = 0;
    int32_t flags = 0;
    int32_t noteLength = 0;
    int32_t noteOffset = 0;
    uint8_t midiData[4] = {};
    int8_t detune = 0;
    uint8_t noteOffVelocity = 0;
    uint8_t reserved[2] = {};
};
static_assert(sizeof(VstMidiEvent) == 32);

// The head of a list: `numEvents` pointers to events follow it in memory.
struct VstEvents {
    int32_t numEvents = 0;
    intptr_t reserved = 0;

    const VstMidiEvent* GetEvent(int32_t index) const {
        return reinterpret_cast<const VstMidiEvent* const*>(this + 1)[index];
    }
};

struct VstPinProperties {
    static constexpr int32_t kActive = 1 << 0;
    static constexpr int32_t kStereo = 1 << 1;

    char label[64];
    int32_t flags;
    std::byte reserved[60];
};

struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// The keys without a character that the editor has a use for.
enum class VstKey : intptr_t {
    Backspace = 1,
    Tab = 2,
    Return = 4,
    Escape = 6,
    Space = 7,
    End = 9,
    Home = 10,
    Left = 11,
    Up = 12,
    Right = 13,
    Down = 14,
    PageUp = 15,
    PageDown = 16,
    Enter = 19,
    Delete = 22,
};

enum VstKeyModifiers : int { kVstShift = 1 << 0, kVstCommand = 1 << 2, kVstControl = 1 << 3 };

}  // namespace tessavilan
