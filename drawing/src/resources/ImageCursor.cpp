/*
 * Turns limner images into Win32 cursors, which are either handed to the caller or shown at once.
 * A cursor shown from an image stays in a file-level handle until the next such call replaces it.
 * Showing a null image hides the pointer instead.
 */
#include <qelui/drawing/resources/ImageCursor.h>

#include "resources/NativeCursor.h"

#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>

namespace qelui::utility {

namespace {

/// The last cursor of DisplayCursorFromImage. It has no owner, which would destroy it while the library unloads.
HCURSOR sImageCursor = nullptr;
bool sCursorHidden = false;

bool IsValid(HCURSOR cursor)
{
    return cursor && cursor != INVALID_HANDLE_VALUE;
}

UniqueCursor MakeCursor(const limner::ImageInterface& image, short hotX, short hotY)
{
    const auto resolve = [](short hot, int extent) {
        // A 32 pixel wide image with a centred hot spot gets 16.
        return hot == kHotSpotCenter ? SaturatingCast<short>(extent / 2) : hot;
    };
    const ScopedPtr<limner::SupplierInterface> supplier(limner::NewOSSupplier());
    return CreateCursorFromImage(*supplier, image, resolve(hotX, image.GetWidth()), resolve(hotY, image.GetHeight()));
}

void SetCursorHidden(bool hidden)
{
    // The system counts show and hide calls, so two hides would need two shows; only a change of
    // state is passed on.
    if (std::exchange(sCursorHidden, hidden) != hidden)
        OS_ResourceManager::ShowPlatformCursor(!hidden);
}

} // namespace

HCURSOR GetCursorFromImage(const limner::ImageInterfacePtr& image, short hotX, short hotY)
{
    if (!image)
        return nullptr;
    UniqueCursor cursor = MakeCursor(*image, hotX, hotY);
    // The caller owns the cursor and can tell a failure, INVALID_HANDLE_VALUE, from a missing
    // image, null.
    return cursor ? cursor.release() : static_cast<HCURSOR>(INVALID_HANDLE_VALUE);
}

void DisplayCursorFromImage(const limner::ImageInterfacePtr& image, short hotX, short hotY)
{
    const HCURSOR cursor = image ? MakeCursor(*image, hotX, hotY).release() : nullptr;
    DisplayCursor(cursor);
    SetCursorHidden(!image);
    // The old cursor goes last, when its successor is already current; otherwise RetireCursor
    // would have to put up the arrow in between.
    RetireCursor(UniqueCursor(std::exchange(sImageCursor, cursor)));
}

void DisplayCursor(HCURSOR cursor)
{
    if (IsValid(cursor))
        SetCursor(cursor);
}

void DisposeCursor(HCURSOR cursor)
{
    if (IsValid(cursor))
        DestroyIcon(cursor);
}

} // namespace qelui::utility
