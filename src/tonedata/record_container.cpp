/*
 * Holds the records and leaves their byte layout to Format, which checks, packs and unpacks. Each
 * operation tests its run and gets its memory before it writes a record.
 */
#include "tonedata/record_container.h"

#include <algorithm>

#include "platform/allocation.h"
#include "tonedata/sound_file.h"

namespace tessavilan {
namespace {

bool RunFits(size_t first, size_t count, size_t size) {
    // Subtracts rather than adds, so that a huge count can not wrap around. With size 10 and first
    // 8, a count of 2 fits and 3 does not.
    return first <= size && count <= size - first;
}

}  // namespace

template <class Format>
bool CRecordContainer<Format>::Create(size_t count) {
    return count <= kMaxCount && TryAllocate([&] { m_records = std::vector<Record>(count); });
}

template <class Format>
std::optional<std::vector<uint8_t>> CRecordContainer<Format>::SaveToMem(size_t first, size_t count) const {
    std::vector<uint8_t> image;
    if (!RunFits(first, count, GetCount()) || !TryAllocate([&] { image.resize(GetImageSize(count)); })) {
        return std::nullopt;
    }
    Format::Pack(image, std::span(m_records).subspan(first, count));
    return image;
}

template <class Format>
bool CRecordContainer<Format>::LoadFromMem(std::span<const uint8_t> image, bool keepHeader, size_t first) {
    const std::optional<size_t> count = Format::Check(image);
    // Without keepHeader the count is measured against itself, so a `first` other than 0 fails.
    // Create comes last because it discards the present records.
    if (!count || !RunFits(first, *count, keepHeader ? GetCount() : *count) ||
        (!keepHeader && !Create(*count))) {
        return false;
    }
    Format::Unpack(image, std::span(m_records).subspan(first, *count));
    return true;
}

template <class Format>
bool CRecordContainer<Format>::LoadFromFile(const std::string& path) {
    const std::optional<std::vector<uint8_t>> image = ReadSoundFile(path);
    return image && LoadFromMem(*image);
}

template <class Format>
bool CRecordContainer<Format>::Fill(size_t first, size_t count, const Record& source) {
    if (first >= GetCount()) {
        return false;
    }
    // With 10 records, a run of 5 from 8 is cut to 2.
    std::fill_n(&m_records[first], std::min(count, GetCount() - first), source);
    return true;
}

template class CRecordContainer<PatchImageFormat>;
template class CRecordContainer<RhythmImageFormat>;

}  // namespace tessavilan
