#pragma once

#include <span>

#include "score/score.h"

namespace tessavilan {

using DrumNames = std::map<std::string, int, std::less<>>;

// Reads the notes and marks of one voice into a score. Every call returns what is wrong, or an empty text.
// One thread.
class CVoiceReader {
public:
    using Words = std::span<const std::string_view>;

    // Adds a voice to the score. The score and the names must outlive the reader.
    CVoiceReader(Score& score, const DrumNames& drums, int channel, bool sustained);

    std::string ReadMark(std::string_view word);

    // Bars, each closed by "|", that begin at `tick`.
    std::string ReadLine(Words words, int tick, int transpose);

    // At the end of the score, or before the voice rests for a system.
    std::string CheckNothingIsOpen() const;

    int GetChannel() const { return m_score.voices[m_index].channel; }

private:
    ScoreVoice& Voice() { return m_score.voices[m_index]; }
    std::string ReadBar(Words words);
    std::string ReadDynamic(int level);
    std::string ReadSetting(std::string_view name, std::string_view value);
    std::string ReadNote(std::string_view word);
    bool TakeKeys(std::string_view& text, std::vector<int>& keys) const;
    std::string AddNotes(const std::vector<int>& keys, ScoreNote note, int stroke, bool tied);

    Score& m_score;
    const DrumNames& m_drums;
    size_t m_index;

    int m_tick = 0;
    int m_transpose = 0;
    int m_length = kTicksPerQuarter;
    int m_hairpin = 0;  // 1 growing, -1 fading
    bool m_inSlur = false;
    std::vector<size_t> m_tiedNotes;  // those that the next note continues
};

}  // namespace tessavilan
