#pragma once

// What the whole back end shares: GDI+'s flat functions, and how their failures and foreign objects become errors.

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/DrawingError.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <typeinfo>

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

class BrushInterface;
class FontInterface;
class ImageInterface;
class PathInterface;
class PenInterface;
class ShaderInterface;
class SupplierInterface;
class SurfaceInterface;
class OSBrushInterface;
class OSSolidBrushInterface;
class OSLinearGradientBrushInterface;
class OSRadialGradientBrushInterface;
class OSFontInterface;
class OSImageInterface;
class OSImageFileInterface;
class OSImageBufferInterface;
class OSPathInterface;
class OSPenInterface;
class OSSupplier;
class OSSurfaceInterface;

/// A list of classes, which need not be complete where it is named.
template <class... Classes>
struct ClassList {};

/// The classes of the objects that this back end makes and hands out as `Interface`.
template <class Interface>
struct MadeClassesBehind {
    using List = ClassList<>;
};
template <>
struct MadeClassesBehind<BrushInterface> {
    using List = ClassList<OSSolidBrushInterface, OSLinearGradientBrushInterface, OSRadialGradientBrushInterface>;
};
template <>
struct MadeClassesBehind<OSBrushInterface> : MadeClassesBehind<BrushInterface> {};
template <>
struct MadeClassesBehind<ShaderInterface> {
    using List = ClassList<OSLinearGradientBrushInterface, OSRadialGradientBrushInterface>;
};
template <>
struct MadeClassesBehind<FontInterface> {
    using List = ClassList<OSFontInterface>;
};
template <>
struct MadeClassesBehind<ImageInterface> {
    using List = ClassList<OSImageInterface, OSImageFileInterface, OSImageBufferInterface>;
};
template <>
struct MadeClassesBehind<PathInterface> {
    using List = ClassList<OSPathInterface>;
};
template <>
struct MadeClassesBehind<PenInterface> {
    using List = ClassList<OSPenInterface>;
};
template <>
struct MadeClassesBehind<SupplierInterface> {
    using List = ClassList<OSSupplier>;
};
template <>
struct MadeClassesBehind<SurfaceInterface> {
    using List = ClassList<OSSurfaceInterface>;
};

/// Counts, for the calling thread, the casts to this back end's classes that were left to dynamic_cast, as the object
/// was of none of the classes that the back end makes: what shows that its own objects are found without it.
QELUI_API std::uint64_t CountCastsByTypeNames();
/// Counts one such cast.
QELUI_API void NoteCastByTypeNames();

/// `object` as `Own`, where it is of one of the classes `Made`; null where it is of another of them. Empty where it is
/// of none of them.
template <class Own, class Interface, class... Made>
std::optional<std::conditional_t<std::is_const_v<Interface>, const Own, Own>*> FindMadeObject(Interface& object,
                                                                                              ClassList<Made...>)
{
    using Found = std::conditional_t<std::is_const_v<Interface>, const Own, Own>;
    const std::type_info& type = typeid(object);
    std::optional<Found*> found;
    const auto match = [&]<class Class>(Class*) {
        if (&type != &typeid(Class))
            return false;
        if constexpr (std::is_base_of_v<Own, Class>)
            found = static_cast<std::conditional_t<std::is_const_v<Interface>, const Class, Class>*>(&object);
        else
            found = nullptr;
        return true;
    };
    (match(static_cast<Made*>(nullptr)) || ...);
    return found;
}

/// This back end's class behind an interface, or null for null and for any other class, as dynamic_cast answers. An
/// object of the classes that the back end makes is told by the address of its class's type information alone, which
/// is this module's own for every object made here: dynamic_cast compares the names of the classes that it passes on
/// its way, which under this runtime it does character by character, as each module may hold a copy of a class's
/// information. It is left to answer for the others, such as another back end's classes, a host's own derived from
/// this one's, or an object whose class's information another module gave.
template <class Own, class Interface>
auto* FindBackEndObject(Interface* object)
{
    using Found = std::conditional_t<std::is_const_v<Interface>, const Own, Own>;
    if (!object)
        return static_cast<Found*>(nullptr);
    using Made = typename MadeClassesBehind<std::remove_const_t<Interface>>::List;
    if (const std::optional<Found*> made = FindMadeObject<Own>(*object, Made()))
        return *made;
    NoteCastByTypeNames();
    return dynamic_cast<Found*>(object);
}

/// This back end's class behind an interface. Raises DrawingError::Unspecified for null and for any other class.
template <class Own, class Interface>
auto& BackEndCast(Interface* object)
{
    auto* const own = FindBackEndObject<Own>(object);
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
