/*
 * Opens a splash window in Begin, moves its bar and percentage on with each Step and destroys it
 * in End. CLoadingDlg owns the splash through a pointer that stays null when no window could be
 * opened, and Step and GetItemText test it first. The splash owns the root window it lies in as
 * well as its controls, and pumps that root itself whenever the percentage changes.
 */
#include "controls/loading_dlg.h"

#include "controls/string_table.h"
#include "platform/window/root_wnd.h"
#include "platform/window/widgets.h"

namespace tessavilan {
namespace {

constexpr Size kSize{300, 72};
constexpr int32_t kCornerRadius = 7;
constexpr Rect kCaptionRect{18, 14, 232, 34};
constexpr Rect kPercentageRect{232, 14, 282, 34};
constexpr Rect kBarRect{18, 40, 282, 54};

constexpr Color kBackgroundColor = MakeColor(177, 187, 207);
constexpr Color kFrameColor = MakeColor(26, 102, 193);
constexpr Color kBarColor = MakeColor(137, 151, 248);

constexpr int kFullPercentage = 100;

}  // namespace

// The contents of the window, and the root that shows them.
class CLoadingDlg::CSplash : public CWnd {
public:
    CSplash(std::unique_ptr<CWindowBackend> backend, const std::string& caption, int stepCount) {
        // The root has to be open before its client rectangle is read and this window is created
        // in it, and the controls in turn need this window as their parent.
        m_top.Open(std::move(backend));
        Create(m_top, m_top.ClientRect());
        m_caption.Create(*this, kCaptionRect, kCaptionId);
        m_percentage.Create(*this, kPercentageRect, kPercentageId);
        m_bar.Create(*this, kBarRect);

        m_caption.SetText(caption);
        m_bar.SetColors(kBarColor, kBackgroundColor);
        m_bar.SetLimit(stepCount);
        ShowProgress(0);
    }

    // A destructor's body runs before its members are destroyed, so the root closes while the
    // caption, percentage and bar still exist.
    ~CSplash() override { m_top.Close(); }

    void Step() {
        ++m_steps;
        m_bar.SetPosition(m_steps);
        // With a limit of 3, the steps show 1 * 100 / 3 = 33, then 66, and the third takes the
        // first branch and shows 100. That branch also catches a limit of zero, so the division is
        // not reached, and holds extra steps at 100.
        ShowProgress(m_steps >= m_bar.Limit() ? kFullPercentage : m_steps * kFullPercentage / m_bar.Limit());
    }

private:
    void ShowProgress(int percentage) {
        m_percentage.SetText(Format("%3d%%", percentage));
        m_top.Raise();
        m_top.Pump();
    }

    void OnPaint(CCanvas& canvas) override {
        canvas.Fill(ClientRect(), kBackgroundColor);
        canvas.FrameRounded(ClientRect(), kCornerRadius, kFrameColor);
    }

    CRootWnd m_top;
    CStatic m_caption{CStatic::kDefaultFormat, DialogFont(kBoldWeight)};
    CStatic m_percentage{{HAlign::Right, VAlign::Center}};
    CProgressCtrl m_bar;
    int m_steps = 0;
};

CLoadingDlg::CLoadingDlg(WindowOpener openWindow) : m_openWindow(std::move(openWindow)) {}

CLoadingDlg::~CLoadingDlg() = default;

void CLoadingDlg::Begin(int stepCount) {
    const std::string product = GetString(StringId::ProductName);
    if (std::unique_ptr<CWindowBackend> backend = m_openWindow({product, kSize, false, kCornerRadius})) {
        m_splash = std::make_unique<CSplash>(std::move(backend), "Loading " + product + "...", stepCount);
    }
}

void CLoadingDlg::Step() {
    if (m_splash) {
        m_splash->Step();
    }
}

void CLoadingDlg::End() {
    m_splash.reset();
}

std::string CLoadingDlg::GetItemText(int32_t id) const {
    if (m_splash) {
        for (const CWnd* item : m_splash->Children()) {
            if (item->Id() == id) {
                return item->Text();
            }
        }
    }
    return {};
}

}  // namespace tessavilan
