/*
 * Puts a second surface object in front of an existing one: drawing, state changes and queries go
 * through to the reference, while a state scope held as a member brackets them. Transform, clip
 * and policies live in the reference alone, so a change made directly on it shows here too, and
 * the other way round. When several of these stand over one surface, they have to end in the
 * reverse order of their making, as their state scopes nest.
 */
#pragma once

#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/limner/SurfaceInterface.h>

namespace qelui::limner {

/// A surface that hands every operation to another one, which must outlive it.
/// Changes of transform, clip and policies made through it are undone when it is destroyed.
class QELUI_API BasicSurfaceReferenceInterface : public SurfaceInterface {
public:
    /// Raises DrawingError::UnableToCreateReference for a null reference. `opaque` has no effect.
    BasicSurfaceReferenceInterface(const SupplierInterface* supplier, SurfaceInterface* reference, bool opaque,
                                   const Rect32* clipRect);

    /// Clips to the rectangle given to the constructor, or to nothing when none was.
    void ClipToReferenceSurface(const SupplierInterface* supplier);

    using SurfaceInterface::DrawImage;
    using SurfaceInterface::GetTransform;

    const SurfaceInterface* GetOutputSurface() const override;
    SurfaceInterface* GetNonConstOutputSurface() override;

    // Works on the reference's own stack, above the state that mReferenceState holds. Pushes and
    // pops made through this object must balance before it ends; one pop too many would take away
    // the state that the scope is to restore.
    void PushStateStack() override;
    void PopStateStack() override;
    void SetInterpolationPolicy(InterpolationPolicy policy) override;
    InterpolationPolicy GetInterpolationPolicy() const override;
    void SetAntiAliasPolicy(AntiAliasPolicy policy) override;
    AntiAliasPolicy GetAntiAliasPolicy() const override;
    void SetTextDisplayPolicy(TextDisplayPolicy policy) override;
    TextDisplayPolicy GetTextDisplayPolicy() const override;

    void Transform(const MatrixF& matrix) override;
    // Hides the base's other GetTransform overloads by name, which is why the using-declaration
    // above brings them back; the same goes for DrawImage.
    void GetTransform(MatrixF* matrix) const override;
    void GetOutputTransform(MatrixF* matrix) const override;
    PointF GetTransformToScreenScale() const override;

    void Clip(const PathInterface& path, FillType fillType) override;
    void ClipToRect(const RectF& rect) override;
    // Answered by the reference, so clips that were set on it before this object was made count as
    // well.
    Rect32 GetClipBounds() const override;
    void GetOutputClipRects(std::vector<Rect32>* rects) const override;
    bool IsWithinClipBounds(const Rect32& rect) const override;
    Rect32 GetMinimumClipBounds(const Rect32& rect) const override;
    Rect32 GetMinimumHorizontalClipBounds(const Rect32& rect) const override;
    Rect32 GetMinimumVerticalClipBounds(const Rect32& rect) const override;

    void PaintRect(const ColorRGBA& color, const RectF& rect) override;
    void FillPath(const BrushInterface& brush, const PathInterface& path, FillType fillType) override;
    void StrokePath(const PenInterface& pen, const PathInterface& path) override;
    void StrokePathOver(const PenInterface& pen, const PathInterface& path, const ColorRGBA& beneath) override;
    void ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType fillType) override;

    // Overridden here and not only at DrawStringImpl, so that the reference itself applies the
    // alignment, truncation and width.
    void DrawString(const BrushInterface& brush, const FontInterface& font, const wchar_t* text, const PointF& anchor,
                    TextAlignment alignment, TextTruncation truncation, float width) override;
    void DrawStringWithUnderline(const BrushInterface& brush, const FontInterface& font, const PenInterface& pen,
                                 const wchar_t* text, const PointF& anchor, TextAlignment alignment,
                                 TextTruncation truncation, float width, int first, int last) override;
    void DrawMultiLineString(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                             const RectF& rect, TextAlignment alignment) override;
    float MeasureStringWidth(const FontInterface& font, const wchar_t* text, int length) override;
    float MeasureMultiLineStringHeight(const FontInterface& font, const wchar_t* text, float width,
                                       int length) override;

    void DrawImage(const SupplierInterface* supplier, const ImageInterface& image, const RectF& destination,
                   const RectF* source, float opacity) override;
    void DrawImageImpl(const ImageInterface& image, const PointF& topLeft, float opacity) override;
    void DrawImagePartImpl(const ImageInterface& image, const Rect32& part, const PointF& topLeft,
                           float opacity) override;
    ImageInterfacePtr GetSurfaceImage() override;
    void Flush() override;

    CacheInterfacePtr PushCacheStack(const RectF& rect, CachePreference preference) override;
    void PopCacheStack(CacheInterfacePtr cache, CachePreference preference) override;
    void DrawCache(const CacheInterface& cache) override;

protected:
    // Never reached: text goes to the reference through its own DrawString and DrawMultiLineString.
    void DrawStringImpl(const BrushInterface&, const FontInterface&, const wchar_t*, const PointF&,
                        TextAlignment) override
    {}
    // A call that did land here would draw nothing and report nothing.
    void DrawMultiLineStringImpl(const BrushInterface&, const FontInterface&, const wchar_t*, const RectF&,
                                 TextAlignment) override
    {}

private:
    // Borrowed, not counted. A C++ reference cannot be bound to null, so the constructor has to
    // turn a null pointer down before this is initialised.
    SurfaceInterface& mReferenceSurface;
    // Held by value, so the caller's rectangle need not outlive the constructor.
    Rect32 mReferenceClipRect;
    // Must stay declared after mReferenceSurface: members are destroyed in reverse order, so the
    // state is put back first. With the reference moved by 10 and then by 5 more through this
    // object, it stands at 15 until this scope ends, and at 10 again afterwards.
    ScSurfaceState mReferenceState;
};

} // namespace qelui::limner
