/*
 * Most labels draw their window text in a skin font, and Update or SetState replaces that text.
 * The static label instead takes its text from the string table and its colour from the panel.
 */
#include "controls/labels.h"

#include "controls/panel_base.h"
#include "controls/string_table.h"

namespace tessavilan {
namespace {

// A static text's code is the id of its string, and must not pass for a parameter.
LayoutItem WithoutParameter(LayoutItem item) {
    item.code = kNoParam;
    return item;
}

}  // namespace

CParamLabel::CParamLabel(const LayoutItem& item, HAlign alignment)
    : CSkinWnd(item), m_font(LabelDescOf(item.type).font), m_alignment(alignment) {}

void CParamLabel::Draw(CCanvas& canvas) {
    m_font.DrawText(canvas, ClientRect(), Text(), {m_alignment, VAlign::Center});
}

void CNumberLabel::SetState(int value) {
    // Pads to three places, so 7 becomes two spaces and a 7. Longer numbers are not cut.
    SetText(Format("%3d", value));
}

void CPeakDisplay::ShowPeak(int peak) {
    m_peak = peak;
    // The qualified call matters: a virtual one would reach CPeakDisplay::SetState, which calls
    // ShowPeak again without end.
    CNumberLabel::SetState(peak);
}

void CValueLabel::Draw(CCanvas& canvas) {
    m_font.DrawText(canvas, ClientRect(), Text(), {HAlign::Center, VAlign::Center});
}

CStaticLabel::CStaticLabel(const LayoutItem& item)
    : CSkinWnd(WithoutParameter(item)), m_string(static_cast<StringId>(item.code)) {}

void CStaticLabel::Update() {
    SetText(GetString(m_string));
}

void CStaticLabel::Draw(CCanvas& canvas) {
    const CTextStyle style = MakeLabelStyle(GetPanel().GetTextColor());
    style.DrawText(canvas, ClientRect(), Text(), {HAlign::Left, VAlign::Top, Overflow::Wrap});
}

}  // namespace tessavilan
