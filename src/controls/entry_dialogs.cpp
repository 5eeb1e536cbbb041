/*
 * The constructors fill the fields, OnInitDialog places them, and OnOK checks the entry before it
 * calls the callback and closes the dialog. A failed check warns and returns without EndDialog, so
 * the entry can be corrected.
 */
#include "controls/entry_dialogs.h"

#include <algorithm>

#include "controls/prompts.h"
#include "controls/string_table.h"

namespace tessavilan {
namespace {

constexpr Size kNameBody{220, kWidgetHeight};
constexpr Size kValueBody{180, kWidgetHeight};
constexpr Rect kValueEditRect{0, 0, 80, kWidgetHeight};
constexpr Rect kValueRangeRect{90, 0, kValueBody.width, kWidgetHeight};

// Codes 32 to 125 pass, so '~' and everything beyond ASCII is refused.
bool IsNameCharacter(char32_t character) {
    return character >= U' ' && character <= U'}';
}

}  // namespace

void CNameEdit::OnChar(char32_t character) {
    if (IsNameCharacter(character)) {
        CEdit::OnChar(character);
    }
}

CEnterNameDlg::CEnterNameDlg(std::string name, size_t maxLength, Accept accept)
    : CDialog("Enter Name", kNameBody), m_accept(std::move(accept)) {
    // For a name of spaces only, the search gives npos, and adding 1 wraps it to 0, so the whole
    // name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    m_edit.SetLimit(maxLength);
    m_edit.SetText(name);
}

void CEnterNameDlg::OnInitDialog() {
    Add(m_edit, Rect::At({}, kNameBody), kEditId);
    AddOkCancel();
}

void CEnterNameDlg::OnOK() {
    // Pasted text has not been through the edit's filter.
    const std::string& name = m_edit.Text();
    // Bytes of 128 and above fail here as well. An empty name passes and is handed on.
    if (!std::all_of(name.begin(), name.end(), [](unsigned char byte) { return IsNameCharacter(byte); })) {
        ShowWarning(*this, GetString(StringId::UnusableCharacters));
        return;
    }
    m_accept(name);
    EndDialog(DialogResult::Ok);
}

CEnterValueDlg::CEnterValueDlg(int value, int minimum, int maximum, Accept accept)
    : CDialog("Enter Value", kValueBody),
      m_minimum(minimum),
      m_maximum(maximum),
      m_accept(std::move(accept)) {
    m_edit.SetText(std::to_string(value));
    m_range.SetText(Format("%d to %d.", minimum, maximum));
}

void CEnterValueDlg::OnInitDialog() {
    Add(m_edit, kValueEditRect, kEditId);
    Add(m_range, kValueRangeRect, kRangeId);
    AddOkCancel();
}

void CEnterValueDlg::OnOK() {
    const std::optional<int32_t> value = m_edit.Number();
    if (!value || *value < m_minimum || *value > m_maximum) {
        // A number out of range is quoted as it was parsed, anything else as it was typed. With a
        // range of 0 to 127, entering 200 adds " : 200" to the warning, and an empty field adds
        // nothing.
        const std::string entered = value ? std::to_string(*value) : m_edit.Text();
        m_edit.TabInto();
        ShowWarning(*this, GetString(StringId::InvalidValue) + (entered.empty() ? "" : " : " + entered));
        return;
    }
    m_accept(*value);
    EndDialog(DialogResult::Ok);
}

}  // namespace tessavilan
