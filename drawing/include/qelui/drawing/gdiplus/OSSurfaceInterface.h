#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>
#include <qelui/drawing/gdiplus/OSImageInterface.h>
#include <qelui/drawing/gdiplus/PixelRects.h>
#include <qelui/drawing/limner/DataDeleter.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/limner/SurfaceInterface.h>
#include <qelui/platform/win32/Handles.h>

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qelui::limner {

class BlendKey;
class GdiOutput;
class ScAcquireSurfaceHDC;
struct TextModes;
class OSPathInterface;
class OSPenInterface;
class OSSolidBrushInterface;
struct SharedFont;
struct TextCaches;
enum class ShadeFilled : int;
enum class KeepFrom : int;

/// The surface of the GDI+ back end, made by OSSupplier. It draws on a device context, on a bitmap of its own, on the
/// caller's memory, or as a layer over another such surface, its reference, which must outlive it.
///
/// GDI+ puts whole coordinates at the centres of pixels. Drawing is therefore shifted by half a pixel, to put them on
/// the corners, except where unsmoothed drawing at whole coordinates fills the right pixels as it is.
class QELUI_API OSSurfaceInterface : public SurfaceInterface,
                                     public qelcore::utility::SmallBlockAllocator::Allocated<OSSurfaceInterface> {
public:
    /// A window surface. It owns neither the device context nor the region, which may be null.
    OSSurfaceInterface(const SupplierInterface* supplier, HDC dc, HRGN clipRegion);

    /// A layer over the visible part of `limit`, or of everything. It starts with the reference's transform and
    /// policies, and at Flush its pixels, alpha included, replace the reference's. Where nothing is visible it is
    /// degenerate and draws straight on the reference.
    OSSurfaceInterface(const SupplierInterface* supplier, OSSurfaceInterface& reference, bool opaque,
                       const Rect32* limit);

    /// A bitmap surface, transparent at first.
    OSSurfaceInterface(const SupplierInterface* supplier, unsigned width, unsigned height);

    /// A buffer surface.
    OSSurfaceInterface(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes,
                       PixelLayout layout, void* pixels, const DataDeleterPtr& owner);

    /// Flushes.
    ~OSSurfaceInterface() override;

    const SurfaceInterface* GetOutputSurface() const override { return mReferenceSurface ? mReferenceSurface : this; }
    /// The surface that a layer draws into when it is flushed; this one when it is no layer.
    virtual SurfaceInterface* GetNonConstReferenceSurface() { return mReferenceSurface ? mReferenceSurface : this; }

    void PushStateStack() override;
    /// Raises the contract error without a matching push.
    void PopStateStack() override;

    // A layer passes these three policies on to its reference, for as long as it lives.
    void SetInterpolationPolicy(InterpolationPolicy policy) override;
    InterpolationPolicy GetInterpolationPolicy() const override { return GetState().mInterpolationPolicy; }
    void SetAntiAliasPolicy(AntiAliasPolicy policy) override;
    AntiAliasPolicy GetAntiAliasPolicy() const override { return GetState().mAntiAliasPolicy; }
    void SetTextDisplayPolicy(TextDisplayPolicy policy) override;
    TextDisplayPolicy GetTextDisplayPolicy() const override { return GetState().mTextDisplayPolicy; }

    /// @name Precise text measurement
    /// Whether single lines are measured and placed by their ink, as they are at first, or by GDI+'s typographic
    /// widths. Part of the saved state.
    ///@{
    virtual void SetPreciseTextMeasurement(bool precise) { GetState().mPreciseTextMeasurement = precise; }
    virtual bool GetPreciseTextMeasurement() const { return GetState().mPreciseTextMeasurement; }
    ///@}

    void Transform(const MatrixF& matrix) override;
    using SurfaceInterface::GetTransform;
    /// A layer's transform leads to the pixels of the surface at the bottom; see GetReferenceOffset.
    void GetTransform(MatrixF* matrix) const override;

    void Clip(const PathInterface& path, FillType fillType = FillType::Winding) override;
    /// Makes no path where the rectangle lies on whole pixels, which is clipped to as a rectangle.
    void ClipToRect(const RectF& rect) override;
    Rect32 GetClipBounds() const override;
    void GetOutputClipRects(std::vector<Rect32>* rects) const override;
    /// Also false for a rectangle that misses the region of the window surface.
    bool IsWithinClipBounds(const Rect32& rect) const override;

    void PaintRect(const ColorRGBA& color, const RectF& rect) override;
    void FillPath(const BrushInterface& brush, const PathInterface& path,
                  FillType fillType = FillType::Winding) override;
    void StrokePath(const PenInterface& pen, const PathInterface& path) override;
    /// A see-through line along the axes, unsmoothed and moved by whole pixels, is filled by GDI in the colours that
    /// GDI+'s stroke of it left there over `beneath` before, while samples stroked by GDI+ agree.
    void StrokePathOver(const PenInterface& pen, const PathInterface& path, const ColorRGBA& beneath) override;
    /// Fills by the winding rule, whatever `fillType` says.
    void ShadePath(const ShaderInterface& shader, const PathInterface& path,
                   FillType fillType = FillType::Winding) override;

    float MeasureStringWidth(const FontInterface& font, const wchar_t* text, int length = kWholeText) override;
    float MeasureMultiLineStringHeight(const FontInterface& font, const wchar_t* text, float width,
                                       int length = kWholeText) override;

    /// Draws nothing unless 0 < opacity <= 1.
    void DrawImageImpl(const ImageInterface& image, const PointF& topLeft, float opacity) override;
    void DrawImagePartImpl(const ImageInterface& image, const Rect32& part, const PointF& topLeft,
                           float opacity) override;
    /// The same image at every call. Raises DrawingError::InvalidSurfaceImage for window surfaces and layers.
    ImageInterfacePtr GetSurfaceImage() override;
    void Flush() override;
    /// Gives the drawing back from the thread's cache of blends where it comes again over the same pixels, but on a
    /// layer, which draws it each time. Copies are
    /// checked on a sample against the drawing itself, over the same pixels; the first that differs stops them on the
    /// thread for good.
    void DrawKept(const DrawingKey& key, const RectF& bounds, const std::function<void()>& draw) override;

    /// The graphics on which the surface draws, for GDI+'s flat functions, with every fill that the surface held back
    /// on them. The caller may change their transform or page: the surface forgets what it knew of them, and asks
    /// GDI+ again at their next use.
    Gdiplus::GpGraphics* GetOutputGraphics() const;
    /// Where the first pixel of the output graphics lies among the pixels to which the transform leads: for a layer,
    /// some pixels above and left of the first that it covers, as its bitmap reaches beyond them.
    Point32 GetReferenceOffset() const { return mLayerOffset; }
    /// Appends a layer's offset, negated with `undo`, to the transform of the output graphics.
    void ApplyReferenceTransform(bool undo);

    /// Where opaque colour on whole device pixels may be painted by GDI for the same pixels: on a window surface or an
    /// opaque layer whose clip lets known pixels through, under modes in which GDI+ puts such colour down unchanged,
    /// but not on a bitmap of 32 bits a pixel in memory, whose fourth byte a host may read as alpha. Empty elsewhere.
    std::optional<GdiOutput> GetGdiOutput() const;
    /// Where GDI reads and writes the device pixels that GDI+ paints, whatever the modes: on a window surface or an
    /// opaque layer where the pixels that its clip may let through are known. Its clip holds those pixels, which are
    /// more than GDI+ paints after a clip off whole pixels. Empty elsewhere.
    std::optional<GdiOutput> GetDeviceOutput() const;

protected:
    friend class ScAcquireSurfaceHDC;

    void DrawStringImpl(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                        const PointF& anchor, TextAlignment alignment) override;
    /// Takes no notice of the alignment or of the rectangle's height.
    void DrawMultiLineStringImpl(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                 const RectF& rect, TextAlignment alignment) override;

private:
    class ScPixelFrame;

    /// A clip to a rectangle that does not lie on whole pixels, in the coordinates and under the transform with which
    /// GDI+ was given it: what GDI+'s clip lets through depends on them alone.
    struct InexactClip {
        RectF rect;
        MatrixF transform;
    };

    /// The modes of the output graphics that drawing asks for, each where it is known, as the surface last read it.
    struct KnownModes {
        std::optional<Gdiplus::TextRenderingHint> hint;
        std::optional<UINT> contrast;
        std::optional<Gdiplus::CompositingMode> compositing;
        std::optional<Gdiplus::CompositingQuality> quality;
        std::optional<Gdiplus::PixelOffsetMode> pixelOffset;
        std::optional<Gdiplus::SmoothingMode> smoothing;
    };

    /// What an entry changed of the graphics that popping it sets back, without GDI+'s save: each as the graphics held
    /// it before the entry's first change to it. Under Wine a save and its restore copy the clip twice, and most
    /// entries only move the transform, set the smoothing or clip to a rectangle for what they draw.
    struct SetBack {
        std::optional<MatrixF> transform;
        std::optional<Gdiplus::SmoothingMode> smoothing;
        std::optional<Gdiplus::TextRenderingHint> hint;
        std::optional<Gdiplus::InterpolationMode> interpolation;
        /// The clip where it was one rectangle on whole device pixels under a transform that moves by whole pixels, in
        /// the coordinates of the transform that popping the entry leaves: a clip to it covers the same pixels.
        std::optional<RectF> clip;

        bool IsAny() const { return transform || smoothing || hint || interpolation || clip; }
    };

    /// The parts of the graphics that a change reaches, as flags.
    enum Change : unsigned {
        kTransformChange = 1u << 0,
        kSmoothingChange = 1u << 1,
        kHintChange = 1u << 2,
        kInterpolationChange = 1u << 3,
        kClipChange = 1u << 4,
        /// Anything that only GDI+'s save brings back.
        kOtherChange = 1u << 5,
    };

    struct SurfaceState {
        /// What GDI+ saved for the entry, before the first change to anything that it cannot set back, or as the
        /// graphics were lent after a change. Empty while none came: an entry pushed and popped around drawing alone
        /// costs GDI+ nothing.
        mutable std::optional<Gdiplus::GraphicsState> mGraphicsState;
        /// What popping the entry sets back after restoring mGraphicsState, where there is one: the changes before
        /// the save, which the save holds as they were made.
        SetBack mSetBack;
        AntiAliasPolicy mAntiAliasPolicy = AntiAliasPolicy::None;
        InterpolationPolicy mInterpolationPolicy = InterpolationPolicy::NearestNeighbor;
        TextDisplayPolicy mTextDisplayPolicy = TextDisplayPolicy::System;
        bool mPreciseTextMeasurement = true;
        /// The clip of the output graphics, in its device pixels, where it is known to be this one rectangle on
        /// whole pixels and to lie within what the device context shows; empty where it is not known.
        std::optional<RectF> mDeviceClip;
        /// The device pixels that the clip lets through, where that is known: whenever mDeviceClip is, and after
        /// clips of a few rectangles on whole pixels.
        std::optional<PixelRects> mClipPixels;
        /// The device pixels that the clip may let through, at most, where that is known: mClipPixels where those are
        /// known, else the pixels that they were before a clip to a rectangle off whole pixels, less those that the
        /// rectangle does not touch. With mInexactClips, it tells what the clip lets through within any area.
        std::optional<PixelRects> mClipReach;
        /// The rectangles off whole pixels that narrowed mClipReach, as GDI+ was given them.
        std::vector<InexactClip> mInexactClips;
        /// The world transform of the output graphics while the entry is on top, where it is known: every path that
        /// changes it keeps it, or forgets it where the change is not exact in floats. Under Wine each question to
        /// GDI+ takes a lock and an allocation, and a paint asks for the transform many times for each node.
        mutable std::optional<MatrixF> mTransform;
        /// The modes of the output graphics while the entry is on top, where they are known. A change to one forgets
        /// it, since GDI+ may keep another mode than it was given.
        mutable KnownModes mModes;
    };

    explicit OSSurfaceInterface(const SupplierInterface* supplier);

    void AdoptGraphics(OwnedGraphics graphics);
    void CreateBitmapGraphics(unsigned width, unsigned height);
    void CreateGraphicsOnSurfaceImage(std::size_t byteCount);
    void CreateMemoryDCGraphics(unsigned width, unsigned height);
    void ApplyCheapestModes();
    void CopyModesAndTransform(const OSSurfaceInterface& source);
    /// Clips to what the device context shows, and knows those pixels where they are one rectangle and GDI+ takes
    /// coordinates to the device context unchanged. On graphics just made, whose own clip is still unbounded, before
    /// any transform.
    void ClipToDeviceContext(HDC dc, HRGN part = nullptr);
    void ClipToRegion(HRGN region);

    SurfaceState& GetState() { return mStateStack.back(); }
    const SurfaceState& GetState() const { return mStateStack.back(); }
    /// The world transform of the output graphics, as the top entry knows it, or as GDI+ tells it where it does not.
    /// Checked builds compare what is known with what GDI+ tells at every use.
    const MatrixF& GetKnownTransform() const;
    /// The world transform as GDI+ tells it.
    MatrixF ReadTransform() const;
    /// The transform that takes coordinates to device pixels, and the move that does it where it only moves, as
    /// GetDeviceTransform and GetDeviceTranslation of GdiOutput.h tell them, from what the surface knows.
    std::optional<MatrixF> GetDeviceTransform() const;
    std::optional<Gdiplus::PointF> GetDeviceTranslation() const;
    /// Whether the page transform of the output graphics does nothing, once asked.
    bool IsPageUnchanged() const;
    /// The modes of the output graphics that text and colours depend on, from what the top entry knows or as GDI+
    /// tells them; empty where GDI+ does not. Checked builds compare what is known with GDI+ at every use.
    std::optional<TextModes> GetModes() const;
    /// Forgets what every entry knows of the graphics, which someone else may have changed.
    void ForgetGraphics() const;
    /// Makes sure that popping the top entry of the stack undoes a change to the graphics of the parts that `changes`
    /// flags (see Change): by noting what the graphics hold of the transform, modes and clip where the surface knows
    /// or can read them exactly, and by GDI+'s save otherwise, unless it saved already.
    void SaveGraphicsBeforeChange(unsigned changes = kOtherChange);
    /// Notes, for the top entry, what the graphics hold of each part that `changes` flags and that it has not noted
    /// yet. False, having noted nothing, where one of them is neither known nor to be read exactly.
    bool NoteSetBack(unsigned changes);
    /// Sets back on the graphics what a popped entry noted, and lets the entry now on top know it. `holds` and
    /// `holdsModes` are what the graphics are known to hold before, which need no setting.
    void ApplySetBack(const SetBack& back, const std::optional<MatrixF>& holds, const KnownModes& holdsModes);
    void UpdateTextHint();
    /// How GDI+ rasterises text under the policies. The system's setting for smooth text is read once a surface, where
    /// it matters: a paint draws many lines, and each reading asks the window system.
    Gdiplus::TextRenderingHint GetTextHint(AntiAliasPolicy antiAlias, TextDisplayPolicy textDisplay) const;

    /// The visible area among the pixels to which the transform leads.
    Rect32 GetVisiblePixels() const;
    /// Empty for a clip without bounds.
    utility::UniqueRegion GetDeviceClipRegion() const;
    void CompositeIntoReference();
    void BlitMemoryDC(const Point32& position);
    void CopyBitmap(const Point32& position);

    bool NeedsHalfPixelShift(bool onWholePixels) const;
    /// The native path that GDI+ is to draw or clip by, set up to be filled in that way where a way is given: under a
    /// transform that only moves, with its points on the steps that keep them exact wherever a layer begins, so that a
    /// paint of a part of a window covers the pixels that a paint of the whole covers.
    Gdiplus::GpPath* GetNativeToDraw(const OSPathInterface& path, std::optional<FillType> fillType) const;
    /// PaintRect in a colour of GDI+.
    void PaintPixels(Gdiplus::ARGB argb, const RectF& rect);
    /// Paints the rectangles in the colour, as PaintPixels paints each, in one call of GDI where that gives GDI+'s
    /// pixels for all of them.
    void PaintPixels(Gdiplus::ARGB argb, std::span<const RectF> rects);
    /// Fills rectangles by GDI where that gives GDI+'s pixels for each. False where it does not, having painted
    /// nothing.
    bool PaintRectsByGdi(Gdiplus::ARGB color, std::span<const RectF> rects);
    /// Puts the fill that the surface holds back on the device, where one waits. Everything that draws, reads or lends
    /// the device's pixels calls it first.
    void PaintHeldFill() const;
    /// GetGdiOutput and GetDeviceOutput, without painting the held fill first.
    std::optional<GdiOutput> MakeGdiOutput() const;
    std::optional<GdiOutput> MakeDeviceOutput() const;
    /// Holds back the opaque fill of the device pixels, and leaves out the fill held before where it covers that one's
    /// pixels. GDI+ lends its device context for it when it goes down, as it does to every fill by GDI.
    void HoldFill(const GdiOutput& gdi, const Rect32& pixels, Gdiplus::ARGB color);
    /// Notes that GDI filled the device pixels with the opaque colour, which they now hold alone.
    void NoteSolidFill(const Rect32& pixels, Gdiplus::ARGB color);
    /// Notes that the device pixels may have changed: the solid area keeps what lies beside them, once it is asked for.
    void NotePaintedOver(const Rect32& pixels);
    /// Cuts the solid area by the paints noted over it since it was last asked for.
    void CutSolidArea() const;
    /// Keeps no more than kSolidPieces of the solid area, the largest.
    void KeepLargestSolidPieces() const;
    /// Notes a change of pixels that the surface cannot place.
    void ForgetSolidArea()
    {
        mSolidArea.clear();
        mPaintedOver.clear();
    }
    /// Notes a lend of the device context to others, which the surface and those whose graphics it borrows do not
    /// follow.
    void ForgetSolidAreaOfDevice();
    /// The opaque colour that every pixel of the rectangle of device pixels holds, where the solid area covers it.
    std::optional<Gdiplus::ARGB> FindSolidColorOf(const Rect32& pixels) const;
    /// Strokes a path of rectangles and segments along the axes, through the centres of pixels, with a plain pen one
    /// pixel wide, as fills of the pixels that it covers wholly, and leaves to GDI+ only the pixels at the ends of its
    /// segments, which each way of stroking covers in a way of its own. False where it cannot, having drawn nothing.
    bool StrokeAlongPixels(const OSPenInterface& pen, const OSPathInterface& path);
    /// StrokePathOver by fills of the pixels that the thread's kept strokes know. False where it cannot, having drawn
    /// nothing.
    bool StrokeOverKnownColor(const OSPenInterface& pen, const OSPathInterface& path, Gdiplus::ARGB beneath);
    /// Has GDI+ stroke the path, or copies the stroke's pixels from the thread's cache of blends.
    void StrokeByGdiPlus(const OSPenInterface& pen, const OSPathInterface& path);
    /// Fills the path by GDI from the pixels that the thread's cache knows it to cover, where that gives GDI+'s pixels;
    /// otherwise it paints nothing, and tells whether the cache gives the fill from its next sighting on.
    ShadeFilled FillSolidByGdi(Gdiplus::ARGB color, Gdiplus::GpPath* path);
    /// Makes the paint of `paint`, or copies its pixels from the thread's cache of blends where it was painted before
    /// over the same pixels. `describe` writes down what the paint paints and answers its bounds in the coordinates of
    /// the transform, or nothing where it cannot tell; the surface adds its modes, transform and clip. With
    /// `movesWithWholePixels`, the paint's pixels are the same wherever the transform moves it by whole pixels, and a
    /// paint seen at one place is found again at another. `keepFrom` tells from which sighting on the cache keeps it.
    /// `solidFill`, where given, is the one colour with which the paint covers its bounds wholly, and nothing else.
    void PaintThroughBlendCache(const std::function<std::optional<RectF>(BlendKey&)>& describe,
                                const std::function<void()>& paint, bool movesWithWholePixels, KeepFrom keepFrom = {},
                                std::optional<Gdiplus::ARGB> solidFill = std::nullopt);
    /// Makes a kept drawing of those bounds through PaintThroughBlendCache. One larger than the cache of blends keeps
    /// is made in tiles that it keeps, each under a clip to its own device pixels, where the transform moves by whole
    /// pixels: within a clip, a drawing leaves the pixels that it leaves without it.
    void PaintKeptInTiles(const std::function<std::optional<RectF>(BlendKey&)>& describe,
                          const std::function<void()>& draw, const RectF& bounds, bool movesWithWholePixels);
    /// Whether the transform takes the rectangle's edges to whole pixels, keeping it upright.
    bool LiesOnWholePixels(const RectF& rect) const;
    static bool LiesOnWholePixels(const RectF& rect, const MatrixF& transform);
    /// Intersects the clip with a rectangle that the transform takes to whole pixels, as one rectangle, where the clip
    /// is known to be one and the transform only moves: each rectangle intersected into a clip makes every later
    /// drawing call of GDI+ combine it again, while the one rectangle of their intersection covers the same pixels.
    /// False where it cannot.
    bool NarrowDeviceClip(const RectF& rect, const MatrixF& transform);
    /// Clips to what a path of the rectangles, each added by AddRect, covers by the fill type, or to `outline` where it
    /// holds something else; `rects` are then empty. False, having clipped nothing, where the clip needs the path and
    /// `outline` is null.
    bool ClipToRects(std::span<const RectF> rects, FillType fillType, const OSPathInterface* outline);
    /// Keeps the pixels that the clip lets through known across a clip by a path of the rectangles, where they are
    /// known and the rectangles lie on whole pixels under a transform that moves by whole pixels. After a clip to one
    /// rectangle off whole pixels under such a transform it keeps the pixels that the clip may let through, and the
    /// rectangle; it forgets them all otherwise. `onWholePixels`: whether every rectangle lies on whole pixels under
    /// the transform.
    void NarrowClipPixels(std::span<const RectF> rects, bool onWholePixels, FillType fillType,
                          const MatrixF& transform);
    /// Leaves every pixel of the clip unknown.
    void ForgetClipPixels();
    /// The device pixels that the clip lets through of a further clip to `rect`, in device coordinates, whose far edges
    /// lie beyond all that is drawn under it: where the pixels of the surface's clip are known to be one rectangle and
    /// the thread has learnt where GDI+ lets the near edges of such a clip begin. Empty elsewhere.
    std::optional<Rect32> FindPixelsOfClipTo(const RectF& rect) const;
    /// Learns where GDI+ lets a clip to `rect`, in device coordinates, begin from `told`, its device clip after that
    /// clip, where the pixels of the surface's clip are known to be one rectangle.
    void LearnClipStarts(const RectF& rect, HRGN told) const;
    /// Draws a line of text in GDI+'s default format, laid out from `origin`, from the thread's layers of text where
    /// that gives GDI+'s pixels (see TextLayers). `clip` is a rectangle beyond which the line paints nothing, set as
    /// GDI+'s clip too, whose right and bottom edges lie well beyond the line's glyphs, as an em is. Both are in the
    /// coordinates of the transform. False, having painted nothing, elsewhere. `measured` is the text whose drawing to
    /// measure it by ink holds the line's glyphs.
    bool DrawLineFromLayers(const BrushInterface& brush, const FontInterface& font, UTF16StringView text,
                            UTF16StringView measured, const PointF& origin, const RectF& clip);
    /// How a line fared with GDI standing in for GDI+.
    enum class StandIn : int {
        Drawn,
        LeftToGdiPlus, ///< GDI cannot give GDI+'s pixels for it, and painted nothing.
        NeedsGraphics, ///< Only the graphics, set up for the line, tell whether it can; nothing was painted.
    };
    /// DrawLineFromLayers under the device translation `move` and the `modes` that the caller tells, which may not yet
    /// be those of the graphics: `graphicsHoldLine` tells whether they are, with the line's clip set too. Where they
    /// are not and the clip's pixels are not known, it leaves the line to be tried once they are. `solid` is the brush
    /// where it paints one colour, null for any other: a line is drawn from the brush and font that its caller has
    /// already found behind their interfaces, as are the calling thread's `caches`.
    StandIn DrawLineByDevice(TextCaches& caches, const OSSolidBrushInterface* solid, const SharedFont& shared,
                             UTF16StringView text, UTF16StringView measured, const PointF& origin, const RectF& clip,
                             const std::optional<Gdiplus::PointF>& move, const std::optional<TextModes>& modes,
                             bool graphicsHoldLine);
    /// Draws a precise line of a solid brush, opaque or translucent, by GDI (a translucent one from the layers), from
    /// the transform, modes and clip that the graphics would be given for GDI+ to draw it, without giving them: under
    /// Wine each of those calls, and the save and restore of the graphics around them, takes a lock, and a page of a
    /// list draws a line for each of its cells. `text` is one
    /// that MakeInkMeasurableText pads, `inkWidth` its measured width. Checked builds set the graphics up as GDI+ would
    /// have them and compare what they hold with what the line was drawn from.
    StandIn DrawPreciseLineByGdi(TextCaches& caches, const OSSolidBrushInterface* solid, const SharedFont& shared,
                                 UTF16StringView text, const PointF& anchor, float inkWidth, TextAlignment alignment);
    /// A `wrapWidth` of 0 draws one line on the baseline through `point`; otherwise `point` is the top left corner.
    void DrawTextLayout(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                        const PointF& point, float wrapWidth, TextAlignment alignment);

    /// The state of the device context that a window surface was made on, saved as the surface first lends it to GDI
    /// code, and put back once the surface's graphics are gone: a window's own device context keeps what is set in it
    /// from one paint to the next, and a host's code may set anything. The surface's own GDI work puts back what it
    /// sets, so a paint that lends nothing saves nothing.
    class ScLentDCState {
    public:
        ScLentDCState() = default;
        ~ScLentDCState();
        ScLentDCState(const ScLentDCState&) = delete;
        ScLentDCState& operator=(const ScLentDCState&) = delete;

        /// Saves the state of `dc`, unless it is saved already.
        void Save(HDC dc);

    private:
        HDC mDC = nullptr;
        int mSaved = 0;
    };
    /// Saves the state of the device context that lending the graphics gives GDI code, where it outlives the surface.
    void SaveDCStateBeforeLending();

    // Each of the owners here is destroyed before what it stands on.
    ScLentDCState mLentDCState;
    std::optional<ScSurfaceState> mReferenceState;
    boost::intrusive_ptr<OSImageInterface> mSurfaceImage;
    utility::UniqueDC mMemoryDC;
    utility::UniqueBitmap mCompatibleBitmap;
    std::optional<utility::ScSelectObject> mBitmapSelection;
    OwnedGraphics mGraphics; ///< Empty for a degenerate layer.

    Gdiplus::GpGraphics* mOutputGraphics = nullptr;
    OSSurfaceInterface* mReferenceSurface = nullptr; ///< Null for a degenerate layer too.
    OSSurfaceInterface* mBorrowedFrom = nullptr;     ///< The surface on whose graphics a degenerate layer draws.
    OwnedMatrix mScratchMatrix;                      ///< Saves making a matrix for each use of the transform.
    OwnedMatrix mFrameMatrix;                        ///< Keeps the transform during a ScPixelFrame.

    Rect32 mClipBounds;         ///< The pixels that the surface covers, among those to which the transform leads.
    Point32 mLayerOffset;       ///< Which of those is the first pixel of the output graphics.
    HRGN mClipRegion = nullptr; ///< The window surface's region, unless it is just the clip bounds.
    MatrixF mInitialTransformInverse;
    std::vector<SurfaceState> mStateStack;
    bool mHasSurfaceImage = false;
    /// The device context of a window surface or an opaque layer, where it takes coordinates unchanged.
    HDC mUnmappedDC = nullptr;
    /// The device context that a window surface was made on.
    HDC mGivenDC = nullptr;
    /// How that device context holds its pixels where GDI paints them as GDI+ does (see GdiOutput), once asked:
    /// asking may take the system far longer than a paint that needs no answer.
    mutable std::optional<std::uint32_t> mDeviceFormat;
    mutable bool mDeviceFormatAsked = false;
    /// Whether the system shows text as ClearType, once asked (see GetTextHint).
    mutable std::optional<bool> mSystemClearTypeOn;
    /// Whether the page transform of the output graphics does nothing, once asked; forgotten when they are lent.
    mutable std::optional<bool> mPageUnchanged;
    /// How many degenerate layers draw on the output graphics now, changing their transform behind the surface's back.
    int mLayersBorrowing = 0;
    /// What mFrameMatrix holds, where that is known, so that a ScPixelFrame need not set it again.
    mutable std::optional<MatrixF> mFrameMatrixHolds;
    bool mDirty = false;
    /// Rectangles of device pixels, apart, that the surface knows to hold one opaque colour each, as GDI filled them
    /// and nothing has drawn over them since, so that translucent text over them needs no blend with the device.
    struct SolidPiece {
        Rect32 pixels;
        Gdiplus::ARGB color = 0;
    };
    /// A list's rows are painted across and down: a few pieces keep what a row leaves of the area below it.
    static constexpr std::size_t kSolidPieces = 8;
    /// A cut leaves at most four pieces of each: room for them all, so that no paint allocates for its area.
    static constexpr std::size_t kSolidPiecesCut = 4 * kSolidPieces;
    using SolidPieces = boost::container::small_vector<SolidPiece, kSolidPiecesCut>;
    mutable SolidPieces mSolidArea;
    /// The device pixels painted over the solid area since it was last asked for, which cut it then: a page of opaque
    /// text, over which nothing asks for the area, costs a note a line. Past kMostPaintedOver the area is cut at once;
    /// a surface of a few controls notes no more than it holds without taking memory.
    static constexpr std::size_t kMostPaintedOver = 256;
    static constexpr std::size_t kUsualPaintsOver = 16;
    mutable boost::container::small_vector<Rect32, kUsualPaintsOver> mPaintedOver;
    /// An opaque fill by GDI of one rectangle that has not reached the device yet, with the clip and device that it
    /// goes down under. The next fill by GDI that covers all of its pixels leaves it out, as a view's opaque background
    /// covers the fill of its window; anything else that reaches the device, reads it, lends it or changes the clip
    /// paints it first, so that every pixel comes out as it would have.
    struct HeldFill {
        Rect32 pixels;
        Gdiplus::ARGB color = 0;
        PixelRects clip;
        std::uint32_t format = 0;
    };
    mutable std::optional<HeldFill> mHeldFill;
    /// Whether lines drawn by GDI may have left their font and settings on the device context, which Flush puts back.
    bool mLeftGdiSettings = false;
};

} // namespace qelui::limner
