#include "controls/ctrl_list.h"

namespace tessavilan {
namespace {

// Only a rhythm key's parameters differ from key to key.
ParamId WithoutIdleKey(ParamId code) {
    return WithKey(code, CategoryOf(code) == kParamRhythmKey ? KeyOf(code) : 0);
}

}  // namespace

CSkinWnd* CCtrlList::FindControl(ControlType type) const {
    for (const auto& control : m_controls) {
        if (control->GetType() == type) {
            return control.get();
        }
    }
    return nullptr;
}

void CCtrlList::UpdateAll() {
    UpdateWhere([](ParamId /*stored*/) { return true; });
}

void CCtrlList::UpdateById(ParamId code) {
    UpdateWhere([code](ParamId stored) { return stored == code; });
}

void CCtrlList::UpdateByResolvedId(ParamId code) {
    UpdateWhere([&](ParamId stored) { return WithoutIdleKey(ResolveCode(stored)) == WithoutIdleKey(code); });
}

ParamId CCtrlList::ResolveCode(ParamId code) const {
    const int part = GetPart();
    const int key = GetKey();
    if (part == kNone && key == kNone) {
        return code;
    }
    return MakeParamId(CategoryOf(code), NumberOf(code), part, key);
}

void CCtrlList::DestroyAll() {
    for (const auto& control : m_controls) {
        control->Destroy();
    }
}

void CCtrlList::DeleteAll() {
    // The windows go while the objects are whole, so that a held note is released.
    DestroyAll();
    m_controls.clear();
}

}  // namespace tessavilan
