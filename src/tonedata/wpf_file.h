#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessavilan {

// Where a sample lies in its group's wave memory, how it loops and how it is tuned. The values are as the
// file has them: whoever plays the sample checks the mode and the positions.
struct WaveRecord {
    static constexpr uint8_t kForwardLoop = 0;
    static constexpr uint8_t kAlternatingLoop = 1;
    static constexpr uint8_t kOneShot = 2;   // stops soon after it has reached the loop end
    static constexpr uint8_t kBackward = 6;  // a one-shot from the loop end down to the start

    static constexpr int kNoTune = 1024;
    static constexpr int kTuneStepsPerCent = 10;
    static constexpr int kRateUnit = 100;  // Hz

    uint8_t loopMode = kForwardLoop;
    uint8_t rootKey = 0;                 // the key at which the sample has its own pitch
    uint16_t tune = kNoTune;             // added to the pitch
    uint16_t loopPitchOffset = kNoTune;  // added too, once the loop is reached
    uint16_t sampleRate = 0;             // of the recording, in units of kRateUnit
    uint32_t start = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;  // the last sample of the loop

    bool operator==(const WaveRecord&) const = default;
};

// The image, big-endian: a header that begins with the number of records, then the records.
struct WpfFormat {
    static constexpr size_t kHeaderSize = 12;
    static constexpr size_t kRecordSize = 24;

    // Calls `visit(offset, field)` for each field of a record.
    template <class Record, class Visit>
    static void ForEachField(Record& record, Visit visit) {
        visit(1, record.loopMode);
        visit(2, record.rootKey);
        visit(6, record.tune);
        visit(8, record.loopPitchOffset);
        visit(10, record.sampleRate);
        visit(12, record.start);
        visit(16, record.loopStart);
        visit(20, record.loopEnd);
    }
};

// The wave parameters of a wave group: a record for each sample.
// Loaded once, by one thread; after that any thread may read it.
class CWpfFile {
public:
    // False, with nothing changed and nothing reported, for damaged data or when records are already loaded.
    bool LoadFromMem(std::span<const uint8_t> image);
    bool LoadFromFile(const std::string& path);

    int GetRecordCount() const { return static_cast<int>(m_records.size()); }

    // Null when there is no such sample.
    const WaveRecord* GetRecord(int sample) const {
        return sample >= 0 && sample < GetRecordCount() ? &m_records[sample] : nullptr;
    }

private:
    std::vector<WaveRecord> m_records;
};

}  // namespace tessavilan
