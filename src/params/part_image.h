#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "tonedata/part_param.h"
#include "tonedata/patch.h"
#include "tonedata/rhythm_set.h"

namespace tessavilan {

class CParamContext;
class CPart;

// The whole state of one part as a performance stores it: routing and mix, its record, and its own copies of
// a tone and of a rhythm set. Loading is in two steps, so that the slow one needs no lock.
// One thread at a time.
class CPartImage {
public:
    static constexpr size_t kHeadSize = 10;
    static constexpr size_t kSize = kHeadSize + CPartParam::kSaveSize + CPatch::kSize + CRhythmSet::kSize;

    // Under the DSP engine lock.
    static void Save(const CPart& part, std::span<uint8_t, kSize> image);

    // Brings the tone and the rhythm set into range. The bytes have to outlive the object.
    explicit CPartImage(std::span<const uint8_t, kSize> image);

    // Under a hold. Posts only what the setters post in every mode.
    void ApplyTo(CParamContext& context, int index) const;

private:
    std::span<const uint8_t, kSize> m_image;
    CPatch m_tone;
    CRhythmSet m_rhythmSet;
};

}  // namespace tessavilan
