#include "FakeTablet.h"

using namespace qelui::ui;

#define EXPORT extern "C" __declspec(dllexport)

EXPORT FakeTablet* GetFakeTablet()
{
    static FakeTablet sTablet;
    return &sTablet;
}

EXPORT int WacomMTInitialize(int version)
{
    return version == 3 ? GetFakeTablet()->initializeResult : 1;
}

EXPORT int WacomMTGetAttachedDeviceIDs(int* ids, std::size_t bytes)
{
    const FakeTablet& tablet = *GetFakeTablet();
    int count = 0;
    for (const auto& [id, type] : tablet.devices) {
        if (++count * sizeof(int) <= bytes)
            *ids++ = id;
    }
    return tablet.distortCount ? tablet.distortCount(count) : count;
}

EXPORT int WacomMTGetDeviceCapabilities(int device, TabletCapabilities* capabilities)
{
    const auto& devices = GetFakeTablet()->devices;
    if (!devices.contains(device))
        return 1;
    capabilities->type = devices.at(device);
    return 0;
}

EXPORT int WacomMTRegisterFingerReadCallback(int device, const void*, int, TabletFingerCallback callback, void*)
{
    if (callback)
        GetFakeTablet()->callbacks[device] = callback;
    else
        GetFakeTablet()->callbacks.erase(device);
    return 0;
}

// These only have to exist.
EXPORT void WacomMTQuit() {}
EXPORT void WacomMTRegisterAttachCallback() {}
EXPORT void WacomMTRegisterDetachCallback() {}
EXPORT void WacomMTRegisterBlobReadCallback() {}
EXPORT void WacomMTRegisterRawReadCallback() {}
EXPORT void WacomMTRegisterFingerReadHWND() {}
EXPORT void WacomMTRegisterBlobReadHWND() {}
EXPORT void WacomMTRegisterRawReadHWND() {}
