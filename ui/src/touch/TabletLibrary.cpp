/*
 * Loads the tablet driver's multi-touch library at run time and wraps the calls needed for finger
 * input. Load checks the entry points, starts the library and only then binds the function
 * pointers. The other methods call these pointers without testing them, so an object must come
 * from Load. Device lists are fetched in repeated rounds and then narrowed down to the devices
 * that are screens.
 */
#include "touch/TabletLibrary.h"

#include <qelui/platform/Api.h>

#include <algorithm>

namespace qelui::ui {

namespace {

constexpr int kApiVersion = 3;
constexpr int kSuccess = 0;
constexpr int kProcessingMode = 1;

constexpr const char* kInitialize = "WacomMTInitialize";
constexpr const char* kGetAttachedDeviceIDs = "WacomMTGetAttachedDeviceIDs";
constexpr const char* kGetDeviceCapabilities = "WacomMTGetDeviceCapabilities";
constexpr const char* kRegisterFingerReadCallback = "WacomMTRegisterFingerReadCallback";

// A library that lacks any of these is not the version that this code is written for.
constexpr const char* kEntryPoints[] = {
    kInitialize,
    "WacomMTQuit",
    kGetAttachedDeviceIDs,
    kGetDeviceCapabilities,
    "WacomMTRegisterAttachCallback",
    "WacomMTRegisterDetachCallback",
    kRegisterFingerReadCallback,
    "WacomMTRegisterBlobReadCallback",
    "WacomMTRegisterRawReadCallback",
    "WacomMTRegisterFingerReadHWND",
    "WacomMTRegisterBlobReadHWND",
    "WacomMTRegisterRawReadHWND",
};

template <typename Function>
void Bind(Function*& function, HMODULE module, const char* name)
{
    function = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

std::unique_ptr<TabletLibrary> TabletLibrary::Load()
{
    // Neither the current directory nor PATH is searched: anybody may have left a library there.
    const HMODULE module = LoadLibraryExW(L"wacommt.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module)
        return nullptr;
    // All twelve names must be there, though only four of the functions are called. Nothing has
    // been started yet, so the library can still be unloaded here.
    if (!std::ranges::all_of(kEntryPoints, [module](const char* name) { return GetProcAddress(module, name); })) {
        FreeLibrary(module);
        return nullptr;
    }

    int (*initialize)(int version);
    Bind(initialize, module, kInitialize);
    if (initialize(kApiVersion) != kSuccess)
        return nullptr;

    auto library = std::make_unique<TabletLibrary>();
    // The names were checked above, so none of these pointers ends up null.
    Bind(library->mGetAttachedDeviceIDs, module, kGetAttachedDeviceIDs);
    Bind(library->mGetDeviceCapabilities, module, kGetDeviceCapabilities);
    Bind(library->mRegisterFingerReadCallback, module, kRegisterFingerReadCallback);
    return library;
}

std::vector<int> TabletLibrary::GetAttachedDevices() const
{
    // Devices come and go between the calls; after a few rounds the ids that fitted have to do.
    constexpr int kMaxRounds = 4;
    static constexpr int kMaxDevices = 1024;
    const auto fetch = [this](int* ids, std::size_t capacity) {
        // The capacity goes out in bytes, but the answer is a number of devices. A negative answer
        // counts as none, and the upper limit bounds the allocation.
        return static_cast<std::size_t>(std::clamp(mGetAttachedDeviceIDs(ids, capacity * sizeof(int)), 0, kMaxDevices));
    };

    std::vector<int> ids;
    // Without a buffer, this asks only for the number of devices.
    std::size_t count = fetch(nullptr, 0);
    // Ends once the count matches the buffer. If 2 devices are announced but the fetch then says
    // 3, the buffer grows to 3 and is filled again; a second answer of 3 ends the loop.
    for (int round = 0; round < kMaxRounds && count > 0 && count != ids.size(); ++round) {
        ids.resize(count);
        count = fetch(ids.data(), ids.size());
    }
    // After the last round, a count of 5 with room for 4 keeps 4 ids, and a count of 1 with room
    // for 3 drops the two stale ones.
    ids.resize(std::min(count, ids.size()));
    return ids;
}

std::vector<int> TabletLibrary::GetOnScreenDevices() const
{
    std::vector<int> devices = GetAttachedDevices();
    std::erase_if(devices, [this](int device) {
        TabletCapabilities capabilities{};
        // A device whose capabilities can't be read is left out as well.
        return mGetDeviceCapabilities(device, &capabilities) != kSuccess ||
               capabilities.type != TabletDeviceType::OnScreen;
    });
    return devices;
}

void TabletLibrary::SetFingerCallback(int device, TabletFingerCallback callback) const
{
    mRegisterFingerReadCallback(device, /*hitRect=*/nullptr, kProcessingMode, callback, /*userData=*/nullptr);
}

} // namespace qelui::ui
