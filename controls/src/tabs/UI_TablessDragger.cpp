/*
 * Shows a gripper picture at the left of a strip without tabs and reports a single left press on
 * it to mCallback as TabClicked, with the dragger's own index and the global point. The gripper is
 * centred again each time the size changes.
 */
#include <qelui/controls/tabs/UI_TablessDragger.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include "tabs/TabReports.h"

#include <cmath>

namespace qelui::controls {

using ui::MouseEvent;
using ui::UI_Node;

namespace {

constexpr char kGripperImage[] = "SP_HorizToolbarGripper_3x20_N";
constexpr float kGripperLeft = 5;
constexpr float kGripperWidth = 2;
constexpr float kGripperHeight = 20;

} // namespace

UI_TablessDragger::UI_TablessDragger(TabItemActionCallback callback) : mCallback(std::move(callback))
{
    UI_SetNodeID("UI_TablessDragger");
    const auto gripper = mGripper = MakeRef<UI_StaticImage>();
    gripper->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([](UI_PictureSupplyMessage* message) {
        message->SetImage(GetThemedLibraryImage(message->GetDrawSupplier(), kGripperImage));
    }));
    ChildPushBack(gripper);
    gripper->UI_Show(true);
}

UI_TablessDragger::~UI_TablessDragger() = default;

void UI_TablessDragger::GetGripperImage(UI_PictureSupplyMessage* message) const
{
    message->SetImage(GetThemedLibraryImage(UI_GetDrawSupplier(), kGripperImage));
}

void UI_TablessDragger::UI_SizeChanged(const RectF& bounds)
{
    // Rounding up keeps the gripper on a whole unit: a height of 25 gives 2.5, so top is 3. Below
    // a height of 20 the gripper sticks out at both ends.
    const float top = std::ceil((bounds.height - kGripperHeight) / 2);
    mGripper->UI_SetLocalRectF({kGripperLeft, top, kGripperWidth, kGripperHeight});
    UI_SubView::UI_SizeChanged(bounds);
}

bool UI_TablessDragger::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (!event.IsLeftButtonSingleDown())
        return false;
    if (IsListening(mCallback)) {
        // The callback may release the dragger, so it is held until the report is done.
        const KeepAlive alive(this);
        const Rect32 point = tabs::PointRect(UI_LocalToGlobalF(event.GetPosition()));
        tabs::Report(mCallback, TabItemAction::TabClicked, UI_GetIndex(), &point);
    }
    // The press is handled whether or not anyone listens.
    return true;
}

} // namespace qelui::controls
