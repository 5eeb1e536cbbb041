#pragma once

#include "tonedata/part_param.h"
#include "tonedata/record_container.h"

namespace tessavilan {

// A run of programs: tones or rhythm sets, each with the settings that a part takes over with it. Its image
// is the packed image of the sounds followed by the raw part records. One thread at a time.
template <class Container>
struct ProgramArea {
    Container sounds;
    std::vector<CPartParam> params;

    static constexpr size_t GetImageSize(size_t count) {
        return Container::GetImageSize(count) + count * CPartParam::kRawSize;
    }

    // False when memory is exhausted.
    bool Create(size_t count);
    bool CreateParams(size_t count);
    bool AppendImage(std::vector<uint8_t>& image) const;

    // False, with nothing changed, unless the image is whole and has as many programs as the area.
    bool ReadImage(std::span<const uint8_t> image);
};

using PatchArea = ProgramArea<CPatchContainer>;
using RhythmArea = ProgramArea<CRhythmContainer>;

extern template struct ProgramArea<CPatchContainer>;
extern template struct ProgramArea<CRhythmContainer>;

}  // namespace tessavilan
