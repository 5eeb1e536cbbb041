/*
 * Drives the reverb and chorus through parameter codes, then checks the DSP units, the values read
 * back and the codes posted. Edits stay on top of the selected preset until they are stored in a
 * row; selecting a row or loading a list replaces them. Forget empties the queues before a step
 * whose codes are compared.
 */
#include "facade_fixture.h"

namespace tessavilan {
namespace {

using Effects = CFacadeTest;

// Sets the numbers from `first` on to these values.
void SetRun(CSynthAccess& access, ParamId first, std::initializer_list<int> values) {
    for (const int value : values) {
        EXPECT_TRUE(access.SetParam(first, value, kSetNormal)) << Hex(first);
        // The number sits in bits 16 to 23, so ten values from 0x04080000 end at 0x04110000.
        first += 0x10000;
    }
}

TEST_F(Effects, EachNumberReachesItsOwnFieldOfTheUnit) {
    // The unit keeps 0x040A0000 from zero, so 3 becomes 2, and adds 36 to the two negative values:
    // -18 becomes 18, -6 becomes 30.
    SetRun(m_access, 0x04080000, {11, 12, 3, 14, 15, 16, 17, -18, 4, -6});
    EXPECT_EQ(m_synth.Dsp().GetReverb().GetParameters(),
              (EffectParamBlock{{11, 12, 2, 14, 15, 16, 17, 18, 4, 30}}));

    SetRun(m_access, 0x05050000, {21, 22, 23, 24, 25, 1, 9});
    EXPECT_EQ(m_synth.Dsp().GetChorus().GetParameters(), (EffectParamBlock{{22, 23, 25, 24, 21, 1, 9}}));

    Set(0x05030000, 2);
    SetRun(m_access, 0x050C0000, {301, 302, 303, 34, 35, 36, 37, 8});
    EXPECT_EQ(m_synth.Dsp().GetChorus().GetParameters(),
              (EffectParamBlock{{302, 301, 303, 8, 37, 35, 34, 36}}));
}

TEST_F(Effects, ANumberIsThereOnlyWhileItsTypeIs) {
    EXPECT_FALSE(Set(0x04020000, 1));
    EXPECT_FALSE(Set(0x05030000, 3));
    Set(0x05060000, 33);
    Set(0x05030000, 2);
    Forget();

    EXPECT_EQ(Get(0x05060000), -1);
    EXPECT_FALSE(Set(0x05060000, 44));
    EXPECT_FALSE(Set(0x050D0000, 199));
    EXPECT_EQ(Get(0x050D0000), 600);
    EXPECT_THAT(Posted(), IsEmpty());

    // Going back to type 1 finds the 33 set before the switch.
    Set(0x05030000, 1);
    EXPECT_EQ(Get(0x05060000), 33);
}

TEST_F(Effects, StoringAPresetKeepsTheEditsUnderAName) {
    EXPECT_FALSE(m_access.IsReverbPresetEdited());
    Set(0x04090000, 5);
    Set(0x05020000, 6);
    EXPECT_TRUE(m_access.IsReverbPresetEdited());
    Forget();

    EXPECT_FALSE(m_access.StoreReverbPreset(16, "No"));
    EXPECT_TRUE(m_access.StoreReverbPreset(9, "A very long name"));
    EXPECT_TRUE(m_access.StoreChorusPreset(15, "Mine"));
    EXPECT_THAT(Posted(), ElementsAre(0x04020000, 0x04130000, 0x05030000, 0x05150000));
    // Names are cut to 12 characters, the trailing space included.
    EXPECT_EQ(m_access.GetReverbPresetName(9), "A very long ");
    EXPECT_EQ(m_access.GetChorusPresetName(15), "Mine");
    EXPECT_EQ(m_access.GetChorusPresetIndex(), 15);
    EXPECT_FALSE(m_access.IsReverbPresetEdited());

    m_access.SelectReverbPreset(0, kSetNormal);
    EXPECT_EQ(Get(0x04090000), 64);
    m_access.SelectReverbPreset(9, kSetNormal);
    EXPECT_EQ(Get(0x04090000), 5);
}

TEST_F(Effects, AListImageRecallsTheCurrentRowEvenWhenItIsRefused) {
    const std::vector<uint8_t> factory = m_access.GetReverbPresetImage();
    Set(0x04090000, 5);
    m_access.StoreReverbPreset(9, "Short");
    Forget();
    EXPECT_TRUE(m_access.SetReverbPresetImage(factory));
    // Row 9 is still current, so its factory value replaces the stored 5.
    EXPECT_EQ(Get(0x04090000), 78);
    EXPECT_THAT(Posted(), ElementsAre(0x04120000));

    Set(0x05060000, 99);
    Forget();
    // A reverb list is refused here, yet the edit to 99 is dropped.
    EXPECT_FALSE(m_access.SetChorusPresetImage(factory));
    EXPECT_EQ(Get(0x05060000), 7);
    EXPECT_THAT(Posted(), ElementsAre(0x05140000));
    EXPECT_TRUE(m_access.SetChorusPresetImage(m_access.GetChorusPresetImage()));
}

}  // namespace
}  // namespace tessavilan
