#include <qelui/controls/scrolling/UI_TabStop.h>

#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_ViewContainer.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using Justification = TabStopInfo::JustificationType;

namespace {

/// How far from a stop, in screen units, a press or the pointer still counts as on it.
constexpr int kNearDistance = 7;
/// Ticks come every so many ruler units; the labelled ones every ten of them.
constexpr int kTickStep = 5;
constexpr int kMiddleTickEvery = 2;
constexpr int kFullTickEvery = 10;
constexpr int kLabelGap = 2;
/// The popup stands this far above the ruler.
constexpr float kPopupGap = 1;
/// A third of the popup's width for each choice.
constexpr float kChoiceWidth = UI_TabStop::UI_JustifySelectionPopup::kWidth / 3;
constexpr float kChoiceGlyphTop = 3;
/// The choices begin at these x of the strip.
constexpr float kCenterChoiceStart = 24;
constexpr float kRightChoiceStart = 40;

void StrokePath(Limner* limner, const PathP& path, const ColorRGBA& color)
{
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color), path);
}

} // namespace

void DrawTabStopMarker(Limner* limner, TabStopInfo stop, float scale, float top, bool white)
{
    const ColorRGBA& color = GetColor(white ? kTabStopRulerInkHighlighted : kTabStopRulerInk);
    const SupplierInterface* const supplier = limner->GetSupplier();
    const float x = stop.position * scale;
    PathP stem(supplier);
    switch (stop.justification) {
    case Justification::Left:
        stem->MoveTo(PointF(x + 5, top + 1));
        stem->LineTo(PointF(x + 3, top + 1));
        break;
    case Justification::Center:
        stem->MoveTo(PointF(x + 3, top + 2));
        break;
    case Justification::Right:
        stem->MoveTo(PointF(x + 1, top + 1));
        stem->LineTo(PointF(x + 3, top + 1));
        break;
    }
    stem->LineTo(PointF(x + 3, top + 9));
    stem->LineTo(PointF(x + 1, top + 7));
    StrokePath(limner, stem, color);
    PathP head(supplier);
    head->MoveTo(PointF(x + 3, top + 9));
    head->LineTo(PointF(x + 5, top + 7));
    StrokePath(limner, head, color);
}

// The ruler

UI_TabStop::UI_TabStop(TabStopClientPtr client) : mClient(std::move(client))
{
    UI_SetNodeID("UI_TabStop");
}

UI_TabStop::~UI_TabStop()
{
    // A dialog may hold the popup longer than the ruler.
    if (mPopup) {
        mPopup->UI_Show(false);
        mPopup->GetInnerView().mRuler = nullptr;
    }
}

void UI_TabStop::SetClientInterface(TabStopClientPtr client)
{
    mClient = std::move(client);
    mSelectedStop = mPopupStop = -1;
    HideJustificationPopup();
}

UI_Window* UI_TabStop::GetJustificationPopupWindow()
{
    if (!mPopup) {
        const SupplierInterface* supplier = UI_GetDrawSupplier();
        if (!supplier)
            supplier = UI_NodeManager::Get()->GetOSDrawSupplier();
        mPopup = MakeRef<UI_JustifySelectionPopup>(this, supplier);
    }
    return mPopup.get();
}

float UI_TabStop::GetZoom() const
{
    return mClient ? mClient->GetZoom() : 1;
}

float UI_TabStop::ToRulerPosition(float x) const
{
    const float zoom = GetZoom();
    return zoom > 0 ? x / zoom : x;
}

bool UI_TabStop::IsStop(std::int32_t index) const
{
    return mClient && index >= 0 && index < mClient->GetTabStopCount();
}

bool UI_TabStop::IsNear(std::int32_t index, float x) const
{
    if (!IsStop(index))
        return false;
    const double d = std::trunc(static_cast<double>(GetZoom()) * mClient->GetTabStop(index).position - x);
    return std::isfinite(d) && std::abs(d) <= kNearDistance;
}

std::int32_t UI_TabStop::IndexNearestPosition(float position) const
{
    if (!mClient)
        return -1;
    std::int32_t nearest = -1;
    float best = 0;
    for (std::int32_t index = 0, count = mClient->GetTabStopCount(); index < count; ++index) {
        const float distance = std::abs(mClient->GetTabStop(index).position - position);
        if (nearest < 0 || distance < best) {
            nearest = index;
            best = distance;
        }
    }
    return nearest;
}

RectF UI_TabStop::GetRulerTopBounds() const
{
    const RectF bounds = UI_GetLocalRectF();
    return {bounds.x, bounds.y, bounds.width, kTopBandHeight};
}

void UI_TabStop::AddATabStop(float position, JustificationType justification)
{
    const std::int32_t count = mClient->GetTabStopCount();
    mSelectedStop = mPopupStop = count;
    mClient->SetTabStop(count, {justification, position});
}

void UI_TabStop::RestoreRemovedStop(float x)
{
    mRemoved = false;
    const std::int32_t count = mClient->GetTabStopCount();
    mClient->SetTabStop(count, {mRemovedJustification, ToRulerPosition(x)});
    mSelectedStop = mPopupStop = count;
}

// Mouse

bool UI_TabStop::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    SendHover(event);
    switch (event.GetAction()) {
    case MouseEvent::Action::ButtonDown:
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<TabInputCapture>(this, event));
        MouseButtonDown(event);
        return true;
    case MouseEvent::Action::ButtonUp:
        MouseButtonUp(event);
        return true;
    case MouseEvent::Action::Move:
        MouseMove(event);
        return true;
    default:
        return false;
    }
}

void UI_TabStop::MouseButtonDown(const MouseEvent& event)
{
    mRemoved = false;
    const PointF m = event.GetPosition();
    const RectF band = GetRulerTopBounds();
    if (!mClient || band.IsEmpty() || !band.Contains(m))
        return;
    const KeepAlive alive(this);
    mMouseDown = true;
    mMoved = false;
    mPressPosition = m;
    if (JustificationPopupIsShown())
        HideJustificationPopup();
    const std::int32_t nearest = IndexNearestPosition(ToRulerPosition(m.x));
    if (IsNear(nearest, m.x))
        mSelectedStop = mPopupStop = nearest;
    else
        AddATabStop(ToRulerPosition(m.x), mJustificationTool);
    UI_Invalidate();
}

void UI_TabStop::MouseMove(const MouseEvent& event)
{
    if (!mClient)
        return;
    const KeepAlive alive(this);
    const PointF m = event.GetPosition();
    if (m.x != mPressPosition.x)
        mMoved = true;

    if (!mMouseDown) {
        if (!GetRulerTopBounds().Contains(m))
            return;
        const std::int32_t nearest = IndexNearestPosition(ToRulerPosition(m.x));
        if (IsNear(nearest, m.x)) {
            if (nearest != mPopupStop) {
                mPopupStop = nearest;
                if (JustificationPopupIsShown()) {
                    HideJustificationPopup();
                    ShowJustificationPopup();
                }
                UI_Invalidate();
            }
            if (!JustificationPopupIsShown())
                StartJustificationPopupTimer();
        } else if (mPopupStop != -1) {
            mPopupStop = -1;
            HideJustificationPopup();
            UI_Invalidate();
        }
        return;
    }

    if (!mMoved)
        return;
    const RectF bounds = UI_GetLocalRectF();
    const bool inside = !bounds.IsEmpty() && bounds.Contains(m);
    if (!mRemoved && !inside) {
        mRemoved = true;
        if (IsStop(mSelectedStop)) {
            mRemovedJustification = mClient->GetTabStop(mSelectedStop).justification;
            mClient->RemoveTabStop(mSelectedStop);
        }
        mSelectedStop = mPopupStop = -1;
        UI_Invalidate();
    } else if (mRemoved && inside) {
        RestoreRemovedStop(m.x);
    }
    if (IsStop(mSelectedStop)) {
        mClient->SetTabStop(mSelectedStop, {mClient->GetTabStop(mSelectedStop).justification, ToRulerPosition(m.x)});
        UI_Invalidate();
    }
}

void UI_TabStop::MouseButtonUp(const MouseEvent& event)
{
    if (!mClient) {
        mRemoved = false;
        return;
    }
    const KeepAlive alive(this);
    mMouseDown = false;
    const PointF m = event.GetPosition();
    const RectF bounds = UI_GetLocalRectF();
    // Only a stop that this drag took off comes back; one released outside stays off.
    if (mRemoved && !bounds.IsEmpty() && bounds.Contains(m)) {
        RestoreRemovedStop(m.x);
        UI_Invalidate();
    }
    mRemoved = false;
    if (IsStop(mSelectedStop) && !mMoved)
        ShowJustificationPopup();
}

void UI_TabStop::EndDrag()
{
    mMouseDown = false;
    mRemoved = false;
}

// The popup

void UI_TabStop::StartJustificationPopupTimer()
{
    UI_InstallTimer(UI_NodeManager::Get()->GetToolTipManager()->GetDisplayDelay(), kPopupTimerID);
}

bool UI_TabStop::UI_DoTimerNotify(long id)
{
    if (id == kPopupTimerID) {
        ShowJustificationPopup();
        return false; // so that it fires once
    }
    return UI_ControlView::UI_DoTimerNotify(id);
}

bool UI_TabStop::JustificationPopupIsShown() const
{
    return mPopup && mPopup->UI_IsShown();
}

bool UI_TabStop::ShowJustificationPopup()
{
    if (mMouseDown || !IsStop(mPopupStop) || JustificationPopupIsShown())
        return false;
    const KeepAlive alive(this);
    GetJustificationPopupWindow();
    const TabStopInfo stop = mClient->GetTabStop(mPopupStop);
    using Popup = UI_JustifySelectionPopup;
    const RectF bounds = UI_GetLocalRectF();
    const RectF place(GetZoom() * stop.position - Popup::kWidth / 2, bounds.y - Popup::kHeight - kPopupGap,
                      Popup::kWidth, Popup::kHeight);
    mPopup->GetInnerView().SetHighlighted(stop.justification);
    mPopup->UI_SetGlobalStructureRect(RoundToIntegerRect(UI_LocalToGlobalF(place), RectRounding::Outward));
    mPopup->UI_Show(true);
    UI_Invalidate();
    return true;
}

void UI_TabStop::HideJustificationPopup()
{
    if (!JustificationPopupIsShown())
        return;
    mPopup->UI_Show(false);
    UI_Invalidate();
}

void UI_TabStop::ChooseJustification(JustificationType justification)
{
    const KeepAlive alive(this);
    if (IsStop(mPopupStop)) {
        const TabStopInfo stop = mClient->GetTabStop(mPopupStop);
        if (stop.justification != justification) {
            mClient->SetTabStop(mPopupStop, {justification, stop.position});
            UI_Invalidate();
        }
    }
}

// Drawing

void UI_TabStop::UI_Draw(Limner* limner) const
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface& surface = *limner->GetSurface();
    const RectF r = UI_GetLocalRectF();
    surface.PaintRect(GetColor(kTabStopRulerBackground), r);

    PathP lines(supplier);
    lines->MoveTo(PointF(r.x, r.y + kTopBandHeight));
    lines->LineTo(PointF(r.x + r.width, r.y + kTopBandHeight));

    const int t = static_cast<int>(r.height) - static_cast<int>(kTopBandHeight);
    const int lengths[] = {t, t * 3 / 10, t / 5};
    const float zoom = GetZoom();
    // A zoom that is no finite number above 0 has no ticks; above 1 every tick is drawn.
    if (std::isfinite(zoom) && zoom > 0) {
        const int s = std::max(1, static_cast<int>(1 / zoom));
        const FontP font(supplier, GetFontName(kFontSecondary).c_str(), /*style=*/nullptr, GetFontSize(kFontSecondary));
        const BrushP ink(supplier, GetColor(kColorRulerMark));
        // Only multiples of s are drawn, so the walk takes steps of s ticks.
        const int step = kTickStep * s;
        for (long long u = 0; static_cast<float>(u) * zoom < r.width; u += step) {
            const long long q = u / kTickStep;
            const int kind = q % (kFullTickEvery * s) == 0 ? 0 : q % (kMiddleTickEvery * s) == 0 ? 1 : 2;
            const float x = std::trunc(static_cast<float>(u) * zoom);
            if (x > 0 && lengths[kind] != 0) {
                lines->MoveTo(PointF(r.x + x, r.y + r.height));
                lines->LineTo(PointF(r.x + x, r.y + r.height - static_cast<float>(lengths[kind])));
            }
            if (kind == 0) {
                const RectF label(r.x + x + kLabelGap, r.y + r.height - static_cast<float>(t) + 1,
                                  static_cast<float>(kFullTickEvery * kTickStep * s + 1),
                                  static_cast<float>(t - t * 3 / 10 + 1));
                const std::wstring text = std::to_wstring(u);
                surface.DrawString(ink, font, text.c_str(), PointF(label.x, GetFontBaseline(font, label)));
            }
        }
    }
    StrokePath(limner, lines, GetColor(kTabStopRulerInk));

    if (mClient) {
        for (std::int32_t index = 0, count = mClient->GetTabStopCount(); index < count; ++index) {
            const TabStopInfo stop = mClient->GetTabStop(index);
            if (stop.position >= 0)
                DrawTabStopMarker(limner, stop, zoom, 0, /*white=*/index == mPopupStop);
        }
    }
    UI_Node::UI_Draw(limner);
}

// The capture

UI_TabStop::TabInputCapture::TabInputCapture(UI_TabStop* ruler, const MouseEvent& press)
    : InputCapture(ruler, press), mRuler(ruler)
{}

UI_TabStop::TabInputCapture::~TabInputCapture() = default;

bool UI_TabStop::TabInputCapture::DoMouseEvent(const MouseEvent& event)
{
    const UI_NodePtr alive = GetNode();
    switch (event.GetAction()) {
    case MouseEvent::Action::ButtonUp:
        mRuler->MouseButtonUp(event);
        if (UI_NodeManager::Get()->GetInputCapture() == this)
            UI_NodeManager::Get()->EndInputCapture(/*cancel=*/false);
        return true;
    case MouseEvent::Action::Move:
    case MouseEvent::Action::Hover:
        mRuler->MouseMove(event);
        return true;
    default:
        return false;
    }
}

void UI_TabStop::TabInputCapture::End()
{
    mRuler->EndDrag();
}

// The choice of justification

UI_TabStop::UI_JustifySelectionPopup::UI_JustifySelectionPopup(UI_TabStop* ruler, const SupplierInterface* supplier)
    : OS_PopupWindow(supplier)
{
    const RectF strip(0, 0, kWidth, kHeight);
    const auto container = MakeRef<OS_ViewContainer>();
    container->UI_SetLocalRectF(strip);
    ChildPushBack(container);
    container->UI_Show(true);
    mInnerView = MakeRef<UI_InnerJustifySelectionView>(ruler, this);
    mInnerView->UI_SetLocalRectF(strip);
    container->ChildPushBack(mInnerView);
    mInnerView->UI_Show(true);
    mContainer = container;
}

UI_TabStop::UI_JustifySelectionPopup::~UI_JustifySelectionPopup() = default;

UI_TabStop::UI_InnerJustifySelectionView::UI_InnerJustifySelectionView(UI_TabStop* ruler, OS_PopupWindow* popup)
    : mRuler(ruler), mPopup(popup)
{}

UI_TabStop::UI_InnerJustifySelectionView::~UI_InnerJustifySelectionView() = default;

Justification UI_TabStop::UI_InnerJustifySelectionView::GetChoiceAt(float x)
{
    if (x < kCenterChoiceStart)
        return Justification::Left;
    return x < kRightChoiceStart ? Justification::Center : Justification::Right;
}

bool UI_TabStop::UI_InnerJustifySelectionView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    const Justification choice = GetChoiceAt(event.GetPosition().x);
    if (event.IsLeftButtonSingleDown()) {
        if (!mRuler)
            return true;
        const UI_TabStopPtr ruler(mRuler);
        ruler->ChooseJustification(choice);
        if (mPopup->UI_IsShown())
            mPopup->UI_Show(false);
        ruler->UI_Invalidate();
    } else if (event.IsAction(MouseEvent::Action::Move) && choice != mHighlighted) {
        mHighlighted = choice;
        UI_Invalidate();
    }
    return true;
}

void UI_TabStop::UI_InnerJustifySelectionView::UI_Draw(Limner* limner) const
{
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    const RectF bounds = UI_GetLocalRectF();
    limner->GetSurface()->PaintRect(GetColor(kTabStopRulerBackground), bounds);
    limner->GetSurface()->PaintRect(GetColor(kColorListHighlight), {kChoiceWidth * static_cast<float>(mHighlighted),
                                                                    bounds.y, kChoiceWidth, bounds.height});
    for (const Choice& choice : kChoices) {
        DrawTabStopMarker(limner, {choice.justification, choice.x}, /*scale=*/1, kChoiceGlyphTop,
                          /*white=*/choice.justification == mHighlighted);
    }
    UI_SubView::UI_Draw(limner);
}

} // namespace qelui::controls
