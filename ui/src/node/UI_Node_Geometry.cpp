// Coordinate conversion, hit testing and the node's side of the layout engine.

#include <qelui/ui/node/UI_Node.h>
#include <qelui/ui/node/UI_SubView.h>

#include "NodeErrors.h"

#include <qelui/drawing/limner/RectMath.h>

#include <cmath>
#include <stdexcept>

namespace qelui::ui {
namespace {

using ExactMatrix = qelcore::geom::ScaleMatrixT<double>;

Rect32 RoundToNearest(const RectF& rect)
{
    return limner::RoundToIntegerRect(rect, limner::RectRounding::Nearest);
}

double OuterPosition(const tamix::place_slice_t& slice)
{
    return static_cast<double>(std::int64_t{slice.position} - slice.outset.leading);
}

double OuterLength(const tamix::place_slice_t& slice)
{
    return static_cast<double>(std::int64_t{slice.length} + slice.outset.leading + slice.outset.trailing);
}

/// A node's matrix to an ancestor's coordinates, composed of floats as it always was and held exactly beside.
struct ComposedMatrix {
    ScaleMatrixF held;
    ExactMatrix exact;
    /// Whether a step is held more exactly than its float.
    bool beyondFloat = false;
};

ComposedMatrix ComposeToAncestor(const UI_Node& node, const UI_Node* ancestor)
{
    ComposedMatrix matrix;
    for (const UI_Node* current = &node; current != ancestor; current = current->UI_GetParentNode()) {
        if (!current)
            ThrowError(ErrorLevel::Normal, "$$$/qelui/ui/Error/ParentNotFound=Parent not found.", kNodeErrorGroup,
                       kParentNotFoundCode);
        const ScaleMatrixF step = current->UI_GetSelfToParentMatrix();
        const ExactMatrix exactStep = current->UI_GetExactSelfToParentMatrix();
        matrix.held *= step;
        matrix.exact *= exactStep;
        matrix.beyondFloat = matrix.beyondFloat || qelcore::geom::IsBeyondFloat(exactStep, step);
    }
    return matrix;
}

/// Maps a point as the float matrix does where that agrees with the exact mapping but for what no pixel shows, as near
/// the origin; else exactly, as far down a long content, where a float holds a point only to a pixel or two.
PointT<double> MapExactly(const ScaleMatrixF& held, const ExactMatrix& exact, const PointT<double>& point)
{
    constexpr double kUnseen = 1.0 / 1024;
    const PointT<double> exactly = exact.Map(point);
    const PointT<double> asHeld(held.Map(PointF(point)));
    return std::abs(asHeld.x - exactly.x) <= kUnseen && std::abs(asHeld.y - exactly.y) <= kUnseen ? asHeld : exactly;
}

} // namespace

qelcore::geom::ScaleMatrixT<double> UI_Node::UI_GetExactSelfToParentMatrix() const
{
    return qelcore::geom::MatrixCast<double>(UI_GetSelfToParentMatrix());
}

ScaleMatrixF UI_Node::UI_GetSelfToSpecificParentMatrix(const UI_Node& node, const UI_Node* ancestor)
{
    // The floats are composed as they always were, unless a step is held more exactly than its float: far down a long
    // content the large offsets then cancel exactly, and what is left is near the view, where a float holds it.
    const ComposedMatrix matrix = ComposeToAncestor(node, ancestor);
    return matrix.beyondFloat ? qelcore::geom::MatrixCast<float>(matrix.exact) : matrix.held;
}

PointT<double> UI_Node::UI_LocalToGlobalExactly(const PointT<double>& point) const
{
    const ComposedMatrix matrix = ComposeToAncestor(*this, nullptr);
    return MapExactly(matrix.held, matrix.exact, point);
}

PointT<double> UI_Node::UI_GlobalToLocalExactly(const PointT<double>& point) const
{
    const ComposedMatrix matrix = ComposeToAncestor(*this, nullptr);
    return MapExactly(matrix.held.Inverse(), matrix.exact.Inverse(), point);
}

PointT<double> UI_Node::UI_LocalToParentExactly(const PointT<double>& point) const
{
    return MapExactly(UI_GetSelfToParentMatrix(), UI_GetExactSelfToParentMatrix(), point);
}

PointT<double> UI_Node::UI_ParentToLocalExactly(const PointT<double>& point) const
{
    return MapExactly(UI_GetSelfToParentMatrix().Inverse(), UI_GetExactSelfToParentMatrix().Inverse(), point);
}

ScaleMatrixF UI_Node::UI_GetSelfToRootMatrix(const UI_Node& node)
{
    return UI_GetSelfToSpecificParentMatrix(node, nullptr);
}

PointF UI_Node::UI_LocalToGlobalF(const PointF& point) const
{
    return UI_GetSelfToRootMatrix(*this).Map(point);
}

RectF UI_Node::UI_LocalToGlobalF(const RectF& rect) const
{
    return UI_GetSelfToRootMatrix(*this).Map(rect);
}

PointF UI_Node::UI_GlobalToLocalF(const PointF& point) const
{
    return UI_GetSelfToRootMatrix(*this).Inverse().Map(point);
}

RectF UI_Node::UI_GlobalToLocalF(const RectF& rect) const
{
    return UI_GetSelfToRootMatrix(*this).Inverse().Map(rect);
}

Point32 UI_Node::UI_LocalToGlobal(const Point32& point) const
{
    return Round(UI_LocalToGlobalF(PointF(point)));
}

Rect32 UI_Node::UI_LocalToGlobal(const Rect32& rect) const
{
    return RoundToNearest(UI_LocalToGlobalF(RectF(rect)));
}

Point32 UI_Node::UI_GlobalToLocal(const Point32& point) const
{
    return Round(UI_GlobalToLocalF(PointF(point)));
}

Rect32 UI_Node::UI_GlobalToLocal(const Rect32& rect) const
{
    return RoundToNearest(UI_GlobalToLocalF(RectF(rect)));
}

PointF UI_Node::UI_LocalToParentF(const PointF& point) const
{
    return UI_GetSelfToParentMatrix().Map(point);
}

PointF UI_Node::UI_ParentToLocalF(const PointF& point) const
{
    return UI_GetSelfToParentMatrix().Inverse().Map(point);
}

bool UI_Node::UI_HitTest(const PointF& point) const
{
    return UI_GetLocalRectF().Contains(point);
}

PointF UI_Node::UI_GetRecommendedSize(limner::Limner*) const
{
    return {};
}

void UI_Node::measure(tamix::extents_t&)
{
    throw std::runtime_error("You must override UI_Node::measure");
}

void UI_Node::measure_vertical(tamix::extents_t&, const tamix::place_data_t&)
{
    throw std::runtime_error("You must override UI_Node::measure_vertical");
}

void UI_Node::place(const tamix::place_data_t& placement)
{
    mPlacementValid = true;
    mPlacement = placement;
    // Whole pixels past 2^24 that a float does not hold: a sub-view keeps them exactly.
    const RectT<double> frame(OuterPosition(placement.horizontal()), OuterPosition(placement.vertical()),
                              OuterLength(placement.horizontal()), OuterLength(placement.vertical()));
    if (UI_IsSubView())
        static_cast<UI_SubView*>(this)->UI_SetExactLocalRect(frame);
    else
        UI_SetLocalRectF(RectF(frame));
}

const tamix::place_data_t& UI_Node::get_placement() const
{
    if (!mPlacementValid) {
        const Rect32 frame = limner::RoundToIntegerRect(UI_GetLocalRectF(/*inParent=*/true));
        mPlacement.horizontal().position = frame.x;
        mPlacement.horizontal().length = frame.width;
        mPlacement.vertical().position = frame.y;
        mPlacement.vertical().length = frame.height;
    }
    return mPlacement;
}

} // namespace qelui::ui
