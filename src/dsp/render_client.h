#pragma once

#include "dsp/audio_format.h"

namespace tessavilan {

// What the DSP engine needs of the tone generator and of the two players.
// Every call is made under the engine lock; the first three on the audio thread, once a block.
class CRenderClient {
public:
    // First in a block that yields so many host frames: the phrase preview sends the notes that are due.
    virtual void PlayPhraseBlock(int hostFrames) = 0;

    // After the voices: the ensemble audition adds its recording to bus 0.
    virtual void MixAuditionBlock(MixBlock bus) = 0;
    virtual bool IsAuditionPlaying() const = 0;

    // Light-load mode is about to be switched.
    virtual void SilenceAllParts() = 0;

    // Slots and effect units have taken a new internal rate.
    virtual void OnInternalRateChanged(int rate) = 0;

protected:
    ~CRenderClient() = default;
};

}  // namespace tessavilan
