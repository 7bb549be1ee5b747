#pragma once

#include <qelui/platform/Types.h>

namespace qelui::ui {

/// A set of modifier keys, as every mouse and keyboard event carries it.
using ModKeys = Flags<unsigned char>;

inline constexpr ModKeys kNoModKeys{0};
inline constexpr ModKeys kCommandKey{0x1}; ///< Stored shortcuts may name it; Windows never reports it.
inline constexpr ModKeys kShiftKey{0x2};
inline constexpr ModKeys kControlKey{0x4};
inline constexpr ModKeys kCapsLockKey{0x8}; ///< Caps Lock is toggled on. Shortcuts ignore it.
inline constexpr ModKeys kAltKey{0x10};

/// The keys that are really held down, which is what shortcuts are compared by.
constexpr ModKeys WithoutCapsLock(ModKeys keys)
{
    return keys.Without(kCapsLockKey);
}

} // namespace qelui::ui
