#pragma once

#include "controls/bitmap_cache.h"
#include "controls/ctrl_list.h"
#include "controls/panel_messages.h"
#include "controls/patch_menu_base.h"
#include "engine/midi_receiver.h"

namespace tessavilan {

enum class PanelKind {
    Fixed,
    Floating,  // dragged by its body, and opens again where it was closed
    Modal,     // fixed; while it is open, its main window and that one's other panels are disabled
};

enum class ControlLife {
    // The control objects are kept while the window is closed, and get windows again when it opens: a meter
    // keeps its level and a lamp its hold.
    Kept,
    // They go with the window, and the next one builds them afresh.
    WithWindow,
};

// A window or page of the editor: a layout's background and controls, kept up to date with the synthesizer.
// The controls have windows, and the panel listens, exactly as long as its window exists. The simplest window
// is
//
//     class CReverbPanel : public CPanelBase {
//     public:
//         CReverbPanel() : CPanelBase(kReverbLayout, PanelKind::Floating) {}
//         bool Follows(ParamId code) const override { return CategoryOf(code) == kParamReverb; }
//     };
//
// A change on any thread passes Follows, is posted, and arrives on the editor's thread as OnEditorCommand or
// OnValueChanged. Close the window before a derived object is deleted: a listener must be whole.
// The CMidiReceiver operations, Follows and PostChange: any thread. Everything else: the editor's thread.
class CPanelBase : public CWnd, public CCtrlList, public CMidiReceiver {
public:
    explicit CPanelBase(const PanelLayout& layout, PanelKind kind = PanelKind::Fixed,
                        ControlLife controlLife = ControlLife::Kept);
    ~CPanelBase() override;

    // Creates the window, with the layout's size and window id.
    bool Create(CWnd& parent, CSynthAccess& access, Point position);
    // Creates it at its saved position or, when it is open, brings it to the top.
    bool Open(CWnd& parent, CSynthAccess& access);
    // What its close button does.
    virtual void Close() { Destroy(); }

    // Changes to another layout, with new control objects. An open window keeps its place and id, and gets
    // the new size and controls.
    void CreateControls(const PanelLayout& layout);
    const PanelLayout& GetLayout() const { return *m_layout; }
    PanelKind GetKind() const { return m_kind; }
    // Only once it has been opened.
    CSynthAccess& Access() const { return *m_access; }

    // A press in progress ends first, so that its note or drag does not carry over to the new part.
    void SetPart(int part) override;

    // For its patch names and store buttons; without one they show no menu.
    CPatchMenuBase* GetMenuProvider() const { return m_menuProvider; }
    void SetMenuProvider(CPatchMenuBase* provider) { m_menuProvider = provider; }
    // Of its static texts.
    virtual Color GetTextColor() const { return MakeColor(0, 0, 0); }

    // Posts what Follows lets through.
    void OnParameterChanged(ParamId code) override;
    // Posts a change without asking Follows.
    void PostChange(ParamId code);

    // A command that the facade echoed (with the value 0), or that a tab selector, hold button or patch list
    // of this panel reports.
    virtual void OnEditorCommand(ParamId /*code*/, int /*value*/) {}
    // The user chose a part with the part selector.
    virtual void OnPartChanged(int /*part*/) {}
    // The user chose an item of a menu button's menu.
    virtual void OnMenuCommand(int /*id*/) {}

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }
    void OnLButtonUp(const MouseEvent& event) override;
    bool OnMouseWheel(const MouseEvent& event, int32_t delta) override;

protected:
    // Whether a change concerns the panel. It may run on the audio thread, so it reads only atomic state.
    virtual bool Follows(ParamId /*code*/) const { return true; }
    // Updates the controls that show the parameter, or all of them for kPerformanceChanged, which also comes
    // when notifications were lost.
    virtual void OnValueChanged(ParamId code);
    // The user clicked a tone in the patch list.
    virtual void OnToneSelected(int /*part*/, ToneAddress /*tone*/) {}
    // PN_TICK.
    virtual void OnUpdateTick() {}

    // The control of a layout item, or null for none. Overridden for the controls that one window alone has.
    virtual std::unique_ptr<CSkinWnd> MakeControl(const LayoutItem& item);
    // After the window and those of its controls have opened, and after each change of its layout.
    virtual void OnControlsCreated() {}
    virtual void DrawBackground(CCanvas& canvas);

    // An override of one of these calls it too.
    bool OnCreate() override;
    void OnDestroy() override;
    void OnMessage(const Message& message) override;
    void OnMessagesLost() override { OnValueChanged(kPerformanceChanged); }

private:
    void OnPaint(CCanvas& canvas) final { DrawBackground(canvas); }
    void OnPanelNotify(uint32_t what, int32_t value);
    void CreateAll();
    Rect BoundsAt(Point position) const { return Rect::At(position, {m_layout->width, m_layout->height}); }

    const PanelLayout* m_layout;
    PanelKind m_kind;
    ControlLife m_controlLife;
    CCachedBitmap m_background;
    Point m_savedPosition;
    CSynthAccess* m_access = nullptr;
    CPatchMenuBase* m_menuProvider = nullptr;
};

}  // namespace tessavilan
