#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>
#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/PathInterface.h>

#include <boost/container/small_vector.hpp>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qelui::limner {

class BlendKey;

/// A GDI+ path, and the current point, which GDI+ does not keep.
class QELUI_API OSPathInterface final : public PathInterface,
                                        public qelcore::utility::SmallBlockAllocator::Allocated<OSPathInterface> {
public:
    OSPathInterface();

    void MoveTo(const PointF& point) override;
    void MoveTo(const Point32& point) override;
    void LineTo(const PointF& point) override;
    void LineTo(const Point32& point) override;
    void BezierTo(const PointF& control1, const PointF& control2, const PointF& end) override;
    void BezierTo(const Point32& control1, const Point32& control2, const Point32& end) override;
    void AddRect(const RectF& rect) override;
    void AddRect(const Rect32& rect) override;
    /// Right after MoveTo the figure begins at the arc's centre, so that closing it makes a pie slice.
    void AddArc(const PointF& center, float radius, float startAngle, float sweepAngle) override;
    void ClosePath() override;

    /// Whether all coordinates came through the integer forms.
    bool IsIntegral() const { return mIntegral; }

    /// The most rectangles that GetRects tells.
    static constexpr std::size_t kMaxRects = 4;

    /// The rectangle when the path holds nothing but one, added by AddRect.
    std::optional<RectF> GetSoleRect() const;
    /// The rectangles when the path holds nothing but a few, each added by AddRect; empty otherwise.
    std::span<const RectF> GetRects() const { return {mRects.data(), mRectCount}; }

    Gdiplus::GpPath* GetNative() const { return mPath.Get(); }
    /// Writes down the native path's points, kinds of points and fill mode, and answers the bounds of the points. Empty
    /// for a path without points.
    std::optional<RectF> Describe(BlendKey& key) const;
    /// Whether every figure of the path is one straight open segment, so that a stroke of it has no corner.
    bool HasOnlySingleSegments() const;
    /// Whether the path has straight lines alone, each point on a sixteenth of a pixel: GDI+ then covers the same
    /// pixels of it wherever it is moved by whole pixels, as it does not for curves, which it flattens where they lie.
    bool IsStraightOnExactSteps() const;
    /// How many figures a path of lines along the axes usually holds: a divider, a frame, a cell's lines.
    static constexpr std::size_t kUsualAxisFigures = 4;
    /// A figure along the axes: a closed rectangle from one corner to the opposite one, or an open straight segment
    /// across or down, from its start to its end.
    struct AxisFigure {
        PointF from, to;
        bool closed = false;
    };
    /// The figures of a path, held without taking memory for the few lines and rectangles that most paths hold.
    using AxisFigures = boost::container::small_vector<AxisFigure, kUsualAxisFigures>;
    /// The figures, where each is such a rectangle or segment, of some length; empty otherwise.
    std::optional<AxisFigures> GetAxisFigures() const;
    /// The native path, set up to be filled in that way.
    Gdiplus::GpPath* GetNative(FillType fillType) const;
    /// The native path with each point on its nearest step of kShapePointSteps (the path itself where every point lies
    /// on one): what a surface draws where its transform only moves the path.
    Gdiplus::GpPath* GetNativeOnSteps() const;
    /// The same, set up to be filled in that way.
    Gdiplus::GpPath* GetNativeOnSteps(FillType fillType) const;

private:
    /// The native path's points and their kinds.
    struct NativePoints {
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
    };
    /// Empty for a path without points, or one that GDI+ does not read. Read once after each change: drawing a path
    /// asks for them several times. Checked builds compare them with GDI+'s at every use.
    const std::optional<NativePoints>& ReadNative() const;

    void StartFigure(const PointF& point);
    void AppendLine(const PointF& point);
    void AppendBezier(const PointF& control1, const PointF& control2, const PointF& end);
    void AppendRect(const RectF& rect);

    /// Called before every change, with the rectangle that it adds, if that is all it does.
    void NoteChange(const std::optional<RectF>& addedRect = std::nullopt);

    bool mIntegral = true;
    bool mOnlyRects = true; ///< Nothing has been added but rectangles, no more than kMaxRects of them.
    std::array<RectF, kMaxRects> mRects;
    std::size_t mRectCount = 0;
    bool mFigureStarted = false; ///< The last operation was MoveTo.
    PointF mFirstPoint;
    PointF mCurrentPoint;
    OwnedPath mPath;
    /// The path on steps, made when first asked for where the path has points off them, until the next change.
    mutable OwnedPath mPathOnSteps;
    mutable bool mOnStepsKnown = false;
    /// ReadNative's answer since the last change, once it was asked.
    mutable std::optional<NativePoints> mNative;
    mutable bool mNativeRead = false;
};

} // namespace qelui::limner
