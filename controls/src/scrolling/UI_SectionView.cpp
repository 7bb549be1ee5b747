/*
 * Draws a section with a header and a content area that opens and closes below it. Changes of the
 * opened state, whether from code or from the triangle button, meet in DoSetOpened, which stores
 * the state, shows or hides the content and then calls the listeners. UpdateSize places the
 * content and the custom label view when the size changes, while UI_Draw paints header, label and
 * frame straight from the current fields. The label's start depends on whether the triangle is
 * offered, so layout and drawing both ask GetLabelStart for it.
 */
#include <qelui/controls/scrolling/UI_SectionView.h>

#include "ScrollingDrawing.h"

#include <qelui/controls/base/ControlAlignment.h>
#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr RectF kDisclosureButtonFrame{0, 0, 20, 20};
/// Where the label starts with and without the triangle before it.
constexpr float kLabelStartBesideTriangle = 24;
constexpr float kLabelStart = 4;
constexpr float kCornerRadius = 3;
constexpr float kOuterMiddle = 0.39f;
constexpr float kInnerMiddle = 0.41f;
constexpr ColorRGBA kLabelColor{0.85f, 0.85f, 0.9f, 1};

} // namespace

// Builds an outline with round upper corners and square lower ones, for a header that has its
// content right beneath.
void GetTopRoundedRectPath(const SupplierInterface* supplier, const RectF& rect, float radius, PathP* path)
{
    *path = PathP(supplier);
    PathP& shape = *path;
    if (radius <= 0) {
        shape->AddRect(rect);
        return;
    }
    // Each radius is held to half the side, so that the two corners cannot overlap: a rectangle 4
    // wide with radius 3 gets rx = 2.
    const float rx = std::min(radius, rect.width / 2), ry = std::min(radius, rect.height / 2);
    const float x = rect.x, y = rect.y, right = rect.x + rect.width, bottom = rect.y + rect.height;
    shape->MoveTo(PointF(x + rx, y));
    shape->LineTo(PointF(right - rx, y));
    // The control points sit halfway along the radius, which gives a corner slightly flatter than
    // a quarter circle, where they would be at about 0.55.
    shape->BezierTo(PointF(right - rx / 2, y), PointF(right, y + ry / 2), PointF(right, y + ry));
    shape->LineTo(PointF(right, bottom));
    shape->LineTo(PointF(x, bottom));
    shape->LineTo(PointF(x, y + ry));
    shape->BezierTo(PointF(x, y + ry / 2), PointF(x + rx / 2, y), PointF(x + rx, y));
    shape->ClosePath();
}

UI_SectionView::UI_SectionView(const UTF16String& label, bool opened)
    : mContentView(MakeRef<UI_SubView>()),
      mCustomLabelView(MakeRef<UI_SubView>()),
      mDisclosureButton(MakeRef<UI_DisclosureTriangleButton>()),
      mOpened(opened),
      mLabel(label)
{
    ChildPushBack(mCustomLabelView);
    mDisclosureButton->UI_SetLocalRectF(kDisclosureButtonFrame);
    // Set on the button directly: mOpened already has this value, so SetOpened would return
    // without doing anything.
    mDisclosureButton->SetValue(opened ? ButtonValue::On : ButtonValue::Off);
    mDisclosureButton->UI_Show(mUserOpenable);
    mDisclosureButton->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mButtonListener, [this](UI_InteractiveControlChangedMessage* message) { DisclosureButtonChanged(message); }));
    ChildPushBack(mDisclosureButton);
    mContentView->UI_Show(opened);
    ChildPushBack(mContentView);
}

UI_SectionView::~UI_SectionView() = default;

void UI_SectionView::SetLabel(const UTF16String& label)
{
    mLabel = label;
    UI_Invalidate();
}

float UI_SectionView::GetLabelStart() const
{
    return mUserOpenable ? kLabelStartBesideTriangle : kLabelStart;
}

// The x offset moves the start while the right edge stays. In a section 200 wide at x = 0, with
// the triangle and an offset of 10, the text starts at 34 and is 166 wide.
RectF UI_SectionView::GetLabelTextRect() const
{
    const RectF bounds = UI_GetLocalRectF();
    const float x = GetLabelStart() + mLabelOffsetX;
    return {x, bounds.y + 1, bounds.x + bounds.width - x, mHeaderHeight};
}

void UI_SectionView::SetHeaderHeight(float height)
{
    mHeaderHeight = height;
    UI_Invalidate();
}

void UI_SectionView::SetOpened(bool opened)
{
    if (opened == mOpened)
        return;
    // Listeners run inside DoSetOpened and may drop the last reference to this section, yet the
    // button is still used after they return.
    const KeepAlive alive(this);
    DoSetOpened(opened);
    mDisclosureButton->SetValue(opened ? ButtonValue::On : ButtonValue::Off);
}

// Leaves the button's value as it is, unlike SetOpened.
void UI_SectionView::SetOpenedFromUserChange(bool opened)
{
    if (opened != mOpened)
        DoSetOpened(opened);
}

// State and visibility are set before the listeners are called, so they see the section as it now
// is. The callers check for a real change; this method notifies even without one.
void UI_SectionView::DoSetOpened(bool opened)
{
    const KeepAlive alive(this);
    mOpened = opened;
    mContentView->UI_Show(opened);
    UI_Invalidate();
    NotifyOfOpenedStateChanged();
}

void UI_SectionView::NotifyOfOpenedStateChanged()
{
    // The temporary pointer holds a reference to the section until the last listener has returned.
    mOpenedChanged.CallEach(UI_SectionViewPtr(this));
}

void UI_SectionView::DisclosureButtonChanged(UI_InteractiveControlChangedMessage* message)
{
    const ChangeMessage step = message->GetChangeMessage();
    // Cancel is read as well as Continue, so that a state the button has put back is followed too.
    // Begin and Finish are passed over.
    if (step != ChangeMessage::Continue && step != ChangeMessage::Cancel)
        return;
    const bool opened = mDisclosureButton->GetDownState();
    // A step that leaves the state as it was must not notify the listeners again.
    if (opened != mOpened)
        DoSetOpened(opened);
}

void UI_SectionView::SetUserOpenable(bool openable)
{
    mUserOpenable = openable;
    mDisclosureButton->UI_Show(openable);
}

void UI_SectionView::SetShowCustomLabelView(bool show)
{
    mCustomLabelViewShown = show;
    mCustomLabelView->UI_Show(show);
}

void UI_SectionView::SetDrawPolicy(DrawPolicy policy)
{
    if (policy == mDrawPolicy)
        return;
    mDrawPolicy = policy;
    UI_Invalidate();
}

void UI_SectionView::SetDrawGradientHeader(bool gradient)
{
    mDrawGradientHeader = gradient;
    UI_Invalidate();
}

void UI_SectionView::SetDisclosureTriangleWantsFocus(bool wants)
{
    mDisclosureButton->SetWantsKeyboardFocus(wants);
}

void UI_SectionView::GiveKeyboardFocusToDisclosureTriangle(FocusChangeReason reason)
{
    mDisclosureButton->UI_GainKeyboardFocus(reason);
}

void UI_SectionView::UI_SetLayoutsChildren(bool layoutsChildren)
{
    UI_SubView::UI_SetLayoutsChildren(layoutsChildren);
    // The content is a view of its own, so the setting is passed on to it as well.
    mContentView->UI_SetLayoutsChildren(layoutsChildren);
}

void UI_SectionView::UI_SetSubViewLayoutFlags(qelcore::utility::Flags<unsigned char> flags)
{
    UI_SubView::UI_SetSubViewLayoutFlags(flags);
    mContentView->UI_SetSubViewLayoutFlags(flags);
}

void UI_SectionView::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    // The base class goes first, so the frames set by UpdateSize have the last word over any
    // layout it does.
    UI_SubView::UI_SizeChanged(bounds);
    UpdateSize(bounds);
}

void UI_SectionView::UpdateSize(const RectF& bounds)
{
    // An inset of 1 keeps the content off the border lines that UI_Draw strokes at the left and
    // right edges.
    const float inset = mDrawPolicy.Test(kNoBorder | kContentNotInset) ? 0 : 1;
    mContentView->UI_SetLocalRectF({bounds.x + inset, bounds.y + mHeaderHeight + 1, bounds.width - 2 * inset,
                                    bounds.height - (mHeaderHeight + inset - 1)});
    // The same rectangle that GetLabelTextRect returns; a change to one has to be made in the
    // other.
    const float x = mLabelOffsetX + GetLabelStart();
    mCustomLabelView->UI_SetLocalRectF({x, bounds.y + 1, bounds.width - (x - bounds.x), mHeaderHeight});
}

void UI_SectionView::UI_Draw(Limner* limner) const
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface& surface = *limner->GetSurface();
    const RectF r = UI_GetLocalRectF();
    const RectF header(r.x, r.y, r.width, mHeaderHeight);
    {
        const ScSurfaceState state(surface);
        // An open section has square lower corners on its header, so that it joins the content
        // frame; a closed one is rounded all round.
        if (!mDrawGradientHeader) {
            PathP shape;
            if (mOpened)
                GetTopRoundedRectPath(supplier, header, kCornerRadius, &shape);
            else
                GetRoundedRectPath(supplier, header, kCornerRadius, &shape);
            if (!mDrawPolicy.Test(kNoHeaderFill))
                surface.FillPath(BrushP(supplier, GetColor(kSectionHeader)), shape);
        } else {
            // The gradient colors pass through this view's change map, which the flat header color
            // above does not.
            const auto color = [this](UI_Color id) {
                return GetColor(UI_GetColorFromChangeMap(id, &GetColorChangeMap()));
            };
            utils::DrawGradient(limner, header, color(kColorHeaderOuterStart), color(kColorHeaderOuterEnd),
                                kOuterMiddle, utils::kGradientBottomToTop);
            // Painted one pixel further in, so the outer gradient remains visible as a rim around
            // it.
            utils::DrawGradient(limner, header.Deflated(1), color(kColorHeaderInnerStart), color(kColorHeaderInnerEnd),
                                kInnerMiddle, utils::kGradientBottomToTop);
            // Half a pixel up puts the line on the middle of the header's last pixel row: for a
            // height of 20 it runs at 19.5 and fills the row from 19 to 20.
            const float y = r.y + mHeaderHeight - 0.5f;
            StrokeLine(limner, {r.x, y}, {r.x + r.width, y}, color(kColorHeaderLine));
        }

        const float start = GetLabelStart();
        const RectF labelArea(start, r.y, r.x + r.width - start, mHeaderHeight);
        const FontP font(supplier, GetThemeFontName(kFontUI).c_str(), /*style=*/nullptr,
                         GetThemeFontSize(UI_ControlView::DefaultTextSizeId()));
        PointF anchor;
        const TextAlignment alignment = UI_GetLimnerTextAlignment(ControlAlignment::Start, labelArea, &anchor);
        // The offset shifts the start of the text and is taken off the width below too, so the
        // ellipsis still falls at the section's right edge.
        anchor.x += mLabelOffsetX;
        // The height that the alignment chose is replaced by the font's baseline within the
        // header.
        anchor.y = GetFontBaseline(font, labelArea);
        // Without a header fill the text stands on whatever lies behind the section and takes the
        // theme's text color; otherwise, gradient included, it gets the fixed light ink.
        const ColorRGBA& ink = mDrawPolicy.Test(kNoHeaderFill) ? GetColor(kColorText) : kLabelColor;
        surface.DrawString(BrushP(supplier, ink), font, mLabel.c_str(), anchor, alignment, TextTruncation::EndEllipsis,
                           labelArea.width - mLabelOffsetX);

        if (mOpened && !mDrawPolicy.Test(kNoBorder)) {
            const ScSurfaceState crisp(surface, AntiAliasPolicy::None);
            const RectF content(r.x, r.y + mHeaderHeight, r.width, r.height - mHeaderHeight - 1);
            // A fill with zero alpha would paint nothing, so it is skipped.
            if (mContentFill.alpha != 0)
                surface.PaintRect(mContentFill, content);
            constexpr float kHalf = 0.5f;
            // Lines through pixel centers fill whole pixels. A content area from 0 to 200 is
            // stroked at 0.5 and 199.5.
            const float left = content.x + kHalf, right = content.x + content.width - kHalf;
            const float top = content.y + kHalf, bottom = content.y + content.height - kHalf;
            PathP border(supplier);
            // Three sides only: the path starts at the top left and ends at the top right, and the
            // header closes the top.
            border->MoveTo(PointF(left, top));
            border->LineTo(PointF(left, bottom));
            border->LineTo(PointF(right, bottom));
            border->LineTo(PointF(right, top));
            surface.StrokePath(PenP(supplier, GetColor(kSectionHeader)), border);
        }
    }
    // Called after the scope above has restored the surface, so this drawing lands over header and
    // frame and does not inherit the disabled antialiasing.
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
