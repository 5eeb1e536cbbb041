/*
 * Finds, for each value box of a panel, the value whose text is widest in the box's own font, so
 * that a caller can compare that width with the room. ShowWidestTexts picks the boxes and their
 * fonts, ShowWidestText tries the values, and MeasureText measures through the panel's root
 * window, which must therefore exist.
 */
#include "editor/widest_texts.h"

#include "params/synth_access.h"
#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

WidestText ShowWidestText(CPanelBase& panel, const LayoutItem& item, FontId font, int room) {
    WidestText widest{panel.ResolveCode(item.code), "", 0, room};
    int widestValue = item.min;
    for (int value = item.min; value <= item.max; ++value) {
        panel.Access().SetParam(widest.code, value, kSetNoNotify);
        const std::string text = panel.Access().GetParamText(widest.code);
        // On equal widths the later value wins: widths 12, 20, 20 keep the third.
        if (const int width = MeasureText(panel, font, text); width >= widest.width) {
            widest = {widest.code, text, width, room};
            widestValue = value;
        }
    }
    // The trials were set without notice; this last one notifies, so listeners learn the value
    // that stays.
    panel.Access().SetParam(widest.code, widestValue, kSetNormal);
    return widest;
}

}  // namespace

int MeasureText(CPanelBase& panel, FontId font, std::string_view text) {
    const GdiFontDesc& desc = GdiFontDescOf(font);
    const Font face{std::string(desc.face), desc.height, desc.width, desc.weight};
    return panel.Root()->Fonts().For(face).Measure(text).width;
}

std::vector<WidestText> ShowWidestTexts(CPanelBase& panel) {
    std::vector<WidestText> texts;
    for (const LayoutItem& item : panel.GetLayout().items) {
        // Relies on the spin types standing together in ControlType, from Spin to WidestSpin.
        if (item.type >= ControlType::Spin && item.type <= ControlType::WidestSpin) {
            const SpinDesc& box = SpinDescOf(item.type);
            texts.push_back(ShowWidestText(panel, item, box.font, box.text.Width()));
        } else if (item.type == ControlType::ValueLabel) {
            texts.push_back(ShowWidestText(panel, item, LabelDescOf(item.type).font, BoundsOf(item).Width()));
        }
        panel.Root()->Pump();
    }
    return texts;
}

}  // namespace tessavilan
