#pragma once

#include "touch/TabletLibrary.h"

#include <functional>
#include <map>

namespace qelui::ui {

/// The state of the stand-in for the tablet driver's library, which exports it as "GetFakeTablet".
struct FakeTablet {
    int initializeResult = 0;
    std::map<int, TabletDeviceType> devices;
    /// Changes the number of devices that the library reports.
    std::function<int(int count)> distortCount;
    std::map<int, TabletFingerCallback> callbacks;
};

} // namespace qelui::ui
