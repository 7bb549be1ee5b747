#pragma once

// Owners of Win32 handles, and scopes for the calls that come in pairs. None of them raises: where the system refuses,
// the owner is empty and tests false.

#include <qelui/platform/Api.h>

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

namespace qelui::utility {

namespace detail {

// Named types, since the address of an imported function is no constant and differs between modules.
struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const noexcept { ::DeleteObject(object); }
};
struct DeleteDeviceContext {
    void operator()(HDC dc) const noexcept { ::DeleteDC(dc); }
};
struct FreeGlobalBlock {
    void operator()(HGLOBAL block) const noexcept { ::GlobalFree(block); }
};
struct FreeLoadedModule {
    void operator()(HMODULE module) const noexcept { ::FreeLibrary(module); }
};
struct DestroyIconOrCursor {
    void operator()(HICON icon) const noexcept { ::DestroyIcon(icon); }
};
struct DestroyNativeMenu {
    void operator()(HMENU menu) const noexcept { ::DestroyMenu(menu); }
};
struct CloseRegistryKey {
    void operator()(HKEY key) const noexcept { ::RegCloseKey(key); }
};

} // namespace detail

/// A std::unique_ptr over a handle for which null means "none".
template <class Handle, class Deleter>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

using UniqueBitmap = UniqueHandle<HBITMAP, detail::DeleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, detail::DeleteGdiObject>;
using UniqueFont = UniqueHandle<HFONT, detail::DeleteGdiObject>;
using UniquePen = UniqueHandle<HPEN, detail::DeleteGdiObject>;
using UniqueRegion = UniqueHandle<HRGN, detail::DeleteGdiObject>;
/// From CreateCompatibleDC or CreateDC; see ScWindowDC for GetDC.
using UniqueDC = UniqueHandle<HDC, detail::DeleteDeviceContext>;
using UniqueGlobal = UniqueHandle<HGLOBAL, detail::FreeGlobalBlock>;
using UniqueModule = UniqueHandle<HMODULE, detail::FreeLoadedModule>;
/// Not for the shared handles of LoadIcon and LoadCursor.
using UniqueIcon = UniqueHandle<HICON, detail::DestroyIconOrCursor>;
using UniqueCursor = UniqueIcon;
using UniqueMenu = UniqueHandle<HMENU, detail::DestroyNativeMenu>;
using UniqueRegistryKey = UniqueHandle<HKEY, detail::CloseRegistryKey>;

/// Borrows the device context of a window's client area, or with null that of the screen.
class [[nodiscard]] ScWindowDC {
public:
    /// Calls GetDC for the window, or for the screen with null; the DC is null when the system refuses.
    explicit ScWindowDC(HWND window = nullptr) : mWindow(window), mDC(::GetDC(window)) {}
    ~ScWindowDC()
    {
        if (mDC)
            ::ReleaseDC(mWindow, mDC);
    }
    ScWindowDC(const ScWindowDC&) = delete;
    ScWindowDC& operator=(const ScWindowDC&) = delete;

    /// The device context, or null when GetDC failed. It stays this object's to release.
    HDC Get() const { return mDC; }
    /// Whether GetDC gave a device context.
    explicit operator bool() const { return mDC != nullptr; }

private:
    HWND mWindow;
    HDC mDC;
};

/// Selects a bitmap, brush, font or pen into a device context. Declare it after the owners of both.
class [[nodiscard]] ScSelectObject {
public:
    /// Selects `object` into `dc`; the object that it replaces is selected again when the scope ends.
    ScSelectObject(HDC dc, HGDIOBJ object) : mDC(dc), mPrevious(::SelectObject(dc, object)) {}
    ~ScSelectObject()
    {
        if (mPrevious)
            ::SelectObject(mDC, mPrevious);
    }
    ScSelectObject(const ScSelectObject&) = delete;
    ScSelectObject& operator=(const ScSelectObject&) = delete;

    /// Whether the selection succeeded; when it did not, nothing is selected back.
    explicit operator bool() const { return mPrevious != nullptr; }

private:
    HDC mDC;
    HGDIOBJ mPrevious;
};

/// Locks a block of global memory, which it does not own.
class [[nodiscard]] ScGlobalLock {
public:
    /// Locks `block`, which may be null; the lock is released when the scope ends.
    explicit ScGlobalLock(HGLOBAL block) : mBlock(block), mData(block ? ::GlobalLock(block) : nullptr) {}
    ~ScGlobalLock()
    {
        if (mData)
            ::GlobalUnlock(mBlock);
    }
    ScGlobalLock(const ScGlobalLock&) = delete;
    ScGlobalLock& operator=(const ScGlobalLock&) = delete;

    /// The first byte of the block, or null when it could not be locked.
    void* Get() const { return mData; }
    /// Whether the block is locked.
    explicit operator bool() const { return mData != nullptr; }

    /// The whole elements that the block holds; none when it could not be locked.
    template <class T = std::byte>
    std::span<T> GetSpan() const
    {
        return {static_cast<T*>(mData), mData ? ::GlobalSize(mBlock) / sizeof(T) : 0};
    }

private:
    HGLOBAL mBlock;
    void* mData;
};

/// Destroys a window when the scope ends.
class QELUI_API ScDestroyWindow {
public:
    /// Takes charge of `window`, which may be null.
    explicit ScDestroyWindow(HWND window = nullptr) : mWindow(window) {}
    ~ScDestroyWindow();
    ScDestroyWindow(const ScDestroyWindow&) = delete;
    ScDestroyWindow& operator=(const ScDestroyWindow&) = delete;

    /// The window held, which stays this object's to destroy.
    HWND Get() const { return mWindow; }
    /// Destroys the window held so far, unless it is that very one.
    void Set(HWND window);

private:
    HWND mWindow;
};

} // namespace qelui::utility
