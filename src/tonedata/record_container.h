#pragma once

#include <string>
#include <vector>

#include "tonedata/record_images.h"

namespace tessavilan {

// An array of tones or of rhythm sets, any run of which converts to and from a packed image. An operation
// that fails changes nothing and reports nothing. One thread at a time.
template <class Format>
class CRecordContainer {
public:
    using Record = typename Format::Record;

    // An image counts its records in 16 bits.
    static constexpr size_t kMaxCount = UINT16_MAX;

    static constexpr size_t GetImageSize(size_t count) {
        return Format::kHeaderSize + count * Format::kRecordSize;
    }

    // Replaces the array with one of `count` new records.
    bool Create(size_t count);

    size_t GetCount() const { return m_records.size(); }
    Record& operator[](size_t index) { return m_records[index]; }
    const Record& operator[](size_t index) const { return m_records[index]; }

    // Nothing when the run does not lie within the array.
    std::optional<std::vector<uint8_t>> SaveToMem(size_t first, size_t count) const;

    // With `keepHeader` the image's records go into the present array from `first` on, and must fit. Without
    // it they become the array.
    bool LoadFromMem(std::span<const uint8_t> image, bool keepHeader = false, size_t first = 0);
    bool LoadFromFile(const std::string& path);

protected:
    bool Fill(size_t first, size_t count, const Record& source);
    void Free() { m_records = std::vector<Record>(); }

private:
    std::vector<Record> m_records;
};

extern template class CRecordContainer<PatchImageFormat>;
extern template class CRecordContainer<RhythmImageFormat>;

class CPatchContainer : public CRecordContainer<PatchImageFormat> {
public:
    // Fills a run, cut at the end of the array, with one tone. False when `first` is beyond the array.
    bool CopyPatches(size_t first, size_t count, const CPatch& source) { return Fill(first, count, source); }
    void FreePatches() { Free(); }
};

class CRhythmContainer : public CRecordContainer<RhythmImageFormat> {
public:
    // As CPatchContainer::CopyPatches.
    bool CopySets(size_t first, size_t count, const CRhythmSet& source) { return Fill(first, count, source); }
    void FreeSets() { Free(); }
};

}  // namespace tessavilan
