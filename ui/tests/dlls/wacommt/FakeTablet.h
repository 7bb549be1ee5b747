#pragma once

#include "touch/TabletLibrary.h"

#include <cstddef>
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

// What the stand-in exports under the driver library's names, with its own state besides.
#define QELUI_FAKE_TABLET_EXPORT extern "C" __declspec(dllexport)
QELUI_FAKE_TABLET_EXPORT qelui::ui::FakeTablet* GetFakeTablet();
QELUI_FAKE_TABLET_EXPORT int WacomMTInitialize(int version);
QELUI_FAKE_TABLET_EXPORT int WacomMTGetAttachedDeviceIDs(int* ids, std::size_t bytes);
QELUI_FAKE_TABLET_EXPORT int WacomMTGetDeviceCapabilities(int device, qelui::ui::TabletCapabilities* capabilities);
QELUI_FAKE_TABLET_EXPORT int WacomMTRegisterFingerReadCallback(int device, const void* area, int mode,
                                                               qelui::ui::TabletFingerCallback callback,
                                                               void* userData);
QELUI_FAKE_TABLET_EXPORT void WacomMTQuit();
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterAttachCallback();
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterDetachCallback();
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterBlobReadCallback();
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterRawReadCallback();
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterFingerReadHWND();
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterBlobReadHWND();
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterRawReadHWND();
