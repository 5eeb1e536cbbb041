/*
 * Parses the text of a score and stops at the first mistake, which it reports with its file and
 * line. ParseScore hands each line to a CScoreReader: statements set up the meter, drums, voices
 * and ensemble, and lines of music pass their bars to the CVoiceReader of each voice named. A
 * blank line closes a system, whose lines sound together, and moves the start of the next one on
 * by its bars. Statements must come before all music, so the meter cannot change once bars have
 * been counted.
 */
#include "score/score.h"

#include <bit>
#include <climits>
#include <set>

#include "engine/midi.h"
#include "params/ensemble_templates.h"
#include "platform/file.h"
#include "platform/text.h"
#include "score/voice_reader.h"
#include "score/words.h"

namespace tessavilan {
namespace {

constexpr size_t kMaxFileSize = 1 << 20;
constexpr int kMaxMeterNumber = 16;
constexpr int kMaxTicks = 1 << 27;  // what one step of time in a MIDI file can span

// The statements and systems of a score, line by line. Every call returns what is wrong, or an empty text.
class CScoreReader {
public:
    using Words = CVoiceReader::Words;

    explicit CScoreReader(Score& score) : m_score(score) {}

    std::string ReadLine(Words words);
    // Called for each blank line, and harmless when no system is open.
    std::string EndSystem();
    // Called once, after the last line and only if there was no mistake.
    std::string EndScore();

private:
    std::string ReadMeter(Words words);
    std::string ReadVoice(Words words);
    std::string ReadDrum(Words words);
    std::string ReadEnsemble(Words words);
    std::string CheckVoicesPlayInEnsemble() const;
    std::string ReadMusic(Words names, Words bars);
    std::string CheckVoicesOutsideSystem() const;

    Score& m_score;
    DrumNames m_drums;
    // The keys are views of the score's text, which must therefore outlive the reader.
    std::map<std::string_view, CVoiceReader> m_voices;

    // The tick at which the current system begins.
    int m_systemStart = 0;
    // Stays 0 until the system's first line of music has been read.
    int m_systemBars = 0;
    std::set<std::string_view> m_systemVoices;
};

std::string CScoreReader::ReadLine(Words words) {
    // The first word that ends in a colon closes the list of names, so "flute violin+12: ..."
    // names two voices and the rest is their bars.
    const auto lastName =
        std::find_if(words.begin(), words.end(), [](std::string_view word) { return word.ends_with(':'); });
    if (lastName != words.end()) {
        return ReadMusic({words.begin(), lastName + 1}, {lastName + 1, words.end()});
    }
    // Such a line has text but no words. Unlike a blank one, it does not close the system.
    if (words.empty()) {
        return {};
    }
    if (m_systemStart > 0 || m_systemBars > 0) {
        return "only music may follow music, and its line begins with \"NAME:\"";
    }
    return words[0] == "meter"      ? ReadMeter(words.subspan(1))
           : words[0] == "voice"    ? ReadVoice(words.subspan(1))
           : words[0] == "drum"     ? ReadDrum(words.subspan(1))
           : words[0] == "ensemble" ? ReadEnsemble(words.subspan(1))
                                    : "expected meter, ensemble, voice, drum or \"NAME:\"";
}

std::string CScoreReader::ReadMeter(Words words) {
    std::string_view text = words.size() == 1 ? words[0] : "";
    // In "6/8" this takes the 6, the slash follows, and the 8 is the unit. A wrong count of words
    // leaves the text empty, which fails in the same way.
    const std::optional<int> beats = TakeNumber(text, 1, kMaxMeterNumber);
    const std::optional<int> unit = Take(text, '/') ? ParseNumber(text, 1, kMaxMeterNumber) : std::nullopt;
    // BuildTrack writes the unit as a power of two, so 3/5 is refused.
    if (!beats || !unit || !std::has_single_bit(static_cast<unsigned>(*unit))) {
        return "expected a meter such as 3/4";
    }
    m_score.meter = {*beats, *unit};
    return {};
}

std::string CScoreReader::ReadVoice(Words words) {
    // With fewer than two words this fails, so the name can be read without a check below. Parts
    // count from 1 in the text and channels from 0.
    const std::optional<int> part = ParseNumber(words.size() < 2 ? "" : words[1], 1, kMidiChannelCount);
    if (!part) {
        return "expected \"voice NAME PART\", with a part from 1 to 16";
    }
    const bool sustained = words.size() > 2 && words[2] == "sustained";
    // A name already present leaves the earlier voice untouched.
    const auto [voice, isNew] = m_voices.try_emplace(words[0], m_score, m_drums, *part - 1, sustained);
    if (!isNew) {
        return "there is a voice of that name already";
    }
    // The word "sustained" counts only right after the part; all that follows is read as marks.
    for (const std::string_view mark : words.subspan(sustained ? 3 : 2)) {
        if (const std::string error = voice->second.ReadMark(mark); !error.empty()) {
            return error;
        }
    }
    return {};
}

std::string CScoreReader::ReadDrum(Words words) {
    const std::optional<int> key = ParseNumber(words.size() == 2 ? words[1] : "", 0, kMidiValueMax);
    if (!key) {
        return "expected \"drum NAME KEY\", with a key from 0 to 127";
    }
    // A second statement for the same name replaces its key.
    m_drums[std::string(words[0])] = *key;
    return {};
}

std::string CScoreReader::ReadEnsemble(Words words) {
    const std::optional<int> ensemble =
        ParseNumber(words.size() == 1 ? words[0] : "", 0, kEnsembleTemplateCount - 1);
    if (!ensemble) {
        return Format("expected \"ensemble NUMBER\", with a number from 0 to %d", kEnsembleTemplateCount - 1);
    }
    m_score.ensemble = *ensemble;
    return {};
}

// A voice on a part that its ensemble leaves silent would be lost.
std::string CScoreReader::CheckVoicesPlayInEnsemble() const {
    if (!m_score.ensemble) {
        return {};
    }
    // Runs at the end of the score, since the ensemble may be stated before or after the voices.
    for (const auto& [name, voice] : m_voices) {
        const int channel = voice.GetChannel();
        if (kEnsembleTemplates[*m_score.ensemble].parts[channel].IsOff()) {
            return Format("%s: part %d is off in ensemble %d", std::string(name).c_str(), channel + 1,
                          *m_score.ensemble);
        }
    }
    return {};
}

std::string CScoreReader::ReadMusic(Words names, Words bars) {
    // Only a bar line that stands as a word of its own is counted.
    const int barCount = static_cast<int>(std::count(bars.begin(), bars.end(), "|"));
    // Dividing the ticks that remain, instead of multiplying the bars, keeps the test from
    // overflowing.
    if (barCount > (kMaxTicks - m_systemStart) / m_score.meter.GetBarTicks()) {
        return "the score is too long";
    }
    for (std::string_view text : names) {
        // "violin+12:" gives the name violin and, without its plus, the interval 12. "cello-12:"
        // keeps its sign and gives -12, and "flute:" gives an empty interval, which means 0.
        const std::string_view name = TakeUntil(text, "+-:");
        Take(text, '+');
        const std::string_view interval = TakeUntil(text, ":");
        const std::optional<int> transpose =
            interval.empty() ? 0 : ParseNumber(interval, -kMidiValueMax, kMidiValueMax);
        const auto voice = m_voices.find(name);
        // The order of the tests matters: the voice is used only once it has been found, and its
        // name joins the system only if the interval is good.
        const std::string error = voice == m_voices.end() ? "no such voice"
                                  : !transpose            ? "expected semitones after the sign"
                                  : !m_systemVoices.insert(name).second
                                      ? "twice in one system"
                                      : voice->second.ReadLine(bars, m_systemStart, *transpose);
        if (!error.empty()) {
            return std::string(name) + ": " + error;
        }
    }
    // The first line of a system sets the number of bars that its other lines must match. This
    // comes after the voices have read the bars, so their errors are reported first.
    if (barCount == 0 || (m_systemBars != 0 && barCount != m_systemBars)) {
        return Format("%d bars in a system of %d", barCount, std::max(m_systemBars, 1));
    }
    m_systemBars = barCount;
    return {};
}

std::string CScoreReader::CheckVoicesOutsideSystem() const {
    for (const auto& [name, voice] : m_voices) {
        // A voice that sits out the system must have nothing left open; one that plays in it may
        // carry something over to the next.
        const std::string error = m_systemVoices.contains(name) ? "" : voice.CheckNothingIsOpen();
        if (!error.empty()) {
            return std::string(name) + ": " + error;
        }
    }
    return {};
}

std::string CScoreReader::EndSystem() {
    // With no bars there is no system, so several blank lines in a row change nothing.
    const std::string error = m_systemBars > 0 ? CheckVoicesOutsideSystem() : "";
    m_systemStart += m_systemBars * m_score.meter.GetBarTicks();
    m_systemBars = 0;
    m_systemVoices.clear();
    return error;
}

std::string CScoreReader::EndScore() {
    // The last system has no blank line after it to close it, unless the text ends in one. This
    // also empties the set of names, so the check below covers every voice.
    std::string error = EndSystem();
    if (error.empty()) {
        error = m_systemStart == 0 ? "there is no music" : CheckVoicesOutsideSystem();
    }
    return error.empty() ? CheckVoicesPlayInEnsemble() : error;
}

}  // namespace

std::optional<Score> ParseScore(std::string_view text, const std::string& name, std::string& error) {
    Score score;
    CScoreReader reader(score);
    std::string mistake;
    int lineNumber = 0;
    do {
        const std::string_view line = TakeUntil(text, "\n");
        Take(text, '\n');
        ++lineNumber;
        mistake = Trim(line).empty() ? reader.EndSystem() : reader.ReadLine(SplitWords(line));
    } while (mistake.empty() && !text.empty());
    if (mistake.empty()) {
        mistake = reader.EndScore();
    }
    if (!mistake.empty()) {
        // A mistake found by EndScore is reported at the last line read.
        error = Format("%s:%d: %s", name.c_str(), lineNumber, mistake.c_str());
        return std::nullopt;
    }
    return score;
}

std::optional<Score> ReadScore(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (const FileError failure = ReadWholeFile(path, kMaxFileSize, bytes); failure != FileError::None) {
        error = path + ": " + DescribeFileError(failure);
        return std::nullopt;
    }
    return ParseScore(AsText(bytes), path, error);
}

std::optional<int> GetScoreNumber(std::string_view path) {
    // For "songs/12-waltz.txt" only "12-waltz.txt" is looked at, which gives 12. A name that does
    // not begin with a number gives nothing.
    const size_t separator = path.find_last_of(kPathSeparators);
    path.remove_prefix(separator == path.npos ? 0 : separator + 1);
    return TakeNumber(path, 0, INT_MAX);
}

}  // namespace tessavilan
