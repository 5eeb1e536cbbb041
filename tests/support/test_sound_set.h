#pragma once

#include "formats/wave_group_writer.h"
#include "support/test_environment.h"
#include "tonedata/record_container.h"

namespace tessavilan {

// A small but complete set of synthetic sound data, which a test may change before it installs it:
//
//     CTestSoundSet sounds;
//     sounds.Tone(0).partials[0].SetWaveNumberL(CTestSoundSet::kSawWave);
//     sounds.Install(environment);
//
// Preset tone i is named "Tone i". It is an initial tone, so it plays the sine with one wave, in tune on
// every key, unfiltered and without attack, and is released in 57 ms. The tones that controller 1 crossfades
// also have the saw on partial 2. Rhythm set i is named "Set i"; its key for note n is named "Key n", and
// holds the sine at the pitch of that note until it is released.
class CTestSoundSet {
public:
    // The wave numbers of group 0. Each has three samples at 44,100 Hz: of A2 for keys up to 56, of A4 for
    // keys up to 80, and of A6 above.
    static constexpr int kSineWave = 1;
    static constexpr int kSawWave = 2;      // harmonic h at 1/h of the first, up to the 24th or 11 kHz
    static constexpr int kOneShotWave = 3;  // the sine, ending after kOneShotSeconds when played at its root

    static constexpr double kSineLevel = 0.5;  // the peak, of full scale
    static constexpr double kSawLevel = 0.25;  // the peak of the first harmonic
    static constexpr double kOneShotSeconds = 0.25;

    // The files, in the environment's folder.
    static constexpr char kArchiveFile[] = "base.dat";
    static constexpr char kUserPatchFile[] = "user_patch.dat";
    static constexpr char kUserRhythmFile[] = "user_rhythm.dat";
    static constexpr char kUserChorusFile[] = "user_chorus.tch";
    static constexpr char kUserReverbFile[] = "user_reverb.trv";
    static constexpr char kUserOptionFile[] = "user_option.dat";

    CTestSoundSet();

    CPatch& Tone(int index) { return m_tones[index]; }
    CPatch& Tone(int bankKey, int program);
    CRhythmSet& RhythmSet(int index) { return m_rhythmSets[index]; }

    // For waves of a test's own. Groups up to this one are added if need be.
    CWaveGroupWriter& Group(int index = 0);

    // Writes the archive and names it in the registry, with the user files and the folder as "InstallPath".
    void Install(CTestEnvironment& environment) const;

    // The same with separate files, each called after its registry value: "PATCH", "SPF01", "ROM000".
    void InstallAsFiles(CTestEnvironment& environment) const;

    // Ensemble example `index` in the installation folder: a second of 16-bit stereo at 44,100 Hz, every
    // sample of it `sample`.
    static void WriteEnsembleExample(const CTestEnvironment& environment, int index, int16_t sample);

private:
    CPatchContainer m_tones;
    CRhythmContainer m_rhythmSets;
    std::vector<CWaveGroupWriter> m_groups;
};

}  // namespace tessavilan
