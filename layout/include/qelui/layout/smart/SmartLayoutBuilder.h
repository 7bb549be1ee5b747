#pragma once

#include <qelui/layout/smart/LayoutPlacementAlgorithm.h>
#include <qelui/layout/smart/SharedExtraSpace.h>
#include <qelui/ui/node/UI_Node.h>

namespace qelui::layout {

/// Assembles a layout tree from the inside out: each step adds something on one side of all that was built so far.
///
/// Extra room passes inwards, to the layout that the builder started with, except that the steps of one row or column
/// with `shareExtraSpace` divide it equally. A step along the other axis, or around everything, ends such a group.
///
/// \code
/// SmartLayoutBuilder builder;
/// builder.AddUINode_Right(label, {60, 16}, /*shareExtraSpace=*/false, SmartLayoutBuilder::LayoutSpacing_Center);
/// builder.AddSpacer_Right(6, /*shareExtraSpace=*/false);
/// builder.AddUINode_Right(field, {80, 22}, /*shareExtraSpace=*/true, SmartLayoutBuilder::LayoutSpacing_Fill);
/// builder.AddSpacer_AllSides(12);
/// builder.GetLayout()->SetLocation(bounds);
/// \endcode
class QELUI_API SmartLayoutBuilder : public RefCountedObject {
public:
    /// How an added layout uses the height of its row, or the width of its column. An unknown value fills.
    enum LayoutSpacing : std::int32_t {
        LayoutSpacing_Fill = 0,
        LayoutSpacing_Center = 1,
        LayoutSpacing_TopOrLeft = 2,
        LayoutSpacing_BottomOrRight = 3,
    };

    /// Starts with `layout`, or with the empty layout.
    explicit SmartLayoutBuilder(SmartLayoutPtr layout = nullptr);

    /// Replaces all that was built so far. Sharing groups stay open.
    void SetLayout(SmartLayoutPtr layout) { mLayout = std::move(layout); }

    /// Ends the sharing groups and returns the tree. Further steps wrap it and leave it unchanged.
    SmartLayoutPtr GetLayout();

    /// @name Adding a layout
    /// Puts `layout` on one side of all that was built so far. With `shareExtraSpace` it joins the open group of its
    /// row or column in sharing the spare room; `spacing` says how it uses the room across.
    ///@{
    void AddLayout_Left(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing);
    void AddLayout_Right(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing);
    void AddLayout_Top(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing);
    void AddLayout_Bottom(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing);
    ///@}

    /// @name Adding a node
    /// The same for a node, which asks for `initialSize` and is kept alive by the tree.
    ///@{
    void AddUINode_Left(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace, LayoutSpacing spacing);
    void AddUINode_Right(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace, LayoutSpacing spacing);
    void AddUINode_Top(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace, LayoutSpacing spacing);
    void AddUINode_Bottom(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace, LayoutSpacing spacing);
    ///@}

    /// @name Adding a gap
    /// A gap of `amount` on one side; with `shareExtraSpace` it shares the spare room as a layout would.
    ///@{
    void AddSpacer_Left(float amount, bool shareExtraSpace);
    void AddSpacer_Right(float amount, bool shareExtraSpace);
    void AddSpacer_Top(float amount, bool shareExtraSpace);
    void AddSpacer_Bottom(float amount, bool shareExtraSpace);
    ///@}
    /// A margin of `amount` on every side of all that was built so far; it ends the sharing groups.
    void AddSpacer_AllSides(float amount);

    /// Centres all that was built so far vertically, at its initial height.
    void VerticallyCenter();
    /// Centres all that was built so far horizontally, at its initial width.
    void HorizontallyCenter();

private:
    void AddLayout(Axis axis, LayoutPlacementAlgorithmPtr placement, SmartLayoutPtr layout, bool shareExtraSpace,
                   LayoutSpacing spacing);
    template <class Spacer>
    void AddSpacer(Axis axis, float amount, bool shareExtraSpace);

    /// Ends the group of the other axis and returns the strategy for a step along this one.
    ExtraSpaceAlgorithmPtr BeginStep(Axis axis, bool shareExtraSpace);

    /// Enlist one more sharer in the open group, opening one if need be.
    ExtraSpaceAlgorithmPtr GetHorizontalSpacingObject();
    ExtraSpaceAlgorithmPtr GetVerticalSpacingObject();

    void FinishHorizontalSpacing();
    void FinishVerticalSpacing();

    SmartLayoutPtr mLayout;
    boost::intrusive_ptr<SharedExtraSpace_Horizontal> mHorizontalSpacingObject; ///< Null while no group is open.
    boost::intrusive_ptr<SharedExtraSpace_Vertical> mVerticalSpacingObject;
};

} // namespace qelui::layout
