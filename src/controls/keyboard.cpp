/*
 * The constructor lays out one record for each key from left to right, and hit testing, lighting
 * and painting all work on these records. White rectangles reach under the black keys, so HitTest
 * tries black keys first and DrawKey paints a white key in two parts. The mouse subclass passes
 * its events through Hold, which pairs each press reported to the listener with a release.
 */
#include "controls/keyboard.h"

#include "controls/descriptors.h"

namespace tessavilan {
namespace {

constexpr const KeyboardDesc& kDesc = kKeyboardDesc;

constexpr int kNotesPerOctave = 12;
// Each note name's image among the white keys of the skin.
constexpr int kBlack = -1;
// Indexed by the note modulo 12: note 60 gives 0 and image 1, note 61 gives 1 and is black.
constexpr int kImages[kNotesPerOctave] = {1, kBlack, 2, kBlack, 3, 4, kBlack, 5, kBlack, 6, kBlack, 7};
constexpr int kLowestKeyImage = 0;
constexpr int kHighestKeyImage = 8;

constexpr int kLitBand = 1;
constexpr int kDisabledBand = 2;

bool IsBlack(int note) {
    return kImages[note % kNotesPerOctave] == kBlack;
}

// From the left edge of the key below.
int AdvanceTo(int note) {
    return kDesc.advance[note % kNotesPerOctave];
}

// The two end keys have images of their own, as each lacks a black neighbour on its outer side.
int ImageOf(int whiteNote) {
    if (whiteNote == CMboKeyBd::kLowestNote) {
        return kLowestKeyImage;
    }
    return whiteNote == CMboKeyBd::kHighestNote ? kHighestKeyImage : kImages[whiteNote % kNotesPerOctave];
}

// What shows of a white key between its neighbours, from its own top left corner.
Rect UpperPartOf(int whiteNote) {
    // Note 20 would be black but has no key here, so the lowest key is not notched. Elsewhere the
    // left edge is the part of the black key that reaches past this key's own left edge.
    const bool notched = whiteNote != CMboKeyBd::kLowestNote && IsBlack(whiteNote - 1);
    const int left = notched ? kDesc.blackWidth - AdvanceTo(whiteNote) : 0;
    const int right = whiteNote == CMboKeyBd::kHighestNote ? kDesc.whitePitch + 1 : AdvanceTo(whiteNote + 1);
    return {left, 0, right, kDesc.blackHeight};
}

}  // namespace

CMboKeyBd::CMboKeyBd() : m_skin(kDesc.bitmap) {
    constexpr Size kBlackSize{kDesc.blackWidth, kDesc.blackHeight};
    constexpr Size kWhiteSize{kDesc.whitePitch + 1, kDesc.keyHeight};
    int note = kLowestNote;
    int x = 0;
    for (KeyRecord& key : m_keys) {
        key.note = note;
        key.rect = Rect::At({x, 0}, IsBlack(note) ? kBlackSize : kWhiteSize);
        // The advance belongs to the next note, hence the increment first. After the last key it
        // is looked up for note 109, which the modulo keeps inside the table.
        x += AdvanceTo(++note);
    }
}

bool CMboKeyBd::Create(Point position, CWnd& parent) {
    // The records outlive a window, so lit keys from an earlier one are cleared. The enabled range
    // is kept.
    AllKeysOff();
    return CWnd::Create(parent, Rect::At(position, {kDesc.WindowWidth(), kDesc.keyHeight}));
}

void CMboKeyBd::SetKeyState(int note, bool on) {
    // HasKey comes first because it guards the array index below. A state that does not change
    // causes no repaint.
    if (HasKey(note) && IsKeyLit(note) != on) {
        KeyRecord& key = m_keys[note - kLowestNote];
        key.lit = on;
        Invalidate(key.rect);
    }
}

void CMboKeyBd::AllKeysOff() {
    for (const KeyRecord& key : m_keys) {
        SetKeyState(key.note, false);
    }
}

void CMboKeyBd::EnableKeys(int low, int high) {
    for (KeyRecord& key : m_keys) {
        key.enabled = key.note >= low && key.note <= high;
    }
    Invalidate();
}

std::optional<int> CMboKeyBd::HitTest(Point point) const {
    for (const bool black : {true, false}) {
        for (const KeyRecord& key : m_keys) {
            if (IsBlack(key.note) == black && key.rect.Contains(point)) {
                return key.note;
            }
        }
    }
    return std::nullopt;
}

void CMboKeyBd::OnPaint(CCanvas& canvas) {
    for (const KeyRecord& key : m_keys) {
        DrawKey(canvas, key);
    }
}

void CMboKeyBd::DrawKey(CCanvas& canvas, const KeyRecord& key) {
    // The skin has four bands, one below the other: 0 plain, 1 lit, 2 disabled, 3 lit and
    // disabled.
    const int bandY = ((key.lit ? kLitBand : 0) + (key.enabled ? 0 : kDisabledBand)) * kDesc.keyHeight;
    if (IsBlack(key.note)) {
        m_skin.BlitBitmapRect(canvas, key.rect.TopLeft(), Rect::At({0, bandY}, key.rect.GetSize()));
        return;
    }
    const Point image{kDesc.WhiteImageX(ImageOf(key.note)), bandY};
    // This is one column wider than the pitch. Keys are painted in ascending order, so the next
    // white key then paints over that column.
    const Rect lowerPart{0, kDesc.blackHeight, key.rect.Width(), kDesc.keyHeight};
    for (const Rect& part : {UpperPartOf(key.note), lowerPart}) {
        m_skin.BlitBitmapRect(canvas, key.rect.TopLeft() + part.TopLeft(), part.Moved(image));
    }
}

void CMboKeyBdUi::OnLButtonDown(const MouseEvent& event) {
    SetCapture();
    Hold(HitTest(event.point));
}

void CMboKeyBdUi::OnMouseMove(const MouseEvent& event) {
    // Off the keyboard, the last note goes on sounding.
    const std::optional<int> note = HitTest(event.point);
    if (HasCapture() && event.leftButton && note) {
        Hold(note);
    }
}

void CMboKeyBdUi::OnLButtonUp(const MouseEvent& /*event*/) {
    ReleaseCapture();
    Hold(std::nullopt);
}

void CMboKeyBdUi::Hold(std::optional<int> note) {
    // Makes repeated calls harmless: sliding within a key does not strike it again, and a second
    // release reports nothing.
    if (note == m_heldNote) {
        return;
    }
    if (m_heldNote) {
        m_listener.OnKey(false, *m_heldNote);
    }
    m_heldNote = note;
    if (note) {
        m_listener.OnKey(true, *note);
    }
}

}  // namespace tessavilan
