/*
 * Turns a written score into timed MIDI messages. Interpret gathers the ensemble's setup, the
 * controllers and the notes into one list, sorts it by time and then shifts it so that the first
 * note falls on tick 0. The order of gathering matters, because the sort keeps it for messages of
 * the same tick. A voice's dynamics shape the velocity of its notes and, if it is sustained, a
 * stream of expression changes too.
 */
#include "score/rendition.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/midi.h"
#include "params/ensemble_templates.h"

namespace tessavilan {
namespace {

// Lengths, in ticks.
constexpr int kLegatoOverlap = kTicksPerQuarter / 32;
// The breath is an eighth of the note and stops growing at a quarter note.
constexpr int kMaxBreath = kTicksPerQuarter / 8;
// A staccato note sounds for half its length, up to this limit, which a dotted eighth reaches.
constexpr int kMaxStaccato = kTicksPerQuarter * 3 / 8;
constexpr int kExpressionStep = kTicksPerQuarter / 16;

// Factors of the velocity.
constexpr double kDownbeatWeight = 1.04;
constexpr double kOffbeatWeight = 0.94;
constexpr double kSlurEndWeight = 0.93;
constexpr double kAccentWeight = 1.16;

// Of a sustained voice's dynamic in decibels, the expression controller takes this much, velocity the rest.
constexpr double kExpressionShare = 0.4;

struct PlayedNote {
    int channel;
    int key;
    int start;
    int end;
    int velocity;
};

// 0 to 1.
double GetLevelAt(const ScoreVoice& voice, int tick) {
    // Finds the first mark after the tick, so the one before it is in force; of two marks on one
    // tick the later in the list counts. The marks must be in time order, with one at or before
    // the tick.
    const auto next = std::upper_bound(voice.dynamics.begin(), voice.dynamics.end(), tick,
                                       [](int time, const DynamicMark& mark) { return time < mark.tick; });
    const DynamicMark& last = next[-1];
    double level = last.level;
    // The mark that ends a gradual change carries the flag. From 40 at tick 0 to 80 at tick 100,
    // tick 25 gives 50. The divisor is at least 1, since the next mark lies after the tick and the
    // last one does not.
    if (next != voice.dynamics.end() && next->gradual) {
        level += (next->level - level) * (tick - last.tick) / (next->tick - last.tick);
    }
    return level / kMidiValueMax;
}

int ToMidiValue(double unit) {
    // The floor is 1 because a note-on with velocity 0 means a release. The ceiling is needed too:
    // an accent at full level would come to 147.
    return std::clamp(static_cast<int>(std::lround(unit * kMidiValueMax)), 1, kMidiValueMax);
}

int GetVelocity(const ScoreVoice& voice, const ScoreNote& note, const Meter& meter) {
    double weight = note.start % meter.GetBarTicks() == 0     ? kDownbeatWeight
                    : note.start % meter.GetPulseTicks() == 0 ? 1.0
                                                              : kOffbeatWeight;
    // An accent outranks the end of a slur, and either multiplies the weight of the place in the
    // bar.
    weight *= note.accent ? kAccentWeight : note.touch == Touch::SlurEnd ? kSlurEndWeight : 1.0;
    // The exponents of velocity and expression add up to 1, so their product restores the level. A
    // level of 0.5 with weight 1 gives velocity 84 and expression 96.
    const double share = voice.sustained ? 1.0 - kExpressionShare : 1.0;
    return ToMidiValue(weight * std::pow(GetLevelAt(voice, note.start), share));
}

int GetPlayedLength(const ScoreNote& note) {
    switch (note.touch) {
        // Subtracting the half rounds odd lengths up, so a note of one tick still sounds.
        case Touch::Staccato: return std::min(note.length - note.length / 2, kMaxStaccato);
        case Touch::Tenuto: return note.length;
        // Reaches into the next note; AddNotes cuts the overlap if that note has the same key.
        case Touch::Slurred: return note.length + kLegatoOverlap;
        default: return note.length - std::min(note.length / 8, kMaxBreath);
    }
}

void AddNotes(const Score& score, std::vector<RenditionEvent>& events) {
    std::vector<PlayedNote> notes;
    for (const ScoreVoice& voice : score.voices) {
        for (const ScoreNote& note : voice.notes) {
            notes.push_back({voice.channel, note.key, note.start, note.start + GetPlayedLength(note),
                             GetVelocity(voice, note, score.meter)});
        }
    }
    // Puts the notes of one key on one channel side by side, even from different voices, so that
    // comparing neighbours finds every clash.
    std::sort(notes.begin(), notes.end(), [](const PlayedNote& a, const PlayedNote& b) {
        return std::tie(a.channel, a.key, a.start, a.end, a.velocity) <
               std::tie(b.channel, b.key, b.start, b.end, b.velocity);
    });
    for (auto note = notes.begin(); note != notes.end(); ++note) {
        const auto next = note + 1;
        if (next != notes.end() && next->channel == note->channel && next->key == note->key) {
            // When two notes start together on one key, the first is cut to nothing and dropped
            // below. The sort puts the longer last, or the louder if the lengths agree, so that
            // one survives.
            note->end = std::min(note->end, next->start);
        }
        if (note->end > note->start) {
            events.push_back({note->start, kMidiNoteOn | note->channel, note->key, note->velocity});
            events.push_back({note->end, kMidiNoteOff | note->channel, note->key, kDefaultReleaseVelocity});
        }
    }
}

// What the ensemble template does, as MIDI: each part that it uses gets its tone, level, place and sends, and
// the instrument's own parameters on the first channel recall the effect presets.
void AddEnsemble(int number, std::vector<RenditionEvent>& events) {
    constexpr int kCcReverbSend = 91, kCcChorusSend = 93, kPanCentre = 64;
    constexpr int kNrpnInstrument = 88, kNrpnReverbPreset = 77, kNrpnChorusPreset = 92;
    // The number is used as an index unchecked here; ReadEnsemble has limited it to the table.
    const EnsembleTemplate& ensemble = kEnsembleTemplates[number];
    for (int channel = 0; channel < kMidiChannelCount; ++channel) {
        const EnsemblePart& part = ensemble.parts[channel];
        if (part.IsOff()) {
            continue;
        }
        const int control = kMidiControlChange | channel;
        // A bank choice takes effect with the next program change, so both halves of it come
        // first.
        events.push_back({0, control, kCcBankMsb, 0});
        events.push_back({0, control, kCcBankLsb, part.bankLsb});
        events.push_back({0, kMidiProgramChange | channel, part.program, 0});
        events.push_back({0, control, kCcVolume, part.volume});
        // The template's pan is an offset from the centre: -20 becomes 44.
        events.push_back({0, control, kCcPan, kPanCentre + part.pan});
        events.push_back({0, control, kCcReverbSend, part.reverbSend});
        events.push_back({0, control, kCcChorusSend, part.chorusSend});
    }
    for (const auto& [parameter, row] : {std::pair(kNrpnReverbPreset, ensemble.reverbPreset),
                                         std::pair(kNrpnChorusPreset, ensemble.chorusPreset)}) {
        // The first two messages select a parameter and the third sets it, so the three must stay
        // in this order.
        events.push_back({0, kMidiControlChange, kCcNrpnMsb, kNrpnInstrument});
        events.push_back({0, kMidiControlChange, kCcNrpnLsb, parameter});
        events.push_back({0, kMidiControlChange, kCcDataEntryMsb, row});
    }
}

void AddControllers(const ScoreVoice& voice, std::vector<RenditionEvent>& events) {
    const int status = kMidiControlChange | voice.channel;
    for (const ControllerMark& mark : voice.controllers) {
        events.push_back({mark.tick, status, mark.controller, mark.value});
    }
    if (!voice.sustained) {
        return;
    }
    // No value sent is below 1, so the first one always differs from this and goes out.
    int sent = 0;
    // The extra step takes the loop to the last mark or just past it. With a step of 30 and a last
    // mark at 100, the ticks run from 0 to 120, so the final level is reached. A sustained voice
    // must have at least one mark.
    for (int tick = 0; tick < voice.dynamics.back().tick + kExpressionStep; tick += kExpressionStep) {
        const int value = ToMidiValue(std::pow(GetLevelAt(voice, tick), kExpressionShare));
        if (value != sent) {
            events.push_back({tick, status, kCcExpression, value});
            sent = value;
        }
    }
}

void StartAtFirstNote(Rendition& rendition) {
    // The events must already be sorted, or this would not be the earliest note. What comes before
    // it is moved to tick 0 and keeps its order.
    const auto first = std::find_if(rendition.events.begin(), rendition.events.end(), [](const auto& event) {
        return StatusKindOf(event.status) == kMidiNoteOn;
    });
    const int start = first == rendition.events.end() ? 0 : first->tick;
    for (RenditionEvent& event : rendition.events) {
        event.tick = std::max(event.tick - start, 0);
    }
    std::map<int, int> tempos;
    for (const auto& [tick, tempo] : rendition.tempos) {
        // Tempos up to the first note all land on 0, and the last of them wins, being the one in
        // force there. With a start of 100, tempos at 0, 80 and 200 leave that of 80 at 0 and the
        // third at 100.
        tempos[std::max(tick - start, 0)] = tempo;
    }
    rendition.tempos = tempos;
}

}  // namespace

double Rendition::GetSeconds(int tick) const {
    double seconds = 0.0;
    // Goes backwards, adding the time spent in each tempo and moving the tick back to where that
    // tempo began. With 120 from the start and 60 after two quarters, four quarters take 2 + 1 = 3
    // seconds.
    for (auto tempo = tempos.rbegin(); tempo != tempos.rend(); ++tempo) {
        if (tempo->first < tick) {
            seconds += 60.0 * (tick - tempo->first) / (kTicksPerQuarter * tempo->second);
            tick = tempo->first;
        }
    }
    return seconds;
}

Rendition Interpret(const Score& score) {
    Rendition rendition{score.meter, score.tempos};
    // The ensemble goes first, so that a voice's own controllers at tick 0 come later and override
    // it.
    if (score.ensemble) {
        AddEnsemble(*score.ensemble, rendition.events);
    }
    for (const ScoreVoice& voice : score.voices) {
        AddControllers(voice, rendition.events);
    }
    AddNotes(score, rendition.events);

    // Whatever else happens at the same time comes before a note starts.
    const auto order = [](const RenditionEvent& event) {
        return std::pair(event.tick, StatusKindOf(event.status) == kMidiNoteOn);
    };
    // The sort must be stable: bank before program and parameter before value hold only through
    // the order in which they were added.
    std::stable_sort(rendition.events.begin(), rendition.events.end(),
                     [&](const auto& a, const auto& b) { return order(a) < order(b); });
    StartAtFirstNote(rendition);
    return rendition;
}

}  // namespace tessavilan
