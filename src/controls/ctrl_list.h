#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "controls/skin_wnd.h"

namespace tessavilan {

// The controls of a panel, and the part and key that they edit.
// GetPart and GetKey: any thread. Everything else: the editor's thread.
class CCtrlList {
public:
    // The current part or key of a panel that has none.
    static constexpr int kNone = -1;

    virtual ~CCtrlList() = default;

    // In the order of the layout.
    const std::vector<std::unique_ptr<CSkinWnd>>& Controls() const { return m_controls; }
    // The first control of this type; null for none.
    CSkinWnd* FindControl(ControlType type) const;

    virtual void UpdateAll();
    // Updates the controls whose stored code is this one.
    void UpdateById(ParamId code);
    // Updates the controls that show this parameter now, given the current part and key.
    void UpdateByResolvedId(ParamId code);
    // Updates the controls whose stored code passes the test. One without a window reads its value when
    // it gets one.
    template <typename Test>
    void UpdateWhere(Test test) {
        for (const auto& control : m_controls) {
            if (control->Exists() && test(control->GetCode())) {
                control->Update();
            }
        }
    }

    // Neither setter updates a control.
    int GetPart() const { return m_part.load(); }
    virtual void SetPart(int part) { m_part.store(part); }
    int GetKey() const { return m_key.load(); }
    void SetKey(int key) { m_key.store(key); }
    // A control has just set the current key.
    virtual void OnKeyChanged() {}

    // The code with the current part and key in place of its own; unchanged when there is neither.
    ParamId ResolveCode(ParamId code) const;

protected:
    void AddControl(std::unique_ptr<CSkinWnd> control) { m_controls.push_back(std::move(control)); }
    // Destroys the controls' windows and keeps the objects.
    void DestroyAll();
    void DeleteAll();

private:
    std::vector<std::unique_ptr<CSkinWnd>> m_controls;
    std::atomic<int> m_part = kNone;
    std::atomic<int> m_key = kNone;
};

}  // namespace tessavilan
