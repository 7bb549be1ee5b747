#include "FakeTablet.h"

using namespace qelui::ui;

QELUI_FAKE_TABLET_EXPORT FakeTablet* GetFakeTablet()
{
    static FakeTablet sTablet;
    return &sTablet;
}

QELUI_FAKE_TABLET_EXPORT int WacomMTInitialize(int version)
{
    return version == 3 ? GetFakeTablet()->initializeResult : 1;
}

QELUI_FAKE_TABLET_EXPORT int WacomMTGetAttachedDeviceIDs(int* ids, std::size_t bytes)
{
    const FakeTablet& tablet = *GetFakeTablet();
    int count = 0;
    for (const auto& [id, type] : tablet.devices) {
        if (++count * sizeof(int) <= bytes)
            *ids++ = id;
    }
    return tablet.distortCount ? tablet.distortCount(count) : count;
}

QELUI_FAKE_TABLET_EXPORT int WacomMTGetDeviceCapabilities(int device, TabletCapabilities* capabilities)
{
    const auto& devices = GetFakeTablet()->devices;
    if (!devices.contains(device))
        return 1;
    capabilities->type = devices.at(device);
    return 0;
}

QELUI_FAKE_TABLET_EXPORT int WacomMTRegisterFingerReadCallback(int device, const void*, int,
                                                               TabletFingerCallback callback, void*)
{
    if (callback)
        GetFakeTablet()->callbacks[device] = callback;
    else
        GetFakeTablet()->callbacks.erase(device);
    return 0;
}

// These only have to exist.
QELUI_FAKE_TABLET_EXPORT void WacomMTQuit() {}
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterAttachCallback() {}
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterDetachCallback() {}
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterBlobReadCallback() {}
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterRawReadCallback() {}
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterFingerReadHWND() {}
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterBlobReadHWND() {}
QELUI_FAKE_TABLET_EXPORT void WacomMTRegisterRawReadHWND() {}
