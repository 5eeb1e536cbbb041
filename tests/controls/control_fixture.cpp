/*
 * Keeps a panel, a test synthesizer and a simulated user in step: the helpers that change
 * something pump the window messages before they return, so a test can check the result at once.
 */
#include "control_fixture.h"

namespace tessavilan {

CControlTest::CControlTest() {
    Access().AddListener(m_keys);
}

CControlTest::~CControlTest() {
    // The panel closes while the synthesizer and the window driver under it still exist.
    m_panel.Destroy();
    // m_keys is the last member and therefore destroyed first, so it has to stop listening before
    // that.
    Access().RemoveListener(m_keys);
}

void CControlTest::Set(ParamId id, int value) {
    EXPECT_TRUE(Access().SetParam(id, value, kSetNormal));
    m_user.Pump();
}

void CControlTest::SendMidi(int status, int first, int second) {
    m_synth.Send(status, first, second);
    m_user.Pump();
}

void CControlTest::Show(std::vector<LayoutItem> items, int part, int key) {
    // The old controls go before the items they were built from are replaced.
    m_panel.Destroy();
    m_items = std::move(items);
    m_layout.items = m_items;
    m_panel.CreateControls(m_layout);
    m_panel.SetPart(part);
    m_panel.SetKey(key);
    ASSERT_TRUE(m_panel.Open(m_user.Root(), Access()));
    m_user.Pump();
}

bool CControlTest::ShowsFrame(const CWnd& window, const ImageDesc& strip, int frame, Point at) {
    const auto frames = GetCachedBitmap(strip.bitmap);
    const auto background = GetCachedBitmap(m_layout.background);
    const CBitmap shown = m_user.Picture(window);
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            const Point point = at + Point{x, y};
            // Frames lie side by side: with a width of 30, frame 2 begins at x 60.
            const Color pixel = frames->At({frame * strip.width + x, y});
            const Color behind = background->At(window.Bounds().TopLeft() + point);
            // Strip pixels beyond the window are not compared. Those in the mask colour must let
            // the background through.
            if (shown.Bounds().Contains(point) &&
                shown.At(point) != (pixel == strip.maskColour ? behind : pixel)) {
                return false;
            }
        }
    }
    return true;
}

void CControlTest::Retype(std::string_view text) {
    m_user.PressControl('a');
    // The text is selected and typing replaces it, but typing nothing would leave it there.
    if (text.empty()) {
        m_user.PressKey(Key::Backspace);
    }
    m_user.Type(text);
}

std::string CControlTest::TextOf(int32_t id) {
    const CWnd* window = m_user.FindById(id);
    return window != nullptr ? window->Text() : "(no such window)";
}

void CControlTest::KeyWatcher::OnKeyStateChanged(int part, bool on, int note, int /*reserved*/) {
    if (on) {
        held.emplace(part, note);
    } else {
        held.erase({part, note});
    }
}

}  // namespace tessavilan
