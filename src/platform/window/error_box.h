#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/message_box.h"

namespace tessavilan {

// From now on ShowErrorBox also shows its box: in an open editor if there is one, without waiting; otherwise
// in a window of its own, which closes by itself after kStartupErrorTimeoutMs and holds the reporting thread
// for kErrorBoxWaitMs at most. Any thread.
void InstallErrorBoxes();

constexpr uint32_t kStartupErrorTimeoutMs = 10'000;

// Long enough for the box to be seen before the host goes on, short enough that a host which scans its
// plug-ins or quits hardly notices. The box stays up after it.
constexpr uint32_t kErrorBoxWaitMs = 1'000;

// While its window exists, errors reported on any thread appear as message boxes in its root, one after the
// other. An editor creates one, with empty bounds, anywhere in its tree. The root's thread.
class CErrorBoxHost final : public CWnd {
public:
    ~CErrorBoxHost() override { Destroy(); }

    // False when no host has a window. Any thread but the audio thread.
    static bool Offer(const MessageContent& error);

private:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnMessage(const Message& /*message*/) override { ShowNext(); }
    void OnMessagesLost() override { ShowNext(); }
    std::optional<MessageContent> TakeNext();
    void ShowNext();

    std::vector<MessageContent> m_waiting;  // under the lock of the list of hosts
    bool m_showing = false;
};

// Shows an error as the only content of a top-level window, on a thread of its own, until it is dismissed or
// `timeoutMs` pass. Returns when it is dismissed or after `waitMs`, whichever comes first. Boxes still up
// when the library is unloaded, or the process ends, close then. For ShowStartupError on systems with no
// message box of their own.
void ShowErrorWindow(const MessageContent& error, uint32_t timeoutMs, uint32_t waitMs);

// Closes the boxes that ShowErrorWindow left up, and returns when their threads have ended. As the process
// ends, and before a display that they use goes away. Any thread.
void CloseErrorWindows();

}  // namespace tessavilan
