#pragma once

#include "controls/skin_font.h"
#include "controls/skin_wnd.h"
#include "controls/string_table.h"

// The controls that are only a text. The editor's thread.

namespace tessavilan {

// The facade's text of its parameter.
class CParamLabel : public CSkinWnd {
public:
    explicit CParamLabel(const LayoutItem& item, HAlign alignment = HAlign::Left);

    void Update() override { ShowParamText(); }

private:
    void Draw(CCanvas& canvas) override;

    CSkinFont m_font;
    HAlign m_alignment;
};

// A number that the panel pushes.
class CNumberLabel : public CParamLabel {
public:
    explicit CNumberLabel(const LayoutItem& item) : CParamLabel(item, HAlign::Right) {}

    void SetState(int value) override;
};

// The largest number pushed since it was created or double-clicked.
class CPeakDisplay : public CNumberLabel {
public:
    using CNumberLabel::CNumberLabel;

    void SetState(int value) override { ShowPeak(std::max(m_peak, value)); }
    void Update() override { ShowPeak(m_peak); }
    void OnLButtonDblClk(const MouseEvent& /*event*/) override { ShowPeak(0); }

private:
    void ShowPeak(int peak);

    int m_peak = 0;
};

// The value of a knob or slider. A double click asks for a new one.
class CValueLabel : public CRangedWnd {
public:
    explicit CValueLabel(const LayoutItem& item) : CRangedWnd(item), m_font(LabelDescOf(item.type).font) {}

    void Update() override { ShowParamText(); }
    void OnLButtonDblClk(const MouseEvent& /*event*/) override { AskValue(); }

private:
    void Draw(CCanvas& canvas) override;

    CSkinFont m_font;
};

// A text of the string table, wrapped, in the panel's text colour.
class CStaticLabel : public CSkinWnd {
public:
    explicit CStaticLabel(const LayoutItem& item);

    // Each time its window opens, in the language of the moment.
    void Update() override;

private:
    void Draw(CCanvas& canvas) override;

    StringId m_string;
};

}  // namespace tessavilan
