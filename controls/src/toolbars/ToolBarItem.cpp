#include <qelui/controls/toolbars/ToolBarItem.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_SendData.h>

namespace qelui::controls {

using namespace ui;
using limner::ColorRGBA;

namespace {

constexpr UI_Color kDownColor = kColorTrackFill;
constexpr UI_Color kSpacerOutlineColor = kColorButtonOutlinePressed;
constexpr float kOutlinePenWidth = 1;
constexpr RectF kDefaultButtonRect{0, 0, ToolBarItemInfo::kDefaultWidth, ToolBarItemInfo::kDefaultHeight};
constexpr long kToolDragEffects = kDropEffectCopy | kDropEffectMove | kDropEffectLink;
constexpr long kSpacerToolTipWidth = 400;
/// Inset of a palette spacer's outline from its left and right sides.
constexpr float kPaletteSpacerInset = 17;
constexpr float kEditedSpacerInset = 2;

/// Registers a tool data type with the system the first time a tool of its kind is dragged.
void RegisterToolDragType(bool spacer)
{
    static bool toolRegistered = false;
    static bool spacerRegistered = false;
    bool& registered = spacer ? spacerRegistered : toolRegistered;
    if (!registered)
        registered = datatransfer::RegisterCustomDataType(spacer ? kSpacerToolBarItemType : kPictureToolBarItemType);
}

bool InsideHalfOpen(const RectF& rect, const PointF& point)
{
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y && point.y < rect.y + rect.height;
}

void StrokeRect(limner::Limner* limner, const RectF& rect, const ColorRGBA& color)
{
    const limner::PathP path(limner->GetSupplier());
    path->AddRect(rect);
    limner->GetSurface()->StrokePath(limner::PenP(limner->GetSupplier(), color, kOutlinePenWidth), path);
}

} // namespace

// UI_PictureButtonWrapper

void UI_PictureButtonWrapper::SetInactiveEdges(float top, float bottom, float left, float right)
{
    mTop = top;
    mBottom = bottom;
    mLeft = left;
    mRight = right;
    mHasInactiveEdges = top > 0 || bottom > 0 || left > 0 || right > 0;
}

bool UI_PictureButtonWrapper::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (event.IsAction(MouseEvent::Action::ButtonDown) && mHasInactiveEdges) {
        const RectF bounds = UI_GetLocalRectF();
        const RectF active(bounds.x + mLeft, bounds.y + mTop, (bounds.x + bounds.width - mRight) - (bounds.x + mLeft),
                           (bounds.y + bounds.height - mBottom) - (bounds.y + mTop));
        if (!(active.width > 0) || !(active.height > 0) || !InsideHalfOpen(active, event.GetPosition()))
            return false;
    }
    return UI_Button::UI_DoMouseEvent(target, event);
}

UTF16String UI_PictureButtonWrapper::UI_GetToolTip() const
{
    const ToolTipFunction function = mToolTip;
    return IsCallable(function) ? (*function)() : UTF16String();
}

// UI_CustomControlWrapper

void UI_CustomControlWrapper::SetInactiveEdges(float top, float bottom, float left, float right)
{
    mTop = top;
    mBottom = bottom;
    mLeft = left;
    mRight = right;
    mHasInactiveEdges = top > 0 || bottom > 0 || left > 0 || right > 0;
    PlaceControls();
}

void UI_CustomControlWrapper::UI_SizeChanged(const RectF&)
{
    PlaceControls();
}

UTF16String UI_CustomControlWrapper::UI_GetToolTip() const
{
    const ToolTipFunction function = mToolTip;
    return IsCallable(function) ? (*function)() : UTF16String();
}

// ToolBarItem

ToolBarItem::ToolBarItem(const UTF16String& wellName) : mWellName(wellName) {}

void ToolBarItem::SetToolInfo(const ToolBarItemInfoPtr& info)
{
    mToolInfo = info;
    Enable(mToolInfo->IsEnabled());
}

void ToolBarItem::SetCycleIndex(std::uint32_t index)
{
    if (index == mToolInfo->GetCycleIndex())
        return;
    mToolInfo->SetCycleIndex(index);
    UI_Invalidate();
}

UTF16String ToolBarItem::GetToolTip() const
{
    return mToolInfo->GetToolTip();
}

void ToolBarItem::SetEditingMode(bool editing)
{
    SetEditingFlag(editing);
}

void ToolBarItem::SetEditingFlag(bool editing)
{
    if (editing == mEditing)
        return;
    mEditing = editing;
    UI_Invalidate();
}

bool ToolBarItem::DragOnPressAndMove(UI_Node* target, const MouseEvent& event, bool isSpacer)
{
    if (!(mEditing && mLastMouseAction == MouseEvent::Action::ButtonDown && event.IsAction(MouseEvent::Action::Move))) {
        mLastMouseAction = event.GetAction();
        return false;
    }
    const KeepAlive alive(this);
    const ToolBarItemInfoPtr info = mToolInfo;
    RegisterToolDragType(isSpacer);
    datatransfer::OS_SendData data(event.GetOSEvent());
    SetDragPicture(data, target);
    data.PutAsString(isSpacer ? kSpacerToolBarItemType : kPictureToolBarItemType,
                     MakeToolBarItemDragText(mWellName, info->GetToolID()));
    long effect = kDropEffectNone;
    data.DoDragAndDrop(kToolDragEffects, &effect);

    // Dropped nowhere: the tool leaves the bar. A palette shares the records of the well, so only an item in a well
    // may make its record inactive.
    if (effect == kDropEffectNone && info->IsActiveControl())
        if (auto* holder = dynamic_cast<ToolBarItemHolder*>(UI_GetParentNode())) {
            info->SetActiveControl(false);
            holder->ToolBarItemDraggedOut();
        }
    mLastMouseAction = {};
    return true;
}

// PictureToolBarItem

PictureToolBarItem::PictureToolBarItem(const UTF16String& wellName, const utility::ResourceManager* resources,
                                       const utility::LimnerImageResourceCache* imageCache)
    : ToolBarItem(wellName),
      mResources(resources),
      mImageCache(imageCache),
      mKeyboardFilter(UI_NodeManager::Get(), this)
{
    UI_SetNodeID("PictureToolBarItem");

    // The button calls back through these; the destructor empties all three, for a button that outlives the item.
    mPictureButton = qelcore::utility::MakeRef<UI_PictureButtonWrapper>();
    mPictureButton->SetImageSupplyFunction(
        MakeListener<UI_PictureSupplyMessage>([this](UI_PictureSupplyMessage* message) { GetImage(message); }));
    mPictureButton->SetGetTooltipFunction(MakeSharedFunction<UTF16String()>([this] { return GetToolTip(); }));
    mPictureButton->UI_SetCustomMouseEventFunction(MakeSharedFunction<bool(UI_Node*, const MouseEvent&, bool&)>(
        [this](UI_Node* target, const MouseEvent& event, bool& handled) {
            return PictureButtonMouseEventHandler(target, event, handled);
        }));

    mPictureButton->SetNotificationOnMouseDown(true);
    mPictureButton->SetDownOffset({0, 0});
    mPictureButton->SetDisplayBorderAlways(true);
    mPictureButton->SetWantsKeyboardFocus(false);
    mPictureButton->UI_SetLocalRectF(kDefaultButtonRect);
    mPictureButton->UI_Show(true);
    ChildPushBack(mPictureButton);
}

PictureToolBarItem::~PictureToolBarItem()
{
    mPictureButton->SetGetTooltipFunction(nullptr);
    mPictureButton->SetImageSupplyFunction(nullptr);
    mPictureButton->UI_SetCustomMouseEventFunction(nullptr);
    mPictureButton->SetDragSupportFxn(nullptr);
}

bool PictureToolBarItem::IsEnabled() const
{
    return !mPictureButton->IsDisabled();
}

void PictureToolBarItem::Enable(bool enabled)
{
    mPictureButton->SetDisabled(!enabled);
    GetToolInfo()->SetEnabled(enabled);
}

bool PictureToolBarItem::GetDownState() const
{
    return mPictureButton->GetValue() == ButtonValue::On;
}

void PictureToolBarItem::SetDownState(bool down)
{
    if (down == GetDownState())
        return;
    mPictureButton->SetValue(down ? ButtonValue::On : ButtonValue::Off);
    mPictureButton->UI_Invalidate();
}

void PictureToolBarItem::ToggleDownState()
{
    mPictureButton->SetValue(GetDownState() ? ButtonValue::Off : ButtonValue::On);
    mPictureButton->UI_Invalidate();
}

void PictureToolBarItem::SetSpringLoaded(bool springLoaded)
{
    mPictureButton->SetSpringLoaded(springLoaded);
}

ColorRGBA PictureToolBarItem::GetDownColor() const
{
    return mDownColor.value_or(GetThemeColor(kDownColor));
}

void PictureToolBarItem::SetDownColor(const ColorRGBA& color)
{
    if (color == GetDownColor())
        return;
    mDownColor = color;
    mPictureButton->UI_Invalidate();
}

UTF16String PictureToolBarItem::GetToolTip() const
{
    const GetToolTipFunction function = mGetToolTip;
    if (!IsCallable(function))
        return ToolBarItem::GetToolTip();
    UTF16String text;
    (*function)(GetToolID(), text);
    return text;
}

void PictureToolBarItem::SetColorChangeMap(const ToolColorChangeMap& map, bool useFirst)
{
    if (useFirst && !map.empty())
        SetDownColor(Theme::Get().GetColor(static_cast<std::size_t>(map.begin()->second)));
    for (const auto& [from, to] : map)
        mPictureButton->ReplaceColor(static_cast<UI_Color>(from), static_cast<UI_Color>(to));
}

void PictureToolBarItem::ResetColors()
{
    // The theme's colour again, which follows a change of theme.
    if (mDownColor && *mDownColor != GetThemeColor(kDownColor))
        mPictureButton->UI_Invalidate();
    mDownColor.reset();
    mPictureButton->UI_ColorChangeSupport::ResetColors();
}

void PictureToolBarItem::SetDrawPictureButtonsPlain()
{
    ToolBarItem::SetDrawPictureButtonsPlain();
    mPictureButton->SetDisplayBorderNever(true);
    mPictureButton->SetDisplayContainerNever(true);
}

void PictureToolBarItem::SetInactiveEdges(float top, float bottom, float left, float right)
{
    mPictureButton->SetInactiveEdges(top, bottom, left, right);
}

void PictureToolBarItem::SetControlSize(const RectF& size)
{
    if (size.width > 0 && size.height > 0)
        mPictureButton->UI_SetLocalRectF(size);
}

void PictureToolBarItem::SetDragSupportFxn(const UI_Button::DragSupportFunction& function)
{
    mPictureButton->SetDragSupportFxn(function);
}

void PictureToolBarItem::SetWantsDragDropEvents(bool wants)
{
    mPictureButton->SetWantsDragDropEvents(wants);
}

void PictureToolBarItem::NotifyWhenChanged(const ControlListener& listener)
{
    mPictureButton->NotifyWhenChanged(listener);
}

void PictureToolBarItem::UI_Draw(limner::Limner* limner) const
{
    if (GetDrawPictureButtonsPlain() && GetDownState()) {
        RectF fill = UI_GetLocalRectF();
        fill.width -= 1;
        fill.height -= 1;
        utils::DrawRect(limner, fill, GetDownColor());
    }
    UI_Node::UI_Draw(limner);
}

bool PictureToolBarItem::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (DragOnPressAndMove(target, event, /*isSpacer=*/false))
        return true;
    // While the bar is edited the button does nothing.
    if (InEditingMode())
        return true;
    return mPictureButton->UI_DoMouseEvent(target, event);
}

bool PictureToolBarItem::PictureButtonMouseEventHandler(UI_Node* target, const MouseEvent& event, bool& handled)
{
    handled = UI_DoMouseEvent(target, event);
    return handled;
}

void PictureToolBarItem::UI_SizeChanged(const RectF& bounds)
{
    mPictureButton->UI_SetLocalRectF(bounds);
}

void PictureToolBarItem::SetDragPicture(datatransfer::OS_SendData& data, UI_Node* target)
{
    if (!dynamic_cast<UI_PictureButton*>(target))
        return;
    UI_PictureSupplyMessage message(mPictureButton->GetControlState(/*asDrawn=*/true), *mPictureButton, kNoModKeys,
                                    data.GetImageDrawSupplier());
    GetImage(&message);
    if (const limner::ImageInterface* image = message.GetImage()) {
        const RectF size = GetToolInfo()->GetControlSize(/*calculated=*/false);
        data.SetDragImage(limner::ImageP(const_cast<limner::ImageInterface*>(image)),
                          {-0.5f * size.width, -0.5f * size.height});
    }
}

void PictureToolBarItem::GetImage(UI_PictureSupplyMessage* message) const
{
    const UTF16String name = GetToolInfo() ? GetToolInfo()->GetToolIconNormal() : UTF16String();
    const GetToolImageFunction function = mGetImage;
    if (IsCallable(function))
        (*function)(message, name);
    else
        DrawImageWithName(message, name);
}

void PictureToolBarItem::DrawImageWithName(UI_PictureSupplyMessage* message, const UTF16String& name) const
{
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
    const utility::ResourceManager* resources = mResources || !manager ? mResources : manager->GetResourceManager();
    const utility::LimnerImageResourceCache* images =
        mImageCache || !manager ? mImageCache : manager->GetLimnerImageResourceCache();
    if (!resources || !images)
        return;
    try {
        // The cache keeps the image, so the message may point at it.
        const limner::ImageInterfacePtr image =
            images->GetImage(resources, message->GetDrawSupplier(), UTF16to8(name), limner::ImageFileType::PNG);
        message->SetImage(image.get());
    } catch (...) {
        // A tool whose picture cannot be had is drawn without one.
    }
}

// CustomToolBarItem

CustomToolBarItem::CustomToolBarItem(const UTF16String& wellName, const utility::ResourceManager* resources,
                                     const utility::LimnerImageResourceCache* imageCache,
                                     const CreateCustomControlFunction& create, std::uint32_t toolID)
    : PictureToolBarItem(wellName, resources, imageCache), mCreate(create)
{
    UI_SetNodeID("CustomToolBarItem");
    GetPictureButton()->UI_Show(false);
    if (IsCallable(mCreate)) {
        mCustomControl = (*mCreate)(toolID);
        if (mCustomControl)
            ChildPushBack(mCustomControl);
    }
}

bool CustomToolBarItem::IsEnabled() const
{
    return !mCustomControl || !mCustomControl->UI_IsDisabled();
}

void CustomToolBarItem::Enable(bool enabled)
{
    GetToolInfo()->SetEnabled(enabled);
    if (mCustomControl)
        mCustomControl->UI_SetDisabled(!enabled);
}

void CustomToolBarItem::SetEditingMode(bool editing)
{
    if (mCustomControl)
        mCustomControl->UI_Show(!editing);
    GetPictureButton()->UI_Show(editing);
    SetEditingFlag(editing);
}

void CustomToolBarItem::SetControlSize(const RectF& size)
{
    if (!(size.width > 0 && size.height > 0))
        return;
    GetPictureButton()->UI_SetLocalRectF(size);
    if (mCustomControl)
        mCustomControl->UI_SetLocalRectF(size);
}

void CustomToolBarItem::SetInactiveEdges(float top, float bottom, float left, float right)
{
    GetPictureButton()->SetInactiveEdges(top, bottom, left, right);
    if (mCustomControl)
        mCustomControl->SetInactiveEdges(top, bottom, left, right);
}

void CustomToolBarItem::UI_Draw(limner::Limner* limner) const
{
    UI_Node::UI_Draw(limner);
}

void CustomToolBarItem::UI_SizeChanged(const RectF& bounds)
{
    GetPictureButton()->UI_SetLocalRectF(bounds);
    if (mCustomControl)
        mCustomControl->UI_SetLocalRectF(bounds);
}

// SpacerToolBarItem

SpacerToolBarItem::SpacerToolBarItem(const UTF16String& wellName) : ToolBarItem(wellName)
{
    UI_SetNodeID("SpacerToolBarItem");
    UI_Show(true);
    UI_SetToolTip(qelcore::config::Localize("$$$/qelui/controls/UI_ToolBarItem/Space=Space"), kSpacerToolTipWidth);
}

void SpacerToolBarItem::Enable(bool enabled)
{
    mEnabled = enabled;
    GetToolInfo()->SetEnabled(enabled);
}

RectF GetPaletteSpacerOutline(const RectF& bounds)
{
    return {bounds.x + kPaletteSpacerInset, bounds.y + kEditedSpacerInset, bounds.width - 2 * kPaletteSpacerInset,
            bounds.height - (kEditedSpacerInset + 1)};
}

RectF GetEditedSpacerOutline(const RectF& bounds)
{
    return {bounds.x + kEditedSpacerInset, bounds.y + kEditedSpacerInset, bounds.width - (kEditedSpacerInset + 1),
            bounds.height - (kEditedSpacerInset + 1)};
}

void SpacerToolBarItem::UI_Draw(limner::Limner* limner) const
{
    const limner::ScSurfaceState state(limner->GetSurface(), limner::AntiAliasPolicy::None);
    const RectF bounds = UI_GetLocalRectF();
    const ColorRGBA& color = ui::GetColor(kSpacerOutlineColor);
    const bool active = GetToolInfo()->IsActiveControl();
    if (!active)
        StrokeRect(limner, GetPaletteSpacerOutline(bounds), color);
    if (InEditingMode() && active)
        StrokeRect(limner, GetEditedSpacerOutline(bounds), color);
}

bool SpacerToolBarItem::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    DragOnPressAndMove(target, event, /*isSpacer=*/true);
    return false;
}

} // namespace qelui::controls
