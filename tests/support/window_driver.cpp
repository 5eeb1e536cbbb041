/*
 * Turns a test's clicks, keys and waits into backend events for an offscreen root window, and
 * reads back what that window shows. Input goes through Send, which queues one event and pumps;
 * m_mouse carries the point, button and shift state from one mouse event to the next. Two clocks
 * run apart: Advance moves the system's milliseconds, while Press moves m_inputTimeMs, the time
 * stamp of mouse input. Menus and dialogs are recognised by the type of the topmost modal.
 */
#include "support/window_driver.h"

#include <gtest/gtest.h>
#include <png.h>

#include "platform/window/file_browser.h"
#include "platform/window/menu_tracker.h"
#include "platform/window/utf8.h"

namespace tessavilan {
namespace {

// Searches depth first: a child is tested before its descendants, and these before its next
// sibling. The starting window itself is never tested.
template <typename Predicate>
CWnd* FindBelow(const CWnd& window, Predicate matches) {
    for (CWnd* child : window.Children()) {
        if (CWnd* const found = matches(*child) ? child : FindBelow(*child, matches)) {
            return found;
        }
    }
    return nullptr;
}

// A sub-menu may cover part of the item.
Point VisiblePointOf(const CMenuTracker& tracker, size_t level, size_t index) {
    const Rect item = tracker.Panes()[level]->ItemRect(index);
    // The centre is tried first, then the left edge and the last column inside the item. A point
    // serves if no pane of a deeper level contains it; if all three are covered, the centre is
    // returned all the same.
    for (const int32_t x : {item.Center().x, item.left, item.right - 1}) {
        const Point point{x, item.Center().y};
        if (std::none_of(tracker.Panes().begin() + static_cast<ptrdiff_t>(level) + 1, tracker.Panes().end(),
                         [point](const auto& pane) { return pane->Bounds().Contains(point); })) {
            return point;
        }
    }
    return item.Center();
}

}  // namespace

CWindowDriver::CWindowDriver(Size size) {
    auto backend = std::make_unique<COffscreenBackend>(size);
    // Taken before ownership passes to the root. The pointer is good only while the root keeps the
    // backend, hence the Exists checks in Send and Advance.
    m_backend = backend.get();
    m_root.Open(std::move(backend));
}

void CWindowDriver::Advance(uint32_t milliseconds) {
    // A pump can close the window, so Exists is asked again before each step touches System.
    for (uint32_t step = 0; step < milliseconds && m_root.Exists(); ++step) {
        ++System().nowMs;
        Pump();
    }
}

void CWindowDriver::Send(const BackendEvent& event) {
    if (m_root.Exists()) {
        m_backend->Queue(event);
        Pump();
    }
}

void CWindowDriver::Send(PointerAction action, Point point, int32_t wheelDelta) {
    m_mouse.point = point;
    // Other actions leave the button state alone, so a MoveTo between Press and Release arrives
    // with the left button held.
    if (action == PointerAction::LeftDown || action == PointerAction::LeftUp ||
        action == PointerAction::Lost) {
        m_mouse.leftButton = action == PointerAction::LeftDown;
    }
    Send(PointerInput{action, m_mouse, m_inputTimeMs, wheelDelta});
}

void CWindowDriver::MoveTo(Point point) {
    Send(PointerAction::Move, point);
}

void CWindowDriver::Press(Point point) {
    // A whole double-click time passes on the input clock, which keeps this press apart from the
    // last one; nowMs does not move.
    m_inputTimeMs += m_root.DoubleClickTime();
    Send(PointerAction::LeftDown, point);
}

void CWindowDriver::Release(Point point) {
    Send(PointerAction::LeftUp, point);
}

void CWindowDriver::Click(Point point) {
    Press(point);
    Release(point);
}

void CWindowDriver::DoubleClick(Point point) {
    Click(point);
    // Sent without Press, so it bears the same time stamp as the first press and can pair with it.
    Send(PointerAction::LeftDown, point);
    Release(point);
}

void CWindowDriver::RightClick(Point point) {
    Send(PointerAction::RightDown, point);
}

void CWindowDriver::Drag(Point from, Point to) {
    Press(from);
    MoveTo(to);
    Release(to);
}

void CWindowDriver::Wheel(Point point, int32_t delta) {
    Send(PointerAction::Wheel, point, delta);
}

void CWindowDriver::LoseMouse() {
    Send(PointerAction::Lost, m_mouse.point);
}

void CWindowDriver::Type(std::string_view text) {
    for (const char32_t character : DecodeUtf8(text)) {
        Send(KeyEvent{Key::Character, character});
    }
}

void CWindowDriver::PressKey(Key key) {
    Send(KeyEvent{key, 0, m_mouse.shift});
}

void CWindowDriver::PressControl(char letter) {
    Send(KeyEvent{Key::Character, static_cast<char32_t>(letter), false, true});
}

void CWindowDriver::Paste(std::string_view text) {
    System().clipboard = text;
    PressControl('v');
}

const CMenuTracker* CWindowDriver::Tracker() {
    Pump();
    return dynamic_cast<const CMenuTracker*>(m_root.Modals().Top());
}

const CMenu* CWindowDriver::OpenMenu() {
    const CMenuTracker* const tracker = Tracker();
    return tracker != nullptr ? &tracker->Menu() : nullptr;
}

std::vector<std::string> CWindowDriver::MenuTexts() {
    std::vector<std::string> texts;
    if (const CMenu* const menu = OpenMenu()) {
        for (const MenuItem& item : menu->Items()) {
            texts.push_back(item.kind == MenuItemKind::Separator ? "-" : item.text);
        }
    }
    return texts;
}

// Each text is looked up one pane deeper than the last. For a path of two, the first is sought in
// pane 0 and its item clicked to open the sub-menu, then the second is sought in pane 1. If no
// such pane has opened, the test fails there.
bool CWindowDriver::ReachMenuItem(std::initializer_list<std::string_view> path) {
    size_t level = 0;
    for (const std::string_view text : path) {
        const CMenuTracker* const tracker = Tracker();
        if (tracker == nullptr || level >= tracker->Panes().size()) {
            ADD_FAILURE() << "No menu is open in which to find \"" << text << '"';
            return false;
        }
        const std::vector<MenuItem>& items = tracker->Panes()[level]->Items();
        const auto item = std::find_if(items.begin(), items.end(), [text](const MenuItem& candidate) {
            return candidate.kind != MenuItemKind::Separator && candidate.text == text;
        });
        if (item == items.end()) {
            ADD_FAILURE() << "The menu has no item \"" << text << '"';
            return false;
        }
        const Point point = VisiblePointOf(*tracker, level++, static_cast<size_t>(item - items.begin()));
        MoveTo(point);
        if (item->kind == MenuItemKind::SubMenu) {
            Click(point);
        }
    }
    return true;
}

void CWindowDriver::HoverMenuItem(std::initializer_list<std::string_view> path) {
    ReachMenuItem(path);
}

void CWindowDriver::PickMenuItem(std::initializer_list<std::string_view> path) {
    if (ReachMenuItem(path)) {
        Click(m_mouse.point);
    }
}

CDialog* CWindowDriver::OpenDialog() {
    Pump();
    return dynamic_cast<CDialog*>(m_root.Modals().Top());
}

std::optional<MessageContent> CWindowDriver::OpenMessage() {
    if (const auto* const box = dynamic_cast<const CMessageBox*>(OpenDialog())) {
        return box->Content();
    }
    return std::nullopt;
}

std::string CWindowDriver::MessageText() {
    return OpenMessage().value_or(MessageContent{}).text;
}

void CWindowDriver::PressButton(std::string_view text) {
    const CDialog* const dialog = OpenDialog();
    // A failed ASSERT leaves this function only; the test that called it runs on.
    ASSERT_NE(dialog, nullptr) << "No dialog is open in which to press \"" << text << '"';
    const CWnd* const button = FindBelow(*dialog, [text](const CWnd& window) {
        return dynamic_cast<const CButton*>(&window) != nullptr && window.Text() == text;
    });
    ASSERT_NE(button, nullptr) << '"' << dialog->Text() << "\" has no button \"" << text << '"';
    Click(*button);
}

void CWindowDriver::ChooseFile(std::string_view path) {
    ASSERT_NE(dynamic_cast<CFileBrowser*>(OpenDialog()), nullptr) << "No file dialog is open";
    Click(*FindById(CFileBrowser::kNameId));
    // Selects the old name, so that the pasted path replaces it.
    PressControl('a');
    Paste(path);
    PressKey(Key::Enter);
}

const CWnd& CWindowDriver::SearchScope() {
    const CWnd* const dialog = OpenDialog();
    return dialog != nullptr ? *dialog : m_root;
}

CWnd* CWindowDriver::FindById(int32_t id) {
    return FindBelow(SearchScope(), [id](const CWnd& window) { return window.Id() == id; });
}

CWnd* CWindowDriver::FindByText(std::string_view text) {
    return FindBelow(SearchScope(), [text](const CWnd& window) { return window.Text() == text; });
}

const CBitmap& CWindowDriver::Screen() {
    Pump();
    return System().screen;
}

CBitmap CWindowDriver::Picture(const Rect& area) {
    CBitmap picture(area.GetSize());
    // The result is a copy, which later repaints do not alter.
    CCanvas(picture, m_root.Fonts()).Blit({}, Screen(), area);
    return picture;
}

bool SavePng(const CBitmap& picture, const std::string& path, int32_t zoom) {
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < picture.Height() * zoom; ++y) {
        for (int32_t x = 0; x < picture.Width() * zoom; ++x) {
            // Red goes first, as PNG_FORMAT_RGB requires, and the bits above 23 are dropped.
            // Dividing by zoom repeats pixels: at zoom 3, columns 0 to 2 read pixel 0 and columns
            // 3 to 5 read pixel 1.
            for (const int shift : {16, 8, 0}) {
                bytes.push_back(static_cast<uint8_t>(picture.At({x / zoom, y / zoom}) >> shift));
            }
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Width() * zoom);
    image.height = static_cast<png_uint_32>(picture.Height() * zoom);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding.
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

}  // namespace tessavilan
