#pragma once

#include <qelui/drawing/limner/SupplierInterface.h>

namespace qelui::limner {

class MeasuringContext;
class TextCachesLease;

/// The supplier of the GDI+ back end. GDI+ must run (utility::StartupShutdownGdiPlus) from before the first supplier is
/// made until it and all that it made are gone.
///
/// Any thread may make fonts and measure with them, each thread with its own caches. A thread lets go of its caches as
/// the last supplier made on it is destroyed there; one that it makes for a moment beside another leaves them.
class QELUI_API OSSupplier : public SupplierInterface {
public:
    /// A supplier of GDI+ surfaces, pens, fonts and images. GDI+ must be running.
    OSSupplier();
    ~OSSupplier() override;

    SurfaceInterface* NewWindowSurface(HDC dc, HRGN clipRegion, bool forScreen) const override;
    SurfaceInterface* NewLayerSurface(SurfaceInterface* reference, bool opaque, const Rect32* limit) const override;
    SurfaceInterface* NewBitmapSurface(unsigned width, unsigned height, bool forScreen) const override;
    SurfaceInterface* NewBufferSurface(unsigned width, unsigned height, int rowBytes, PixelLayout layout, void* pixels,
                                       DataDeleterPtr owner) const override;

    PenInterface* NewPen(const ColorRGBA& color, float width) const override;
    BrushInterface* NewSolidBrush(const ColorRGBA& color) const override;
    PathInterface* NewPath() const override;

    bool SupportsLinearShaders() const override { return GetShadersEnabled(); }
    using SupplierInterface::NewLinearShader;
    LinearShaderInterface* NewLinearShader(const PointF& start, const PointF& end, const ColorRGBA* colors,
                                           const float* positions, unsigned count) const override;
    bool SupportsRadialShaders() const override { return GetShadersEnabled(); }
    RadialShaderInterface* NewRadialShader(const PointF& center, const PointF& rim, const ColorRGBA& centerColor,
                                           const ColorRGBA& rimColor) const override;

    bool SupportsFonts() const override { return true; }
    /// A family that is not installed gives a font of the system's generic sans-serif family.
    FontInterface* NewFont(const wchar_t* family, const wchar_t* style, float size) const override;

    ImageInterface* NewImage(const qelcore::filesupport::File& file) const override;
    ImageInterface* NewImage(const utility::ResourceManager& resources, const UTF16String& name) const override;
    /// Copies the bytes, and recognises their format whatever `type` says.
    ImageInterface* NewImage(ImageFileType type, const void* bytes, std::size_t byteCount) const override;
    ImageInterface* NewImageBuffer(unsigned width, unsigned height, int rowBytes, PixelLayout layout, void* pixels,
                                   DataDeleterPtr owner) const override;

    bool SupportsPixelLayoutBGRA() const override { return true; }
    bool PrefersPixelLayoutBGRA() const override { return true; }

private:
    friend class OSFontInterface;

    ScopedPtr<MeasuringContext> mMeasuringContext;
    ScopedPtr<TextCachesLease> mTextCaches;
};

/// A new supplier of the platform's back end. The caller owns it outright, in a ScopedPtr; nobody counts references.
[[nodiscard]] QELUI_API SupplierInterface* NewOSSupplier();

/// Tells the back end that the display's settings changed, as WM_DISPLAYCHANGE does: the display's bits a pixel, which
/// decide where GDI may paint for GDI+ on a window and which it asks only once, are asked again at the next paint.
QELUI_API void ForgetDisplayFormat();

} // namespace qelui::limner
