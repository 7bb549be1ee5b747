#pragma once

#include <qelui/platform/Types.h>

namespace qelui::layout {

/// A node of a tree of layout objects, the way dialogs lay out their controls without a solver. Ask the root for
/// GetInitialSize to learn the room needed, and call SetLocation whenever the room changes.
///
/// Layouts are not part of the node tree. A copy shares the layouts, nodes and strategies of its source.
class QELUI_API SmartLayout : public RefCountedObject {
public:
    /// `initialSize` is what GetInitialSize answers until a subclass works it out otherwise.
    explicit SmartLayout(const PointF& initialSize);

    /// Shares `location`, which may be smaller or larger than the initial size, among the layouts below.
    virtual void SetLocation(const RectF& location) = 0;

    /// The preferred size, worked out afresh from the layouts below.
    virtual PointF GetInitialSize() { return mInitialSize; }

protected:
    PointF mInitialSize;
    RectF mLocation; ///< For a subclass's own use.
};

using SmartLayoutPtr = boost::intrusive_ptr<SmartLayout>;

/// Needs no room and places nothing.
class QELUI_API EmptyLayout : public SmartLayout {
public:
    /// A layout of size (0, 0).
    EmptyLayout() : SmartLayout({}) {}

    /// The one instance, which every layout may share.
    static SmartLayoutPtr GetSharedPtr();

    void SetLocation(const RectF& location) override {}
    PointF GetInitialSize() override { return {}; }
};

} // namespace qelui::layout
