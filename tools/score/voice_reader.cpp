/*
 * Turns the words of one voice into notes, dynamics and controller marks, and tempos for the whole
 * score. ReadLine sets the time and cuts the line into bars, ReadBar sends each word to ReadMark
 * or ReadNote, and AddNotes alone moves m_tick forward, so marks take no time. Slurs, ties,
 * hairpins and the last dynamic outlive a line, which is why CheckNothingIsOpen is a call of its
 * own. An error is passed up as text at once, and what was read before it stays in the score.
 */
#include "score/voice_reader.h"

#include "engine/midi.h"
#include "platform/text.h"
#include "score/words.h"

namespace tessavilan {
namespace {

// Also the level a new voice starts with, so a voice's dynamics are never empty and ReadDynamic
// and ReadMark may call back() on them.
constexpr int kMezzoForte = 76;
constexpr std::pair<std::string_view, int> kDynamics[] = {
    {"ppp", 26}, {"pp", 38}, {"p", 50}, {"mp", 62}, {"mf", kMezzoForte}, {"f", 94}, {"ff", 112}};

constexpr std::pair<std::string_view, int> kControllers[] = {{"volume", kCcVolume},
                                                             {"modulation", kCcModulation}};
constexpr int kMinTempo = 10;
constexpr int kMaxTempo = 400;

// A pianist changes the pedal just after the new chord, when the keys of the old one are up.
constexpr int kPedalDelay = kTicksPerQuarter / 8;

std::string Quote(std::string_view word) {
    return '"' + std::string(word) + '"';
}

bool IsMark(std::string_view word) {
    return word == "<" || word == ">" || word == "ped" || word == "*" || word.find('=') != word.npos ||
           std::any_of(std::begin(kDynamics), std::end(kDynamics),
                       [&](const auto& dynamic) { return dynamic.first == word; });
}

// A letter's place in kOctave is its distance from C in semitones, with dots for the black keys,
// so a dot in the text has to be refused before the search. "C4" gives (4 + 1) * 12 + 0 = 60,
// "F#3" gives 4 * 12 + 5 + 1 = 54. The result may leave the MIDI range; TakeKeys checks that after
// transposing.
std::optional<int> ParsePitch(std::string_view text) {
    constexpr std::string_view kOctave = "C.D.EF.G.A.B";
    const size_t step = text.empty() || text[0] == '.' ? kOctave.npos : kOctave.find(text[0]);
    if (step == kOctave.npos) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const int accidental = Take(text, '#') ? 1 : Take(text, 'b') ? -1 : 0;
    const std::optional<int> octave = ParseNumber(text, 0, 9);
    if (!octave) {
        return std::nullopt;
    }
    return static_cast<int>((*octave + 1) * kOctave.size() + step) + accidental;
}

// "8." and the like, in ticks; 0 for what is no whole number of them.
int TakeValue(std::string_view& text) {
    // Both sides are doubled so that a dot, one and a half times the value, stays a whole number:
    // "4" is 3840 / 8 = 480 and "4." is 5760 / 8 = 720. A missing number makes the divisor 0, and
    // "7" leaves a remainder; both return 0, which ReadNote rejects.
    const int divisor = 2 * TakeNumber(text, 1, kTicksPerWhole).value_or(0);
    const int dividend = (Take(text, '.') ? 3 : 2) * kTicksPerWhole;
    return divisor != 0 && dividend % divisor == 0 ? dividend / divisor : 0;
}

}  // namespace

// m_index is taken before the voice is added, so it is the place of the new one. An index stays
// right when further voices make the vector move, where a pointer would not.
CVoiceReader::CVoiceReader(Score& score, const DrumNames& drums, int channel, bool sustained)
    : m_score(score), m_drums(drums), m_index(score.voices.size()) {
    score.voices.push_back(
        {.channel = channel, .sustained = sustained, .dynamics = {{0, kMezzoForte, false}}});
}

std::string CVoiceReader::ReadLine(Words words, int tick, int transpose) {
    m_tick = tick;
    m_transpose = transpose;
    // Every line starts again from quarter notes; within it a note without a value takes the last
    // one, across bars too.
    m_length = kTicksPerQuarter;
    Words bar;
    for (int number = 1; !words.empty(); ++number) {
        const size_t size = std::find(words.begin(), words.end(), "|") - words.begin();
        if (size == words.size()) {
            return "the line does not end with \"|\"";
        }
        // "%" leaves `bar` as it was, so the words of the bar before are read again, at the new
        // time and with the length now in force. At the start of a line there is nothing to
        // repeat, and the bar counts 0 beats.
        if (size != 1 || words[0] != "%") {
            bar = words.first(size);
        }
        if (const std::string error = ReadBar(bar); !error.empty()) {
            return Format("bar %d: %s", number, error.c_str());
        }
        words = words.subspan(size + 1);
    }
    return {};
}

std::string CVoiceReader::ReadBar(Words words) {
    const int start = m_tick;
    const Meter& meter = m_score.meter;
    for (const std::string_view word : words) {
        const std::string error = IsMark(word) ? ReadMark(word) : ReadNote(word);
        if (!error.empty()) {
            return error;
        }
    }
    // A bar must be filled exactly, so a note that sounds over the bar line is written as two with
    // a tie. In 4/4, three quarters make 1440 of 1920 ticks and are reported as 3 beats instead of
    // 4; the leading 1.0 keeps fractions such as 2.5.
    if (m_tick - start != meter.GetBarTicks()) {
        return Format("%g beats instead of %d", 1.0 * (m_tick - start) * meter.unit / kTicksPerWhole,
                      meter.beats);
    }
    return {};
}

std::string CVoiceReader::CheckNothingIsOpen() const {
    return !m_tiedNotes.empty() ? "a tie leads nowhere"
           : m_inSlur           ? "a slur is not closed"
           : m_hairpin != 0     ? "a hairpin leads to no dynamic"
                                : "";
}

std::string CVoiceReader::ReadMark(std::string_view word) {
    for (const auto& [name, level] : kDynamics) {
        if (word == name) {
            return ReadDynamic(level);
        }
    }
    if (word == "<" || word == ">") {
        if (m_hairpin != 0) {
            return "a hairpin leads to no dynamic";
        }
        m_hairpin = word == "<" ? 1 : -1;
        // Repeats the level in force at the hairpin's start, so that the straight line begins here
        // and not at the mark before. With p at 0, "<" at 960 and f at 1920, the level stays 50 up
        // to 960 and then climbs to 94.
        Voice().dynamics.push_back({m_tick, Voice().dynamics.back().level, false});
        return {};
    }
    if (word == "ped" || word == "*") {
        // "ped" lifts the pedal and presses it 60 ticks later, "*" only lifts it. A controller
        // mark read within those 60 ticks is stored after the later press, so this list is not
        // always in time order.
        Voice().controllers.push_back({m_tick, kCcHold, 0});
        if (word == "ped") {
            Voice().controllers.push_back({m_tick + kPedalDelay, kCcHold, kMidiValueMax});
        }
        return {};
    }
    const std::string_view name = TakeUntil(word, "=");
    Take(word, '=');
    return ReadSetting(name, word);
}

std::string CVoiceReader::ReadDynamic(int level) {
    // The product is positive only if the level moves the way the hairpin points. After p, "<"
    // accepts mf, (76 - 50) * 1, but neither pp nor another p.
    if (m_hairpin != 0 && (level - Voice().dynamics.back().level) * m_hairpin <= 0) {
        return "the dynamic contradicts the hairpin before it";
    }
    Voice().dynamics.push_back({m_tick, level, m_hairpin != 0});
    m_hairpin = 0;
    return {};
}

std::string CVoiceReader::ReadSetting(std::string_view name, std::string_view value) {
    if (name == "tempo") {
        const std::optional<int> tempo = ParseNumber(value, kMinTempo, kMaxTempo);
        if (!tempo) {
            return Format("a tempo is %d to %d", kMinTempo, kMaxTempo);
        }
        // Tempos belong to the score, not the voice: the last one read for a tick wins, whichever
        // voice it stands in, and one at tick 0 replaces the default of 120.
        m_score.tempos[m_tick] = *tempo;
        return {};
    }
    for (const auto& [controllerName, controller] : kControllers) {
        if (name == controllerName) {
            const std::optional<int> number = ParseNumber(value, 0, kMidiValueMax);
            if (!number) {
                return Format("a controller's value is 0 to %d", kMidiValueMax);
            }
            Voice().controllers.push_back({m_tick, controller, *number});
            return {};
        }
    }
    return Quote(name) + " is no mark";
}

// The order in a word is fixed: "(", keys, "/" and value, ":" and stroke, then the signs in any
// order. "(C4+E4/2:8>" opens a slur with a half-note chord, struck in eighths and accented.
std::string CVoiceReader::ReadNote(std::string_view word) {
    if (word == "-") {
        // A rest for the whole bar, which leaves m_length alone. The stroke of 0 does no harm
        // because AddNotes skips its loop when there are no keys.
        return AddNotes({}, {.start = m_tick, .length = m_score.meter.GetBarTicks()}, 0, false);
    }
    std::string_view text = word;
    const bool opensSlur = Take(text, '(');
    std::vector<int> keys;
    if (!TakeKeys(text, keys)) {
        return Quote(word) + " is no note";
    }
    m_length = Take(text, '/') ? TakeValue(text) : m_length;
    const int stroke = Take(text, ':') ? TakeValue(text) : m_length;
    // The stroke is tested for 0 before it divides. It must fit the length evenly: "/2:8" is 960 /
    // 240, four strokes.
    if (m_length == 0 || stroke == 0 || m_length % stroke != 0) {
        return Quote(word) + " has an impossible value";
    }
    if (text.find_first_not_of("'_>~)") != text.npos) {
        return Quote(word) + " ends in an unknown sign";
    }

    const auto has = [&](char sign) { return text.find(sign) != text.npos; };
    if (opensSlur ? m_inSlur : has(')') && !m_inSlur) {
        return opensSlur ? "a slur is not closed" : "a slur is not opened";
    }
    m_inSlur = (m_inSlur || opensSlur) && !has(')');
    // The first match wins, so a staccato note under a slur is Staccato while the slur itself goes
    // on in m_inSlur.
    const Touch touch = has('\'')  ? Touch::Staccato
                        : has('_') ? Touch::Tenuto
                        : has(')') ? Touch::SlurEnd
                        : m_inSlur ? Touch::Slurred
                                   : Touch::Plain;
    return AddNotes(keys, {m_tick, m_length, 0, touch, has('>')}, stroke, has('~'));
}

// Leaves `text` at the first sign after the keys. Drum names are tried before pitches and are not
// transposed; "r" adds no key, so a rest comes back as an empty list and passes the range check.
bool CVoiceReader::TakeKeys(std::string_view& text, std::vector<int>& keys) const {
    do {
        const std::string_view name = TakeUntil(text, "+/:'_>~)");
        if (const auto drum = m_drums.find(name); drum != m_drums.end()) {
            keys.push_back(drum->second);
        } else if (const std::optional<int> pitch = ParsePitch(name)) {
            keys.push_back(*pitch + m_transpose);
        } else if (name != "r") {
            return false;
        }
    } while (Take(text, '+'));
    return std::all_of(keys.begin(), keys.end(), [](int key) { return key >= 0 && key <= kMidiValueMax; });
}

std::string CVoiceReader::AddNotes(const std::vector<int>& keys, ScoreNote note, int stroke, bool tied) {
    std::vector<ScoreNote>& notes = Voice().notes;
    m_tick += note.length;
    if (m_tiedNotes.empty()) {
        // One note per key for every stroke up to m_tick, already moved to the end. m_tiedNotes is
        // refilled on each pass and so ends with the last stroke, the only one a tie can lengthen.
        // It holds indexes because `notes` may move as it grows.
        for (note.length = stroke; !keys.empty() && note.start < m_tick; note.start += stroke) {
            m_tiedNotes.clear();
            for (const int key : keys) {
                note.key = key;
                m_tiedNotes.push_back(notes.size());
                notes.push_back(note);
            }
            note.accent = false;
        }
    } else if (std::equal(keys.begin(), keys.end(), m_tiedNotes.begin(), m_tiedNotes.end(),
                          [&](int key, size_t index) { return notes[index].key == key; })) {
        // The second half of a tie adds no note but lengthens the ones it continues, and its touch
        // replaces theirs. After "C4/4:16~", "C4/4" makes the last stroke 120 + 480 = 600 ticks.
        // The keys must be the same and in the same order.
        for (const size_t index : m_tiedNotes) {
            notes[index].length += note.length;
            notes[index].touch = note.touch;
        }
    } else {
        return "a tie leads to another note";
    }
    if (!tied) {
        m_tiedNotes.clear();
    }
    return {};
}

}  // namespace tessavilan
