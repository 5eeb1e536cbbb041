#pragma once

#include <array>
#include <cstdint>

#include "controls/keyboard.h"
#include "controls/panel_base.h"

namespace tessavilan {

// Edits one part: a tone above a keyboard, or a rhythm set one key at a time. It changes its layout whenever
// the part, or what the part holds, calls for the other. Threads: as CPanelBase.
class CPartEditorPanel final : public CPanelBase, private CKeyBdListener {
public:
    CPartEditorPanel();

    bool Open(CWnd& parent, CSynthAccess& access, int part);

    // From the main window's tick. Bit n of the mask is MIDI channel n; a negative level empties the meter.
    void SetActivity(int level, uint16_t channelMask);

    void UpdateAll() override;
    void OnKeyChanged() override;
    void OnPartChanged(int part) override;
    void OnKeyStateChanged(int part, bool on, int note, int reserved) override;

private:
    bool Follows(ParamId code) const override;
    void OnValueChanged(ParamId code) override;
    void OnMessage(const Message& message) override;
    void OnControlsCreated() override;
    void OnKey(bool on, int note) override;

    bool IsRhythmLayout() const { return GetLayout().windowId == WindowId::RhythmEditor; }
    // Makes it the current part, in the layout of its kind, and shows its values.
    void SelectPart(CSynthAccess& access, int part);
    void EnableKeyRange();

    std::array<int, kPartCount> m_rememberedKeys;  // the rhythm key last edited in each part
    CMboKeyBdUi m_keyboard{*this};
};

}  // namespace tessavilan
