/*
 * Shows one row of a list: a face in the colour of its state, a label, a checkbox if asked for,
 * and dividers. Init makes the children and UpdateSize places them, again with each change of
 * size. Selection and highlight are flags that the setters store and that both the label's colour
 * and the face follow. Mouse events leave those flags alone: they go out through the notify
 * members, and the receiver decides. Painting asks the enclosing list for shared divider strokes
 * and whether its background already gives the face its colour.
 */
#include <qelui/controls/lists/UI_ListBoxItem.h>

#include <qelui/controls/lists/ListColors.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/FindAncestor.h>

#include <optional>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

// The right edge lies at 18, so a label inset of 24 leaves six pixels between the two. UpdateSize
// hides the checkbox in an item that ends before 18.
constexpr RectF kCheckboxFrame{4, 1, 14, 14};
constexpr float kLabelInsetBesideCheckbox = 24;
constexpr float kLabelInset = 4;
constexpr float kLabelWidth = 200;
/// A label narrower than this hides, and keeps this width.
constexpr float kMinLabelWidth = 10;
constexpr PointF kEmptySize{10, 14};
constexpr PointF kEmptySizeWithCheckbox{26, 28};
/// The least height of an item whose dividers lie on rows of their own.
constexpr float kRowsApartHeight = 2;

UI_Color LabelColorOf(bool highlighted, bool selected)
{
    // Highlight outranks selection, in the same order as in FaceColorOf. The two must agree, or
    // the text of one state would stand on the face of another.
    return highlighted ? kListItemTextHighlighted : selected ? kListItemTextSelected : kListItemText;
}

using DividerStrokes = UI_ListBox::DividerStrokes;

/// A line through the centres of the item's top row of pixels, and one that covers its bottom row.
DividerStrokes MakeDividerStrokes(const SupplierInterface* supplier, const RectF& rect, const ColorRGBA& top,
                                  const ColorRGBA& bottom)
{
    // The supplier, rectangle and colours are stored beside the paths and pens made from them,
    // because DrawItem compares them to tell whether the strokes still fit.
    DividerStrokes strokes{.supplier = supplier,
                           .rect = rect,
                           .top = top,
                           .bottom = bottom,
                           .topLine = PathP(supplier),
                           .bottomLine =
                               utils::MakeLineRectPath(supplier, {rect.x, rect.y + rect.height - 1, rect.width, 1}),
                           .topPen = PenP(supplier, top),
                           .bottomPen = PenP(supplier, bottom)};
    // The half pixels put the line on pixel centres. For a rectangle of 100 by 20 at the origin it
    // runs from (0.5, 0.5) to (99.5, 0.5), while the bottom divider is the rectangle from y 19 to
    // 20.
    strokes.topLine->MoveTo(PointF(rect.x + 0.5f, rect.y + 0.5f));
    strokes.topLine->LineTo(PointF(rect.x + rect.width - 0.5f, rect.y + 0.5f));
    return strokes;
}

// For a highlighted or selected item the result refers to the colour passed in, so that colour
// must outlive the use of the result.
const ColorRGBA& FaceColorOf(const ThemePtr& theme, bool highlighted, bool selected, const ColorRGBA& highlightColor,
                             const ColorRGBA& selectionColor)
{
    return highlighted ? highlightColor : selected ? selectionColor : theme->GetColor(kListBackground);
}

/// Paints the face, where `paintFace` says, then the dividers where `dividers` is given, over `faceBelow` where the
/// face is known to cover each of their pixels in that opaque colour.
void DrawItemFrame(Limner* limner, const ThemePtr& theme, const RectF& rect, UI_StaticText* label, bool highlighted,
                   bool selected, const ColorRGBA& highlightColor, const ColorRGBA& selectionColor,
                   const DividerStrokes* dividers, bool paintFace = true, const ColorRGBA* faceBelow = nullptr)
{
    // Set again at each painting, since the theme passed in need not be the one that
    // UpdateLabelColor used. The children are drawn after the frame, so the label already has this
    // colour then.
    if (label)
        label->SetCustomTextColor(theme->GetColor(LabelColorOf(highlighted, selected)), /*disabled=*/false);
    SurfaceInterface* const surface = limner->GetSurface();
    if (paintFace)
        surface->PaintRect(FaceColorOf(theme, highlighted, selected, highlightColor, selectionColor), rect);
    if (!dividers)
        return;
    if (faceBelow)
        surface->StrokePathOver(dividers->topPen, dividers->topLine, *faceBelow);
    else
        surface->StrokePath(dividers->topPen, dividers->topLine);
    // In an item of one row the bottom line lies over the top one.
    if (faceBelow && rect.height >= kRowsApartHeight)
        surface->StrokePathOver(dividers->bottomPen, dividers->bottomLine, *faceBelow);
    else
        surface->StrokePath(dividers->bottomPen, dividers->bottomLine);
}

} // namespace

// The children do not exist until Init has run. Until then the methods check for null, and the
// recommended size comes from the fixed sizes for an empty item.
UI_ListBoxItem::UI_ListBoxItem(bool showCheckbox)
    : mSelectionColor(kListSelection), mHighlightColor(kListHighlight), mShowCheckbox(showCheckbox)
{
    UI_SetNodeID("UI_ListBoxItem");
    UI_SetStateFlags(kStateMouseBeforeChildren);
}

UI_ListBoxItem::~UI_ListBoxItem() = default;

// Goes by the flag and not by the checkbox itself, because Init places the label before the
// checkbox exists.
float UI_ListBoxItem::GetLabelInset() const
{
    return mShowCheckbox ? kLabelInsetBesideCheckbox : kLabelInset;
}

// May run again: the old children are taken out and new ones made. The selected and highlighted
// flags survive, and UpdateLabelColor gives the new label their colour, but the state of the old
// checkbox is not carried over.
void UI_ListBoxItem::Init(const UTF16String& text)
{
    const RectF bounds = UI_GetLocalRectF();
    if (mLabel)
        ChildRemove(mLabel);
    mLabel = MakeRef<UI_StaticText>();
    // A provisional frame; UpdateSize at the end of Init replaces the width.
    mLabel->UI_SetLocalRectF({GetLabelInset(), 0, kLabelWidth, bounds.height});
    mLabel->SetValue(text);
    mLabel->UI_Show(true);
    UpdateLabelColor();
    ChildPushBack(mLabel);
    if (mShowCheckbox) {
        if (mCheckbox)
            ChildRemove(mCheckbox);
        // The listener below captures this item, so it is held in the item's own member. The one
        // for the former checkbox goes first.
        mCheckboxListener.Clear();
        mCheckbox = MakeRef<UI_Checkbox>();
        mCheckbox->UI_SetLocalRectF(kCheckboxFrame);
        mCheckbox->UI_Show(true);
        mCheckbox->NotifyWhenChanged(HoldListener<UI_ButtonChangedMessage>(
            mCheckboxListener, [this](UI_ButtonChangedMessage* message) { CheckboxChanged(message); }));
        ChildPushBack(mCheckbox);
    }
    // Comes last because it needs both children. It also calls mSizeNotify, so the host hears from
    // Init as well as from a change of size.
    UpdateSize(bounds);
}

void UI_ListBoxItem::SetSelected(bool selected)
{
    // An item that is not selectable refuses false as well as true, so it keeps the state it had
    // when it stopped being selectable.
    if (selected == mSelected || !mSelectable)
        return;
    mSelected = selected;
    UpdateLabelColor();
    UI_Invalidate();
}

void UI_ListBoxItem::SetHighlighted(bool highlighted)
{
    if (highlighted == mHighlighted || !mSelectable)
        return;
    mHighlighted = highlighted;
    UpdateLabelColor();
    UI_Invalidate();
}

void UI_ListBoxItem::UpdateLabelColor()
{
    if (mLabel)
        mLabel->SetCustomTextColor(UI_GetCurrentTheme()->GetColor(LabelColorOf(mHighlighted, mSelected)),
                                   /*disabled=*/false);
}

// An item without a checkbox counts as checked.
CheckboxValue UI_ListBoxItem::GetCheckboxState() const
{
    return mCheckbox ? mCheckbox->GetValue() : CheckboxValue::Checked;
}

void UI_ListBoxItem::SetCheckboxState(const CheckboxValue& value)
{
    if (!mCheckbox)
        return;
    mCheckbox->SetValue(value);
    UI_Invalidate();
}

// Tells the host by calling CheckboxChanged itself, which SetCheckboxState does not do. The
// message may be null, as CheckboxChanged does not read it.
void UI_ListBoxItem::ToggleCheckboxState()
{
    if (!mCheckbox)
        return;
    // The host's function may release the item, which must last until the calls below are done.
    const KeepAlive alive(this);
    mCheckbox->ToggleState();
    UI_Invalidate();
    CheckboxChanged(nullptr);
}

void UI_ListBoxItem::CheckboxChanged(UI_ButtonChangedMessage*)
{
    // Calls through a temporary copy, which lives until the call returns, so the host may replace
    // or clear the member from within its function. The other notify members are called the same
    // way.
    if (mCheckboxNotify && mCheckbox)
        (*RequestCheckboxNotify(mCheckboxNotify))(mCheckbox->GetValue());
}

void UI_ListBoxItem::UI_SizeChanged(const RectF& bounds)
{
    UI_SubView::UI_SizeChanged(bounds);
    UpdateSize(bounds);
}

// The label takes what the inset leaves. Beside a checkbox, an item 34 wide leaves 34 - 24 = 10
// and shows the label; one 30 wide leaves 6, so the label hides and its frame stays 10 wide.
void UI_ListBoxItem::UpdateSize(const RectF& bounds)
{
    if (mLabel) {
        const float inset = GetLabelInset();
        RectF frame(inset, 0, bounds.width - inset, bounds.height);
        const bool fits = frame.width >= kMinLabelWidth;
        if (!fits)
            frame.width = kMinLabelWidth;
        mLabel->UI_Show(fits);
        mLabel->UI_SetLocalRectF(frame);
    }
    if (mCheckbox) {
        const bool fits = bounds.x + bounds.width >= kCheckboxFrame.x + kCheckboxFrame.width;
        mCheckbox->UI_Show(fits);
        mCheckbox->UI_SetLocalRectF(kCheckboxFrame);
    }
    // After the children have their places, so that the host's function finds the new layout.
    if (mSizeNotify)
        (*SizeChangeNotify(mSizeNotify))(UI_ListBoxItemPtr(this), bounds);
}

PointF UI_ListBoxItem::UI_GetRecommendedSize(Limner* limner) const
{
    if (!mLabel)
        return mShowCheckbox ? kEmptySizeWithCheckbox : kEmptySize;
    const PointF label = mLabel->UI_GetRecommendedSize(limner);
    // The checkbox counts through the inset alone: a label of 50 by 14 beside one gives 74 by 14.
    return {label.x + GetLabelInset(), label.y};
}

void UI_ListBoxItem::UI_Draw(Limner* limner) const
{
    SurfaceInterface* const surface = limner->GetSurface();
    // Lives until the function returns, so it spans the drawing of the children as well as that of
    // the frame.
    std::optional<ScSurfaceState> state;
    if (surface)
        state.emplace(*surface);
    DrawItem(limner, UI_GetCurrentTheme());
    UI_Node::UI_Draw(limner);
}

void UI_ListBoxItem::DrawItem(Limner* limner, const ThemePtr& theme) const
{
    // The walk up the ancestors is made only when FindListDrawing gives no list.
    const UI_ListBox* const drawing = UI_ListBox::FindListDrawing(UI_GetParentNode());
    const UI_ListBox* const list = drawing ? drawing : FindAncestor<UI_ListBox>(*this);
    const bool divider = list && list->IsVertical() && list->GetDisplaysDivider();
    const RectF rect = UI_GetLocalRectF();
    const ColorRGBA top = theme->GetColor(kListItemDividerTop), bottom = theme->GetColor(kListItemDividerBottom);
    std::optional<DividerStrokes> own;
    // A reference, so that strokes made below stay in the list when it shares them. The next item
    // with the same local rectangle and colours then reuses them. Otherwise they go into the
    // local, which starts empty, and are made for this drawing alone.
    std::optional<DividerStrokes>& strokes = divider && list->mSharesDividers ? list->mDividerStrokes : own;
    if (divider && (!strokes || strokes->supplier != limner->GetSupplier() || strokes->rect != rect ||
                    strokes->top != top || strokes->bottom != bottom))
        strokes = MakeDividerStrokes(limner->GetSupplier(), rect, top, bottom);
    const ColorRGBA& highlight = theme->GetColor(mHighlightColor);
    const ColorRGBA& selection = theme->GetColor(mSelectionColor);
    // The same choice that DrawItemFrame makes when it paints, so the colour compared with the
    // background is the one that would be painted.
    const ColorRGBA& face = FaceColorOf(theme, mHighlighted, mSelected, highlight, selection);
    const SurfaceInterface& surface = *limner->GetSurface();
    // Over the list's background, a face of its colour would paint each pixel as it is.
    const bool faceShows = list && list->BackgroundShows(surface, face, rect);
    // Either way the dividers lie over the face's colour where it is opaque on whole pixels, which spares reading
    // what lies below a see-through divider.
    const bool faceBelow = faceShows || (face.alpha >= 1 && UI_ListBox::CoversWholePixels(surface, rect));
    DrawItemFrame(limner, theme, rect, mLabel.get(), mHighlighted, mSelected, highlight, selection,
                  strokes ? &*strokes : nullptr, /*paintFace=*/!faceShows, faceBelow ? &face : nullptr);
}

// Draws the frame without an item or a list. With no background to compare, it paints the face
// every time, makes the strokes for this call alone and strokes them without naming a colour
// below. The label may be null.
bool DrawListBoxItemFrame(Limner* limner, const ThemePtr& theme, const RectF& rect, UI_StaticText* label,
                          bool highlighted, bool selected, const ColorRGBA& highlightColor,
                          const ColorRGBA& selectionColor, bool divider)
{
    const std::optional<DividerStrokes> strokes =
        divider ? std::optional(MakeDividerStrokes(limner->GetSupplier(), rect, theme->GetColor(kListItemDividerTop),
                                                   theme->GetColor(kListItemDividerBottom)))
                : std::nullopt;
    DrawItemFrame(limner, theme, rect, label, highlighted, selected, highlightColor, selectionColor,
                  strokes ? &*strokes : nullptr);
    return true;
}

void UI_ListBoxItem::AskParentForFocus()
{
    if (UI_Node* const parent = UI_GetParentNode())
        parent->UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
}

// Handles an event in two ways. With a target it claims the event, reports highlighting and passes
// what it used to mMouseNotify. Without one it moves the focus, asks for the selection change and
// answers false even when it acted.
bool UI_ListBoxItem::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    const UI_ListBox* const list = FindAncestor<UI_ListBox>(*this);
    // In such a list the release triggers in addition to the press, not instead of it.
    const bool onRelease = list && list->GetSelectableOnMouseUp();
    const bool triggers =
        event.IsButton(MouseButton::Left) &&
        (event.IsAction(MouseEvent::Action::ButtonDown) || (onRelease && event.IsAction(MouseEvent::Action::ButtonUp)));
    if (!target) {
        if (!triggers)
            return false;
        AskParentForFocus();
        if (mSelectionNotify) {
            // A click with Control on a selected item asks for false, any other triggering click
            // for true. The item's own flag changes only when SetSelected is called.
            const bool deselect = event.HasModKey(kControlKey) && mSelected;
            (*RequestSelectionChangeNotify(mSelectionNotify))(UI_ListBoxItemPtr(this), event.GetModKey(), !deselect);
        }
        return false;
    }

    bool used = false;
    if (triggers) {
        used = true;
    } else if (event.IsLeftButtonDoubleClick()) {
        AskParentForFocus();
        // A double click counts as used only on an item that is selected, but moves the focus
        // either way.
        used = mSelected;
    } else if (event.IsAction(MouseEvent::Action::Move) || event.IsAction(MouseEvent::Action::Hover)) {
        // The flag passed on is true for a move and false for a hover.
        if (mHighlightNotify)
            (*RequestHighlightChangeNotify(mHighlightNotify))(UI_ListBoxItemPtr(this),
                                                              event.IsAction(MouseEvent::Action::Move));
        used = true;
    }
    if (used && mMouseNotify)
        (*HandledMouseEventNotify(mMouseNotify))(event);
    return used;
}

bool UI_ListBoxItem::UI_WantsKeyboardFocus() const
{
    // The item follows its list, and outside a list it wants no focus.
    const UI_ListBox* const list = FindAncestor<UI_ListBox>(*this);
    return list && list->UI_WantsKeyboardFocus();
}

} // namespace qelui::controls
