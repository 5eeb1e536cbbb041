#include "fuzz/targets.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/ensemble_audition.h"
#include "engine/midi.h"
#include "support/test_sound_set.h"
#include "tonedata/wave_format.h"

namespace tessavilan {
namespace {

using Layout = CFuzzMachine::Layout;
using Input = std::span<const uint8_t>;

constexpr int kAuditionBlocks = 40;

constexpr char kPatchFile[] = "PATCH";
constexpr char kRhythmFile[] = "RHYTHM";
constexpr char kKeySplitFile[] = "SPF";
constexpr char kWaveParamFile[] = "WPF";
constexpr char kWavePageFile[] = "ROM000";
constexpr char kUserPatchValue[] = "UserPatch";
constexpr char kUserRhythmValue[] = "UserRhythm";
constexpr char kUserOptionValue[] = "UserOption";

// A file that the first instance reads as it opens, played with the presets of the sound data.
template <const char* kFile>
void OpenWithSoundFile(CFuzzMachine& machine, Input input) {
    OpenAndPlay(
        machine, [&] { machine.Write(kFile, input); }, [](CFuzzSynth&) { return true; },
        [](CFuzzSynth& synth) {
            synth.PlayNotes();
            synth.PlayPrograms(PresetPrograms());
        });
}

// A user file that the first instance reads as it opens.
template <const char* kValue, const char* kFile, void (*kPlay)(CFuzzSynth&)>
void OpenWithUserFile(CFuzzMachine& machine, Input input) {
    OpenAndPlay(
        machine, [&] { machine.WriteUserFile(kValue, kFile, input); }, [](CFuzzSynth&) { return true; },
        kPlay);
}

// A file that the editor reads and hands to the facade.
template <bool (CSynthAccess::*kLoad)(Input), void (*kPlay)(CFuzzSynth&)>
void OpenAndLoad(CFuzzMachine& machine, Input input) {
    OpenAndPlay(
        machine, [] {}, [&](CFuzzSynth& synth) { return (synth.Access().*kLoad)(input); }, kPlay);
}

void PlayUserPrograms(CFuzzSynth& synth) {
    synth.PlayPrograms(UserPrograms());
}

void SweepControllers(CFuzzSynth& synth) {
    synth.SweepControllers();
}

void PlayChorusPresets(CFuzzSynth& synth) {
    synth.PlayEffectPresets(MakeChorusId(ChorusParam::Preset));
}

void PlayReverbPresets(CFuzzSynth& synth) {
    synth.PlayEffectPresets(MakeReverbId(ReverbParam::Preset));
}

// The first page of wave group 0. A page file of any other length is refused before it is looked at, so the
// input is put at the start of a page that is otherwise silent.
void OpenWithWavePage(CFuzzMachine& machine, Input input) {
    std::vector<uint8_t> page(kWavePageSize);
    std::copy_n(input.begin(), std::min<size_t>(input.size(), page.size()), page.begin());
    OpenWithSoundFile<kWavePageFile>(machine, page);
}

// Three bytes a message, as the host's events hold them, unmasked; a status byte below 0x80 renders that many
// blocks instead (up to four).
void PlayMidiStream(CFuzzMachine& machine, Input input) {
    OpenAndPlay(
        machine, [] {}, [](CFuzzSynth&) { return true; },
        [&](CFuzzSynth& synth) {
            for (size_t at = 0; at < input.size();) {
                const uint8_t status = input[at++];
                if (status < kMidiNoteOff) {
                    synth.RunBlocks(status % 4 + 1);
                    continue;
                }
                const uint8_t data1 = at < input.size() ? input[at++] : 0;
                const uint8_t data2 = at < input.size() ? input[at++] : 0;
                synth.Send(status, data1, data2);
            }
            synth.RunBlocks(2);
            synth.PlayNotes();
        });
}

void PlayAuditionFile(CFuzzMachine& machine, Input input) {
    OpenAndPlay(
        machine, [&] { machine.Write(std::string(GetAuditionFileName()), input); },
        [](CFuzzSynth& synth) {
            synth.Access().PlayEnsembleAudition(0, true);
            return synth.Access().IsEnsembleAuditionPlaying();
        },
        [](CFuzzSynth& synth) {
            synth.RunBlocks(kAuditionBlocks);
            synth.Access().PlayEnsembleAudition(0, false);
            synth.RunBlocks(kAuditionBlocks);
        });
}

// The registry's paths are taken from the machine's folder, so that the seeds hold the same text on every
// machine.
void OpenWithRegistry(CFuzzMachine& machine, Input input) {
    static const bool inFolder = chdir(machine.Environment().GetFolder().c_str()) == 0;
    if (!inFolder) {
        return;
    }
    OpenAndPlay(
        machine, [&] { machine.Write("registry.ini", input); }, [](CFuzzSynth&) { return true; },
        [](CFuzzSynth& synth) { synth.PlayNotes(); });
}

constexpr FuzzTarget kTargets[] = {
    {"midi_stream", Layout::Archive, PlayMidiStream, true},
    {"archive", Layout::Archive, OpenWithSoundFile<CTestSoundSet::kArchiveFile>},
    {"patch_image", Layout::SeparateFiles, OpenWithSoundFile<kPatchFile>},
    {"rhythm_image", Layout::SeparateFiles, OpenWithSoundFile<kRhythmFile>},
    {"key_splits", Layout::SeparateFiles, OpenWithSoundFile<kKeySplitFile>},
    {"wave_params", Layout::SeparateFiles, OpenWithSoundFile<kWaveParamFile>},
    {"wave_memory", Layout::SeparateFiles, OpenWithWavePage},
    {"user_patch", Layout::Archive,
     OpenWithUserFile<kUserPatchValue, CTestSoundSet::kUserPatchFile, PlayUserPrograms>},
    {"user_rhythm", Layout::Archive,
     OpenWithUserFile<kUserRhythmValue, CTestSoundSet::kUserRhythmFile, PlayUserPrograms>},
    {"user_options", Layout::Archive,
     OpenWithUserFile<kUserOptionValue, CTestSoundSet::kUserOptionFile, SweepControllers>},
    {"tone_image", Layout::Archive, OpenAndLoad<&CSynthAccess::SetUserToneImage, PlayUserPrograms>, true},
    {"performance", Layout::Archive, OpenAndLoad<&CSynthAccess::SetPerformanceImage, SweepControllers>, true},
    {"control_map", Layout::Archive, OpenAndLoad<&CSynthAccess::SetControlChangeMapImage, SweepControllers>,
     true},
    {"chorus_presets", Layout::Archive, OpenAndLoad<&CSynthAccess::SetChorusPresetImage, PlayChorusPresets>,
     true},
    {"reverb_presets", Layout::Archive, OpenAndLoad<&CSynthAccess::SetReverbPresetImage, PlayReverbPresets>,
     true},
    {"audition_wave", Layout::Archive, PlayAuditionFile, true},
    {"registry", Layout::Archive, OpenWithRegistry},
};

}  // namespace

std::span<const FuzzTarget> GetFuzzTargets() {
    return kTargets;
}

std::string_view GetAuditionFileName() {
    static const std::string name = CEnsembleAudition::GetFileName(0);
    return name;
}

}  // namespace tessavilan
