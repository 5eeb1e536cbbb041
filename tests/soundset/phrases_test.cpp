/*
 * Interprets the preview phrase of each row in the tone table and checks that its transposed notes
 * stay within the range GetPlayedRange gives that row.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/phrase_table.h"
#include "score/rendition.h"
#include "soundset/played_ranges.h"

namespace tessavilan {
namespace {

// The score of a phrase resource: the file whose name begins with its id.
std::optional<Score> ReadPhrase(int resource, std::string& error) {
    for (const auto& entry : std::filesystem::directory_iterator(SOURCE_FOLDER "/resources/phrases")) {
        if (GetScoreNumber(entry.path().filename().string()) == resource) {
            return ReadScore(entry.path().string(), error);
        }
    }
    // Reached only when no file name carries the id; a matching file ends the search above, even
    // if ReadScore fails on it.
    error = "no score";
    return std::nullopt;
}

TEST(Phrases, EveryPreviewStaysWithinTheKeysOfEachToneThatUsesIt) {
    for (const ToneTableRow& row : kToneTable) {
        // Phrase numbers count from 1, so phrase 1 is at index 0.
        const PhraseRow& phrase = kPhraseTable[row.phrase - 1];
        std::string error;
        const std::optional<Score> score = ReadPhrase(phrase.resource, error);
        ASSERT_TRUE(score) << phrase.resource << ": " << error;
        const auto [low, high] = GetPlayedRange(row);
        for (const RenditionEvent& event : Interpret(*score).events) {
            // Masking off the channel lets note-ons of all channels through: 0x90 and 0x93 both
            // pass.
            if ((event.status & 0xF0) == 0x90) {
                const int key = event.data1 + phrase.transpose;
                EXPECT_GE(key, low) << row.name << " in phrase " << phrase.resource;
                EXPECT_LE(key, high) << row.name << " in phrase " << phrase.resource;
            }
        }
    }
}

}  // namespace
}  // namespace tessavilan
