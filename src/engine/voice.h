#pragma once

#include <array>
#include <cstdint>

#include "dsp/slot_params.h"
#include "engine/part_dirty_flags.h"

namespace tessavilan {

class CDspSlot;
class CPart;
class CPartParam;
class CPatchPartial;
class CRhythmKey;
class CSynthEngine;
class CVoiceList;
struct CPatch;
struct EnvelopeTiming;

inline constexpr int kNoExclusiveClass = 0;

// How a note was played.
struct NoteStart {
    int note = 0;
    int velocity = 0;     // after the part's curve and the soft pedal
    bool legato = false;  // an earlier note was still held, and not as part of the same chord
    bool softPedal = false;
    bool alternate = false;  // flips from one note of a part to the next, and the alternate pan with it
};

// One of the 128 voices. It works out from a part's tone or rhythm key everything that its DSP slot needs to
// play a note, and keeps that up to date while the note sounds. A tone's four partials become the slot's
// four layers; a rhythm key is layer 0 with four waves.
//
// A voice is always in one list: the engine's free list, or one of its part's three.
// Any thread, under the DSP engine's lock.
class CVoice {
public:
    CVoice() = default;
    CVoice(const CVoice&) = delete;
    CVoice& operator=(const CVoice&) = delete;

    // Binds the voice to the slot of the same index, and frees it.
    void Init(int index, CSynthEngine& engine, int rate);
    void SetSampleRate(int rate) { m_outputRate = rate; }

    // Frees the voice and tells the slot nothing.
    void Reset();
    void MoveToListHead(CVoiceList& list);

    // Gives a free or a stolen voice its next note; one of the two starts follows. The note takes over the
    // sound of a legato source, which is freed at once and sounds on until then.
    void SetPart(CPart& part, const NoteStart& start, CVoice* legatoSource);
    void StartMelodic();
    void StartRhythm();

    // Moves a sounding melodic voice to another key without starting its waves again.
    void Legato(int key, int velocity);

    void Release();
    void DampRelease(int seconds);
    void HoldByPedal();

    // Both fade the slot out within a block and free the voice. If the note has yet to take over from its
    // legato source, Stop ends that sound too; Withdraw hands the source to the caller instead.
    void Stop();
    [[nodiscard]] CVoice* Withdraw();

    // Once a block.
    void ApplyDirtyFlags(PartDirtyFlags flags);
    void RecoverLostStart();

    // From now on the voice keeps its sound: the part's tone is about to be replaced.
    void Detach() { m_detached = true; }

    // Null for a free voice.
    CPart* GetPart() const { return m_part; }
    int GetSlotIndex() const { return m_slot; }
    int GetNote() const { return m_note; }  // the one that started it
    int GetKey() const { return m_key; }    // the one that it sounds now
    int GetVelocity() const { return m_velocity; }
    int GetExclusiveClass() const { return m_exclusiveClass; }
    uint32_t GetStartBlock() const { return m_startBlock; }
    bool CanPlayLegato() const { return !m_isRhythm && !m_detached; }

    // The slot has not taken the note up yet.
    bool IsWaitingToStart() const;

    // The voice is free, but a waiting note still needs the sound in its slot.
    bool IsAwaited() const { return m_heir && m_heir->GetAwaitedSource() == this; }

    int CountSoundingWaves() const;

    // Of the amplitude envelope, 0 to 1; above that while an event waits, so that the voice is stolen last.
    float GetLevel() const;

    bool HasSameNoteMark() const { return m_sameNoteMark; }
    void ClearSameNoteMark() { m_sameNoteMark = false; }
    bool HasSostenuto() const { return m_sostenuto; }
    void SetSostenuto(bool on) { m_sostenuto = on; }

private:
    friend class CVoiceList;

    template <typename T>
    using PerPartial = std::array<T, kSlotLayerCount>;

    // voice.cpp
    void BeginParams(bool rhythm);
    void SetupPartial(int i);
    void ShiftKey();
    void Post(SlotEvent event) const;
    CVoice* GetAwaitedSource() const { return IsWaitingToStart() ? m_legatoSource : nullptr; }
    EnvelopeTiming GetPartialTiming(int keyFollow) const;
    const CPartParam& Settings() const;
    const CPatch& Tone() const;
    const CPatchPartial& Partial(int i) const;
    const CRhythmKey& RhythmKey() const;
    SlotLayerParams& Layer(int i) const { return m_params->layers[i]; }

    // voice_pitch.cpp
    void SetupPartialPitch(int i);
    void SetupPartialPitchEnv(int i);
    void SetupRhythmPitch();
    void RetunePartial(int i, int formerKey);
    int DrawPartialCents(int i) const;
    void SetPitchRest(int i, int cents);
    int LatchGlideKey();
    bool GlidesFromLatchedNote() const;
    void SetGlide(int i, int fromKey, float fromCents);
    float GetGlideCents(int i) const;
    void UpdatePartialPitch(int i);
    void UpdateRhythmPitch();

    // voice_filter.cpp
    void SetupPartialFilter(int i);
    void SetupRhythmFilter();
    void SetPartialFilterVelocity(int i);
    template <typename Fields>
    void SetFilterVelocity(int i, const Fields& fields);
    void UpdatePartialFilter(int i);
    void UpdateRhythmFilter();
    void UpdateFilter(int i, int resonance, bool offsetMovesEnvelope);

    // voice_amplitude.cpp
    void SetupPartialAmp(int i);
    void SetupRhythmAmp();
    void SetPartialLevelVelocity(int i);
    void UpdatePartialLevel(int i);
    void UpdateRhythmLevel();

    // voice_pan.cpp
    void SetupPartialPan(int i);
    void SetupRhythmPan();
    void UpdatePartialPan(int i);
    void UpdateRhythmPan();

    // voice_lfo.cpp
    void SetupPartialLfos(int i);
    void UpdatePartialLfos(int i);
    void UpdatePartialLfo(int i, int j);
    void FollowModulationFade();

    // voice_waves.cpp
    void SetupPartialWave(int i);
    void SetupRhythmWave(int w);
    void SetupSamples(SlotWaveParams& wave, int groupId, std::array<int, 2> numbers, int key,
                      int cents) const;

    int m_slot = -1;
    CSynthEngine* m_engine = nullptr;
    CDspSlot* m_dspSlot = nullptr;
    int m_outputRate = 0;

    CVoiceList* m_list = nullptr;
    CVoice* m_older = nullptr;
    CVoice* m_newer = nullptr;

    CPart* m_part = nullptr;
    SlotParamSet* m_params = nullptr;  // the slot's pending set until the start, then its current one
    CVoice* m_legatoSource = nullptr;
    const CVoice* m_heir = nullptr;  // the last voice that had this one as its legato source

    int m_note = 0;
    int m_key = 0;
    int m_shiftedKey = 0;  // after the octave shift and the master key shift; of a rhythm key, its source
    int m_velocity = 0;
    int m_exclusiveClass = kNoExclusiveClass;
    uint32_t m_startBlock = 0;
    uint32_t m_glideBlock = 0;  // when the glide was last set
    bool m_isRhythm = false;
    bool m_legato = false;
    bool m_glide = false;
    bool m_softPedal = false;
    bool m_alternate = false;
    bool m_detached = false;
    bool m_released = false;
    bool m_damped = false;
    bool m_sameNoteMark = false;
    bool m_sostenuto = false;

    // What was settled at the start and the updates build on. A rhythm voice uses the first of each.
    PerPartial<int> m_waveKey{};                     // chooses the sample
    PerPartial<float> m_pitchRest{};                 // cents from the wave key
    PerPartial<int> m_panOffset{};                   // pan steps
    PerPartial<float> m_velLevel{};                  // gain
    PerPartial<float> m_filterEnvDepth{};            // cutoff units
    PerPartial<float> m_filterEnvCutoff{};           // cutoff units
    PerPartial<int> m_resonanceGain{};               // 1 / kFixedUnity
    std::array<float, kLayerLfoCount> m_lfoPhase{};  // random, 0 to 1: how far each LFO is detuned
};

}  // namespace tessavilan
