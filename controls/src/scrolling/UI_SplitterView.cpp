#include <qelui/controls/scrolling/UI_SplitterView.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

bool IsFinite(const RectF& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

} // namespace

UI_SplitterView::UI_SplitterView(SplitDirection direction, float splitPercentage, float splitterSize)
    : mDirection(direction), mFraction(splitPercentage), mSplitterSize(splitterSize)
{
    UI_SetNodeID("UI_SplitterView");
}

UI_SplitterView::~UI_SplitterView() = default;

void UI_SplitterView::SetSplitPercentage(float fraction)
{
    const KeepAlive alive(this);
    mFraction = Validate(fraction);
    LayoutChildren(UI_GetLocalRectF());
    UI_Invalidate();
    mSplitChanged.CallEach(mFraction);
}

void UI_SplitterView::SetView(UI_NodePtr& slot, UI_NodePtr view)
{
    const KeepAlive alive(this);
    if (slot)
        ChildRemove(std::exchange(slot, nullptr));
    slot = std::move(view);
    if (slot) {
        slot->UI_Show(true);
        // The top-left view comes first among the children, whichever was set first: archives list them so.
        if (&slot == &mTopLeft)
            ChildInsert(0, slot);
        else
            ChildPushBack(slot);
    }
    LayoutChildren(UI_GetLocalRectF());
}

void UI_SplitterView::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    if (mValidate)
        mFraction = Validate(mFraction);
    LayoutChildren(bounds);
    UI_SubView::UI_SizeChanged(bounds);
}

void UI_SplitterView::LayoutChildren(const RectF& bounds)
{
    const std::size_t children = ChildSize();
    if (children == 0)
        return;
    // A single view, or a pair with a slot left empty, takes the whole area.
    if (children == 1 || !mTopLeft || !mBottomRight) {
        if (const UI_NodePtr present = mTopLeft ? mTopLeft : mBottomRight)
            present->UI_SetLocalRectF(bounds);
        return;
    }
    const bool vertical = IsVertical();
    float first = std::max(0.0f, (vertical ? bounds.width : bounds.height) * mFraction - mSplitterSize);
    // A fraction or an extent that is no number puts the bar at the start rather than nowhere.
    if (!std::isfinite(first))
        first = 0;
    mSplitArea = vertical ? RectF(bounds.x + first, bounds.y, mSplitterSize, bounds.height)
                          : RectF(bounds.x, bounds.y + first, bounds.width, mSplitterSize);
    const RectF rounded(RoundToIntegerRect(vertical ? RectF(bounds.x, bounds.y, first, bounds.height)
                                                    : RectF(bounds.x, bounds.y, bounds.width, first),
                                           RectRounding::Nearest));
    mTopLeft->UI_SetLocalRectF(rounded);
    if (vertical) {
        const float start = rounded.x + rounded.width + mSplitterSize;
        mBottomRight->UI_SetLocalRectF({start, rounded.y, bounds.x + bounds.width - start, rounded.height});
    } else {
        const float start = rounded.y + rounded.height + mSplitterSize;
        mBottomRight->UI_SetLocalRectF({rounded.x, start, rounded.width, bounds.y + bounds.height - start});
    }
}

void UI_SplitterView::Draw(const RectF& rect, Limner* limner)
{
    if (rect.width == 0 || rect.height == 0 || !IsFinite(rect))
        return;
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface);
    UI_ClipToRect(rect, limner);
    PathP bar(supplier);
    bar->AddRect(rect);
    const ColorRGBA& start = GetColor(kSplitterBarStart);
    const ColorRGBA& end = GetColor(kSplitterBarEnd);
    if (supplier->GetShadersEnabled()) {
        // Shaded across the bar: top to bottom for a horizontal one, left to right for a vertical one.
        const PointF across =
            rect.height <= rect.width ? PointF(rect.x, rect.y + rect.height) : PointF(rect.x + rect.width, rect.y);
        surface.ShadePath(LinearShaderP(supplier, rect.Origin(), across, start, end), bar);
    } else {
        const ColorRGBA middle{(start.red + end.red) / 2, (start.green + end.green) / 2, (start.blue + end.blue) / 2,
                               (start.alpha + end.alpha) / 2};
        surface.FillPath(BrushP(supplier, middle), bar);
    }
}

void UI_SplitterView::UI_Draw(Limner* limner) const
{
    Draw(mSplitArea, limner);
    UI_Node::UI_Draw(limner);
}

bool UI_SplitterView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || !event.IsPress(MouseButton::Left) || mResizeDisabled)
        return false;
    UI_NodeManager::Get()->BeginInputCapture(MakeRef<SplitViewCapture>(this, event));
    return true;
}

bool UI_SplitterView::UI_DoCursor(UI_Node* target, const PointF& point, qelcore::utility::Flags<unsigned char>)
{
    if (target != this || mResizeDisabled || mSplitArea.width <= 0 || mSplitArea.height <= 0 ||
        !mSplitArea.Contains(point))
        return false;
    ShowControlCursor(IsVertical() ? utility::kCursorSplitLeftRight : utility::kCursorSplitUpDown);
    return true;
}

// The drag

SplitViewCapture::SplitViewCapture(UI_SplitterView* splitter, const MouseEvent& press)
    : InputCapture(splitter, press),
      mSplitter(splitter),
      mPress(press.GetPosition()),
      mAlongY(splitter->GetSplitDirection() == UI_SplitterView::SplitDirection::Horizontal),
      mCursor(mAlongY ? utility::kCursorSplitUpDown : utility::kCursorSplitLeftRight),
      mStartFraction(splitter->GetSplitPercentage()),
      mLeastPosition(splitter->mSplitterSize)
{}

SplitViewCapture::~SplitViewCapture() = default;

bool SplitViewCapture::DoMouseEvent(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move))
        return false;
    const RectF bounds = mSplitter->UI_GetLocalRectF();
    const float extent = mAlongY ? bounds.height : bounds.width;
    // The host may have shrunk the splitter to nothing during the drag: there is no fraction to take then.
    if (!(extent > 0))
        return false;
    const float delta = mAlongY ? event.GetPosition().y - mPress.y : event.GetPosition().x - mPress.x;
    const float position = std::min(std::max(extent * mStartFraction + delta, mLeastPosition), extent);
    mSplitter->SetSplitPercentage(position / extent);
    mSplitter->UI_UpdateNow(kUpdateAll);
    return false;
}

bool SplitViewCapture::DoCursor(const PointF& /*position*/, ModKeys /*modKeys*/)
{
    ShowControlCursor(HasBeenCancelled() ? utility::kCursorArrow : mCursor);
    return true;
}

void SplitViewCapture::End()
{
    if (HasBeenCancelled())
        mSplitter->SetSplitPercentage(mStartFraction);
}

} // namespace qelui::controls
