/*
 * Converts two parallel arrays, sounds and part settings, to and from one image. The length of
 * params is the program count in both directions, so Create must run before ReadImage.
 */
#include "tonedata/program_area.h"

#include "platform/allocation.h"

namespace tessavilan {

template <class Container>
bool ProgramArea<Container>::Create(size_t count) {
    return sounds.Create(count) && CreateParams(count);
}

template <class Container>
bool ProgramArea<Container>::CreateParams(size_t count) {
    return TryAllocate([&] { params.assign(count, CPartParam()); });
}

template <class Container>
bool ProgramArea<Container>::AppendImage(std::vector<uint8_t>& image) const {
    // Packed before the image grows, so that a failure at either step leaves the caller's bytes as
    // they were.
    const std::optional<std::vector<uint8_t>> packed = sounds.SaveToMem(0, params.size());
    const size_t start = image.size();
    if (!packed || !TryAllocate([&] { image.resize(start + GetImageSize(params.size())); })) {
        return false;
    }
    // What remains after the packed sounds is exactly one raw record for each entry of params.
    std::span<uint8_t> rest(std::copy(packed->begin(), packed->end(), image.begin() + start), image.end());
    for (const CPartParam& param : params) {
        param.SaveRaw(rest.first<CPartParam::kRawSize>());
        rest = rest.subspan(CPartParam::kRawSize);
    }
    return true;
}

template <class Container>
bool ProgramArea<Container>::ReadImage(std::span<const uint8_t> image) {
    if (image.size() != GetImageSize(params.size())) {
        return false;
    }
    const size_t packedSize = Container::GetImageSize(params.size());
    Container loaded;
    // The header may count fewer records than its size allows; the two arrays would then differ in
    // length.
    if (!loaded.LoadFromMem(image.first(packedSize)) || loaded.GetCount() != params.size()) {
        return false;
    }
    // Nothing after this point can fail, so sounds and params change together.
    sounds = std::move(loaded);
    std::span<const uint8_t> rest = image.subspan(packedSize);
    for (CPartParam& param : params) {
        param.LoadRaw(rest.first<CPartParam::kRawSize>());
        rest = rest.subspan(CPartParam::kRawSize);
    }
    return true;
}

template struct ProgramArea<CPatchContainer>;
template struct ProgramArea<CRhythmContainer>;

}  // namespace tessavilan
