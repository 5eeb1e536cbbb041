#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/patch_menu_base.h"
#include "controls/skin_font.h"
#include "controls/skin_wnd.h"

namespace tessavilan {

// Texts in equal cells, numbered column by column. One thread at a time.
class CTextGrid {
public:
    explicit CTextGrid(const ListDesc& desc);

    int CellCount() const { return static_cast<int>(m_texts.size()); }
    // The cell must exist.
    const std::string& GetAt(int cell) const { return m_texts[cell]; }
    void SetAt(int cell, std::string text) { m_texts[cell] = std::move(text); }

    Rect CellRect(int cell) const;
    std::optional<int> HitTest(Point point) const;
    void Draw(CCanvas& canvas);

private:
    const ListDesc& m_desc;
    CSkinFont m_font;
    std::vector<std::string> m_texts;
};

// The programs of one bank, with a frame around the one that the panel's part plays. A click arrives at the
// panel's OnToneSelected; a double click is followed by the command Ok. The editor's thread.
class CPatchList : public CSkinWnd {
public:
    explicit CPatchList(const LayoutItem& item);

    // Until it has a bank, its cells are empty.
    void SetBank(int bankMsb, int bankLsb);
    const CTextGrid& GetGrid() const { return m_grid; }
    // The tone in a WM_TONE_SELECTED.
    static ToneAddress SelectedTone(const Message& message);

    void Update() override;
    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override;

private:
    struct Bank {
        int msb;
        int lsb;
    };

    void Draw(CCanvas& canvas) override;

    const ListDesc& m_desc;
    CTextGrid m_grid;
    std::optional<Bank> m_bank;
    std::optional<int> m_framedCell;
};

}  // namespace tessavilan
