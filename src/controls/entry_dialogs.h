#pragma once

#include <functional>
#include <string>

#include "platform/window/dialog.h"
#include "platform/window/edit.h"

// The dialogs that ask for a name or a number; show them with ShowDialog. Each stays open until it is
// cancelled or holds something usable, which it hands to `accept`. The editor's thread.

namespace tessavilan {

// Lets only the characters of a tone's or preset's name be typed.
class CNameEdit : public CEdit {
private:
    void OnChar(char32_t character) override;
};

class CEnterNameDlg : public CDialog {
public:
    static constexpr int32_t kEditId = 1111;

    using Accept = std::function<void(const std::string& name)>;

    CEnterNameDlg(std::string name, size_t maxLength, Accept accept);

private:
    void OnInitDialog() override;
    void OnOK() override;

    CNameEdit m_edit;
    Accept m_accept;
};

class CEnterValueDlg : public CDialog {
public:
    static constexpr int32_t kRangeId = 1112;
    static constexpr int32_t kEditId = 1115;

    using Accept = std::function<void(int value)>;

    CEnterValueDlg(int value, int minimum, int maximum, Accept accept);

private:
    void OnInitDialog() override;
    void OnOK() override;

    CEdit m_edit;
    CStatic m_range;
    int m_minimum;
    int m_maximum;
    Accept m_accept;
};

}  // namespace tessavilan
