#pragma once

// What the whole back end shares: GDI+'s flat functions, and how their failures and foreign objects become errors.

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/DrawingError.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace qelui::limner {

using namespace Gdiplus::DllExports;

/// The most pixels that a bitmap may have: GDI+ counts a bitmap's bytes in a signed 32-bit number.
inline constexpr std::uint64_t kMaxPixelCount = std::numeric_limits<INT>::max() / sizeof(Gdiplus::ARGB);

inline bool IsOpaque(Gdiplus::ARGB color)
{
    constexpr Gdiplus::ARGB kAlphaMask = 0xFF000000;
    return (color & kAlphaMask) == kAlphaMask;
}

/// Raises an error that GDI+ caused. In a remote desktop session, where its calls fail whenever the connection is down,
/// the error is marked as not to be shown to the user.
[[noreturn]] void ThrowGdiPlusError(DrawingError error, const UTF16String& value0 = {}, const UTF16String& value1 = {});

inline void CheckStatus(Gdiplus::Status status, DrawingError error = DrawingError::Unspecified)
{
    if (status != Gdiplus::Ok) [[unlikely]]
        ThrowGdiPlusError(error);
}

/// This back end's class behind an interface. Raises DrawingError::Unspecified for null and for any other class.
template <class Own, class Interface>
auto& BackEndCast(Interface* object)
{
    auto* own = dynamic_cast<std::conditional_t<std::is_const_v<Interface>, const Own, Own>*>(object);
    if (!own)
        ThrowDrawingError(DrawingError::Unspecified);
    return *own;
}

/// A bitmap over `pixels`, or without them over memory of GDI+'s own. Raises DrawingError::UnableToCreateImageBuffer.
OwnedBitmap CreateGdiPlusBitmap(unsigned width, unsigned height, Gdiplus::PixelFormat format, int rowBytes = 0,
                                void* pixels = nullptr);

/// Raises DrawingError::UnableToCreateImageBuffer. The bitmap must outlive the graphics.
OwnedGraphics CreateGraphicsOn(Gdiplus::GpImage* bitmap);

OwnedBrush CreateSolidFill(Gdiplus::ARGB color);

/// Holds, for a scope, the turn of the calls that make device contexts: making bitmaps, graphics and memory contexts,
/// and measuring and drawing text, for which GDI+ makes contexts of its own on a bitmap. Only Wine needs it. There each
/// device context takes an X resource on the one connection that the whole process shares, and the X library, asked
/// for resource ids by two threads at the same moment, can give one the id that the other took, and then ends the
/// process. So under Wine such calls go one thread at a time; elsewhere the scope does nothing. A thread may take the
/// turn again while it holds it.
class [[nodiscard]] ScDeviceContextTurn {
public:
    ScDeviceContextTurn();
    ~ScDeviceContextTurn();
    ScDeviceContextTurn(const ScDeviceContextTurn&) = delete;
    ScDeviceContextTurn& operator=(const ScDeviceContextTurn&) = delete;

private:
    bool mHeld;
};

/// Saves the transform, clip and modes of a graphics for a scope.
class [[nodiscard]] ScGraphicsState {
public:
    /// `knownTransform`, where given, is what the caller knows of the world transform, which the scope puts back with
    /// the graphics. Changes to the transform in the scope keep it or forget it.
    explicit ScGraphicsState(Gdiplus::GpGraphics* graphics, std::optional<MatrixF>* knownTransform = nullptr)
        : mGraphics(graphics), mKnownTransform(knownTransform)
    {
        CheckStatus(GdipSaveGraphics(mGraphics, &mState));
        if (mKnownTransform)
            mTransformBefore = *mKnownTransform;
    }
    ~ScGraphicsState()
    {
        const bool restored = GdipRestoreGraphics(mGraphics, mState) == Gdiplus::Ok;
        if (mKnownTransform)
            *mKnownTransform = restored ? mTransformBefore : std::nullopt;
    }
    ScGraphicsState(const ScGraphicsState&) = delete;
    ScGraphicsState& operator=(const ScGraphicsState&) = delete;

private:
    Gdiplus::GpGraphics* mGraphics;
    Gdiplus::GraphicsState mState = 0;
    std::optional<MatrixF>* mKnownTransform;
    std::optional<MatrixF> mTransformBefore;
};

} // namespace qelui::limner
