#pragma once

#include <span>

#include "dsp/effects/effect_param_block.h"

namespace tessavilan {

struct EffectPass;

// One type of a send effect: its stored parameters, and the network that runs on the unit's delay ring.
// Reached only through its unit, under the unit's lock.
class CEffectAlgorithm {
public:
    CEffectAlgorithm(const CEffectAlgorithm&) = delete;
    CEffectAlgorithm& operator=(const CEffectAlgorithm&) = delete;

    // The stored parameters, always in range. The network hears of them at the next Configure.
    const EffectParamBlock& GetParameters() const { return m_params; }
    void SetParameters(const EffectParamBlock& block, EffectFieldMask mask) {
        m_params.Merge(block, mask, m_ranges);
    }
    void RestoreDefaults() { m_params = m_defaults; }

    // The fields that mean something to this type.
    EffectFieldMask GetOwnFields() const { return FieldMask(m_ranges.size()) - 1; }

    // Turns the stored parameters into lengths and coefficients; whatever is sounding goes on.
    virtual void Configure(int sampleRate) = 0;

    // Forgets the past, as far as it is kept outside the ring.
    virtual void ClearMemory() = 0;

    virtual void Process(const EffectPass& pass) = 0;

    // Stands in for Process while there is nothing to hear.
    virtual void SkipBlock() {}

protected:
    CEffectAlgorithm(const EffectParamBlock& defaults, std::span<const EffectFieldRange> ranges)
        : m_params(defaults), m_defaults(defaults), m_ranges(ranges) {}
    ~CEffectAlgorithm() = default;

private:
    EffectParamBlock m_params;
    const EffectParamBlock m_defaults;
    const std::span<const EffectFieldRange> m_ranges;
};

}  // namespace tessavilan
