#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qelui::ui {

// The records that the tablet driver's library hands over. Only the fields that are read have names.

enum class TabletFingerState : std::int32_t { None = 0, Down = 1, Hold = 2, Up = 3 };

struct TabletFinger {
    std::int32_t id;
    float x, y; ///< Screen pixels.
    std::byte unread[20];
    TabletFingerState state;
};
static_assert(sizeof(TabletFinger) == 36);

struct TabletPacket {
    std::byte unread[12];
    std::int32_t fingerCount;
    const TabletFinger* fingers;
};
static_assert(offsetof(TabletPacket, fingers) == 16);

enum class TabletDeviceType : std::int32_t { OnScreen = 1 };

struct TabletCapabilities {
    std::byte unreadBefore[8];
    TabletDeviceType type;
    std::byte unreadAfter[56];
};
static_assert(sizeof(TabletCapabilities) == 68);

/// Called on a thread of the driver's library.
using TabletFingerCallback = int (*)(const TabletPacket* packet, void* userData);

/// The tablet driver's multi-touch library. Once loaded it stays, as its threads may be running.
class TabletLibrary {
public:
    /// Null when the library is missing, lacks an entry point or refuses to start.
    static std::unique_ptr<TabletLibrary> Load();

    /// The attached devices that are screens too, in the library's order.
    std::vector<int> GetOnScreenDevices() const;

    /// A null callback removes the one that is set.
    void SetFingerCallback(int device, TabletFingerCallback callback) const;

private:
    std::vector<int> GetAttachedDevices() const;

    int (*mGetAttachedDeviceIDs)(int* ids, std::size_t bytes) = nullptr;
    int (*mGetDeviceCapabilities)(int device, TabletCapabilities* capabilities) = nullptr;
    int (*mRegisterFingerReadCallback)(int device, const void* hitRect, int mode, TabletFingerCallback callback,
                                       void* userData) = nullptr;
};

} // namespace qelui::ui
