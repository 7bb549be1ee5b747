/*
 * Creates the GDI+ versions of surfaces, pens, brushes, paths, shaders, fonts and images behind
 * the interfaces that callers use. Most calls just construct a new object, while NewFont first
 * looks for a font it can reuse. Images from files and resources are loaded into memory and pass
 * through the overload that takes bytes. Surfaces and fonts are given this supplier.
 */
#include <qelui/drawing/gdiplus/OSSupplier.h>

#include "MeasuringContext.h"
#include "OSBrushInterface.h"
#include "OSFontInterface.h"
#include "OSImageSources.h"
#include "OSPathInterface.h"
#include "OSPenInterface.h"
#include "TextCaches.h"
#include "TextMeasurement.h"

#include <qelui/core/files/ByteStream.h>
#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>
#include <qelui/drawing/resources/ResourceManager.h>

namespace qelui::limner {

SupplierInterface* NewOSSupplier()
{
    return new OSSupplier;
}

OSSupplier::OSSupplier()
    : mMeasuringContext(std::make_unique<MeasuringContext>()), mTextCaches(std::make_unique<TextCachesLease>())
{}

// Defined here, where MeasuringContext and TextCachesLease are complete types, as unique_ptr needs
// to delete them.
OSSupplier::~OSSupplier() = default;

// The surface draws on the given device context; a null region adds no clipping of its own.
SurfaceInterface* OSSupplier::NewWindowSurface(HDC dc, HRGN clipRegion, bool forScreen) const
{
    return new OSSurfaceInterface(this, dc, clipRegion);
}

// The reference must be a surface of this back end. The limit is in the reference's coordinates:
// under a scale of 2, (10, 10) sized 20 by 5 becomes pixels (20, 20) sized 40 by 10, cut to what
// is visible. A null limit means all that is visible; an empty one gives a layer that borrows the
// reference's graphics.
SurfaceInterface* OSSupplier::NewLayerSurface(SurfaceInterface* reference, bool opaque, const Rect32* limit) const
{
    return new OSSurfaceInterface(this, BackEndCast<OSSurfaceInterface>(reference), opaque, limit);
}

// The surface draws into a bitmap of its own, which GetSurfaceImage then hands out.
SurfaceInterface* OSSupplier::NewBitmapSurface(unsigned width, unsigned height, bool forScreen) const
{
    return new OSSurfaceInterface(this, width, height);
}

SurfaceInterface* OSSupplier::NewBufferSurface(unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                                               void* pixels, DataDeleterPtr owner) const
{
    // The surface draws straight into the caller's pixels, and the owner goes on to the image that
    // wraps them.
    return new OSSurfaceInterface(this, width, height, rowBytes, layout, pixels, owner);
}

PenInterface* OSSupplier::NewPen(const ColorRGBA& color, float width) const
{
    return new OSPenInterface(color, width);
}

BrushInterface* OSSupplier::NewSolidBrush(const ColorRGBA& color) const
{
    return new OSSolidBrushInterface(color);
}

PathInterface* OSSupplier::NewPath() const
{
    return new OSPathInterface;
}

LinearShaderInterface* OSSupplier::NewLinearShader(const PointF& start, const PointF& end, const ColorRGBA* colors,
                                                   const float* positions, unsigned count) const
{
    return new OSLinearGradientBrushInterface(start, end, colors, positions, count);
}

RadialShaderInterface* OSSupplier::NewRadialShader(const PointF& center, const PointF& rim,
                                                   const ColorRGBA& centerColor, const ColorRGBA& rimColor) const
{
    return new OSRadialGradientBrushInterface(center, rim, centerColor, rimColor);
}

FontInterface* OSSupplier::NewFont(const wchar_t* family, const wchar_t* style, float size) const
{
    // A font depends on nothing but the request and the supplier that measures with it, and is never changed.
    RecentFont& recent = TextCaches::OfThisThread().recentFont;
    const UTF16StringView familyName = MakeTextView(family, kWholeText);
    const UTF16StringView styleName = MakeTextView(style, kWholeText);
    // The font is built with this supplier, so the serial is part of the match along with family,
    // style and size. Find and Keep must be given the same values, or a later request would not
    // meet the font kept for it.
    if (FontInterface* const known = recent.Find(mTextCaches->GetSerial(), familyName, styleName, size))
        return known;
    const boost::intrusive_ptr<FontInterface> font(new OSFontInterface(*this, family, style, size));
    recent.Keep(mTextCaches->GetSerial(), familyName, styleName, size, font.get());
    return font.get();
}

ImageInterface* OSSupplier::NewImage(const qelcore::filesupport::File& file) const
{
    const auto bytes = qelcore::filesupport::ReadWholeFile(file);
    // The image decodes from its own copy, so these bytes may go when the call returns.
    return NewImage(ImageFileType::PNG, bytes.data(), bytes.size());
}

ImageInterface* OSSupplier::NewImage(const utility::ResourceManager& resources, const UTF16String& name) const
{
    utility::ResourceManager::Bytes bytes;
    resources.GetBinary(name, utility::kResourceTypePNG, &bytes);
    return NewImage(ImageFileType::PNG, bytes.data(), bytes.size());
}

ImageInterface* OSSupplier::NewImage(ImageFileType type, const void* bytes, std::size_t byteCount) const
{
    // Bytes that cannot be decoded raise an error here, so no image is returned for them.
    return new OSImageFileInterface(bytes, byteCount);
}

ImageInterface* OSSupplier::NewImageBuffer(unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                                           void* pixels, DataDeleterPtr owner) const
{
    // The image takes over the owner and keeps it until its bitmap has been released.
    return new OSImageBufferInterface(width, height, rowBytes, layout, pixels, std::move(owner));
}

} // namespace qelui::limner
