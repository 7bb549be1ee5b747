#include <qelui/controls/scrolling/UI_ScrollBar.h>

#include "ScrollingDrawing.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/drawing/limner/DrawingKey.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

/// The colours that the arrow painter reads for an arrow, and for one drawn as pressed, as a disabled arrow is.
constexpr UI_Color kArrowFace[] = {kColorArrowTip, kColorArrowBase, kColorArrowShadow};
constexpr UI_Color kDimmedArrowFace[] = {kColorArrowTipPressed, kColorArrowBasePressed, kColorArrowShadowPressed};

/// An arrow is as long as this share of the bar's thickness without its two edges.
constexpr double kArrowLengthPerThickness = 15.0 / 11.0;
constexpr float kArrowEdges = 2;

} // namespace

bool IsScrollBarArrowPositionTogether()
{
    return GetControlSetting(settings::kScrollBarArrowsTogether, false);
}

UI_ScrollBar::UI_ScrollBar(Flags flags)
    : UI_SliderT(/*horizontal=*/flags.Test(kHorizontal)), mFlags(flags), mTogether(IsScrollBarArrowPositionTogether())
{
    UI_SetNodeID("UI_ScrollBar");
    const bool vertical = flags.Test(kVertical);
    InstallSliderThumb(MakeRef<UI_ScrollThumb>(vertical, mTogether).get());
    if (!flags.Test(kNoArrows)) {
        InstallScrollButtons(MakeRef<UI_ScrollButton>(/*first=*/true, vertical, mTogether).get(),
                             MakeRef<UI_ScrollButton>(/*first=*/false, vertical, mTogether).get());
    }
    UpdateChildPositions(UI_GetLocalRectF());
    SetLeftClickBackgroundClickBehavior(ClickBehavior::SLIDER_CLICK_PAGE);
}

UI_ScrollBar::~UI_ScrollBar()
{
    for (const ControlListener& listener : mArrowListeners) {
        if (listener)
            listener->clear();
    }
}

void UI_ScrollBar::InstallScrollButtons(UI_Button* first, UI_Button* second)
{
    const KeepAlive alive(this);
    ChildInsert(kFirstArrowIndex, UI_NodePtr(first));
    ChildInsert(kSecondArrowIndex, UI_NodePtr(second));
    while (ChildSize() > kChildCount)
        ChildRemove(ChildBegin() + kChildCount);

    UI_Button* const arrows[] = {first, second};
    for (std::size_t i = 0; i < std::size(arrows); ++i) {
        // The displaced buttons may live on in the host's hands: they must no longer scroll this bar.
        if (mArrowListeners[i])
            mArrowListeners[i]->clear();
        mArrowListeners[i] = MakeListener<UI_InteractiveControlChangedMessage>(
            [this](UI_InteractiveControlChangedMessage* message) { ScrollButtonChanged(message); });
        arrows[i]->NotifyWhenChangedInteractively(mArrowListeners[i]);
        arrows[i]->UI_Show(true);
    }
}

UI_ScrollThumb* UI_ScrollBar::GetScrollThumb()
{
    return utility::CheckedDynamicCast<UI_ScrollThumb>(GetSliderThumb());
}

const UI_ScrollThumb* UI_ScrollBar::GetScrollThumb() const
{
    return utility::CheckedDynamicCast<const UI_ScrollThumb>(GetSliderThumb());
}

UI_Button* UI_ScrollBar::GetScrollButton(bool first)
{
    if (!HasArrows())
        return nullptr;
    return utility::CheckedDynamicCast<UI_Button>(ChildGet(first ? kFirstArrowIndex : kSecondArrowIndex).get());
}

const UI_Button* UI_ScrollBar::GetScrollButton(bool first) const
{
    if (!HasArrows())
        return nullptr;
    return utility::CheckedDynamicCast<const UI_Button>(ChildGet(first ? kFirstArrowIndex : kSecondArrowIndex).get());
}

void UI_ScrollBar::ScrollButtonChanged(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    switch (message->GetChangeMessage()) {
    case ChangeMessage::Begin:
        BeginInteractiveChange();
        break;
    case ChangeMessage::Continue: {
        const Range before = GetValueRange();
        const bool towardsStart = HasArrows() && message->GetControl() == ChildGet(kFirstArrowIndex).get();
        Scroll(/*decrease=*/towardsStart, /*page=*/false, /*count=*/1);
        if (GetValueRange() != before)
            ContinueInteractiveChange(message->GetModKeys());
        break;
    }
    case ChangeMessage::Finish:
        FinishInteractiveChange();
        FinishedUserChange();
        break;
    case ChangeMessage::Cancel:
        CancelInteractiveChange();
        break;
    }
}

void UI_ScrollBar::UpdateChildPositions(const RectF& bounds)
{
    if (mFlags.Test(kNoArrows) || !HasArrows())
        return;
    const bool horizontal = IsHorizontal();
    const float thickness = horizontal ? bounds.height : bounds.width;
    const float length = horizontal ? bounds.width : bounds.height;
    // A bar too thin for its edges has arrows of no length rather than of a negative one.
    float arrow = std::max(0.0f, static_cast<float>(std::round((thickness - kArrowEdges) * kArrowLengthPerThickness)));
    if (2 * arrow > length)
        arrow = length * 0.5f;

    const float start = horizontal ? bounds.x : bounds.y;
    const float end = start + length;
    const float firstStart = mTogether ? end - 2 * arrow : start;
    const float secondStart = end - arrow;
    const auto place = [&](std::size_t index, float from) {
        const RectF rect =
            horizontal ? RectF(from, bounds.y, arrow, bounds.height) : RectF(bounds.x, from, bounds.width, arrow);
        ChildGet(index)->UI_SetLocalRectF(rect);
    };
    place(kFirstArrowIndex, firstStart);
    place(kSecondArrowIndex, secondStart);
}

RectF UI_ScrollBar::GetArrowRect(bool first) const
{
    if (!HasArrows())
        return {};
    return ChildGet(first ? kFirstArrowIndex : kSecondArrowIndex)->UI_GetLocalRectF(/*inParent=*/true);
}

RectF UI_ScrollBar::GetSlideableRect() const
{
    const RectF bounds = UI_GetLocalRectF();
    if (!HasArrows())
        return bounds;
    const RectF first = GetArrowRect(/*first=*/true);
    const RectF second = GetArrowRect(/*first=*/false);
    if (IsHorizontal()) {
        const float from = mTogether ? bounds.x : first.x + first.width;
        const float to = mTogether ? first.x : second.x;
        return {from, bounds.y, std::max(0.0f, to - from), bounds.height};
    }
    const float from = mTogether ? bounds.y : first.y + first.height;
    const float to = mTogether ? first.y : second.y;
    return {bounds.x, from, bounds.width, std::max(0.0f, to - from)};
}

void UI_ScrollBar::UpdateThumb()
{
    if (HasArrows()) {
        const bool scrollable = IsScrollable();
        ChildGet(kFirstArrowIndex)->UI_SetEnabled(scrollable);
        ChildGet(kSecondArrowIndex)->UI_SetEnabled(scrollable);
    }
    // The thumb draws the line below or beside it a pixel outside itself, and the track does not show the value.
    constexpr long kThumbReach = 1;
    ui::UI_SubView* const thumb = GetSliderThumb();
    const Rect32 before = thumb ? thumb->UI_GetLocalRect(/*inParent=*/true) : Rect32();
    UI_SliderT::UpdateThumb();
    const Rect32 after = thumb ? thumb->UI_GetLocalRect(/*inParent=*/true) : Rect32();
    if (after != before && thumb && thumb->UI_IsShown()) {
        for (const Rect32& place : {before, after}) {
            const Rect32 reach = place.Inflated(kThumbReach);
            if (!place.IsEmpty())
                UI_Invalidate(&reach);
        }
    }
}

void UI_ScrollBar::UI_SizeChanged(const RectF& bounds)
{
    UpdateChildPositions(bounds);
    UI_SliderT::UI_SizeChanged(bounds);
}

void UI_ScrollBar::UI_Draw(limner::Limner* limner) const
{
    Draw(GetControlState(/*asDrawn=*/true), mFlags, IsValueUnknown(), GetArrowRect(/*first=*/true),
         GetArrowRect(/*first=*/false), UI_GetLocalRectF(), limner, UI_GetCurrentTheme(), mTogether);
    UI_Node::UI_Draw(limner);
}

// The thumb

UI_ScrollThumb::UI_ScrollThumb(bool vertical, bool together) : mVertical(vertical), mTogether(together)
{
    UI_SetNodeID("UI_ScrollThumb");
}

UI_ScrollThumb::~UI_ScrollThumb() = default;

bool UI_ScrollThumb::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target == this)
        SendHover(event);
    return false;
}

// The arrows

UI_ScrollButton::UI_ScrollButton(bool first, bool vertical, bool together)
    : mFirst(first), mVertical(vertical), mTogether(together)
{
    UI_SetNodeID("UI_ScrollButton");
}

UI_ScrollButton::~UI_ScrollButton() = default;

void UI_ScrollButton::UI_Draw(limner::Limner* limner) const
{
    const ControlState state = GetControlState(/*asDrawn=*/true);
    PointF offset = GetContentOffset();
    if (state.Test(kControlDown))
        offset += GetDownOffset();
    const DrawScrollButton face(mFirst, mVertical);
    const RectF rect = UI_GetLocalRectF();
    const ThemePtr theme = UI_GetCurrentTheme();
    const auto draw = [&] {
        Draw(state, GetDefaultAppearance(), GetStrokeSizes().first, GetCornerRadius(), rect, offset, mFirst, mVertical,
             face, &GetColorChangeMap(), limner, theme, mTogether);
    };
    // An arrow that is neither hovered nor pressed is its face alone, the same at every paint, as where the bar is
    // painted with a page of the content beside it: one copy of its pixels stands for its fill and gradient. The face
    // reads the arrow colours of its state and the icon type, besides where it lies and which way it points. It lies
    // within the button's edge, so that its copy reaches no pixel of the content beside the bar, whose pixels differ
    // from page to page and would find no copy.
    const bool lit = !state.Test(kControlDisabled) && (state.Test(kControlDown) || state.Test(kControlRollover));
    if (lit || !theme) {
        draw();
        return;
    }
    const bool dimmed = state.Test(kControlDisabled);
    limner::DrawingKey key;
    key.Add(rect).Add(mFirst).Add(mVertical).Add(dimmed).Add(GetIconType());
    for (const UI_Color color : dimmed ? kDimmedArrowFace : kArrowFace)
        key.Add(theme->GetColor(color));
    limner->GetSurface()->DrawKept(key, rect.Deflated(kScrollButtonFaceInset, kScrollButtonFaceInset), draw);
}

} // namespace qelui::controls
