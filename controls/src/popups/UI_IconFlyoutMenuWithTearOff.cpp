/*
 * Adds a tear-off strip to the right of an icon flyout menu's rows. The constructor splits the
 * content view into a view for the rows and a container for the strip; AddButtons lets the base
 * class size the menu for its rows and then widens it by the strip. The strip's button reports to
 * the tear-off handler and asks the menu for its picture through a callback. Mouse events that
 * pass through the menu switch the button on and off.
 */
#include <qelui/controls/popups/UI_IconFlyoutMenuWithTearOff.h>

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

using namespace ui;
using qelcore::geom::RectCorner;

namespace {

constexpr long kDefaultTearOffButtonWidth = 10;
constexpr char kTearOffToolTipKey[] = "$$$/qelui/controls/Tearoff=Tearoff";
constexpr long kTearOffToolTipWidth = 400;
constexpr char kTearOffImageName[] = "SP_TearOff_8x16_N";
constexpr char kDarkSuffix[] = "_D";

} // namespace

UI_IconFlyoutMenuWithTearOff::UI_IconFlyoutMenuWithTearOff(ControlListener handler, ControlListener tearOffHandler,
                                                           const limner::SupplierInterface* supplier, UI_NodePtr parent)
    : UI_IconFlyoutMenu(std::move(handler), supplier, std::move(parent), /*useScrollBars=*/true),
      mTearOffButtonWidth(kDefaultTearOffButtonWidth),
      mTearOffHandler(std::move(tearOffHandler))
{
    mRowsView = MakeRef<UI_SubView>();
    mRowsView->UI_SetNodeID("SUBVIEW1");
    mRowsView->UI_Show(true);
    mContentView->ChildPushBack(mRowsView);
    mTearOffContainer = MakeRef<UI_SubView>();
    mTearOffContainer->UI_SetNodeID("SUBVIEW2");
    mTearOffContainer->UI_Show(true);
    mContentView->ChildPushBack(mTearOffContainer);

    // Each pair joins a left and a right corner at the same height, the top pairs before the
    // bottom ones.
    mPlacements = {{RectCorner::TopRight, RectCorner::TopLeft},
                   {RectCorner::TopLeft, RectCorner::TopRight},
                   {RectCorner::BottomRight, RectCorner::BottomLeft},
                   {RectCorner::BottomLeft, RectCorner::BottomRight}};
    // The base class returns this flag from UI_DoPreMouseEvent after an outside click, so with
    // false the click that dismisses the menu is not consumed.
    mIgnoreFirstOutsideClick = false;
}

UI_IconFlyoutMenuWithTearOff::~UI_IconFlyoutMenuWithTearOff()
{
    // The picture callback captures a raw this, so a button that someone still holds after the
    // menu is gone must no longer have it.
    if (UI_PictureButton* const button = GetTearOffButton())
        button->SetImageSupplyFunction(nullptr);
}

UI_PictureButton* UI_IconFlyoutMenuWithTearOff::GetTearOffButton() const
{
    // Null until AddButtons has run. The lookup takes the first child, so the button has to stay
    // first in the container.
    if (!mTearOffContainer || mTearOffContainer->ChildBegin() == mTearOffContainer->ChildEnd())
        return nullptr;
    return dynamic_cast<UI_PictureButton*>(mTearOffContainer->ChildBegin()->get());
}

void UI_IconFlyoutMenuWithTearOff::AddButtons(std::vector<BasicFlyoutMenuItemPtr>& items)
{
    // The base call comes first because the rectangle read next must already have the rows' size.
    // With rows of 100 by 60 and the default strip of 10, the strip starts at x 100 and the menu
    // becomes 110 by 60.
    UI_IconFlyoutMenu::AddButtons(items);
    const Rect32 rows = UI_GetLocalRect();
    const float width = static_cast<float>(rows.width);
    const float height = static_cast<float>(rows.height);
    const float strip = static_cast<float>(mTearOffButtonWidth);
    mTearOffContainer->UI_SetLocalRectF({width, 0, strip, height});

    const auto button = MakeRef<UI_PictureButton>();
    button->SetValue(ButtonValue::Off);
    button->SetImageSupplyFunction(
        MakeListener<UI_PictureSupplyMessage>([this](UI_PictureSupplyMessage* message) { PutImageIcon(message); }));
    button->SetDisplayBorderAlways(true);
    button->SetInsetUndrawnSpace(false);
    button->SetDrawOuterBevelOutline(false);
    button->SetDrawInnerBevelOutline(false);
    button->NotifyWhenChanged(mTearOffHandler);
    button->SetNotificationOnMouseUp(true);
    // Without spring loading the button keeps the value that UI_DoMouseEvent gives it.
    button->SetSpringLoaded(false);
    button->UI_SetLocalRectF({0, 0, strip, height});
    button->UI_SetToolTip(qelcore::config::Localize(kTearOffToolTipKey), kTearOffToolTipWidth);
    button->UI_Show(true);
    mTearOffContainer->ChildPushBack(button);
    mTearOffContainer->UI_Show(true);

    const Rect32 whole = limner::RoundToIntegerRect(
        {static_cast<float>(rows.x), static_cast<float>(rows.y), width + strip, height}, limner::RectRounding::Nearest);
    UI_SetLocalRect(whole);
    mContentView->UI_SetLocalRectF({static_cast<float>(whole.x), static_cast<float>(whole.y), width + strip, height});
    mRowsView->UI_SetLocalRectF({static_cast<float>(rows.x), static_cast<float>(rows.y), width, height});
}

void UI_IconFlyoutMenuWithTearOff::PutImageIcon(UI_PictureSupplyMessage* message) const
{
    const limner::SupplierInterface* const supplier = UI_GetDrawSupplier();
    UI_NodeManager* const manager = UI_NodeManager::Get();
    if (!supplier || !manager)
        return;
    StdString name = kTearOffImageName;
    // The light icon type asks for SP_TearOff_8x16_N_D, any other for SP_TearOff_8x16_N.
    if (GetIconType() == kIconTypeLight)
        name += kDarkSuffix;
    try {
        // The node manager's cache owns the picture, so the message may carry it.
        message->SetImage(manager->GetImage(supplier, name, limner::ImageFileType::PNG));
    } catch (...) {
        // No picture: the strip shows its body only.
    }
}

bool UI_IconFlyoutMenuWithTearOff::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    UI_PictureButton* const button = GetTearOffButton();
    // Any mouse event on the button lights it, mere movement included, and ends here without
    // reaching the base class.
    if (button && target == button) {
        button->SetValue(ButtonValue::On);
        if (event.IsAction(MouseEvent::Action::ButtonUp))
            UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        return true;
    }
    // An event for another target means the pointer is no longer on the strip, so the light goes
    // out before the base class handles it.
    if (button)
        button->SetValue(ButtonValue::Off);
    return UI_IconFlyoutMenu::UI_DoMouseEvent(target, event);
}

} // namespace qelui::controls
