/*
 * Builds the constant layout and initial values of a tone's blocks, and moves whole tones in and
 * out as raw bytes. The layouts come from field tables; two blocks add a function for initial
 * values that one default per field cannot express. SetBytes stores the bytes unchecked, so an
 * image from outside needs BringIntoRange afterwards.
 */
#include "tonedata/patch.h"

#include <cstring>
#include <type_traits>

#include "tonedata/block_layout.h"

namespace tessavilan {

constinit const BlockLayout<CPatchCommon::kSize> CPatchCommon::kLayout = MakeBlockLayout<CPatchCommon>(
    {kName, TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_PATCH_COMMON_FIELDS)}, [](uint8_t* initial) {
        WriteName(initial, "INIT PATCH");

        struct Assignment {
            int source;
            int destinations[2];
            int sensitivity;
        };
        // One row per control, so there must be kControls.count rows. Control 0 gets source 98,
        // destinations 9 and 0, and sensitivity 74, which is +10 since 64 stands for zero. The
        // sensitivity is written for target 0 alone; the other targets keep their default of 64.
        const Assignment assignments[] = {
            {98, {9, 0}, 74}, {99, {4, 2}, 64}, {100, {4, 2}, 64}, {101, {4, 2}, 64}};
        for (int i = 0; i < kControls.count; ++i) {
            kControlSource.Write(initial, assignments[i].source, i);
            kControlDestination.Write(initial, assignments[i].destinations[0], i, 0);
            kControlDestination.Write(initial, assignments[i].destinations[1], i, 1);
            kControlSensitivity.Write(initial, assignments[i].sensitivity, i, 0);
        }
    });

constinit const BlockLayout<CPatchEffect::kSize> CPatchEffect::kLayout =
    MakeBlockLayout<CPatchEffect>({TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_PATCH_EFFECT_FIELDS)});

constinit const BlockLayout<CPatchChorus::kSize> CPatchChorus::kLayout =
    MakeBlockLayout<CPatchChorus>({TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_PATCH_CHORUS_FIELDS)});

constinit const BlockLayout<CPatchReverb::kSize> CPatchReverb::kLayout =
    MakeBlockLayout<CPatchReverb>({TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_PATCH_REVERB_FIELDS)});

// The table has one default, 0, for all four switches, so partial 0 is switched on here.
constinit const BlockLayout<CPatchPartialRange::kSize> CPatchPartialRange::kLayout =
    MakeBlockLayout<CPatchPartialRange>({TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_PARTIAL_RANGE_FIELDS)},
                                        [](uint8_t* initial) { kPartialSwitch.Write(initial, 1, 0); });

constinit const BlockLayout<CPatchPartial::kSize> CPatchPartial::kLayout =
    MakeBlockLayout<CPatchPartial>({TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_PATCH_PARTIAL_FIELDS)});

// GetBytes and SetBytes treat the object as kSize plain bytes, which rules out virtual functions
// and members that own memory.
static_assert(sizeof(CPatch) == CPatch::kSize && std::is_trivially_copyable_v<CPatch>);

std::span<const uint8_t, CPatch::kSize> CPatch::GetBytes() const {
    return std::span<const uint8_t, kSize>(reinterpret_cast<const uint8_t*>(this), kSize);
}

void CPatch::SetBytes(std::span<const uint8_t, kSize> bytes) {
    // memmove allows for bytes that overlap this tone, such as a view from its own GetBytes.
    std::memmove(static_cast<void*>(this), bytes.data(), kSize);
}

void CPatch::BringIntoRange() {
    common.BringIntoRange();
    effect.BringIntoRange();
    chorus.BringIntoRange();
    reverb.BringIntoRange();
    partialRange.BringIntoRange();
    for (CPatchPartial& partial : partials) {
        partial.BringIntoRange();
    }
}

}  // namespace tessavilan
