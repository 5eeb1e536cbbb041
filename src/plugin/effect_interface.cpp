#include "plugin/effect_interface.h"

#include <string_view>

#include "params/program_bank.h"
#include "platform/product.h"
#include "platform/text.h"
#include "plugin/vst_synth.h"

namespace tessavilan {
namespace {

constexpr int32_t kUniqueId = FourCharacterCode("TQTS");
constexpr char kVendor[] = "ZIVRON";
constexpr char kProduct[] = "RE Dozuruvu Dezezizevev";
constexpr int kVendorVersion = 1;

// The host's buffer has an unknown size and content: nothing is written after the terminator.
bool GiveText(std::string_view text, void* buffer) {
    if (buffer) {
        char* characters = static_cast<char*>(buffer);
        characters[text.copy(characters, text.size())] = '\0';
    }
    return buffer != nullptr;
}

bool getOutputProperties(int index, VstPinProperties* pin) {
    if (!pin || index < 0 || index >= CVstSynth::kOutputCount) {
        return false;
    }
    GiveText(Format("%s %1d", kProductName, index + 1), pin->label);
    pin->flags |= VstPinProperties::kActive | VstPinProperties::kStereo;
    return true;
}

int canDo(std::string_view ability) {
    return ability == "receiveVstEvents" || ability == "receiveVstMidiEvent" ? 1 : -1;
}

bool getProgramNameIndexed(const CVstProgramBank& programs, int index, void* buffer) {
    const auto name = programs.GetProgramNameIndexed(index);
    return name && GiveText(*name, buffer);
}

// The bits travel in the dispatcher's one float.
int ToKeyModifiers(float option) {
    return option > 0.0f && option <= UINT8_MAX ? static_cast<int>(option) : 0;
}

intptr_t Dispatch(AEffect* effect, EffectOpcode opcode, int32_t index, intptr_t value, void* pointer,
                  float option) noexcept try {
    CVstSynth& synth = CVstSynth::FromEffect(*effect);
    CVstProgramBank& programs = synth.GetAccess().Programs();
    CVstSynthEditor& editor = synth.GetEditor();
    const char* text = static_cast<const char*>(pointer);

    switch (opcode) {
        case EffectOpcode::Close: CVstSynth::Close(&synth); return 1;
        case EffectOpcode::SetSampleRate: synth.setSampleRate(option); return 0;
        case EffectOpcode::MainsChanged:
            if (value != 0) {
                synth.resume();
            }
            return 0;
        case EffectOpcode::ProcessEvents:
            if (pointer) {
                synth.processEvents(*static_cast<const VstEvents*>(pointer));
            }
            return 1;

        case EffectOpcode::SetProgram:
            if (value >= 0 && value < effect->programCount) {
                programs.SetProgram(static_cast<int>(value));
            }
            return 0;
        case EffectOpcode::GetProgram: return programs.GetProgram();
        case EffectOpcode::SetProgramName:
            if (text) {
                programs.SetProgramName(text);
            }
            return 0;
        case EffectOpcode::GetProgramName: GiveText(programs.GetProgramName(), pointer); return 0;
        case EffectOpcode::GetProgramNameIndexed: return getProgramNameIndexed(programs, index, pointer);
        case EffectOpcode::CopyProgram: return programs.CopyProgram(index);

        case EffectOpcode::GetParameterLabel:
        case EffectOpcode::GetParameterDisplay:
        case EffectOpcode::GetParameterName: GiveText("", pointer); return 0;
        case EffectOpcode::CanBeAutomated: return index >= 0 && index < effect->parameterCount;

        case EffectOpcode::EditorGetRect:
            if (pointer) {
                *static_cast<ERect**>(pointer) = editor.getRect();
            }
            return pointer != nullptr;
        case EffectOpcode::EditorOpen: return editor.open(pointer);
        case EffectOpcode::EditorClose: editor.close(); return 0;
        case EffectOpcode::EditorIdle: editor.idle(); return 0;
        case EffectOpcode::EditorKeyDown:
            return editor.onKeyDown(index, static_cast<VstKey>(value), ToKeyModifiers(option));

        case EffectOpcode::GetOutputProperties:
            return getOutputProperties(index, static_cast<VstPinProperties*>(pointer));
        case EffectOpcode::GetCategory: return kVstCategorySynth;
        case EffectOpcode::GetEffectName: return GiveText(kProductName, pointer);
        case EffectOpcode::GetVendorString: return GiveText(kVendor, pointer);
        case EffectOpcode::GetProductString: return GiveText(kProduct, pointer);
        case EffectOpcode::GetVendorVersion: return kVendorVersion;
        case EffectOpcode::CanDo: return canDo(text ? text : "");
        case EffectOpcode::GetVstVersion: return kVstVersion;
        default: return 0;
    }
} catch (...) {
    return 0;
}

// These four allocate nothing, and so have nothing to throw.

void Process(AEffect* effect, float**, float** outputs, int32_t frames) noexcept {
    CVstSynth::FromEffect(*effect).process(outputs, frames);
}

void ProcessReplacing(AEffect* effect, float**, float** outputs, int32_t frames) noexcept {
    CVstSynth::FromEffect(*effect).processReplacing(outputs, frames);
}

void SetParameter(AEffect* effect, int32_t index, float value) noexcept {
    CVstSynth::FromEffect(*effect).setParameter(index, value);
}

float GetParameter(AEffect* effect, int32_t index) noexcept {
    return CVstSynth::FromEffect(*effect).getParameter(index);
}

}  // namespace

AEffect* CreateEffect(audioMasterCallback host) noexcept {
    return CVstSynth::CreateInstance(host);
}

AEffect DescribeEffect(CVstSynth& synth, int parameterCount) {
    return {
        .dispatch = &Dispatch,
        .process = &Process,
        .setParameter = &SetParameter,
        .getParameter = &GetParameter,
        .programCount = CVstProgramBank::kProgramCount,
        .parameterCount = parameterCount,
        .inputCount = 0,
        .outputCount = CVstSynth::kOutputCount,
        .flags = AEffect::kHasEditor | AEffect::kCanReplace | AEffect::kIsSynth,
        .instance = &synth,
        .uniqueId = kUniqueId,
        .version = kVendorVersion,
        .processReplacing = &ProcessReplacing,
    };
}

}  // namespace tessavilan
