/*
 * Mixes the active oscillators into bus 0 or into the buffers of their parts, one block at a time.
 * Render first sorts their indices into chains, then takes each chain through the kernel in groups
 * of four, and FinishOscillator settles each oscillator once its group is mixed. The chain lists,
 * the kernel's group and m_partSounded are shared by these steps. Init has to succeed first, as
 * the steps use the work area without checking it.
 */
#include "dsp/voice_renderer.h"

#include <algorithm>

#include "dsp/allocate.h"
#include "dsp/output_stage.h"
#include "dsp/voice_kernel.h"
#include "dsp/wave_store.h"

namespace tessavilan {
namespace {

// What the parts on the shared chain would have shown on their meters, had they had buffers of their own:
// the sum of their oscillators' peaks.
class CPartPeaks {
public:
    // The kernel's peak is taken ahead of the pan gains, so they are applied here, with the values
    // that the gains reach at the end of the block. A peak of 0.5 with targets of 0.8 and 0.2 adds
    // 0.4 on the left and 0.1 on the right.
    void Add(const COscillator& oscillator, float peak) {
        m_left[oscillator.part] += peak * oscillator.gainTargets.left;
        m_right[oscillator.part] += peak * oscillator.gainTargets.right;
    }

    void Report(CLevelMeters& meters) const {
        for (int part = 0; part < kMixPartCount; ++part) {
            meters.RaisePart(part, std::max(m_left[part], m_right[part]));
        }
    }

private:
    std::array<float, kMixPartCount> m_left{};
    std::array<float, kMixPartCount> m_right{};
};

}  // namespace

struct CVoiceRenderer::WorkArea {
    struct Chain {
        int length = 0;
        std::array<uint16_t, kOscillatorCount> oscillators{};
    };

    VoiceGroup group;
    std::array<Chain, kChainCount> chains;
};

CVoiceRenderer::CVoiceRenderer(SimdForm form, const char* allocationSite)
    : m_form(form), m_allocationSite(allocationSite) {}

CVoiceRenderer::~CVoiceRenderer() = default;

bool CVoiceRenderer::Init(CWaveStore& store, COutputStage& stage, CLevelMeters& meters) {
    m_store = &store;
    m_stage = &stage;
    m_meters = &meters;
    // A repeated Init keeps the work area it already has and only takes the new references.
    return m_work || AllocateOrReport(m_work, 1, m_allocationSite);
}

void CVoiceRenderer::Prefetch() {
    m_store->ForEachActive([&](int index) {
        const COscillator& oscillator = m_store->GetOscillator(index);
        const uint32_t travel = kBlockFrames * std::max(oscillator.step, oscillator.loopStep);
        // One sample more than the whole part of the travel, because the fractions can carry: from
        // 0.75, a travel of 2.5 ends at 3.25, three samples on and not two. The interpolation
        // reads its taps beyond that.
        m_store->GetReader(index).Prefetch(oscillator.readPosition >> kStepFractionBits,
                                           (travel >> kStepFractionBits) + 1 + kInterpolationTaps);
    });
}

void CVoiceRenderer::Render(unsigned equalisedParts) {
    BuildChains(equalisedParts);
    // Cleared ahead of the early return, so that bus 0 holds silence and not the previous block
    // when nothing sounds.
    std::ranges::fill(m_stage->GetBus(0), MixFrame{});
    if (std::ranges::find(m_partSounded, true) == m_partSounded.end()) {
        return;
    }
    RunKernel(m_form, [&]<class Lanes>() {
        for (int chain = 0; chain < kChainCount; ++chain) {
            if (m_partSounded[chain]) {
                RenderChain<Lanes>(chain);
            }
        }
    });
}

void CVoiceRenderer::BuildChains(unsigned equalisedParts) {
    auto& chains = m_work[0].chains;
    m_partSounded = {};
    m_store->ForEachActive([&](int index) {
        const int part = m_store->GetOscillator(index).part;
        const bool ownBuffer = (equalisedParts >> part & 1) != 0 || m_stage->GetRoutedBus(part) != 0;
        const int number = ownBuffer ? part : kSharedChain;
        WorkArea::Chain& chain = chains[number];
        // A chain's length is reset only when its first oscillator of the block turns up. The
        // length of a chain that does not sound is therefore left over from an earlier block, and
        // m_partSounded must be checked before it is read.
        if (!m_partSounded[number]) {
            m_partSounded[number] = true;
            chain.length = 0;
        }
        chain.oscillators[chain.length++] = static_cast<uint16_t>(index);
    });
}

template <class Lanes>
void CVoiceRenderer::RenderChain(int number) {
    const WorkArea::Chain& chain = m_work[0].chains[number];
    VoiceGroup& group = m_work[0].group;
    const bool shared = number == kSharedChain;
    const MixBlock destination = shared ? m_stage->GetBus(0) : m_stage->GetPartBuffer(number);
    // Bus 0 was already cleared in Render; a part buffer still holds the last block in which its
    // part sounded, and the kernel only adds.
    if (!shared) {
        std::ranges::fill(destination, MixFrame{});
    }

    CPartPeaks partPeaks;
    for (int first = 0; first < chain.length; first += kGroupSize) {
        const int count = std::min(kGroupSize, chain.length - first);
        for (int k = 0; k < kGroupSize; ++k) {
            // The last group is filled up with the spare: six oscillators make one group of four
            // and one of two with two spares. The loop over the peaks stops at count, so spares
            // are neither metered nor finished.
            const int index = k < count ? chain.oscillators[first + k] : CWaveStore::kSpareOscillator;
            group.oscillators[k] = &m_store->GetOscillator(index);
            group.rings[k] = m_store->GetReader(index).GetRing();
        }

        float peaks[kGroupSize];
        RenderGroup<Lanes>(group, count, destination).StoreUnaligned(peaks);
        for (int k = 0; k < count; ++k) {
            partPeaks.Add(*group.oscillators[k], peaks[k]);
            FinishOscillator(chain.oscillators[first + k]);
        }
    }

    // The equaliser meters the other parts.
    if (shared) {
        partPeaks.Report(*m_meters);
    }
}

void CVoiceRenderer::FinishOscillator(int index) {
    COscillator& oscillator = m_store->GetOscillator(index);
    // The kernel moves only its own copies of the ramps, so they are brought to the end of the
    // block here, before the amplitude is tested.
    oscillator.FinishRamps();
    // Multiplied before the shift, so that a step of half a sample counts half the block's frames
    // and not none.
    oscillator.playedCount += oscillator.step * kBlockFrames >> kStepFractionBits;
    // Silence alone does not stop an oscillator, which may get louder again; it must also be
    // ending.
    if (oscillator.HasPlayedOut() || (oscillator.ending && oscillator.amplitude.current == 0.0f)) {
        m_store->StopOscillator(index);
    }
}

}  // namespace tessavilan
