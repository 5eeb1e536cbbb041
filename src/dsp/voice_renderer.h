#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "dsp/audio_format.h"
#include "dsp/simd/cpu_features.h"

namespace tessavilan {

class CLevelMeters;
class COutputStage;
class CWaveStore;

// Turns the sounding oscillators into one block of audio. A part that needs the equaliser or a bus of its own
// is mixed into its part buffer; all the others go straight to bus 0. Audio thread, under the DSP engine
// lock.
class CVoiceRenderer {
public:
    // The oscillators are rendered in chains: one for each part, and the shared one of bus 0.
    static constexpr int kSharedChain = kMixPartCount;
    static constexpr int kChainCount = kMixPartCount + 1;

    CVoiceRenderer(const CVoiceRenderer&) = delete;
    CVoiceRenderer& operator=(const CVoiceRenderer&) = delete;

    bool Init(CWaveStore& store, COutputStage& stage, CLevelMeters& meters);

    // Decodes the wave data that the block will read.
    void Prefetch();

    // Writes bus 0 and the buffers of the parts that sound, and stops the oscillators that have ended.
    // Bit p of `equalisedParts` is part p's equaliser switch.
    void Render(unsigned equalisedParts);

    // Which chains had an oscillator in the last block. The buffers of the other parts hold old audio.
    const std::array<bool, kChainCount>& GetPartSounded() const { return m_partSounded; }

protected:
    CVoiceRenderer(SimdForm form, const char* allocationSite);
    ~CVoiceRenderer();

private:
    struct WorkArea;

    void BuildChains(unsigned equalisedParts);
    void FinishOscillator(int index);

    template <class Lanes>
    void RenderChain(int chain);

    SimdForm m_form;
    const char* m_allocationSite;
    CWaveStore* m_store = nullptr;
    COutputStage* m_stage = nullptr;
    CLevelMeters* m_meters = nullptr;
    std::unique_ptr<WorkArea[]> m_work;
    std::array<bool, kChainCount> m_partSounded{};
};

class CSseRenderer final : public CVoiceRenderer {
public:
    CSseRenderer() : CVoiceRenderer(SimdForm::Sse, "D515A188-7165-4419-9A3E-2EF04D10D8F4") {}
};

class C3DNowRenderer final : public CVoiceRenderer {
public:
    C3DNowRenderer() : CVoiceRenderer(SimdForm::ThreeDNow, "AA63511C-A847-419a-A281-7E26B598557B") {}
};

}  // namespace tessavilan
