#include <limits>
#include <set>

#include "facade_fixture.h"
#include "params/value_conversion.h"

namespace tessavilan {
namespace {

// For each category, the numbers from first to last.
struct Run {
    int category;
    int first;
    int last;
};

std::set<ParamId> IdsOf(std::initializer_list<Run> runs) {
    std::set<ParamId> ids;
    for (const Run& run : runs) {
        for (int number = run.first; number <= run.last; ++number) {
            ids.insert(run.category << 24 | number << 16);
        }
    }
    return ids;
}

template <typename Predicate>
std::set<ParamId> IdsWhere(Predicate predicate) {
    std::set<ParamId> ids;
    for (ParamId id = 0; id < 0x10000000; id += 0x10000) {
        if (predicate(id)) {
            ids.insert(id);
        }
    }
    return ids;
}

TEST(Conversion, ExactlyTheseParametersHaveEachScale) {
    const std::set<ParamId> automatable = IdsOf({{0, 0, 2},
                                                 {0, 5, 5},
                                                 {1, 7, 37},
                                                 {2, 1, 6},
                                                 {3, 0, 255},
                                                 {4, 0, 2},
                                                 {4, 4, 17},
                                                 {5, 0, 3},
                                                 {5, 5, 19},
                                                 {6, 0, 1},
                                                 {7, 0, 3}});
    EXPECT_EQ(IdsWhere([](ParamId id) { return ConvertParamFromNormalized(id, 0.5f); }), automatable);
    EXPECT_EQ(IdsWhere([](ParamId id) { return ConvertParamToNormalized(id, 1); }), automatable);

    std::set<ParamId> controllable = automatable;
    controllable.merge(IdsOf({{1, 44, 50}, {1, 53, 54}, {2, 8, 8}, {4, 18, 18}, {5, 20, 20}}));
    EXPECT_EQ(IdsWhere([](ParamId id) { return ConvertParamFromMidiValue(id, 1); }), controllable);
    EXPECT_EQ(IdsWhere([](ParamId id) { return ConvertParamToMidiValue(id, 1); }), controllable);

    std::erase_if(controllable, [](ParamId id) { return id >= 0x030C0000 && id < 0x04000000; });
    EXPECT_EQ(IdsWhere(CSynthAccess::IsControllerAssignable), controllable);
}

TEST(Conversion, FloatScales) {
    const struct {
        ParamId id;
        int atZero;
        int atHalf;
        int atOne;
        int value;
        double normalized;
    } cases[] = {
        {0x00000000, 0, 64, 127, 100, 100 / 128.0},
        {0x00010000, 4153, 4408, 4662, 4400, 247 / 510.0},
        {0x00020000, -36, 0, 36, -24, 40 / 128.0},
        {0x00050000, 0, 1, 1, 1, 1.0},
        {0x01080000, -64, 0, 63, 63, 127 / 128.0},
        {0x010F0000, -12, 0, 12, 12, 28 / 32.0},
        {0x01110000, 0, 9, 16, 16, 16 / 17.0},
        {0x011A0000, -48, 0, 48, 1, 65 / 128.0},
        {0x011B0000, -50, 0, 50, 0, 0.5},
        {0x01230000, 0, 13, 24, 2, 2 / 25.0},
        {0x01250000, -2, 1, 2, 0, 2 / 5.0},
        {0x04020000, 1, 3, 4, 4, 3 / 4.0},
        {0x040A0000, 1, 5, 8, 1, 0.0},
        {0x040F0000, -36, -17, 0, 0, 36 / 37.0},
        {0x05030000, 1, 2, 2, 2, 1.0},
        {0x050C0000, 200, 512, 1000, 600, 600 / 1024.0},
        {0x05120000, 0, 50, 98, 49, 49 / 99.0},
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const auto& [id, atZero, atHalf, atOne, value, normalized] : cases) {
        SCOPED_TRACE(Hex(id));
        EXPECT_EQ(ConvertParamFromNormalized(id, 0.0f), atZero);
        EXPECT_EQ(ConvertParamFromNormalized(id, 0.5f), atHalf);
        EXPECT_EQ(ConvertParamFromNormalized(id, 1.0f), atOne);
        EXPECT_EQ(ConvertParamToNormalized(id, value), static_cast<float>(normalized));

        EXPECT_EQ(ConvertParamFromNormalized(id, -kInfinity), atZero);
        EXPECT_EQ(ConvertParamFromNormalized(id, 1e30f), atOne);
        EXPECT_EQ(ConvertParamFromNormalized(id, std::numeric_limits<float>::quiet_NaN()), std::nullopt);

        // A host that writes back what it has read must not move the parameter.
        for (int each = atZero; each <= atOne; ++each) {
            ASSERT_EQ(ConvertParamFromNormalized(id, *ConvertParamToNormalized(id, each)), each);
        }
    }
    EXPECT_EQ(ConvertParamFromNormalized(0x00050000, 0.49999997f), 0);
}

TEST(Conversion, ControllerScales) {
    const struct {
        ParamId id;
        int controller;
        std::optional<int> value;
        int back = controller;
    } cases[] = {
        {0x011F0000, 127, 127},   {0x00010000, 0, 4336},      {0x00010000, 64, 4400},
        {0x00020000, 0, -36, 28}, {0x01080000, 0, -63, 1},    {0x01080000, 64, 0},
        {0x02020000, 0, -63, 1},  {0x010F0000, 127, 12, 76},  {0x01310000, 0, -10, 54},
        {0x012C0000, 63, 0, 0},   {0x012C0000, 64, 1, 127},   {0x01320000, 63, 1, 0},
        {0x02080000, 64, 2, 127}, {0x01230000, 99, 24, 24},   {0x01110000, 16, 16},
        {0x01110000, 17, {}},     {0x01250000, 0, -2},        {0x01250000, 5, {}},
        {0x04020000, 3, 4},       {0x040A0000, 0, {}},        {0x040A0000, 8, 8},
        {0x04110000, 36, 0},      {0x04120000, 16, {}},       {0x05030000, 1, 2},
        {0x01350000, 0, {}},      {0x01360000, 5, 5, 127},    {0x050D0000, 1, 206},
        {0x050D0000, 64, 603},    {0x050D0000, 127, 1000},    {0x05120000, 64, 49},
        {0x05120000, 0, 0, 15},   {0x05120000, 127, 98, 113},
    };
    for (const auto& [id, controller, value, back] : cases) {
        SCOPED_TRACE(Hex(id) + " " + std::to_string(controller));
        EXPECT_EQ(ConvertParamFromMidiValue(id, controller), value);
        if (value) {
            EXPECT_EQ(ConvertParamToMidiValue(id, *value), back);
        }
    }
    EXPECT_EQ(ConvertParamToMidiValue(0x050C0000, 600), 64);
}

TEST(Conversion, WhatGoesToTheHostIsAlwaysADataByte) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    for (const ParamId id : IdsWhere(CSynthAccess::IsControllerAssignable)) {
        for (const int value : {-kLargest - 1, -100, 100, 5000, kLargest}) {
            ASSERT_THAT(*ConvertParamToMidiValue(id, value), testing::AllOf(testing::Ge(0), testing::Le(127)))
                << Hex(id);
        }
    }
}

}  // namespace
}  // namespace tessavilan
