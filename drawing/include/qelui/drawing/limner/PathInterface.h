#pragma once

#include <qelui/platform/Types.h>

namespace qelui::limner {

/// An outline of one or more figures, to fill, stroke, shade or clip with.
/// A back end may draw a path that was given integer coordinates only exactly on whole pixels.
class QELUI_API PathInterface : public RefCountedObject {
public:
    /// Starts a new figure.
    virtual void MoveTo(const PointF& point) = 0;
    /// @name Moving
    /// The same, from whole or separate coordinates.
    ///@{
    virtual void MoveTo(const Point32& point);
    void MoveTo(float x, float y) { MoveTo(PointF(x, y)); }
    ///@}

    /// Adds a straight segment from the current point.
    virtual void LineTo(const PointF& point) = 0;
    /// @name Lines
    /// The same, from whole or separate coordinates.
    ///@{
    virtual void LineTo(const Point32& point);
    void LineTo(float x, float y) { LineTo(PointF(x, y)); }
    ///@}

    /// Adds a cubic segment from the current point.
    virtual void BezierTo(const PointF& control1, const PointF& control2, const PointF& end) = 0;
    /// The same, from whole coordinates.
    virtual void BezierTo(const Point32& control1, const Point32& control2, const Point32& end);

    /// Adds a closed figure of its own.
    virtual void AddRect(const RectF& rect) = 0;
    /// The same, from whole coordinates.
    virtual void AddRect(const Rect32& rect);

    /// Adds an arc to the current figure. Angles are degrees, clockwise on the screen from the positive x axis.
    /// A radius of 0 adds a line to the centre.
    virtual void AddArc(const PointF& center, float radius, float startAngle, float sweepAngle) = 0;

    /// Closes the current figure with a line back to its start.
    virtual void ClosePath() = 0;
};

} // namespace qelui::limner
