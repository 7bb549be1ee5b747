#include <qelui/ui/window/UI_ToolTip.h>

#include "window/ToolTipPlacement.h"

#include <qelui/drawing/limner/RectMath.h>
#include <qelui/ui/node/UI_Node.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

namespace {

constexpr Point32 kDefaultTrackingOffset{0, 20};

} // namespace

UI_ToolTip::UI_ToolTip(const UTF16String& text, const UI_Node* owner, long width)
    : mText(text), mWidth(width), mOwner(owner), mTrackingOffset(kDefaultTrackingOffset)
{
    AdjustTrackOffset();
}

UI_ToolTip::UI_ToolTip(const UTF16String& text, const UI_Node* owner, const PointF& location, long width)
    : UI_ToolTip(text, owner, width)
{
    mLocation = location;
}

UI_ToolTip::~UI_ToolTip() = default;

void UI_ToolTip::SetLocation(const PointF& location)
{
    mLocation = location;
}

void UI_ToolTip::SetTrackingOffset(const Point32& offset)
{
    mTrackingOffset = offset;
}

Point32 UI_ToolTip::GetTrackingOffset() const
{
    return mTrackingOffset;
}

void UI_ToolTip::AdjustTrackOffset()
{
    if (!mOwner || !mOwner->UI_GetToolTipAvoidsBounds())
        return;
    const Rect32 bounds = limner::RoundToIntegerRect(
        mOwner->UI_LocalToGlobalF(mOwner->UI_GetLocalRectF(/*inParent=*/false)), limner::RectRounding::Outward);
    mTrackingOffset = AvoidOwnerBounds(mTrackingOffset, GetGlobalMousePosition(), bounds);
}

void UI_ToolTip::ThrowGenericToolTipError()
{
    constexpr unsigned long kGroup = 103;
    constexpr long kCode = 6;
    ThrowError(ErrorLevel::Normal, "$$$/qelui/ui/Error/UnknownToolTipError=Unknown tool tip error.", kGroup, kCode);
}

} // namespace qelui::ui
