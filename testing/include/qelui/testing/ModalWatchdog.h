#pragma once

#include <qelui/testing/MessagePump.h>
#include <qelui/testing/StopSignal.h>

#include <atomic>
#include <thread>

namespace qelui::testing {

/// Guards a scope that runs a modal loop (a dialog, a menu, a drag). When the scope outlasts the deadline, the test
/// fails and the loop is told to quit; when that does not help either, the process ends rather than hangs.
class ModalWatchdog {
public:
    explicit ModalWatchdog(Milliseconds deadline = kDefaultDeadline);
    ~ModalWatchdog();

private:
    void Watch(DWORD thread, Milliseconds deadline);

    std::atomic<bool> mFired = false;
    StopSignal mStop;
    std::thread mThread;
};

} // namespace qelui::testing
