#pragma once

/// The handles through which drawing code makes and holds resources:
///
///     PathP path(supplier);
///     path->AddRect(rect);
///     surface->FillPath(BrushP(supplier, color), path);
///
/// A handle made with a null supplier is empty. Replacing a resource through a null supplier, or through one that
/// raises, leaves the handle as it was.

#include <qelui/drawing/limner/BrushInterface.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/drawing/limner/PathInterface.h>
#include <qelui/drawing/limner/PenInterface.h>
#include <qelui/drawing/limner/ShaderInterface.h>
#include <qelui/drawing/limner/SharedPImpl.h>
#include <qelui/drawing/limner/SupplierInterface.h>
#include <qelui/drawing/limner/SurfaceInterface.h>

namespace qelui::limner {

/// A pen, shared by its copies.
class QELUI_API PenP : public utility::SharedPImpl<PenInterface> {
public:
    PenP() = default;
    /// A solid pen of that colour, `width` user units wide.
    PenP(const SupplierInterface* supplier, const ColorRGBA& color, float width = 1.0f);

    /// Takes a new pen; copies of the handle keep the old one.
    void Reset(const SupplierInterface* supplier, const ColorRGBA& color, float width = 1.0f);
};

/// A brush, shared by its copies.
class QELUI_API BrushP : public utility::SharedPImpl<BrushInterface> {
public:
    BrushP() = default;
    /// A brush of one flat colour.
    BrushP(const SupplierInterface* supplier, const ColorRGBA& color);

    /// Takes a new brush; copies of the handle keep the old one.
    void Reset(const SupplierInterface* supplier, const ColorRGBA& color);
};

/// A linear gradient, shared by its copies. The supplier must support linear shaders.
class QELUI_API LinearShaderP : public utility::SharedPImpl<LinearShaderInterface> {
public:
    LinearShaderP() = default;
    /// From `startColor` at `start` to `endColor` at `end`.
    LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                  const ColorRGBA& startColor, const ColorRGBA& endColor);
    /// `count` colours at `positions` from 0 to 1, ascending, the first at 0 and the last at 1.
    LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorRGBA* colors,
                  const float* positions, unsigned count);
    /// Colours at positions from 0 to 1; the outermost are extended to both ends.
    LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorStops& stops);

    /// @name Replacing the gradient
    /// Take a new gradient, as the constructors of the same arguments make it; copies of the handle keep the old one.
    ///@{
    void Reset(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorRGBA& startColor,
               const ColorRGBA& endColor);
    void Reset(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorRGBA* colors,
               const float* positions, unsigned count);
    ///@}
    /// Takes a new gradient from stops, as the constructor of the same arguments makes it.
    void ResetFromSupplier(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                           const ColorStops& stops);
};

/// A font, shared by its copies.
class QELUI_API FontP : public utility::SharedPImpl<FontInterface> {
public:
    FontP() = default;
    /// `style` may be null.
    FontP(const SupplierInterface* supplier, const wchar_t* family, const wchar_t* style, float size);

    /// Takes a new font, as the constructor makes it; copies of the handle keep the old one.
    void AcquireFont(const SupplierInterface* supplier, const wchar_t* family, const wchar_t* style, float size);
};

/// A path, shared by its copies.
class QELUI_API PathP : public utility::SharedPImpl<PathInterface> {
public:
    PathP() = default;
    /// A new, empty path.
    explicit PathP(const SupplierInterface* supplier);

    /// Takes a fresh, empty path; copies of the handle keep the old one.
    void New(const SupplierInterface* supplier);
};

/// A surface, shared by its copies.
class QELUI_API SurfaceP : public utility::SharedPImpl<SurfaceInterface> {
public:
    SurfaceP() = default;
    /// A bitmap surface.
    SurfaceP(const SupplierInterface* supplier, unsigned width, unsigned height, bool forScreen);
    /// A layer.
    SurfaceP(const SupplierInterface* supplier, SurfaceInterface* reference, bool opaque, const Rect32* limit);

    /// @name Replacing the surface
    /// Take a new bitmap surface or layer, as the constructors of the same arguments make them; copies of the handle
    /// keep the old one.
    ///@{
    void ResetFromSupplier(const SupplierInterface* supplier, unsigned width, unsigned height, bool forScreen);
    void ResetFromSupplier(const SupplierInterface* supplier, SurfaceInterface* reference, bool opaque,
                           const Rect32* limit);
    ///@}
};

/// An image, shared by its copies.
class QELUI_API ImageP : public utility::SharedPImpl<ImageInterface> {
public:
    ImageP() = default;
    /// Shares `image`, which may be null and may have no reference yet.
    explicit ImageP(ImageInterface* image) : SharedPImpl(image) {}
    /// Shares the pointer's image.
    ImageP(const ImageInterfacePtr& image) : SharedPImpl(image.get()) {}
};

/// An image over the caller's pixel memory.
class QELUI_API BufferImageP : public ImageP {
public:
    BufferImageP() = default;
    /// An image of `width` by `height` pixels over `pixels`, rows `rowBytes` apart, kept valid by `owner` for as long
    /// as the image lives.
    BufferImageP(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                 void* pixels, DataDeleterPtr owner);

    /// Takes a new buffer image, as the constructor makes it; copies of the handle keep the old one.
    void CreateFromSupplier(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes,
                            PixelLayout layout, void* pixels, DataDeleterPtr owner);
};

} // namespace qelui::limner
