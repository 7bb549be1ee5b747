/*
 * Lets the user choose one pin of a square grid, three or two pins to a side. Pins are numbered
 * row by row from 0, and the number after the last stands for no selection. UI_SetLocalRectF
 * places the pins, and both drawing and the press handler read those rectangles, so it has to run
 * before either. A left press goes to the nearest pin, through SetSelection, and then to the
 * callback; SetSelection does not call the callback itself.
 */
#include <qelui/controls/pickers/UI_PinSelector.h>

#include <qelui/controls/pickers/PinSelectorColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>

#include <cmath>
#include <stdexcept>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr float kPinSize = 5.0f;
constexpr long kNineGridSide = 3;
constexpr long kFourGridSide = 2;
/// A press further from every pin centre than this selects nothing.
constexpr float kGreatestPickDistance = 361.0f;
/// Pins are stroked along the middle of their edge pixels.
constexpr float kHalfPixel = 0.5f;

// A type outside the two cases gives 0, which means no pins at all and 0 as the value for no
// selection.
long GridSide(PinSelectorType type)
{
    switch (type) {
    case PinSelectorType::ThreeByThree:
        return kNineGridSide;
    case PinSelectorType::TwoByTwo:
        return kFourGridSide;
    }
    return 0;
}

/// The pins that the frame joins, as pairs of indices: along a row from the first to the second, or down a column.
struct Link {
    long from, to;
    bool horizontal;
};
// Index 1 lies to the right of 0 and index 3 below it. The middle pin, 4, has no link, since the
// frame follows the outer edge of the grid.
constexpr Link kNineGridLinks[] = {{0, 1, true},  {1, 2, true},  {6, 7, true},  {7, 8, true},
                                   {0, 3, false}, {3, 6, false}, {2, 5, false}, {5, 8, false}};
constexpr Link kFourGridLinks[] = {{0, 1, true}, {2, 3, true}, {0, 2, false}, {1, 3, false}};

struct PinColors {
    UI_Color outline, unselectedFill, selectedFill;
};
constexpr PinColors kEnabledPins{kPinOutline, kPinFill, kPinSelectedFill};
constexpr PinColors kDisabledPins{kPinOutlineDisabled, kPinFillDisabled, kPinSelectedFillDisabled};

} // namespace

void UI_Pin::DrawPin(const DrawPinParameters& parameters, Limner* limner) const
{
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface, AntiAliasPolicy::None);
    // A pin at x 10 is stroked from 10.5 to 14.5, so the one pixel pen fills pixels 10 and 14. The
    // inside then starts at 11 and is 3 wide, which leaves the outline uncovered.
    const RectF outline(mRect.x + kHalfPixel, mRect.y + kHalfPixel, mRect.width - 1, mRect.height - 1);
    PenP pen(limner->GetSupplier(), parameters.outline, 1.0f);
    pen->SetLineJoin(LineJoin::Round);
    PathP path(limner->GetSupplier());
    path->AddRect(outline);
    surface.StrokePath(pen, path);
    const RectF inside(outline.x + kHalfPixel, outline.y + kHalfPixel, outline.width - 1, outline.height - 1);
    utils::DrawRect(limner, inside, mSelected ? parameters.selectedFill : parameters.unselectedFill);
}

// GetNoSelection reads mType, so mType must be declared before mSelection: members are initialised
// in the order of their declaration.
UI_PinSelector::UI_PinSelector(PinSelectorType type) : mType(type), mSelection(GetNoSelection())
{
    UI_SetNodeID("UI_PinSelector");
    CreateAndAddPins();
    SetWantsKeyboardFocus(false);
}

// One past the last index: 9 for three by three, 4 for two by two.
PinSelectorValueType UI_PinSelector::GetNoSelection() const
{
    const long side = GridSide(mType);
    return ConvertToValueType(side * side);
}

void UI_PinSelector::CreateAndAddPins()
{
    const long count = GridSide(mType) * GridSide(mType);
    for (long index = 0; index < count; ++index) {
        mPins.push_back(MakeRef<UI_Pin>(index));
        mPins.back()->SetPinSelected(ConvertToValueType(index) == mSelection);
    }
}

void UI_PinSelector::MarkPins(PinSelectorValueType selection)
{
    for (const UI_PinPtr& pin : mPins)
        pin->SetPinSelected(ConvertToValueType(pin->GetIndex()) == selection);
}

void UI_PinSelector::SetSelection(PinSelectorValueType selection)
{
    const KeepAlive alive(this);
    // In a three by three selector 0 to 8 choose a pin, 9 clears the choice and 10 throws, before
    // any pin or the stored selection has changed.
    if (selection != GetNoSelection() && !(selection >= PinSelectorValueType{} && selection < GetNoSelection()))
        throw std::out_of_range("The pin selector has no such pin.");
    MarkPins(selection);
    mSelection = selection;
    SetValueKnown();
    UI_Invalidate();
}

// Forgets the selection when the value becomes unknown. Becoming known needs nothing here, because
// SetSelection stores and marks the pin itself.
void UI_PinSelector::KnownValueStateChanged()
{
    if (IsValueKnown())
        return;
    mSelection = GetNoSelection();
    MarkPins(mSelection);
    UI_Invalidate();
}

// Hands over the stored selection, not something from the message, so SetSelection has to come
// first.
void UI_PinSelector::OnPinSelectionChanged(UI_ControlChangedMessage*)
{
    // A copy, since the callback may replace itself.
    if (const SelectionChangedCallback callback = mSelectionChanged)
        callback(mSelection);
}

void UI_PinSelector::UI_SetLocalRectF(const RectF& frame)
{
    const long side = GridSide(mType);
    // The pins spread from one edge to the other, the first at 0 and the last flush with the far edge.
    const auto spacing = [side](float length) { return (length - side * kPinSize) / (side - 1) + kPinSize; };
    // With a width of 45 and three pins to a side the spacing is (45 - 15) / 2 + 5 = 20: the
    // columns start at 0, 20 and 40, and the last pin ends at 45.
    const float across = spacing(frame.width);
    const float down = spacing(frame.height);
    for (const UI_PinPtr& pin : mPins) {
        const long row = pin->GetIndex() / side;
        const long column = pin->GetIndex() % side;
        // Rounding down keeps the pins on whole pixels, which the half pixel shift in DrawPin
        // needs. A spacing of 19.5 puts the columns at 0, 19 and 39.
        pin->SetLocalRectF({std::floor(across * column), std::floor(down * row), kPinSize, kPinSize});
    }
    UI_ControlView::UI_SetLocalRectF(frame);
}

void UI_PinSelector::UI_Draw(Limner* limner) const
{
    const PinColors& ids = GetControlState(true).Test(kControlDisabled) ? kDisabledPins : kEnabledPins;
    // The two fills come first here and the outline last, while PinColors starts with the outline.
    const UI_Pin::DrawPinParameters colors{GetThemeColor(ids.unselectedFill), GetThemeColor(ids.selectedFill),
                                           GetThemeColor(ids.outline)};

    PathP frame(limner->GetSupplier());
    const auto join = [&](const Link& link) {
        const RectF& from = mPins[link.from]->GetLocalRectF();
        const RectF& to = mPins[link.to]->GetLocalRectF();
        if (link.horizontal) {
            // Links run from edge to edge, so they do not cross the pins. Half of a five pixel pin
            // is 2.5, which puts the one pixel line in the middle of a pixel row.
            frame->MoveTo(from.Right(), from.y + from.height / 2);
            frame->LineTo(to.x, to.y + to.height / 2);
        } else {
            frame->MoveTo(from.x + from.width / 2, from.Bottom());
            frame->LineTo(to.x + to.width / 2, to.y);
        }
    };
    // The link tables index mPins directly, so the frame is joined only when the number of pins
    // fits the table.
    if (mType == PinSelectorType::ThreeByThree && mPins.size() == kNineGridSide * kNineGridSide)
        std::ranges::for_each(kNineGridLinks, join);
    else if (mType == PinSelectorType::TwoByTwo && mPins.size() == kFourGridSide * kFourGridSide)
        std::ranges::for_each(kFourGridLinks, join);
    {
        const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::None);
        limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), colors.outline, 1.0f), frame);
    }
    for (const UI_PinPtr& pin : mPins)
        pin->DrawPin(colors, limner);
}

bool UI_PinSelector::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    // Hover listeners and the selection callback may release the selector.
    const KeepAlive alive(this);
    SendHover(event);
    if (!event.IsPress(MouseButton::Left))
        return false;

    const PointF press = event.GetPosition();
    float best = kGreatestPickDistance;
    const UI_Pin* nearest = nullptr;
    for (const UI_PinPtr& pin : mPins) {
        const RectF& rect = pin->GetLocalRectF();
        const float distance = std::hypot(rect.x + rect.width / 2 - press.x, rect.y + rect.height / 2 - press.y);
        // Of two pins equally far away the one with the lower index wins: a press midway between
        // pins 0 and 1 chooses 0. The press need not hit a pin.
        if (distance < best) {
            best = distance;
            nearest = pin.get();
        }
    }
    if (nearest) {
        // There is no test for a change, so a press on the pin already selected calls the callback
        // again.
        SetSelection(ConvertToValueType(nearest->GetIndex()));
        UI_ControlChangedMessage message(*this);
        OnPinSelectionChanged(&message);
    }
    // Others may want the press too.
    return false;
}

} // namespace qelui::controls
