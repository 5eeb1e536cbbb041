#pragma once

namespace tessavilan {

struct PhraseRow {
    int resource;       // the id of its "SMF_PHRASE" resource
    int transpose = 0;  // semitones
};

// Phrase number n is row n - 1.
inline constexpr PhraseRow kPhraseTable[] = {
    {440}, {443}, {444},     {445}, {446}, {447}, {448}, {449}, {450}, {451}, {452}, {453},
    {454}, {455}, {469, 12}, {457}, {458}, {459}, {460}, {461}, {462}, {463}, {464}, {465},
    {466}, {467}, {468},     {469}, {470}, {471}, {472}, {508}, {509}, {510},
};

}  // namespace tessavilan
