/*
 * A window for tests that turns what it is told into lines of text, and the log that gathers them.
 * Several probes can share one log, so their lines also show the order of events between windows.
 * Tests set the public members to make a probe react, for instance by capturing the mouse on a
 * press.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "platform/window/wnd.h"

namespace tessavilan {

// What windows were told, in order.
class CEventLog {
public:
    void Add(std::string event) { m_events.push_back(std::move(event)); }
    size_t Count() const { return m_events.size(); }
    // Empties the log, so the next check sees just what came after this one.
    std::vector<std::string> Take() { return std::exchange(m_events, {}); }

private:
    std::vector<std::string> m_events;
};

// A window of one colour that logs what it is told, as "name event details".
class CProbe : public CWnd {
public:
    // The log is held by reference and must outlive the probe, which still writes "destroy" to it.
    CProbe(CEventLog& log, std::string name, Color color = 0)
        : m_log(log), m_name(std::move(name)), m_color(color) {}

    // Each runs last in its handler, and so may delete the probe.
    std::function<void(const MouseEvent&)> onPress;
    std::function<void()> onCaptureLost;
    bool takesWheel = false;
    CursorShape cursor = CursorShape::Arrow;

    void CaptureOnPress() {
        // Replaces whatever onPress held before.
        onPress = [this](const MouseEvent& /*event*/) { SetCapture(); };
    }

    void OnLButtonDown(const MouseEvent& event) override {
        Log("down", event);
        // Runs a copy: if the action deletes the probe, onPress goes with it, and a function must
        // not be destroyed while it runs.
        if (const auto action = onPress) {
            action(event);
        }
    }
    void OnLButtonUp(const MouseEvent& event) override {
        Log("up", event);
        ReleaseCapture();
    }
    void OnLButtonDblClk(const MouseEvent& event) override { Log("double", event); }
    void OnRButtonDown(const MouseEvent& event) override { Log("right", event); }
    void OnMouseMove(const MouseEvent& event) override {
        // Moves without the button are left out, so that merely placing the mouse adds no lines.
        if (event.leftButton) {
            Log(event.shift ? "shift-drag" : "drag", event);
        }
    }
    bool OnMouseWheel(const MouseEvent& event, int32_t delta) override {
        Log(Format("wheel %d", delta), event);
        return takesWheel;
    }

private:
    // Paints well beyond its own area, so the canvas has to clip it; otherwise the colour would
    // show on its neighbours.
    void OnPaint(CCanvas& canvas) override { canvas.Fill(ClientRect().Inflated(99, 99), m_color); }
    CursorShape CursorAt(Point /*point*/) const override { return cursor; }
    void OnDestroy() override { Log("destroy"); }
    void OnChildDestroyed(int32_t id) override { Log(Format("child %d destroyed", id)); }
    void OnCaptureLost() override {
        Log("capture lost");
        if (const auto action = onCaptureLost) {
            action();
        }
    }
    void OnTimer(int32_t id) override { Log(Format("timer %d", id)); }
    void OnMessage(const Message& message) override {
        Log(Format("message %u %u %d", message.id, message.wParam, message.lParam));
    }
    void OnMessagesLost() override { Log("messages lost"); }

    void Log(const std::string& event) { m_log.Add(m_name + " " + event); }
    void Log(const std::string& event, const MouseEvent& mouse) {
        Log(Format("%s %d,%d", event.c_str(), mouse.point.x, mouse.point.y));
    }

    CEventLog& m_log;
    std::string m_name;
    Color m_color;
};

}  // namespace tessavilan
