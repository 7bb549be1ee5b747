/*
 * Paints a slider thumb as a stack of filled polygons, in colours chosen by its state. DrawThumb
 * clips to the thumb's bounds and picks the paint method for the direction. Each of these derives
 * its polygons from three nested rectangles, the body, the face inside it and the focus ring
 * around it, and paints from the shadow upwards, so that a later layer leaves just a rim of the
 * earlier one in view. A left pointer is an upward one turned, and a right pointer is a left one
 * mirrored.
 */
#include <qelui/controls/sliders/UI_Slider.h>

#include "SliderMetrics.h"

#include <qelui/controls/sliders/SliderColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using enum SliderDirection;

namespace {

// Colours

struct Gradient {
    UI_Color start, end;
    float middle; ///< How far from its start it reaches the mean of its colours.
    int angle;
};

struct ThumbColors {
    UI_Color shadow, base;
    Gradient outline, face;
    UI_Color highlight;
};

constexpr float kOutlineMiddle = 0.4121f;
constexpr float kFaceMiddle = 0.4011f;
constexpr float kPressedFaceMiddle = 0.6293f;
constexpr int kDownwards = utils::kGradientTopToBottom;
constexpr int kUpwards = utils::kGradientBottomToTop;

constexpr Gradient kOutline{kSliderThumbOutlineTop, kSliderThumbOutlineBottom, kOutlineMiddle, kDownwards};

constexpr ThumbColors kNormalThumb{
    .shadow = kSliderThumbShadow,
    .base = kSliderThumbBase,
    .outline = kOutline,
    .face = {kSliderThumbFaceBottom, kSliderThumbFaceTop, kFaceMiddle, kUpwards},
    .highlight = kSliderThumbHighlight,
};
constexpr ThumbColors kRolloverThumb{
    .shadow = kSliderThumbShadowRollover,
    .base = kSliderThumbBase,
    .outline = kOutline,
    .face = {kSliderThumbFaceRolloverBottom, kSliderThumbFaceRolloverTop, kFaceMiddle, kUpwards},
    .highlight = kSliderThumbHighlightRollover,
};
// This face runs downwards where the other states run upwards, so its top colour comes first.
constexpr ThumbColors kPressedThumb{
    .shadow = kSliderThumbShadowPressed,
    .base = kSliderThumbBase,
    .outline = kOutline,
    .face = {kSliderThumbFacePressedTop, kSliderThumbFacePressedBottom, kPressedFaceMiddle, kDownwards},
    .highlight = kSliderThumbHighlightPressed,
};
constexpr ThumbColors kDisabledThumb{
    .shadow = kSliderThumbShadowDisabled,
    .base = kSliderThumbBaseDisabled,
    .outline = {kSliderThumbOutlineDisabledTop, kSliderThumbOutlineDisabledBottom, kOutlineMiddle, kDownwards},
    .face = {kSliderThumbFaceDisabledBottom, kSliderThumbFaceDisabledTop, kFaceMiddle, kUpwards},
    .highlight = kSliderThumbHighlightDisabled,
};

// Disabled wins over pressed, and pressed over rollover. The result refers to a constant, so the
// painter can keep the reference.
const ThumbColors& ChooseColors(const DrawParameters& thumb)
{
    if (thumb.IsDisabled())
        return kDisabledThumb;
    if (thumb.IsDown())
        return kPressedThumb;
    return thumb.IsRollover() ? kRolloverThumb : kNormalThumb;
}

// Shapes. Every tip is one unit wide, and every band one unit thick.

using Corners = std::vector<PointF>;

constexpr float kHalfTip = 0.5f;
constexpr float kQuarterTurnLeft = -90;

/// The lines of a rectangle that the shapes are built on.
struct Guides {
    explicit Guides(const RectF& rect)
        : left(rect.x),
          top(rect.y),
          right(rect.Right()),
          bottom(rect.Bottom()),
          cx(rect.Center().x),
          cy(rect.Center().y),
          leftThird(left + rect.width / 3),
          rightThird(right - rect.width / 3),
          upperThird(top + rect.height / 3),
          lowerThird(bottom - rect.height / 3)
    {}

    // The thirds are computed from these members, and members are initialised in the order of
    // their declaration, so these must stay first.
    float left, top, right, bottom, cx, cy;
    float leftThird, rightThird, upperThird, lowerThird;
};

// clang-format off

Corners Box(const RectF& rect)
{
    return {rect.TopLeft(), rect.TopRight(), rect.BottomRight(), rect.BottomLeft()};
}

/// Where the sides of an upward pointer begin to narrow.
float GetShoulder(const RectF& rect)
{
    // An odd unit goes to the straight part, which keeps the shoulder on a whole number: 0 to 15
    // gives 15 - 8 = 7.
    return rect.Bottom() - std::ceil(rect.height / 2);
}

Corners UpPointer(const RectF& rect)
{
    const Guides g(rect);
    const float shoulder = GetShoulder(rect);
    return {{g.left, g.bottom}, {g.right, g.bottom}, {g.right, shoulder},
            {g.cx + kHalfTip, g.top}, {g.cx - kHalfTip, g.top}, {g.left, shoulder}};
}

/// The band inside the two edges that run from the shoulders up to the tip.
Corners UpperBand(const RectF& rect, float shoulder)
{
    // The path runs from the left shoulder to a point one unit below the tip and on to the right
    // shoulder, then returns over the tip along the outer edge. `shoulder` has to match the shape
    // beneath, or the band leaves its edges.
    const Guides g(rect);
    return {{g.left, shoulder}, {g.left + 1, shoulder}, {g.cx, g.top + 1}, {g.right - 1, shoulder},
            {g.right, shoulder}, {g.cx + kHalfTip, g.top}, {g.cx - kHalfTip, g.top}};
}

/// `drop` lowers the shoulders and the tip.
Corners DownPointer(const RectF& rect, float drop = 0)
{
    const Guides g(rect);
    // The top edge stays, so a drop makes the shape longer. For 0 to 15 the shoulders are at 8 and
    // the tip at 15; a drop of 1 gives 9 and 16, which leaves a strip in view under the undropped
    // shape.
    const float shoulder = std::ceil(g.cy) + drop;
    const float tip = g.bottom + drop;
    return {{g.left, g.top}, {g.right, g.top}, {g.right, shoulder},
            {g.cx + kHalfTip, tip}, {g.cx - kHalfTip, tip}, {g.left, shoulder}};
}

// Reaches one unit past the sides and two below the tip. The base, dropped by one, covers the
// nearer unit at the tip and leaves the other as shadow.
Corners DownPointerShadow(const RectF& rect)
{
    const Guides g(rect);
    const float shoulder = std::ceil(g.cy) + 1;
    return {{g.left - 1, g.top + 2}, {g.right + 1, g.top + 2}, {g.right + 1, shoulder},
            {g.cx + kHalfTip, g.bottom + 2}, {g.cx - kHalfTip, g.bottom + 2}, {g.left - 1, shoulder}};
}

Corners UpAndDownPointer(const RectF& rect)
{
    const Guides g(rect);
    return {{g.cx - kHalfTip, g.bottom}, {g.cx + kHalfTip, g.bottom}, {g.right, g.lowerThird}, {g.right, g.upperThird},
            {g.cx + kHalfTip, g.top}, {g.cx - kHalfTip, g.top}, {g.left, g.upperThird}, {g.left, g.lowerThird}};
}

// A band, not a whole shape: it runs one unit below the lower edges and returns along the edges
// themselves.
Corners UpAndDownBase(const RectF& rect)
{
    const Guides g(rect);
    return {{g.left, g.lowerThird}, {g.left, g.lowerThird + 1},
            {g.cx - kHalfTip, g.bottom + 1}, {g.cx + kHalfTip, g.bottom + 1},
            {g.right, g.lowerThird + 1}, {g.right, g.lowerThird},
            {g.cx + kHalfTip, g.bottom}, {g.cx - kHalfTip, g.bottom}};
}

// The outer line runs one unit outside the sides and two below the tip, and the inner line returns
// along the body. UpAndDownBase then covers the unit next to the lower edges.
Corners UpAndDownShadow(const RectF& rect)
{
    const Guides g(rect);
    return {{g.left, g.upperThird + 1}, {g.left - 1, g.upperThird + 1}, {g.left - 1, g.lowerThird + 1},
            {g.cx - kHalfTip, g.bottom + 2}, {g.cx + kHalfTip, g.bottom + 2},
            {g.right + 1, g.lowerThird + 1}, {g.right + 1, g.upperThird + 1}, {g.right, g.upperThird + 1},
            {g.right, g.lowerThird}, {g.cx + kHalfTip, g.bottom}, {g.cx - kHalfTip, g.bottom}, {g.left, g.lowerThird}};
}

Corners UpAndDownRingShadow(const RectF& rect)
{
    const Guides g(rect);
    // For a ring from -1 to 16 the lower third is at 10.33, so the shoulder falls at 11.33 and is
    // rounded to 11.
    const float shoulder = RoundToInt(g.lowerThird + 1);
    return {{g.left, g.upperThird}, {g.left, shoulder}, {g.cx - kHalfTip, g.bottom + 1},
            {g.cx + kHalfTip, g.bottom + 1}, {g.right, shoulder}, {g.right, g.upperThird}};
}

Corners LeftAndRightPointer(const RectF& rect)
{
    const Guides g(rect);
    return {{g.left, g.cy + kHalfTip}, {g.left, g.cy - kHalfTip}, {g.leftThird, g.top}, {g.rightThird, g.top},
            {g.right, g.cy - kHalfTip}, {g.right, g.cy + kHalfTip}, {g.rightThird, g.bottom}, {g.leftThird, g.bottom}};
}

/// The band inside all edges but the bottom one.
Corners LeftAndRightHighlight(const RectF& rect)
{
    // The first seven corners follow the outer edge clockwise from the left tip, the next six come
    // back one unit inside it, and the last one returns to the outer edge at the lower left.
    const Guides g(rect);
    return {{g.left, g.cy + kHalfTip}, {g.left, g.cy - kHalfTip}, {g.leftThird, g.top}, {g.rightThird, g.top},
            {g.right, g.cy - kHalfTip}, {g.right, g.cy + kHalfTip}, {g.rightThird, g.bottom},
            {g.rightThird, g.bottom - 1}, {g.right - 1, g.cy}, {g.rightThird, g.top + 1},
            {g.leftThird, g.top + 1}, {g.left + 1, g.cy}, {g.leftThird, g.bottom - 1}, {g.leftThird, g.bottom}};
}

/// The band under the lower edges.
Corners LeftAndRightBase(const RectF& rect)
{
    const Guides g(rect);
    const float tip = g.cy + kHalfTip;
    return {{g.left, tip}, {g.leftThird, g.bottom}, {g.rightThird, g.bottom}, {g.right, tip},
            {g.right, tip + 1}, {g.rightThird, g.bottom + 1}, {g.leftThird, g.bottom + 1}, {g.left, tip + 1}};
}

// clang-format on

/// Paints a thumb in layers: the shadow, the base or the focus ring, the outline, the face and its highlight.
class ThumbPainter {
public:
    // `thumb` and `limner` are kept, not copied, so they must outlive the painter. `shape` is
    // given apart from the direction in `thumb`, because a thumb that points right is painted with
    // the body of a left one.
    ThumbPainter(const DrawSliderThumbParameters& thumb, SliderDirection shape, Limner* limner)
        : mThumb(thumb),
          mLimner(limner),
          mColors(ChooseColors(thumb)),
          mBody(GetSliderBodyRect(thumb.GetRectF(), shape, thumb.GetSliderHasBorder())),
          mFace(mBody.Deflated(1)),
          mRing(mBody.Inflated(1))
    {}

    void PaintUp() const
    {
        const RectF& bounds = mThumb.GetRectF();
        // For a body from 0 to 15 this box runs from 8 to 17 and the base from 9 to 16. The body
        // covers both down to 15, which leaves one unit of base and one of shadow below it.
        const RectF shadow =
            RectF::FromEdges(bounds.x, std::floor(mBody.Center().y) + 1, bounds.Right(), mBody.Bottom() + 2);
        Fill(Box(shadow), mColors.shadow);
        if (mThumb.IsFocused())
            Fill(UpPointer(mRing), kSliderThumbFocusRing);
        else
            Fill(Box(shadow.Deflated(1)), mColors.base);
        Shade(UpPointer(mBody), mColors.outline, mBody);
        PaintUpFace(mFace);
    }

    void PaintLeft() const
    {
        const auto fill = [this](const RectF& rect, UI_Color color) {
            TurnedLeft(rect, [&](const RectF& upright) { Fill(UpPointer(upright), color); });
        };
        // The offset is applied before the turn, so the shadow falls downwards on the surface
        // although the pointer lies on its side.
        fill({mBody.x, mBody.y + 2, mBody.width + 1, mBody.height}, mColors.shadow);
        if (mThumb.IsFocused())
            fill(mRing, kSliderThumbFocusRing);
        else
            fill(mBody.Translated(0, 1), mColors.base);
        TurnedLeft(mBody, [this](const RectF& upright) { Shade(UpPointer(upright), mColors.outline, upright); });
        TurnedLeft(mFace, [this](const RectF& upright) { PaintUpFace(upright); });
    }

    void PaintDown() const
    {
        if (mThumb.IsFocused()) {
            // The ring takes the place of the base, and the shadow follows the ring's larger shape
            // so that it still shows below it.
            Fill(DownPointer(mRing, /*drop=*/1), mColors.shadow);
            Fill(DownPointer(mRing), kSliderThumbFocusRing);
        } else {
            Fill(DownPointerShadow(mBody), mColors.shadow);
            Fill(DownPointer(mBody, /*drop=*/1), mColors.base);
        }
        Shade(DownPointer(mBody), mColors.outline, mBody);
        Shade(DownPointer(mFace), mColors.face, mFace);
        Fill(Box({mFace.x, mFace.y, mFace.width, 1}), mColors.highlight);
    }

    void PaintUpAndDown() const
    {
        if (mThumb.IsFocused()) {
            Fill(UpAndDownRingShadow(mRing), mColors.shadow);
            Fill(UpAndDownPointer(mRing), kSliderThumbFocusRing);
        } else {
            Fill(UpAndDownShadow(mBody), mColors.shadow);
            Fill(UpAndDownBase(mBody), mColors.base);
        }
        Shade(UpAndDownPointer(mBody), mColors.outline, mBody);
        Shade(UpAndDownPointer(mFace), mColors.face, mFace);
        // The same third gives UpAndDownPointer its upper shoulders, so the band lies along the
        // edges of the face.
        Fill(UpperBand(mFace, Guides(mFace).upperThird), mColors.highlight);
    }

    void PaintLeftAndRight() const
    {
        if (mThumb.IsFocused()) {
            Fill(LeftAndRightBase(mRing), mColors.shadow);
            Fill(LeftAndRightPointer(mRing), kSliderThumbFocusRing);
        } else {
            // Moved down by one, the band lies directly under the base painted next.
            Fill(LeftAndRightBase(mBody.Translated(0, 1)), mColors.shadow);
            Fill(LeftAndRightBase(mBody), mColors.base);
        }
        Shade(LeftAndRightPointer(mBody), mColors.outline, mBody);
        Shade(LeftAndRightPointer(mFace), mColors.face, mFace);
        Fill(LeftAndRightHighlight(mFace), mColors.highlight);
    }

private:
    void PaintUpFace(const RectF& face) const
    {
        Shade(UpPointer(face), mColors.face, face);
        Fill(UpperBand(face, GetShoulder(face)), mColors.highlight);
    }

    /// Lets `paint` fill an upright rectangle whose top comes to lie on the left side of `rect`.
    template <class Paint>
    void TurnedLeft(const RectF& rect, Paint paint) const
    {
        // Restores the transform on return, so that the next layer starts unturned.
        const ScSurfaceState state(mLimner->GetSurface());
        // The turn about the top left corner lays the shape above `rect`, and the shift by the
        // height brings it back. For a `rect` at 0, 0 of 20 by 12, the upright one is 12 by 20,
        // and its top right corner goes from 12, 0 to 0, -12 and then to 0, 0.
        mLimner->GetSurface()->Transform(MatrixF::Rotation(kQuarterTurnLeft, rect.Origin()) *
                                         MatrixF::Translation(0, rect.height));
        paint(RectF(rect.x, rect.y, rect.height, rect.width));
    }

    PathP MakePath(const Corners& corners) const
    {
        PathP path(mLimner->GetSupplier());
        // The list must hold at least one corner, since an empty one has no front.
        path->MoveTo(corners.front());
        std::for_each(corners.begin() + 1, corners.end(), [&](const PointF& point) { path->LineTo(point); });
        path->ClosePath();
        return path;
    }

    void Fill(const Corners& corners, const ColorRGBA& color) const
    {
        mLimner->GetSurface()->FillPath(BrushP(mLimner->GetSupplier(), color), MakePath(corners));
    }

    void Fill(const Corners& corners, UI_Color color) const { Fill(corners, mThumb.GetThemeColor(color)); }

    void Shade(const Corners& corners, const Gradient& gradient, const RectF& rect) const
    {
        // Without shaders the gradient becomes one flat colour, mixed from its two ends according
        // to the brightness of the theme.
        if (mLimner->GetSupplier()->GetShadersEnabled()) {
            utils::ShadeLinearGradient(mLimner, rect, MakePath(corners), mThumb.GetChangedColor(gradient.start),
                                       mThumb.GetChangedColor(gradient.end), gradient.middle, gradient.angle);
        } else {
            Fill(corners, MixColors(mThumb.GetThemeColor(gradient.end), mThumb.GetThemeColor(gradient.start),
                                    Theme::Get().GetBrightness()));
        }
    }

    const DrawSliderThumbParameters& mThumb;
    Limner* mLimner;
    const ThumbColors& mColors;
    // The face and the ring are derived from the body, so it must be declared before them. A body
    // from 2 to 13 gives a face from 3 to 12 and a ring from 1 to 14.
    RectF mBody;
    RectF mFace;
    RectF mRing;
};

} // namespace

void UI_Slider::DrawThumb(const DrawSliderThumbParameters& parameters, Limner* limner)
{
    const RectF& bounds = parameters.GetRectF();
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    utils::ClipToRect(bounds, limner);

    const SliderDirection direction = parameters.GetSliderDirection();
    const ThumbPainter painter(parameters, direction, limner);
    switch (direction) {
    case X_POINTER_UP:
        return painter.PaintUp();
    case X_POINTER_DOWN:
        return painter.PaintDown();
    case X_POINTER_UP_AND_DOWN:
        return painter.PaintUpAndDown();
    case Y_POINTER_LEFT:
        return painter.PaintLeft();
    case Y_POINTER_LEFT_AND_RIGHT:
        return painter.PaintLeftAndRight();
    case Y_POINTER_RIGHT:
    default:
        // Maps x to left + right - x: with bounds from 10 to 30, a tip at 10 is painted at 30, and
        // the bounds map onto themselves, so the clip still fits. A second painter is needed
        // because the body must be that of a left pointer before it is mirrored. An unknown
        // direction is painted this way too.
        limner->GetSurface()->Transform(MatrixF::Scaling(-1, 1) * MatrixF::Translation(bounds.x + bounds.Right(), 0));
        return ThumbPainter(parameters, Y_POINTER_LEFT, limner).PaintLeft();
    }
}

} // namespace qelui::controls
