#pragma once

#include <cstdint>

namespace tessavilan {

// The messages that the editor posts to its own windows.
enum PanelMessage : uint32_t {
    // From a patch list. wParam: its code, with the part; lParam: bank MSB, LSB and program in bytes 3 to 1.
    WM_TONE_SELECTED = 1035,
    // wParam: the MIDI channel; lParam: the controller.
    WM_CC_LEARNED = 1037,
    // wParam: on << 24 | part << 8 | note.
    WM_KEY_STATE = 1039,
    // wParam: a PanelNotice; or the code of a control that reports to its panel, with its value in lParam.
    WM_PANEL_NOTIFY = 4900,
};

// No control has one of these as its code.
enum PanelNotice : uint32_t {
    PN_PARAM_CHANGED = 1025,  // lParam: the code
    PN_TICK = 1027,
    PN_CLOSE_SCALE_TUNE = 1031,  // lParam: the part
};

}  // namespace tessavilan
