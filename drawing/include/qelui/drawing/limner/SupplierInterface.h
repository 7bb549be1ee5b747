#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/DataDeleter.h>
#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

#include <utility>
#include <vector>

namespace qelcore::filesupport {
class File;
}

namespace qelui::utility {
class ResourceManager;
}

namespace qelui::limner {

/// Positions from 0 to 1, ascending, with their colours.
using ColorStops = std::vector<std::pair<float, ColorRGBA>>;

/// The factory of a drawing back end.
/// Every New... returns an object without references, for a handle (Handles.h) or an intrusive pointer to adopt, and
/// raises a DrawingError when the platform refuses. The supplier must outlive what it makes.
class QELUI_API SupplierInterface : public RefCountedObject {
public:
    /// Draws on a device context, inside the region when one is given. `forScreen` is a hint.
    virtual SurfaceInterface* NewWindowSurface(HDC dc, HRGN clipRegion, bool forScreen) const = 0;
    /// Covers the clip bounds of `reference`, cut by `limit` when given. What is drawn reaches the reference at Flush.
    virtual SurfaceInterface* NewLayerSurface(SurfaceInterface* reference, bool opaque, const Rect32* limit) const = 0;
    /// An offscreen surface, read with GetSurfaceImage. `forScreen` is a hint.
    virtual SurfaceInterface* NewBitmapSurface(unsigned width, unsigned height, bool forScreen) const = 0;
    /// Draws into the caller's memory and keeps its owner alive.
    virtual SurfaceInterface* NewBufferSurface(unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                                               void* pixels, DataDeleterPtr owner) const = 0;

    /// A solid pen, `width` user units wide.
    virtual PenInterface* NewPen(const ColorRGBA& color, float width) const = 0;
    /// A brush of one flat colour.
    virtual BrushInterface* NewSolidBrush(const ColorRGBA& color) const = 0;
    /// A new, empty path.
    virtual PathInterface* NewPath() const = 0;

    /// Whether NewLinearShader works here; controls draw flat colours where it does not.
    virtual bool SupportsLinearShaders() const = 0;
    /// Needs two stops at least, ascending, the first at 0 and the last at 1.
    virtual LinearShaderInterface* NewLinearShader(const PointF& start, const PointF& end, const ColorRGBA* colors,
                                                   const float* positions, unsigned count) const = 0;
    /// From `startColor` at `start` to `endColor` at `end`.
    LinearShaderInterface* NewLinearShader(const PointF& start, const PointF& end, const ColorRGBA& startColor,
                                           const ColorRGBA& endColor) const;
    /// Needs one stop at least. The outermost colours are extended to 0 and 1.
    LinearShaderInterface* NewLinearShader(const PointF& start, const PointF& end, const ColorStops& stops) const;

    /// Whether NewRadialShader works here.
    virtual bool SupportsRadialShaders() const = 0;
    /// Covers the circle around `center` that passes through `rim`.
    virtual RadialShaderInterface* NewRadialShader(const PointF& center, const PointF& rim,
                                                   const ColorRGBA& centerColor, const ColorRGBA& rimColor) const = 0;

    /// Whether NewFont works here.
    virtual bool SupportsFonts() const = 0;
    /// `style` is "Bold", "Italic" or "Bold Italic"; anything else, null too, is regular. `size` is in drawing units.
    virtual FontInterface* NewFont(const wchar_t* family, const wchar_t* style, float size) const = 0;

    /// Decodes an image file of any type that the back end reads.
    virtual ImageInterface* NewImage(const qelcore::filesupport::File& file) const = 0;
    /// Decodes the resource of that name and the type "png".
    virtual ImageInterface* NewImage(const utility::ResourceManager& resources, const UTF16String& name) const = 0;
    /// Decodes the bytes of a PNG or JPEG file.
    virtual ImageInterface* NewImage(ImageFileType type, const void* bytes, std::size_t byteCount) const = 0;
    /// Shows the caller's memory, without copying it, and keeps its owner alive.
    virtual ImageInterface* NewImageBuffer(unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                                           void* pixels, DataDeleterPtr owner) const = 0;

    /// Whether surfaces would rather cache drawings than draw them anew; a node's default cache policy follows it.
    virtual bool PrefersToCacheAggressively() const { return false; }
    /// @name Pixel layouts
    /// Which layouts of buffer memory the back end can draw into and show, and which it draws fastest.
    ///@{
    virtual bool SupportsPixelLayoutBGRA() const { return false; }
    virtual bool PrefersPixelLayoutBGRA() const { return false; }
    virtual bool SupportsPixelLayoutARGB() const { return false; }
    virtual bool PrefersPixelLayoutARGB() const { return false; }
    ///@}

    /// @name Shaders
    /// With shaders off, controls draw solid colours in place of gradients. They are on at first.
    ///@{
    bool GetShadersEnabled() const { return mShadersEnabled; }
    void SetShadersEnabled(bool enabled) { mShadersEnabled = enabled; }
    ///@}

private:
    bool mShadersEnabled = true;
};

} // namespace qelui::limner
