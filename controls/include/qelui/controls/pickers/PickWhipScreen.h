#pragma once

#include <qelui/platform/Types.h>

#include <array>
#include <memory>
#include <span>
#include <utility>

namespace qelui::controls {

/// Where a pick whip draws and waits. By default it draws straight onto the desktop with an inverting pen, so that
/// drawing a figure again removes it, and it reads the real pointer. A host that shows the whip in its own way, or a
/// test, puts another in its place with UI_PickWhipBase::SetScreen. Points are in screen coordinates.
class QELUI_API PickWhipScreen {
public:
    using Line = std::pair<Point32, Point32>;
    using Curve = std::array<Point32, 4>;

    virtual ~PickWhipScreen() = default;

    /// The pointer's place on the screen, in screen pixels.
    virtual Point32 GetPointer() const;
    /// Draws the lines in the order given, in one go.
    virtual void DrawLines(std::span<const Line> lines);
    /// A cubic Bezier curve from the first point to the last, with the middle two as control points.
    virtual void DrawCurve(const Curve& curve);
    /// Returns after so many milliseconds. Window messages wait meanwhile.
    virtual void Wait(unsigned long milliseconds);
};

using PickWhipScreenPtr = std::shared_ptr<PickWhipScreen>;

} // namespace qelui::controls
