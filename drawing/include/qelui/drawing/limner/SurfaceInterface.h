#pragma once

#include <qelui/drawing/limner/CacheInterface.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

#include <functional>
#include <vector>

namespace qelui::limner {

/// Something to draw on. It has a current transform, clip and rendering policies, which ScSurfaceState saves and
/// restores. Coordinates are user coordinates, which the transform maps to pixels, unless an operation says otherwise.
/// Pens, brushes and the like must come from the surface's own back end.
class QELUI_API SurfaceInterface : public RefCountedObject {
public:
    /// `supplier` is the back end that made the surface, and must outlive it.
    explicit SurfaceInterface(const SupplierInterface* supplier) : mSupplier(supplier) {}

    /// The back end that made the surface; pens, fonts and images for it come from there.
    virtual const SupplierInterface* GetSupplier() const { return mSupplier; }
    /// The back end of the output surface: this surface's own, unless it draws through another.
    virtual const SupplierInterface* GetOutputSupplier() const { return GetSupplier(); }
    /// The surface on which the pixels land: this one, unless it draws through another.
    virtual const SurfaceInterface* GetOutputSurface() const { return this; }
    /// The output surface, for changing it.
    virtual SurfaceInterface* GetNonConstOutputSurface() { return this; }

    // State

    /// @name State stack
    /// Saves the transform, the clip and the policies, and restores the last saved ones. Calls pair; prefer
    /// ScSurfaceState.
    ///@{
    virtual void PushStateStack() = 0;
    virtual void PopStateStack() = 0;
    ///@}

    /// @name Rendering policies
    /// How images are scaled, how edges are smoothed and how glyphs are rasterised, until the state is popped.
    ///@{
    virtual void SetInterpolationPolicy(InterpolationPolicy policy) = 0;
    virtual InterpolationPolicy GetInterpolationPolicy() const = 0;
    virtual void SetAntiAliasPolicy(AntiAliasPolicy policy) = 0;
    virtual AntiAliasPolicy GetAntiAliasPolicy() const = 0;
    virtual void SetTextDisplayPolicy(TextDisplayPolicy policy) = 0;
    virtual TextDisplayPolicy GetTextDisplayPolicy() const = 0;
    ///@}

    // Transform

    /// From now on a point is mapped by `matrix` first, then by the transform that was current.
    virtual void Transform(const MatrixF& matrix) = 0;
    /// From user coordinates to this surface's pixels.
    virtual void GetTransform(MatrixF* matrix) const = 0;
    /// The transform, as the other form gives it.
    MatrixF GetTransform() const;
    /// The transform under which caches are rendered; the identity unless a back end knows better.
    virtual void GetOutputTransform(MatrixF* matrix) const;
    /// From user coordinates to screen pixels; the same as GetTransform unless the surface is drawn into another one.
    virtual void GetTransformToScreen(MatrixF* matrix) const;
    /// How many screen pixels one unit along x and along y is long.
    virtual PointF GetTransformToScreenScale() const;

    // Clip

    /// Intersects the clip with the path, until the current state is popped.
    virtual void Clip(const PathInterface& path, FillType fillType = FillType::Winding) = 0;
    /// As Clip with a path of the rectangle alone, which a back end may clip to without making the path.
    virtual void ClipToRect(const RectF& rect);
    /// The bounds of the clip, in user coordinates, rounded outward.
    virtual Rect32 GetClipBounds() const = 0;
    /// The clip as rectangles of output pixels.
    virtual void GetOutputClipRects(std::vector<Rect32>* rects) const = 0;
    /// False when nothing drawn inside the rectangle could show.
    virtual bool IsWithinClipBounds(const Rect32& rect) const;
    /// Narrows the rectangle, keeping all of it that could show.
    virtual Rect32 GetMinimumClipBounds(const Rect32& rect) const;
    /// @name Narrowing along one axis
    /// As GetMinimumClipBounds, narrowing only the horizontal or only the vertical extent.
    ///@{
    virtual Rect32 GetMinimumHorizontalClipBounds(const Rect32& rect) const;
    virtual Rect32 GetMinimumVerticalClipBounds(const Rect32& rect) const;
    ///@}

    // Shapes

    /// Fills the rectangle with a flat colour, without a brush.
    virtual void PaintRect(const ColorRGBA& color, const RectF& rect) = 0;
    /// Fills the inside of the path, as `fillType` decides it.
    virtual void FillPath(const BrushInterface& brush, const PathInterface& path,
                          FillType fillType = FillType::Winding) = 0;
    /// Draws the path's outline with the pen.
    virtual void StrokePath(const PenInterface& pen, const PathInterface& path) = 0;
    /// StrokePath where the caller knows every pixel that the stroke reaches to be of the opaque colour `beneath`, as
    /// a line over a face just filled is: a surface may then give the stroke's pixels without reading those below.
    virtual void StrokePathOver(const PenInterface& pen, const PathInterface& path, const ColorRGBA& beneath);
    /// Fills the inside of the path with a shader's gradient.
    virtual void ShadePath(const ShaderInterface& shader, const PathInterface& path,
                           FillType fillType = FillType::Winding) = 0;

    // Text

    /// Draws one line whose baseline passes through `anchor`, shortened to `width` as `truncation` says.
    virtual void DrawString(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                            const PointF& anchor, TextAlignment alignment = TextAlignment::Left,
                            TextTruncation truncation = TextTruncation::None, float width = 0.0f);
    /// Also underlines the characters `first` to `last` of the shortened text, as far as it has them.
    /// A width of 0 does not shorten. Draws nothing when an index is negative or `last` is before `first`.
    virtual void DrawStringWithUnderline(const BrushInterface& brush, const FontInterface& font,
                                         const PenInterface& pen, const wchar_t* text, const PointF& anchor,
                                         TextAlignment alignment, TextTruncation truncation, float width, int first,
                                         int last);
    /// Draws the text from the top of the rectangle, wrapped at its width.
    virtual void DrawMultiLineString(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                     const RectF& rect, TextAlignment alignment = TextAlignment::Left);

    /// The width of the first `length` units of the text on one line, in user units; kWholeText for all of it.
    virtual float MeasureStringWidth(const FontInterface& font, const wchar_t* text, int length = kWholeText) = 0;
    /// The height that the first `length` units of the text take when wrapped at `width`.
    virtual float MeasureMultiLineStringHeight(const FontInterface& font, const wchar_t* text, float width,
                                               int length = kWholeText) = 0;
    /// The width of the widest line, where lines end with the platform's line ending.
    virtual float MeasureMaximumMultiLineStringWidth(const FontInterface& font, const UTF16String& text);

    // Images

    /// Stretches the part `source` of the image (in its drawing units; null for all of it) over `destination`.
    virtual void DrawImage(const SupplierInterface* supplier, const ImageInterface& image, const RectF& destination,
                           const RectF* source = nullptr, float opacity = 1.0f);
    /// Draws the image at its size in drawing units, using the variant that suits the current scale.
    void DrawImage(const ImageInterface& image, const PointF& topLeft, float opacity = 1.0f);
    /// The back end's primitive: one unit for each of the image's pixels.
    virtual void DrawImageImpl(const ImageInterface& image, const PointF& topLeft, float opacity) = 0;
    /// Draws the pixels `part` of the image, each as DrawImageImpl would draw it, and none of the others: a back end
    /// that can read only part of an image saves the cost of the rest.
    virtual void DrawImagePartImpl(const ImageInterface& image, const Rect32& part, const PointF& topLeft,
                                   float opacity);

    /// The pixels of a bitmap or buffer surface. Flush first.
    virtual ImageInterfacePtr GetSurfaceImage() = 0;
    /// Completes pending drawing; a layer is copied into its reference.
    virtual void Flush() = 0;

    // Caches

    /// Starts a cache of the rectangle; null when there is nothing to cache. Draw on the cache's surface, flush that,
    /// call PopCacheStack, and keep the cache for DrawCache.
    virtual CacheInterfacePtr PushCacheStack(const RectF& rect, CachePreference preference);
    /// Ends the cache that PushCacheStack started; the base does nothing.
    virtual void PopCacheStack(CacheInterfacePtr cache, CachePreference preference);
    /// Raises DrawingError::Unspecified for a kind of cache that this surface does not make.
    virtual void DrawCache(const CacheInterface& cache);
    /// Draws what `draw` draws on this surface, all of whose pixels lie within `bounds` (in the coordinates of the
    /// transform). `key` holds all else that those pixels depend on besides the pixels below them and the surface's
    /// transform, clip and modes. A back end may then give back, by one copy, the pixels that the same drawing left
    /// before where it comes again over the same pixels; it checks a sample of such copies against the drawing itself.
    /// The base draws.
    virtual void DrawKept(const DrawingKey& key, const RectF& bounds, const std::function<void()>& draw);

protected:
    /// The back end's primitive for DrawString: one line, unshortened, its baseline through `anchor`.
    virtual void DrawStringImpl(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                const PointF& anchor, TextAlignment alignment) = 0;
    /// The back end's primitive for DrawMultiLineString.
    virtual void DrawMultiLineStringImpl(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                         const RectF& rect, TextAlignment alignment) = 0;

private:
    const SupplierInterface* mSupplier;
};

/// A debugging aid: while not 0, windows flash what they are about to repaint in green for that many milliseconds.
QELUI_API void SetRedrawDebugFlashDelay(unsigned long milliseconds);
/// The delay that SetRedrawDebugFlashDelay set; 0 when windows do not flash.
QELUI_API unsigned long GetRedrawDebugFlashDelay();

} // namespace qelui::limner
