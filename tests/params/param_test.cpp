/*
 * Checks that a new instance has its first part panned to -14 and sounds a note.
 */
#include <gmock/gmock.h>

#include "support/test_synth.h"

namespace tessavilan {
namespace {

TEST(Params, StartsOnTheSecondOrchestra) {
    CTestSynth synth;
    EXPECT_EQ(synth.Access().GetParam(0x01080000), -14);
    synth.NoteOn(0, 69);
    EXPECT_GT(synth.RunBlocks(10), 0.01f);
}

}  // namespace
}  // namespace tessavilan
