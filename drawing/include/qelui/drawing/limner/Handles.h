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

class QELUI_API PenP : public utility::SharedPImpl<PenInterface> {
public:
    PenP() = default;
    PenP(const SupplierInterface* supplier, const ColorRGBA& color, float width = 1.0f);

    void Reset(const SupplierInterface* supplier, const ColorRGBA& color, float width = 1.0f);
};

class QELUI_API BrushP : public utility::SharedPImpl<BrushInterface> {
public:
    BrushP() = default;
    BrushP(const SupplierInterface* supplier, const ColorRGBA& color);

    void Reset(const SupplierInterface* supplier, const ColorRGBA& color);
};

class QELUI_API LinearShaderP : public utility::SharedPImpl<LinearShaderInterface> {
public:
    LinearShaderP() = default;
    LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                  const ColorRGBA& startColor, const ColorRGBA& endColor);
    LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorRGBA* colors,
                  const float* positions, unsigned count);
    LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorStops& stops);

    void Reset(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorRGBA& startColor,
               const ColorRGBA& endColor);
    void Reset(const SupplierInterface* supplier, const PointF& start, const PointF& end, const ColorRGBA* colors,
               const float* positions, unsigned count);
    void ResetFromSupplier(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                           const ColorStops& stops);
};

class QELUI_API FontP : public utility::SharedPImpl<FontInterface> {
public:
    FontP() = default;
    /// `style` may be null.
    FontP(const SupplierInterface* supplier, const wchar_t* family, const wchar_t* style, float size);

    void AcquireFont(const SupplierInterface* supplier, const wchar_t* family, const wchar_t* style, float size);
};

class QELUI_API PathP : public utility::SharedPImpl<PathInterface> {
public:
    PathP() = default;
    explicit PathP(const SupplierInterface* supplier);

    /// Takes a fresh, empty path; copies of the handle keep the old one.
    void New(const SupplierInterface* supplier);
};

class QELUI_API SurfaceP : public utility::SharedPImpl<SurfaceInterface> {
public:
    SurfaceP() = default;
    /// A bitmap surface.
    SurfaceP(const SupplierInterface* supplier, unsigned width, unsigned height, bool forScreen);
    /// A layer.
    SurfaceP(const SupplierInterface* supplier, SurfaceInterface* reference, bool opaque, const Rect32* limit);

    void ResetFromSupplier(const SupplierInterface* supplier, unsigned width, unsigned height, bool forScreen);
    void ResetFromSupplier(const SupplierInterface* supplier, SurfaceInterface* reference, bool opaque,
                           const Rect32* limit);
};

class QELUI_API ImageP : public utility::SharedPImpl<ImageInterface> {
public:
    ImageP() = default;
    explicit ImageP(ImageInterface* image) : SharedPImpl(image) {}
    ImageP(const ImageInterfacePtr& image) : SharedPImpl(image.get()) {}
};

/// An image over the caller's pixel memory.
class QELUI_API BufferImageP : public ImageP {
public:
    BufferImageP() = default;
    BufferImageP(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                 void* pixels, DataDeleterPtr owner);

    void CreateFromSupplier(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes,
                            PixelLayout layout, void* pixels, DataDeleterPtr owner);
};

} // namespace qelui::limner
