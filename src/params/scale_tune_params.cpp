// The cents by which each of the twelve notes of a part departs from equal temperament.

#include "params/param_target.h"
#include "params/synth_access.h"
#include "params/temperaments.h"

namespace tessavilan {
namespace {

constexpr int kNoteCount = CPartParam::kScaleNoteCount;

// The lambdas capture nothing: they take the note from the row's own number, so one pair serves
// all twelve rows.
constexpr ParamDesc Note(ScaleTuneParam note, const char* name) {
    const ParamAccess access = {
        [](const ParamTarget& target) { return target.Record().GetScaleTune(target.row.number); },
        [](const ParamTarget& target, int cents) {
            return target.Record().SetScaleTune(target.row.number, cents);
        },
    };
    return ParamDesc(note, name, kOffsetValue.Beyond(OutOfRange::Clamp), access).Dirties(kDirtyPitch);
}

using enum ScaleTuneParam;

constexpr ParamDesc kRows[kNoteCount] = {
    Note(C, "Scale Tune C  %s"),      Note(CSharp, "Scale Tune C# %s"), Note(D, "Scale Tune D  %s"),
    Note(EFlat, "Scale Tune Eb %s"),  Note(E, "Scale Tune E  %s"),      Note(F, "Scale Tune F  %s"),
    Note(FSharp, "Scale Tune F# %s"), Note(G, "Scale Tune G  %s"),      Note(GSharp, "Scale Tune G# %s"),
    Note(A, "Scale Tune A  %s"),      Note(BFlat, "Scale Tune Bb %s"),  Note(B, "Scale Tune B  %s"),
};

}  // namespace

std::span<const ParamDesc> ScaleTuneParamRows() {
    return kRows;
}

bool CSynthAccess::ApplyTemperament(int part, int temperament, int key, ParamSetMode mode) {
    if (!IsPart(part) || temperament < 0 || temperament >= kTemperamentCount || key < 0 ||
        key >= kNoteCount) {
        return false;
    }
    // Rotates the row so that its C falls on key. With key 2 (D), note 2 reads cents[0] and note 0
    // reads cents[(0 - 2 + 12) % 12], which is cents[10]; adding kNoteCount keeps the index from
    // going negative.
    const auto centsOf = [&](int note) {
        return kTemperaments[temperament].cents[(note - key + kNoteCount) % kNoteCount];
    };

    const CHold hold(*m_context);
    CPart& tuned = m_context->Engine().GetPart(part);
    for (int note = 0; note < kNoteCount; ++note) {
        // Subtracting A's own cents from each note leaves A at 0 and keeps the intervals between
        // the notes.
        tuned.GetParam().SetScaleTune(note, centsOf(note) - centsOf(static_cast<int>(A)));
    }
    // The record is written directly, past the rows that carry Dirties(kDirtyPitch), so the part
    // is marked by hand, and one AllNotes notification stands for twelve.
    tuned.MarkDirty(kDirtyPitch);
    m_context->Notify(MakeScaleTuneId(AllNotes, part), mode);
    return true;
}

}  // namespace tessavilan
