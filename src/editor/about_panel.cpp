/*
 * Writes the two names from the registry over the panel's usual background.
 */
#include "editor/about_panel.h"

#include "controls/skin_font.h"
#include "editor/layouts/about_layout.h"
#include "params/synth_access.h"
#include "platform/registry.h"

namespace tessavilan {

CAboutPanel::CAboutPanel() : CPanelBase(kAboutLayout, PanelKind::Modal) {}

void CAboutPanel::OnControlsCreated() {
    // Needs the registry key of the synth access, so it waits until the window has its controls.
    m_seriesName = ReadRegistryString(Access().GetRegistryKey(), "SeriesName");
    m_productName = ReadRegistryString(Access().GetRegistryKey(), "ProductName");
}

void CAboutPanel::DrawBackground(CCanvas& canvas) {
    // The base paints first, so that the names land on top of its background.
    CPanelBase::DrawBackground(canvas);
    const CTextStyle style = MakeLabelStyle(GetTextColor());
    const TextFormat format{HAlign::Left, VAlign::Top, Overflow::Wrap};
    style.DrawText(canvas, kAboutSeriesNameRect, m_seriesName, format);
    style.DrawText(canvas, kAboutProductNameRect, m_productName, format);
}

}  // namespace tessavilan
