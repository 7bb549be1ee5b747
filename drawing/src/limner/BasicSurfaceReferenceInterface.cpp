#include <qelui/drawing/limner/BasicSurfaceReferenceInterface.h>

#include <qelui/drawing/limner/Handles.h>

namespace qelui::limner {

namespace {

SurfaceInterface& RequireReference(SurfaceInterface* reference)
{
    if (!reference)
        ThrowDrawingError(DrawingError::UnableToCreateReference);
    return *reference;
}

} // namespace

BasicSurfaceReferenceInterface::BasicSurfaceReferenceInterface(const SupplierInterface* supplier,
                                                               SurfaceInterface* reference, bool,
                                                               const Rect32* clipRect)
    : SurfaceInterface(supplier),
      mReferenceSurface(RequireReference(reference)),
      mReferenceClipRect(clipRect ? *clipRect : Rect32()),
      mReferenceState(mReferenceSurface)
{}

void BasicSurfaceReferenceInterface::ClipToReferenceSurface(const SupplierInterface* supplier)
{
    const PathP outline(supplier);
    outline->AddRect(RectF(mReferenceClipRect));
    mReferenceSurface.Clip(outline, FillType::Winding);
}

const SurfaceInterface* BasicSurfaceReferenceInterface::GetOutputSurface() const
{
    return &mReferenceSurface;
}

SurfaceInterface* BasicSurfaceReferenceInterface::GetNonConstOutputSurface()
{
    return &mReferenceSurface;
}

void BasicSurfaceReferenceInterface::PushStateStack()
{
    mReferenceSurface.PushStateStack();
}

void BasicSurfaceReferenceInterface::PopStateStack()
{
    mReferenceSurface.PopStateStack();
}

void BasicSurfaceReferenceInterface::SetInterpolationPolicy(InterpolationPolicy policy)
{
    mReferenceSurface.SetInterpolationPolicy(policy);
}

InterpolationPolicy BasicSurfaceReferenceInterface::GetInterpolationPolicy() const
{
    return mReferenceSurface.GetInterpolationPolicy();
}

void BasicSurfaceReferenceInterface::SetAntiAliasPolicy(AntiAliasPolicy policy)
{
    mReferenceSurface.SetAntiAliasPolicy(policy);
}

AntiAliasPolicy BasicSurfaceReferenceInterface::GetAntiAliasPolicy() const
{
    return mReferenceSurface.GetAntiAliasPolicy();
}

void BasicSurfaceReferenceInterface::SetTextDisplayPolicy(TextDisplayPolicy policy)
{
    mReferenceSurface.SetTextDisplayPolicy(policy);
}

TextDisplayPolicy BasicSurfaceReferenceInterface::GetTextDisplayPolicy() const
{
    return mReferenceSurface.GetTextDisplayPolicy();
}

void BasicSurfaceReferenceInterface::Transform(const MatrixF& matrix)
{
    mReferenceSurface.Transform(matrix);
}

void BasicSurfaceReferenceInterface::GetTransform(MatrixF* matrix) const
{
    mReferenceSurface.GetTransform(matrix);
}

void BasicSurfaceReferenceInterface::GetOutputTransform(MatrixF* matrix) const
{
    mReferenceSurface.GetOutputTransform(matrix);
}

PointF BasicSurfaceReferenceInterface::GetTransformToScreenScale() const
{
    return mReferenceSurface.GetTransformToScreenScale();
}

void BasicSurfaceReferenceInterface::Clip(const PathInterface& path, FillType fillType)
{
    mReferenceSurface.Clip(path, fillType);
}

void BasicSurfaceReferenceInterface::ClipToRect(const RectF& rect)
{
    mReferenceSurface.ClipToRect(rect);
}

Rect32 BasicSurfaceReferenceInterface::GetClipBounds() const
{
    return mReferenceSurface.GetClipBounds();
}

void BasicSurfaceReferenceInterface::GetOutputClipRects(std::vector<Rect32>* rects) const
{
    mReferenceSurface.GetOutputClipRects(rects);
}

bool BasicSurfaceReferenceInterface::IsWithinClipBounds(const Rect32& rect) const
{
    return mReferenceSurface.IsWithinClipBounds(rect);
}

Rect32 BasicSurfaceReferenceInterface::GetMinimumClipBounds(const Rect32& rect) const
{
    return mReferenceSurface.GetMinimumClipBounds(rect);
}

Rect32 BasicSurfaceReferenceInterface::GetMinimumHorizontalClipBounds(const Rect32& rect) const
{
    return mReferenceSurface.GetMinimumHorizontalClipBounds(rect);
}

Rect32 BasicSurfaceReferenceInterface::GetMinimumVerticalClipBounds(const Rect32& rect) const
{
    return mReferenceSurface.GetMinimumVerticalClipBounds(rect);
}

void BasicSurfaceReferenceInterface::PaintRect(const ColorRGBA& color, const RectF& rect)
{
    mReferenceSurface.PaintRect(color, rect);
}

void BasicSurfaceReferenceInterface::FillPath(const BrushInterface& brush, const PathInterface& path, FillType fillType)
{
    mReferenceSurface.FillPath(brush, path, fillType);
}

void BasicSurfaceReferenceInterface::StrokePath(const PenInterface& pen, const PathInterface& path)
{
    mReferenceSurface.StrokePath(pen, path);
}

void BasicSurfaceReferenceInterface::StrokePathOver(const PenInterface& pen, const PathInterface& path,
                                                    const ColorRGBA& beneath)
{
    mReferenceSurface.StrokePathOver(pen, path, beneath);
}

void BasicSurfaceReferenceInterface::ShadePath(const ShaderInterface& shader, const PathInterface& path,
                                               FillType fillType)
{
    mReferenceSurface.ShadePath(shader, path, fillType);
}

void BasicSurfaceReferenceInterface::DrawString(const BrushInterface& brush, const FontInterface& font,
                                                const wchar_t* text, const PointF& anchor, TextAlignment alignment,
                                                TextTruncation truncation, float width)
{
    mReferenceSurface.DrawString(brush, font, text, anchor, alignment, truncation, width);
}

void BasicSurfaceReferenceInterface::DrawStringWithUnderline(const BrushInterface& brush, const FontInterface& font,
                                                             const PenInterface& pen, const wchar_t* text,
                                                             const PointF& anchor, TextAlignment alignment,
                                                             TextTruncation truncation, float width, int first,
                                                             int last)
{
    mReferenceSurface.DrawStringWithUnderline(brush, font, pen, text, anchor, alignment, truncation, width, first,
                                              last);
}

void BasicSurfaceReferenceInterface::DrawMultiLineString(const BrushInterface& brush, const FontInterface& font,
                                                         const wchar_t* text, const RectF& rect,
                                                         TextAlignment alignment)
{
    mReferenceSurface.DrawMultiLineString(brush, font, text, rect, alignment);
}

float BasicSurfaceReferenceInterface::MeasureStringWidth(const FontInterface& font, const wchar_t* text, int length)
{
    return mReferenceSurface.MeasureStringWidth(font, text, length);
}

float BasicSurfaceReferenceInterface::MeasureMultiLineStringHeight(const FontInterface& font, const wchar_t* text,
                                                                   float width, int length)
{
    return mReferenceSurface.MeasureMultiLineStringHeight(font, text, width, length);
}

void BasicSurfaceReferenceInterface::DrawImage(const SupplierInterface* supplier, const ImageInterface& image,
                                               const RectF& destination, const RectF* source, float opacity)
{
    mReferenceSurface.DrawImage(supplier, image, destination, source, opacity);
}

void BasicSurfaceReferenceInterface::DrawImageImpl(const ImageInterface& image, const PointF& topLeft, float opacity)
{
    mReferenceSurface.DrawImageImpl(image, topLeft, opacity);
}

void BasicSurfaceReferenceInterface::DrawImagePartImpl(const ImageInterface& image, const Rect32& part,
                                                       const PointF& topLeft, float opacity)
{
    mReferenceSurface.DrawImagePartImpl(image, part, topLeft, opacity);
}

ImageInterfacePtr BasicSurfaceReferenceInterface::GetSurfaceImage()
{
    return mReferenceSurface.GetSurfaceImage();
}

void BasicSurfaceReferenceInterface::Flush()
{
    mReferenceSurface.Flush();
}

CacheInterfacePtr BasicSurfaceReferenceInterface::PushCacheStack(const RectF& rect, CachePreference preference)
{
    return mReferenceSurface.PushCacheStack(rect, preference);
}

void BasicSurfaceReferenceInterface::PopCacheStack(CacheInterfacePtr cache, CachePreference preference)
{
    mReferenceSurface.PopCacheStack(std::move(cache), preference);
}

void BasicSurfaceReferenceInterface::DrawCache(const CacheInterface& cache)
{
    mReferenceSurface.DrawCache(cache);
}

} // namespace qelui::limner
