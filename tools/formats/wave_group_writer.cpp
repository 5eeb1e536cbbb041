/*
 * Packs encoded waves into pages of wave memory, each wave with a record of where it lies, how it
 * loops and how it is tuned. AddWave settles the tuning first, then takes room through Reserve,
 * and last copies the deltas and packs their shifts. AddRetunedWave makes another record over data
 * that is already there. Returned sample indices are positions in m_records, to which these
 * methods only append.
 */
#include "formats/wave_group_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessavilan {
namespace {

constexpr int kKeyCount = 128;
constexpr double kCentsPerKey = 100;
constexpr double kCentsPerOctave = 1200;

// The rate is stored in hundreds of Hz; what that rounds away goes into the tune. The tune reaches down only
// about a semitone, so a lower one moves the root key up.
bool SetTuning(WaveRecord& record, const WaveTuning& tuning) {
    // Rounds to the nearest storable rate: 22,050 Hz gives 221, which plays as 22,100 Hz, and the
    // tune below makes up for it with about -3.9 cents.
    const int rate = (tuning.sampleRate + WaveRecord::kRateUnit / 2) / WaveRecord::kRateUnit;
    if (rate <= 0 || rate > UINT16_MAX) {
        return false;
    }
    const double rateError = tuning.sampleRate / static_cast<double>(rate * WaveRecord::kRateUnit);
    const double cents = tuning.cents + kCentsPerOctave * std::log2(rateError);
    // Whole semitones below zero move to the root key: -250 cents give two keys, and -50 cents
    // stay for the tune.
    const double keysDown = std::max(0.0, std::trunc(-cents / kCentsPerKey));
    const double rootKey = tuning.rootKey + keysDown;
    const double tune =
        std::round((cents + keysDown * kCentsPerKey) * WaveRecord::kTuneStepsPerCent) + WaveRecord::kNoTune;
    // Written as a negation so that a NaN in `cents` is refused too. The record is changed only
    // after this check.
    if (!(rootKey >= 0 && rootKey < kKeyCount && tune <= UINT16_MAX)) {
        return false;
    }
    record.rootKey = static_cast<uint8_t>(rootKey);
    record.tune = static_cast<uint16_t>(tune);
    record.sampleRate = static_cast<uint16_t>(rate);
    return true;
}

}  // namespace

std::optional<uint16_t> CWaveGroupWriter::AddWave(const EncodedWave& wave, const WaveTuning& tuning) {
    WaveRecord record;
    // SetTuning comes last but still before Reserve, so a refused wave takes up no memory.
    if (wave.deltas.empty() || wave.deltas.size() > kMaxWaveLength || m_records.size() >= UINT16_MAX ||
        !SetTuning(record, tuning)) {
        return std::nullopt;
    }
    const uint32_t length = static_cast<uint32_t>(wave.deltas.size());
    record.loopMode = wave.loopMode;
    record.start = Reserve(length);
    record.loopStart = record.start + wave.loopStart;
    // The loop end is inclusive: the position of the last delta, not one past it.
    record.loopEnd = record.start + length - 1;

    std::copy(wave.deltas.begin(), wave.deltas.end(), m_memory.begin() + record.start);
    for (size_t run = 0; run < wave.shifts.size(); ++run) {
        // Two shifts share a byte, the even run in the low half: run 5 goes to the high half of
        // byte 2. The OR relies on fresh pages being zero and on shifts that fit four bits.
        m_memory[WaveShiftIndex(record.start) + run / 2] |=
            static_cast<uint8_t>(wave.shifts[run] << run % 2 * 4);
    }
    m_records.push_back(record);
    return static_cast<uint16_t>(m_records.size() - 1);
}

std::optional<uint16_t> CWaveGroupWriter::AddRetunedWave(uint16_t sample, const WaveTuning& tuning) {
    // A copy, because push_back may move the records. `sample` must be an index that was returned
    // before.
    WaveRecord record = m_records[sample];
    if (m_records.size() >= UINT16_MAX || !SetTuning(record, tuning)) {
        return std::nullopt;
    }
    m_records.push_back(record);
    return static_cast<uint16_t>(m_records.size() - 1);
}

int CWaveGroupWriter::AddMap(KeySplitMap zones) {
    m_maps.push_back(std::move(zones));
    // The size after the addition, so wave numbers count from 1.
    return static_cast<int>(m_maps.size());
}

// Takes room in the first page that has it, in whole shift bytes so that no two waves share one.
uint32_t CWaveGroupWriter::Reserve(uint32_t length) {
    const uint32_t room = (length + kSamplesPerShiftByte - 1) / kSamplesPerShiftByte * kSamplesPerShiftByte;
    const auto hasRoom = [=](uint32_t used) { return room <= kWavePageSize - used; };
    const size_t page = std::find_if(m_pageUsed.begin(), m_pageUsed.end(), hasRoom) - m_pageUsed.begin();
    if (page == m_pageUsed.size()) {
        // A fresh page counts its head as used, so no wave is laid over it.
        m_pageUsed.push_back(kWavePageHeadSize);
        m_memory.resize(m_memory.size() + kWavePageSize);
    }
    // Yields the old fill level as the wave's place while moving the level past it.
    return static_cast<uint32_t>(page) * kWavePageSize +
           std::exchange(m_pageUsed[page], m_pageUsed[page] + room);
}

}  // namespace tessavilan
