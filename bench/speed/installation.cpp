/*
 * Prepares the sound data that both synthesizers load. The constructor encodes one looped wave,
 * writes a SoundFont and installs a small workload archive; the large orchestra archive waits for
 * its first use. The helpers build a sound set in memory from copies of that wave, install it and
 * rename the file, so that several archives can lie side by side. The two Use methods then point
 * the BaseDataFile setting at one of them, which has to happen before the instance that should
 * load it is made.
 */
#include "installation.h"

#include <filesystem>

#include "sound_font.h"
#include "support/test_sound_set.h"
#include "tonedata/tone_table.h"
#include "workload.h"

namespace tessavilan {
namespace {

constexpr size_t kOrchestraBytes = 200 << 20;
constexpr int kZonesPerMap = 16;

constexpr int kLowPass = 1;
constexpr int kCutoff = 94;  // 2 kHz
constexpr int kResonance = 10;
constexpr int kVibratoDepth = 74;  // 30 cents
constexpr int kReleaseStage = 3;
constexpr int kReleaseTime = 98;  // 8 s

// Both programs get the same cutoff, resonance, vibrato and release, and differ only in the filter
// type, so comparing them shows what the filter costs.
void SetVoice(CPatchPartial& partial, int waveNumber, Program program) {
    partial.SetWaveNumberL(waveNumber);
    partial.SetFilterType(program == Program::Filtered ? kLowPass : 0);
    partial.SetCutoff(kCutoff);
    partial.SetResonance(kResonance);
    partial.SetLfoPitchDepth(0, kVibratoDepth);
    partial.SetAmpEnvTime(kReleaseStage, kReleaseTime);
}

// Returns the wave number of a map with a copy of the wave in each of its zones.
int AddMap(CWaveGroupWriter& group, const EncodedWave& wave, int zones) {
    KeySplitMap map;
    for (int zone = 0; zone < zones; ++zone) {
        // Multiplying before dividing makes the last zone end at key 127 for any number of zones.
        // With 16 zones the top keys are 7, 15 and so on up to 127.
        const int topKey = kMidiValueCount * (zone + 1) / zones - 1;
        // A single zone keeps the wave's own root key. Otherwise the root lies in the middle of
        // the zone: 7 - 128 / 16 / 2 = 3 for the first of 16.
        const int rootKey = zones == 1 ? kWaveRootKey : topKey - kMidiValueCount / zones / 2;
        map.push_back({static_cast<uint8_t>(topKey), group.AddWave(wave, {rootKey, 0, kRate}).value()});
    }
    return group.AddMap(map);
}

CTestSoundSet MakeWorkloadSounds(const EncodedWave& wave) {
    CTestSoundSet sounds;
    const int waveNumber = AddMap(sounds.Group(), wave, 1);
    // The enum's value doubles as the tone's number, so a chord picks its voice by sending the
    // Program as a program change.
    for (const Program program : {Program::Filtered, Program::Unfiltered}) {
        SetVoice(sounds.Tone(0, static_cast<int>(program)).partials[0], waveNumber, program);
    }
    return sounds;
}

// Its tones play a stereo pair on each of one to four partials, from all over the wave memory.
CTestSoundSet MakeOrchestraSounds(const EncodedWave& wave) {
    CTestSoundSet sounds;
    std::vector<int> waveNumbers;
    // Whole maps are added until the size is reached, so the memory may end up larger by part of
    // one map.
    while (sounds.Group().GetMemory().size() < kOrchestraBytes) {
        waveNumbers.push_back(AddMap(sounds.Group(), wave, kZonesPerMap));
    }
    size_t next = 0;
    // Hands out the maps in turn and starts over after the last, so neighbouring partials and the
    // two sides of a pair use different waves as long as there are several maps.
    const auto nextWaveNumber = [&] { return waveNumbers[next++ % waveNumbers.size()]; };
    for (int index = 0; index < kPresetToneCount; ++index) {
        CPatch& tone = sounds.Tone(index);
        // Tone 0 gets one partial, tone 3 gets four, and tone 4 starts again with one.
        for (int partial = 0; partial <= index % CPatch::kPartialCount; ++partial) {
            tone.partialRange.SetPartialSwitch(partial, true);
            SetVoice(tone.partials[partial], nextWaveNumber(), Program::Filtered);
            tone.partials[partial].SetWaveNumberR(nextWaveNumber());
        }
    }
    return sounds;
}

std::string InstallAs(const CTestSoundSet& sounds, CTestEnvironment& environment, const std::string& name) {
    sounds.Install(environment);
    // Install uses one fixed file name. Moving the file away keeps the next sound set from landing
    // on it.
    std::filesystem::rename(environment.PathOf(CTestSoundSet::kArchiveFile), environment.PathOf(name));
    return environment.PathOf(name);
}

}  // namespace

CInstallation::CInstallation(const std::string& orchestraPath) : m_orchestraPath(orchestraPath) {
    const EncodedWave wave = EncodeLoopedWave(MakeWave(), kWaveLoopStart).value();
    m_soundFontPath = m_environment.Write("workload.sf2", BuildSoundFont());
    m_workloadPath = InstallAs(MakeWorkloadSounds(wave), m_environment, "workload.dat");
}

void CInstallation::UseWorkloadArchive() {
    m_environment.SetString("BaseDataFile", m_workloadPath);
}

// The synthetic orchestra is made when it is first needed, since that takes a while.
void CInstallation::UseOrchestraArchive() {
    // Empty only if no real archive was given and none has been made yet. Storing the path makes
    // later calls reuse the file.
    if (m_orchestraPath.empty()) {
        const EncodedWave wave = EncodeLoopedWave(MakeWave(), kWaveLoopStart).value();
        m_orchestraPath = InstallAs(MakeOrchestraSounds(wave), m_environment, "orchestra.dat");
    }
    m_environment.SetString("BaseDataFile", m_orchestraPath);
}

}  // namespace tessavilan
