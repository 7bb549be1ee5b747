/*
 * Runs the strip at the right end of a tab well, which holds a menu button and a gripper picture.
 * A left press on the button opens a popup through mToggler, and listeners are told while the
 * button still shows as on. A single left press handled by the flyout itself goes to mCallback as
 * FlyoutClicked, with the point in global coordinates. Both children are placed again whenever the
 * size changes. Drawing reads its state from the parent well without a null test, so the flyout
 * has to sit directly inside a UI_TabWell by then.
 */
#include <qelui/controls/tabs/UI_TabWellFlyout.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include "tabs/TabDrawing.h"
#include "tabs/TabReports.h"

#include <cmath>

namespace qelui::controls {

using namespace limner;
using ui::MouseEvent;
using ui::UI_Node;
using utility::CheckedDynamicCast;

namespace {

constexpr char kMenuImage[] = "SP_Flyout_SM_N";
constexpr char kGripperImage[] = "SP_Gripper_3x10_N";

// The menu button sits centred on the strip; the gripper's frame is smaller than its picture, which is drawn whole.
constexpr float kButtonLeft = 2;
constexpr float kButtonWidth = 23;
constexpr float kButtonHeight = 14;
constexpr RectF kGripperFrame{32, 5, 5, 6};
constexpr std::pair<float, float> kThinStrokes{1, 1};

} // namespace

// The menu button

UI_TabWellFlyoutButton::UI_TabWellFlyoutButton()
{
    SetStrokeSizes(kThinStrokes);
    SetDownOffset({0, 0});
    SetDisplayBorderNever(true);
    SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([](UI_PictureSupplyMessage* message) {
        message->SetImage(GetThemedLibraryImage(message->GetDrawSupplier(), kMenuImage));
    }));
}

UI_TabWellFlyoutButton::~UI_TabWellFlyoutButton() = default;

bool UI_TabWellFlyoutButton::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // Returning false leaves the event unhandled, which also covers presses whose target is
    // another node.
    if (target != this || IsDisabled() || !event.IsPress(ui::MouseButton::Left))
        return false;
    if (mToggler.DoPopup()) {
        // Listeners run inside SendValueChangedMessage and may release the button, yet mToggler
        // and the value are still used after it.
        const KeepAlive alive(this);
        const ButtonValue previous = GetValue();
        SetValue(ButtonValue::On);
        // The on state is brought to the screen before the listeners run, since the old value
        // comes back as soon as they return.
        UI_UpdateNow();
        SendValueChangedMessage();
        mToggler.EndPopup();
        SetValue(previous);
    }
    // A press still counts as handled when DoPopup declines, but then the value stays as it was
    // and no message is sent.
    return true;
}

// The flyout

UI_TabWellFlyout::UI_TabWellFlyout(TabItemActionCallback callback) : mCallback(std::move(callback))
{
    const auto button = mButton = MakeRef<UI_TabWellFlyoutButton>();
    ChildPushBack(button);
    button->UI_Show(true);
    const auto gripper = mGripper = MakeRef<UI_StaticImage>();
    gripper->SetAlpha(1);
    gripper->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([](UI_PictureSupplyMessage* message) {
        message->SetImage(GetThemedLibraryImage(message->GetDrawSupplier(), kGripperImage));
    }));
    ChildPushBack(gripper);
    gripper->UI_Show(true);
}

UI_TabWellFlyout::~UI_TabWellFlyout() = default;

UI_TabWell* UI_TabWellFlyout::GetTabWell()
{
    return CheckedDynamicCast<UI_TabWell>(UI_GetParentNode());
}
const UI_TabWell* UI_TabWellFlyout::GetTabWell() const
{
    return CheckedDynamicCast<UI_TabWell>(UI_GetParentNode());
}
UI_TabWellFlyoutButton* UI_TabWellFlyout::GetTabWellFlyoutButton()
{
    return mButton.get();
}
const UI_TabWellFlyoutButton* UI_TabWellFlyout::GetTabWellFlyoutButton() const
{
    return mButton.get();
}
UI_StaticImage* UI_TabWellFlyout::GetTabWellGripper()
{
    return mGripper.get();
}
const UI_StaticImage* UI_TabWellFlyout::GetTabWellGripper() const
{
    return mGripper.get();
}

Rect32 UI_TabWellFlyout::GetGlobalGripperRect() const
{
    const UI_StaticImage* gripper = GetTabWellGripper();
    // Measured from the picture and not from the node's frame, because the picture reaches beyond
    // the 5 by 6 frame.
    return gripper->UI_LocalToGlobal(gripper->GetImageRect());
}

void UI_TabWellFlyout::GetGripperImage(UI_PictureSupplyMessage* message) const
{
    message->SetImage(GetThemedLibraryImage(UI_GetDrawSupplier(), kGripperImage));
}

bool UI_TabWellFlyout::UI_HitTest(const PointF& point) const
{
    return UI_SubView::UI_HitTest(point);
}

void UI_TabWellFlyout::Layout(const RectF& bounds)
{
    // Rounding down keeps the button on a whole unit: a height of 20 gives 10 - 7 - 0.5 = 2.5, so
    // top is 2. Heights below 15 give a negative top, and the button then starts above the strip.
    const float top = std::floor(bounds.height / 2 - kButtonHeight / 2 - 0.5f);
    GetTabWellFlyoutButton()->UI_SetLocalRectF({kButtonLeft, top, kButtonWidth, kButtonHeight});
    GetTabWellGripper()->UI_SetLocalRectF(kGripperFrame);
}

void UI_TabWellFlyout::UI_SizeChanged(const RectF& bounds)
{
    Layout(bounds);
    UI_SubView::UI_SizeChanged(bounds);
}

bool UI_TabWellFlyout::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (!event.IsLeftButtonSingleDown())
        return false;
    if (IsListening(mCallback)) {
        // The callback may drop the last reference to the flyout while the report is still
        // running.
        const KeepAlive alive(this);
        const Rect32 point = tabs::PointRect(UI_LocalToGlobalF(event.GetPosition()));
        tabs::Report(mCallback, TabItemAction::FlyoutClicked, 0, &point);
    }
    return true;
}

void UI_TabWellFlyout::Draw(const RectF& rect, Flags<unsigned long> flags, Limner* limner, const ui::ThemePtr& theme)
{
    tabs::DrawTabWellFlyout(rect, flags.GetWord(), limner, theme);
}

void UI_TabWellFlyout::UI_Draw(Limner* limner) const
{
    const UI_TabWell* well = GetTabWell();
    // The flags are worked out afresh at each draw, so a change of focus or of the last tab's edge
    // needs a repaint but no stored copy to keep in step.
    const unsigned long flags = (well->IsChildOfDialog() ? tabs::kStripInDialog : 0) |
                                (well->IsFrontmostFocused() ? tabs::kStripFocused : 0) |
                                (well->DoesFlyoutEdgeJoinsEmptySpace() ? tabs::kFlyoutJoinsEmptySpace : 0);
    Draw(UI_GetLocalRectF(), flags, limner, UI_GetCurrentTheme());
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
