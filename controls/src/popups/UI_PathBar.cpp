/*
 * Shows a path as one row of atoms that scrolls sideways between two "..." buttons. Atoms usually
 * arrive in a batch: a UI_ScUpdatePathBar empties the bar, AddPathAtom appends measured atoms with
 * arrows between them, and the end of the scope lays out the row and refreshes the dimming. The
 * scroll position decides which "..." buttons show, and these in turn decide at which ends drawing
 * clips the row to whole elements. Code that scrolls or resizes the row therefore has to call
 * SyncEllipsesVisibility afterwards.
 */
#include <qelui/controls/popups/UI_PathBar.h>

#include <qelui/controls/popups/UI_PathAtomArrow.h>
#include <qelui/controls/popups/UI_PathAtomButton.h>
#include <qelui/controls/popups/UI_PathEllipses.h>
#include <qelui/controls/popups/UI_WholePathPopup.h>
#include <qelui/controls/scrolling/UI_PlacardView.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/core/config/Error.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/theme/Theme.h>

#include <algorithm>
#include <optional>

namespace qelui::controls {

using namespace ui;
using namespace limner;

namespace {

/// The row lies between the two "..." buttons, 2 below the bar's top and 2 above the divider.
constexpr float kRowInset = 2;
/// The recommended height is an atom's and this.
constexpr float kRecommendedExtraHeight = 4;
/// The bar and the popup scroll only sideways, without bars; a drag that no atom takes pans.
constexpr UI_ScrollView::Flags kRowScrolling = UI_ScrollView::kPanMode | UI_ScrollView::kNoVerticalScrollBar;
constexpr const wchar_t* kDefaultToolTip =
    L"tool tips are provided by UI_PathBar client - override virtual GetAtomToolTip()";

void StrokeLine(Limner* limner, const PointF& from, const PointF& to, const ColorRGBA& color)
{
    PathP path(limner->GetSupplier());
    path->MoveTo(from);
    path->LineTo(to);
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color, 1), path);
}

} // namespace

/// Measures atom texts through one surface, for a whole batch.
struct UI_PathBar::MeasuringContext {
    // The limner is built from the surface, so the surface must stay declared before it. A context
    // belongs to one supplier, and AddPathAtom replaces it when the supplier changes.
    explicit MeasuringContext(const SupplierInterface* givenSupplier)
        : supplier(givenSupplier),
          surface(givenSupplier, 1, 1, /*forScreen=*/true),
          limner(givenSupplier, surface.Get())
    {}

    /// Null when the supplier made no surface: the texts then count as width 0.
    Limner* GetLimner() { return surface ? &limner : nullptr; }

    const SupplierInterface* supplier;
    SurfaceP surface;
    Limner limner;
};

// The action record

UI_PathBarAction::UI_PathBarAction(PathBarAction action, const UI_PathBar* container, std::uint64_t index, void* data,
                                   const RectF* popupRect)
    : mAction(action), mContainer(container), mIndex(index), mData(data), mPopupRect(popupRect)
{}

UI_PathBarAction::~UI_PathBarAction() = default;

// The bar

UI_PathBar::UI_PathBar()
    : mLeftEllipsis(MakeRef<UI_PathEllipses>()),
      mRightEllipsis(MakeRef<UI_PathEllipses>()),
      mPlacard(
          MakeRef<UI_PlacardView>(UI_PlacardView::PlacardOrientation::Horizontal, 0.0f, kColorBackground, kRowHeight)),
      mScrollView(MakeRef<UI_ScrollView>(kRowScrolling, mPlacard))
{
    mPlacard->UI_Show(true);
    mScrollView->UI_Show(true);
    // Scrolling that does not come from the bar's own methods is reported here, which keeps the
    // "..." buttons right when no layout runs.
    mScrollView->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mScrollListeners, [this](UI_InteractiveControlChangedMessage* message) { ScrollBarChanged(message); }));
    ChildPushBack(mScrollView);
    for (const auto& ellipsis : {mLeftEllipsis, mRightEllipsis}) {
        ellipsis->SetBar(this);
        ellipsis->UI_Show(true);
        ChildPushBack(ellipsis);
    }
}

UI_PathBar::~UI_PathBar()
{
    // Atoms, copies and the popup may outlive the bar in a host's or a dispatch's hands.
    if (auto* const popup = dynamic_cast<UI_WholePathPopup*>(GetPopupWindow()))
        popup->DetachBar();
    for (const auto& element : mElements) {
        // Arrows are made without a link to the bar, so the cast passes over them.
        if (auto* const atom = dynamic_cast<UI_PathAtomButton*>(element.get()))
            atom->SetBar(nullptr);
    }
    mLeftEllipsis->SetBar(nullptr);
    mRightEllipsis->SetBar(nullptr);
}

// Batches

void UI_PathBar::StartAdding()
{
    // Each scope constructed from a bar comes through here and empties the bar again, even inside
    // an open batch. A copied scope only raises the depth.
    ++mAddingDepth;
    mPlacard->DeleteChildren();
    mElements.clear();
    // This reference would otherwise keep a removed atom alive, and Layout would try to scroll to
    // it.
    mDepressed.reset();
    // Layout reads the placard's width as the width of all atoms, so an emptied row has to go back
    // to 0.
    RectF frame = mPlacard->UI_GetLocalRectF();
    frame.width = 0;
    mPlacard->UI_SetLocalRectF(frame);
}

void UI_PathBar::FinishAdding()
{
    const KeepAlive alive(this);
    // The clamp keeps an unmatched call from taking the depth below 0. Only the measuring context
    // waits for the outermost end; the layout below runs at the end of nested scopes too.
    mAddingDepth = std::max(mAddingDepth - 1, 0);
    if (mAddingDepth == 0)
        mMeasuring.reset();
    if (!mElements.empty()) {
        if (auto* const last = dynamic_cast<UI_PathAtomButton*>(mElements.back().get()))
            last->SetLastAtom(true);
    }
    Layout(UI_GetLocalRectF());
    ResetDownstreamDimming();
}

UI_ScUpdatePathBar::UI_ScUpdatePathBar(UI_PathBar* bar) : mBar(bar)
{
    qelcore::config::Require(bar != nullptr);
    mBar->StartAdding();
}

UI_ScUpdatePathBar::UI_ScUpdatePathBar(const UI_ScUpdatePathBar& other) : mBar(other.mBar)
{
    // A copy joins the running batch and keeps the atoms added so far. With one scope open the
    // depth goes from 1 to 2, and the batch ends when both scopes have ended.
    Raise();
}

UI_ScUpdatePathBar& UI_ScUpdatePathBar::operator=(const UI_ScUpdatePathBar& other)
{
    if (this != &other) {
        // End works on the old mBar, so the new bar is held in next meanwhile. If both scopes
        // share one bar, the depth goes from 2 to 1 and back to 2, so the batch stays open
        // throughout.
        const UI_PathBarPtr next = other.mBar;
        End();
        mBar = next;
        Raise();
    }
    return *this;
}

UI_ScUpdatePathBar::~UI_ScUpdatePathBar()
{
    End();
}

void UI_ScUpdatePathBar::Raise()
{
    if (mBar)
        ++mBar->mAddingDepth;
}

void UI_ScUpdatePathBar::End() noexcept
{
    if (!mBar)
        return;
    try {
        mBar->FinishAdding();
    } catch (...) {
        // A layout that fails leaves the bar as it was placed; nothing may leave a destructor.
    }
}

// Atoms

boost::intrusive_ptr<UI_TextButton> UI_PathBar::AddPathAtom(const SupplierInterface* supplier, const UTF16String& text,
                                                            void* data, boost::intrusive_ptr<ImageInterface> /*image*/,
                                                            bool hasPopupArrow, bool depress)
{
    const KeepAlive alive(this);
    if (!supplier)
        supplier = UI_NodeManager::Get()->GetOSDrawSupplier();
    std::optional<MeasuringContext> single;
    MeasuringContext* measuring = nullptr;
    // Within a batch one context serves successive atoms, which saves making a surface for each. A
    // single atom gets a local context that ends with this call.
    if (IsAdding()) {
        if (!mMeasuring || mMeasuring->supplier != supplier)
            mMeasuring = std::make_unique<MeasuringContext>(supplier);
        measuring = mMeasuring.get();
    } else {
        measuring = &single.emplace(supplier);
    }

    const std::uint64_t index = mElements.size();
    if (!mElements.empty()) {
        const auto* const last = dynamic_cast<const UI_PathAtomButton*>(mElements.back().get());
        // An atom with its own popup arrow needs no separate one after it. Two plain atoms thus
        // give three elements: atom, arrow, atom.
        if (last && !last->HasPopupArrow()) {
            const auto arrow = MakeRef<UI_PathAtomArrow>(mDownstreamOnLeft);
            mPlacard->AddChildToPlacard(arrow, kArrowWidth);
            mElements.push_back(arrow);
        }
    }
    const auto atom =
        MakeRef<UI_PathAtomButton>(mActionFunction, this, index, text, data, hasPopupArrow, mDownstreamOnLeft);
    mElements.push_back(atom);
    const PointF size = atom->UI_GetRecommendedSize(measuring->GetLimner());
    // The atom's own popup arrow is not part of the recommended width and is added here. An atom
    // that recommends 50 gets 50 plus kArrowWidth.
    mPlacard->AddChildToPlacard(atom, size.x + (hasPopupArrow ? kArrowWidth : 0));
    // This has to follow the insertion into the placard, because SetDepressed scrolls to the
    // atom's frame in its parent.
    if (depress)
        SetDepressed(atom);
    mScrollView->SetContentRectF(mPlacard->UI_GetLocalRectF());
    return atom;
}

// Layout

void UI_PathBar::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    Layout(bounds);
    UI_SubView::UI_SizeChanged(bounds);
}

void UI_PathBar::Layout(const RectF& bounds)
{
    const KeepAlive alive(this);
    const RectF row = mPlacard->UI_GetLocalRectF();
    // A bar 24 high gives a row of 20. The lower limits of 0 keep a bar smaller than its insets or
    // its "..." buttons from producing negative sizes.
    const float height = std::max(bounds.height - 2 * kRowInset, 0.0f);
    // The row starts after the left "..." and is never wider than its atoms.
    mScrollView->UI_SetLocalRectF(RectF(bounds.x + kEllipsisWidth, bounds.y + kRowInset,
                                        std::max(std::min(bounds.width - 2 * kEllipsisWidth, row.width), 0.0f),
                                        height));
    // An unchanged frame tells the scroll view nothing, though its content may have changed.
    mScrollView->Update();
    if (mDepressed) {
        ScrollIntoView(*mDepressed);
        SyncEllipsesVisibility();
    }
    mRightEllipsis->UI_SetLocalRectF(RectF(bounds.x + bounds.width - kEllipsisWidth, bounds.y, kEllipsisWidth, height));
    mLeftEllipsis->UI_SetLocalRectF(RectF(bounds.x, bounds.y, kEllipsisWidth, height));
    SyncEllipsesVisibility();
}

void UI_PathBar::SyncEllipsesVisibility()
{
    // Without any width for the row there is nothing to scroll, so neither button is offered.
    if (mScrollView->UI_GetLocalRectF().width == 0) {
        mLeftEllipsis->UI_Show(false);
        mRightEllipsis->UI_Show(false);
        return;
    }
    const UI_ScrollBar* const bar = mScrollView->GetScrollBarX();
    // With an extent of 0 to 500, a value of 100 to 300 shows both buttons, while 0 to 200 shows
    // only the right one.
    const auto [start, end] = bar->GetValue();
    const auto [minimum, maximum] = bar->GetExtent();
    mLeftEllipsis->UI_Show(minimum < start);
    mRightEllipsis->UI_Show(end < maximum);
    // Which atoms the row's ends cut changes with each scroll, and so does the part of the row that shows.
    mScrollView->UI_Invalidate();
}

// Gives the part of the row that may be drawn, so that no element appears cut in half beside a
// "..." button. Take a row from 20 to 220 with both buttons up and elements at -30 to 50, 50 to
// 130, 130 to 210 and 210 to 290: the left end becomes 50, the right end 210, and the width 160.
RectF UI_PathBar::GetShownRowRect() const
{
    const RectF row = mScrollView->UI_GetLocalRectF(/*inParent=*/true);
    const bool cutLeft = mLeftEllipsis->UI_IsShown(), cutRight = mRightEllipsis->UI_IsShown();
    if (!cutLeft && !cutRight)
        return row;
    // Scrolled rows stand on whole pixels; this only absorbs the rounding of the conversions.
    constexpr float kTolerance = 0.01f;
    // Both ends start at the opposite side of the row, so the first element that fits replaces
    // them. If none fits they stay crossed, and the limit on the width below turns that into 0.
    float left = row.Right(), right = row.x;
    for (const auto& element : mElements) {
        if (!element->UI_IsShown())
            continue;
        // Elements lie inside the scrolled placard, so their frames go through global coordinates
        // to become comparable with the row, which is in the bar's own.
        const RectF frame = UI_GlobalToLocalF(element->UI_LocalToGlobalF(element->UI_GetLocalRectF()));
        if (frame.x >= row.x - kTolerance)
            left = std::min(left, frame.x);
        if (frame.Right() <= row.Right() + kTolerance)
            right = std::max(right, frame.Right());
    }
    const float shownLeft = cutLeft ? std::max(left, row.x) : row.x;
    const float shownRight = cutRight ? std::min(right, row.Right()) : row.Right();
    return {shownLeft, row.y, std::max(shownRight - shownLeft, 0.0f), row.height};
}

void UI_PathBar::ScrollBarChanged(UI_InteractiveControlChangedMessage* message)
{
    if (message->GetChangeMessage() == ChangeMessage::Continue)
        SyncEllipsesVisibility();
}

void UI_PathBar::ScrollIntoView(const UI_Node& node)
{
    mScrollView->ScrollIntoView(node.UI_GetLocalRectF(/*inParent=*/true), /*updateNow=*/true);
}

// The depressed atom and dimming

void UI_PathBar::SetDepressed(UI_NodePtr node)
{
    const KeepAlive alive(this);
    // The depressed atom has to stay On after the mouse is released, so it gives up its spring
    // loading. The atom it replaces gets that back and behaves as a plain button again.
    if (auto* const earlier = dynamic_cast<UI_Button*>(mDepressed.get())) {
        earlier->SetValue(ButtonValue::Off);
        earlier->SetSpringLoaded(true);
    }
    mDepressed = std::move(node);
    if (auto* const button = dynamic_cast<UI_Button*>(mDepressed.get())) {
        button->SetValue(ButtonValue::On);
        button->SetSpringLoaded(false);
    }
    // In a batch the dimming waits for FinishAdding, which goes over the row once instead of once
    // per atom.
    if (!IsAdding())
        ResetDownstreamDimming();
    if (mDepressed) {
        ScrollIntoView(*mDepressed);
        SyncEllipsesVisibility();
    }
}

bool UI_PathBar::IsDepressed(const UI_TextButton* atom) const
{
    // The null test matters when nothing is depressed, since two null pointers would compare
    // equal.
    return atom && atom == mDepressed.get();
}

void UI_PathBar::ScrollDepressedIntoView()
{
    if (!mDepressed)
        return;
    ScrollIntoView(*mDepressed);
    SyncEllipsesVisibility();
}

void UI_PathBar::ResetDownstreamDimming()
{
    if (!mDownstreamDimmed)
        return;
    // Everything before the depressed atom takes the flag, the depressed atom and everything after its opposite.
    bool dimmed = mDownstreamOnLeft;
    // With atoms A, B and C, B depressed and mDownstreamOnLeft true, A and the arrow after it are
    // dimmed, while B, the next arrow and C are not. With mDownstreamOnLeft false it is the other
    // way round.
    for (const auto& element : mElements) {
        if (auto* const atom = dynamic_cast<UI_PathAtomButton*>(element.get())) {
            if (atom == mDepressed.get())
                dimmed = !dimmed;
            // Atoms whose state stays the same are not repainted.
            if (atom->IsDimmed() != dimmed) {
                atom->SetDimmed(dimmed);
                atom->UI_Invalidate();
            }
        } else {
            element->UI_SetDisabled(dimmed);
        }
    }
}

// Popups

bool UI_PathBar::IsPopupUp(const UI_ControlView* control) const
{
    // Without the null test a null control would match whenever no popup is up.
    return control && control == mPoppedUpControl.get();
}

void UI_PathBar::PopupWindowClosing()
{
    // The member is emptied before the repaint is requested, so IsPopupUp already answers false
    // when the control draws itself.
    if (const UI_NodePtr control = std::exchange(mPoppedUpControl, nullptr))
        control->UI_Invalidate();
}

UTF16String UI_PathBar::GetAtomToolTip(std::uint64_t /*index*/, bool /*overArrow*/) const
{
    return mAtomToolTips ? UTF16String(kDefaultToolTip) : UTF16String();
}

void UI_PathBar::OpenWholePathPopup()
{
    // One popup at a time: a request made while another is up is dropped.
    if (IsPoppedUp())
        return;
    const KeepAlive alive(this);
    const SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier)
        supplier = UI_NodeManager::Get()->GetOSDrawSupplier();
    OpenPopup(MakeRef<UI_WholePathPopup>(supplier, this));
}

// Size and drawing

PointF UI_PathBar::UI_GetRecommendedSize(Limner* limner) const
{
    // A temporary atom with a single letter is measured, so the result does not depend on the
    // current path and also works for an empty bar. An atom 18 high makes the bar recommend 22.
    const auto letter = MakeRef<UI_PathAtomButton>(mActionFunction, /*bar=*/nullptr, /*index=*/0, UTF16String(L"M"),
                                                   /*data=*/nullptr, /*hasPopupArrow=*/false,
                                                   /*downstreamOnLeft=*/true);
    PointF size = letter->UI_GetRecommendedSize(limner);
    size.y += kRecommendedExtraHeight;
    return size;
}

void UI_PathBar::UI_Draw(Limner* limner) const
{
    SurfaceInterface* const surface = limner->GetSurface();
    {
        const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
        const RectF r = UI_GetLocalRectF();
        const ColorRGBA& background = GetThemeColor(kColorBackground);
        if (background.alpha > 0)
            surface->PaintRect(background, r);
        if (mHasBottomDivider) {
            // On the bar's last row of pixels, and one row below the bar.
            surface->SetAntiAliasPolicy(AntiAliasPolicy::None);
            // The half pixel puts a line of width 1 on pixel centers. For a bar at y 0 with height
            // 24 the dark line lies at 23.5 and fills row 23, and the light one lies at 24.5, just
            // below the bar.
            const float left = r.x - 1 + 0.5f;
            const float right = r.x + r.width + 1 + 0.5f;
            const float last = r.y + r.height - 1 + 0.5f;
            StrokeLine(limner, {left, last}, {right, last}, GetThemeColor(kColorEtchedLineDark));
            StrokeLine(limner, {left, last + 1}, {right, last + 1}, GetThemeColor(kColorEtchedLineLight));
        }
        for (const UI_NodePtr& child : Children()) {
            if (child.get() != mScrollView.get()) {
                UI_DispatchDrawToChild(child.get(), limner);
                continue;
            }
            // The clip is meant for the scroll view alone. This inner state confines it to one
            // child, so the "..." buttons, which come later among the children, are drawn without
            // it.
            const ScSurfaceState row(surface);
            UI_ClipToRect(GetShownRowRect(), limner);
            UI_DispatchDrawToChild(child.get(), limner);
        }
    }
}

} // namespace qelui::controls
