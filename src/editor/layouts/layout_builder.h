#pragma once

#include "controls/descriptors.h"
#include "controls/layout.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace tessavilan {

// A level meter reads 500 at full scale; its peak lamp lights just above.
inline constexpr int kMeterFullScale = 500;
inline constexpr int kMeterOverload = 504;

inline constexpr std::string_view kPartNumberTexts[] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                        "9", "10", "11", "12", "13", "14", "15", "16"};

// A knob, and the control that shows its value as text.
struct KnobRow {
    ParamId code;
    std::string_view caption;
    int min;
    int max;
    Point knob;
    Point box;
    ControlType boxType = ControlType::Spin;
};

// Collects the kCount items of a layout at compile time. Any other number of items does not compile.
template <size_t kCount>
class CLayoutBuilder {
public:
    constexpr void Add(std::initializer_list<LayoutItem> items) {
        for (const LayoutItem& item : items) {
            m_items.at(m_size++) = item;
        }
    }

    // A range on both sides of zero gets a knob that is marked at its centre.
    constexpr void AddKnobs(std::initializer_list<KnobRow> rows) {
        for (const KnobRow& row : rows) {
            AddKnob(row.min < 0 && row.max > 0 ? ControlType::CentreKnob : ControlType::Knob, row);
        }
    }

    constexpr void AddKnob(ControlType type, const KnobRow& row) {
        // A box beside its knob sits low, and has the caption over itself.
        const bool beside = row.box.y < row.knob.y + KnobDescOf(type).height;
        Add({{type, row.knob.x, row.knob.y, row.code, row.min, row.max, beside ? "" : row.caption},
             {row.boxType, row.box.x, row.box.y, row.code, row.min, row.max, beside ? row.caption : ""}});
    }

    constexpr void AddCloseButton(int x, int y) {
        Add({{ControlType::CloseButton, x, y, MakeCommandId(EditorCommand::Close)}});
    }

    constexpr std::array<LayoutItem, kCount> Finish() const {
        if (m_size != kCount) {
            std::abort();
        }
        return m_items;
    }

private:
    std::array<LayoutItem, kCount> m_items = {};
    size_t m_size = 0;
};

// A static text is named by the id of its string.
constexpr LayoutItem MakeStaticText(int x, int y, int width, int height, ParamId stringId) {
    return {ControlType::StaticText, x, y, stringId, width, height};
}

}  // namespace tessavilan
