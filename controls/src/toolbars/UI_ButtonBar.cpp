/*
 * Draws a row of buttons as one segmented control whose value is the number of its selected
 * segment. Text and image segments are appended from left to right at mNextX and kept in mButtons;
 * mSelected points to one of these buttons without owning it and must change together with mValue.
 * A click arrives in SelectionChanged and an arrow key in UI_DoKeyboardEvent; a new choice goes on
 * to ChooseSegment, which sets the value and forwards a message, whereas SetValue itself forwards
 * none. UI_Draw paints the segments from the buttons' states and places.
 */
#include <qelui/controls/toolbars/UI_ButtonBar.h>

#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/controls/buttons/UI_ImageMarkT.h>
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr float kLinePenWidth = 1;
/// A segment is drawn this much wider on each side, so that the body's outline alone bounds the bar.
constexpr float kSegmentOverlap = 2;

/// The separator's colour in each state, before the colour changes.
UI_Color LineColor(ControlState state)
{
    const bool down = state.Test(kControlDown);
    if (state.Test(kControlDisabled))
        return down ? kButtonOutlineDisabledPressed : kButtonOutlineDisabled;
    if (state.Test(kControlRollover))
        return down ? kColorButtonOutlineRolloverPressed : kColorButtonOutlineRollover;
    return down ? kColorButtonOutlinePressed : kColorButtonOutline;
}

ControlState SegmentState(const UI_Button& button, bool down)
{
    // The button's own pressed and focus flags are dropped, so the caller alone decides whether a
    // segment looks down.
    ControlState state = button.GetControlState(/*asDrawn=*/true).Without(kControlFocused | kControlDown);
    return down ? state | kControlDown : state;
}

ButtonValue OnOff(bool on)
{
    return on ? ButtonValue::On : ButtonValue::Off;
}

} // namespace

UI_ButtonBar::UI_ButtonBar() = default;

UI_ButtonBar::~UI_ButtonBar() = default;

StdString UI_ButtonBar::SegmentID(const char* kind, double value) const
{
    // The value's whole part, kept within 32 bits; a value that is no number counts as 0.
    double whole = std::isnan(value) ? 0 : std::trunc(value);
    // NaN had to go first: clamp would pass it through, and casting it is undefined. For a bar
    // named Bar, a text segment of 2.7 becomes Bar_TextButton_2 and one of 3e9
    // Bar_TextButton_2147483647. Values such as 1.2 and 1.7 share an ID; the lookups here use the
    // value or the pointer, not the ID.
    whole = std::clamp(whole, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    return UI_GetNodeID() + kind + std::to_string(static_cast<std::int32_t>(whole));
}

UI_ButtonPtr UI_ButtonBar::AddTextButton(const UTF16String& text, double value)
{
    const auto button = MakeRef<UI_TextButton>();
    button->UI_SetNodeID(SegmentID("_TextButton_", value));
    button->SetText(text);
    button->SetDisplayBorderNever(true);
    button->SetSpringLoaded(false);
    // Focus is left to the bar, whose own key handler moves the selection.
    button->SetWantsKeyboardFocus(false);
    button->SetValue(ButtonValue::Off);
    ChildPushBack(button);
    const PointF size = UI_TextButton::UI_GetRecommendedSize(UI_GetDrawSupplier(), text, DefaultTextSize());
    AppendSegment(button, {0, 0, size.x, std::max(UI_GetLocalRectF().height, size.y)}, value);
    return button;
}

UI_ButtonPtr UI_ButtonBar::AddImageButton(const ConstControlListener& supplyFunction, double value)
{
    const auto button = MakeRef<UI_PictureButton>();
    button->UI_SetNodeID(SegmentID("_ImageButton_", value));
    button->SetImageSupplyFunction(supplyFunction);
    button->SetSpringLoaded(false);
    button->SetWantsKeyboardFocus(false);
    button->SetValue(ButtonValue::Off);
    button->SetImageBorder(kImageBorder);
    ChildPushBack(button);
    AppendSegment(button, RectF(button->GetImageRect()), value);
    return button;
}

void UI_ButtonBar::AppendSegment(const UI_ButtonPtr& button, const RectF& size, double value)
{
    // The size is set first and then read back, because a button may change the rectangle it is
    // given. A width of 40.3 placed at 0 moves mNextX to 41 plus kGap; rounding up keeps the next
    // segment from starting inside this one.
    button->UI_SetLocalRectF(size);
    RectF placed = button->UI_GetLocalRectF(/*inParent=*/true);
    placed.x = mNextX;
    button->UI_SetLocalRectF(placed);
    mNextX += std::ceil(placed.width) + kGap;
    button->NotifyWhenChanged(HoldListener<UI_ButtonChangedMessage>(
        mHandlers, [this](UI_ButtonChangedMessage* message) { SelectionChanged(message); }));
    button->UI_Show(true);
    // A change message that arrives before this entry exists finds no segment and is ignored by
    // SelectionChanged.
    mButtons.emplace_back(button, value);
}

std::vector<UI_ButtonBar::Segment>::iterator UI_ButtonBar::FindSegment(const UI_Button* button)
{
    return std::find_if(mButtons.begin(), mButtons.end(),
                        [button](const Segment& segment) { return segment.first.get() == button; });
}

std::vector<UI_ButtonBar::Segment>::iterator UI_ButtonBar::FindSegment(double value)
{
    // The comparison is exact: NaN is never found, and of several segments with the same value the
    // first one counts.
    return std::find_if(mButtons.begin(), mButtons.end(),
                        [value](const Segment& segment) { return segment.second == value; });
}

void UI_ButtonBar::SetValue(double value)
{
    // A value that no segment has leaves the selection and the value as they were.
    const auto found = FindSegment(value);
    if (found == mButtons.end())
        return;
    mValue = value;
    // Off comes before On, so setting the value of the selected segment again leaves it on.
    if (mSelected)
        mSelected->SetValue(ButtonValue::Off);
    mSelected = found->first.get();
    mSelected->SetValue(ButtonValue::On);
    SetValueKnown();
    UI_Invalidate();
}

void UI_ButtonBar::SetValueUnknown()
{
    if (mSelected)
        mSelected->SetValue(ButtonValue::Off);
    // mValue keeps its old number, which is why its readers also ask whether the value is known.
    mSelected = nullptr;
    UI_ControlView::SetValueUnknown();
    UI_Invalidate();
}

void UI_ButtonBar::UI_SetButtonEnabled(double value, bool enabled)
{
    const auto found = FindSegment(value);
    if (found == mButtons.end())
        return;
    found->first->UI_SetDisabled(!enabled);
    UI_Invalidate();
}

void UI_ButtonBar::UI_SetEnabled(bool enabled)
{
    // This overrides UI_SetButtonEnabled: after the bar is enabled, segments that were disabled
    // singly are enabled too.
    for (const Segment& segment : mButtons)
        segment.first->UI_SetDisabled(!enabled);
    UI_SetDisabled(!enabled);
    UI_Invalidate();
}

float UI_ButtonBar::GetButtonbarHeight() const
{
    float height = 0;
    for (const Segment& segment : mButtons)
        height = std::max(height, segment.first->UI_GetLocalRectF().height);
    return height;
}

float UI_ButtonBar::GetButtonbarWidth() const
{
    if (mButtons.empty())
        return 0;
    const RectF first = mButtons.front().first->UI_GetLocalRectF(/*inParent=*/true);
    const RectF last = mButtons.back().first->UI_GetLocalRectF(/*inParent=*/true);
    // Counts on the segments lying in the order they were appended; the gaps between them are
    // included.
    return last.x + last.width + kEndRoom - first.x;
}

void UI_ButtonBar::UI_SizeChanged(const RectF& bounds)
{
    // The height follows the bar; the places and widths from AppendSegment remain.
    for (const Segment& segment : mButtons) {
        RectF rect = segment.first->UI_GetLocalRectF(/*inParent=*/true);
        rect.height = bounds.height;
        segment.first->UI_SetLocalRectF(rect);
    }
}

void UI_ButtonBar::ChooseSegment(Segment& segment)
{
    // A listener may release the bar or add segments, which could move the entry that segment
    // refers to. The bar and the button are therefore held here, and segment is not used after the
    // message.
    const KeepAlive alive(this);
    const UI_ButtonPtr button = segment.first;
    SetValue(segment.second);
    button->SetValue(ButtonValue::On);
    UI_ControlChangedMessage message(*button);
    ForwardControlMessageFromChild(&message);
    UI_Invalidate();
}

void UI_ButtonBar::SelectionChanged(UI_ButtonChangedMessage* message)
{
    auto* clicked = utility::CheckedDynamicCast<UI_Button>(message->GetSubject());
    const auto found = FindSegment(clicked);
    if (found == mButtons.end())
        return;
    // A segment latches when clicked; the selected one stays on, another goes off until it is chosen below.
    if (mSelected)
        mSelected->SetValue(OnOff(mSelected == clicked));
    // A click on the selected segment ends here, with the segment on again and no message
    // forwarded.
    if (mSelected == clicked)
        return;
    mSelected = clicked;
    // The check for an unknown value matters because mValue survives SetValueUnknown: after 2 was
    // chosen and then made unknown, a click on the segment of 2 must still be reported.
    if (mValue != found->second || IsValueUnknown())
        ChooseSegment(*found);
}

bool UI_ButtonBar::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    if (IsDisabled() || !event.IsActionKeyDown() || mButtons.empty())
        return false;
    const KeyboardCode code = event.GetCode();
    const bool left = code == Key::Left;
    if (!left && code != Key::Right)
        return false;

    // The next segment in the key's direction that is enabled; without a selection, the first enabled one.
    std::ptrdiff_t at = -1;
    std::ptrdiff_t step = 1;
    if (mSelected) {
        const auto selected = FindSegment(mSelected);
        if (selected == mButtons.end())
            return false;
        at = selected - mButtons.begin();
        step = left ? -1 : 1;
    }
    const auto count = static_cast<std::ptrdiff_t>(mButtons.size());
    // With four segments, the second selected and the third disabled, Right goes from index 1 over
    // 2 to 3. Indices are signed because Left from the first segment gives -1.
    std::ptrdiff_t next = at + step;
    while (next >= 0 && next < count && mButtons[static_cast<std::size_t>(next)].first->UI_IsDisabled())
        next += step;
    // At either end the selection stays where it is; the key still counts as handled and does not
    // wrap round.
    if (next < 0 || next >= count)
        return true;

    const KeepAlive alive(this);
    if (mSelected)
        mSelected->SetValue(ButtonValue::Off);
    Segment& chosen = mButtons[static_cast<std::size_t>(next)];
    mSelected = chosen.first.get();
    mSelected->SetValue(ButtonValue::On);
    ChooseSegment(chosen);
    return true;
}

bool UI_ButtonBar::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Lost || IsDisabled() || !UI_WantsKeyboardFocus())
        return false;
    return UI_ControlView::UI_GainKeyboardFocus(reason);
}

bool UI_ButtonBar::UI_HitTest(const PointF& point) const
{
    // The far edges are outside: in a bar 100 wide, an x of 0 can hit and 100 cannot.
    const RectF r = UI_GetLocalRectF();
    return UI_ControlView::UI_HitTest(point) && r.width > 0 && r.height > 0 && 0 <= point.x && point.x < r.width &&
           0 <= point.y && point.y < r.height;
}

void UI_ButtonBar::UI_Draw(limner::Limner* limner) const
{
    if (mButtons.empty())
        return;
    const ControlState state = GetControlState(/*asDrawn=*/true);
    const ColorChangeMap& changes = GetColorChangeMap();
    const limner::ColorRGBA& lineColor = GetColor(UI_GetColorFromChangeMap(LineColor(state), &changes));
    const limner::ScSurfaceState saved(limner->GetSurface(), limner::AntiAliasPolicy::None);
    const RectF bounds = UI_GetLocalRectF();
    const ThemePtr theme = UI_GetCurrentTheme();

    // The body goes down first, with the outline; the segments then paint over it without outlines
    // of their own.
    DrawButtonParameters body;
    body.SetControlState(state);
    body.SetDrawContainer(true);
    body.SetDrawOutline(true);
    body.SetDefaultAppearance(false);
    body.SetRotatedGradient(false);
    body.SetStrokeSize(0);
    body.SetCornerRadius(0);
    body.SetRectF(bounds);
    body.SetOffset({});
    body.SetColorChangeMap(&changes);
    body.SetSemiRounded(false);
    body.SetTheme(theme);
    UI_Button::Draw(body, limner);

    const limner::PenP pen(limner->GetSupplier(), lineColor, kLinePenWidth);
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
        const auto& [button, value] = mButtons[i];
        const RectF b = button->UI_GetLocalRectF(/*inParent=*/true);
        // A segment at 41 and 40 wide is painted from 39 to 83, over the bar's full height,
        // whatever the button's own height is.
        const RectF r(b.x - kSegmentOverlap, b.y, b.width + 2 * kSegmentOverlap, bounds.height);
        if (const auto* text = dynamic_cast<const UI_TextButton*>(button.get())) {
            // Text segments show down by the bar's value, picture segments by their own.
            DrawTextButtonParameters parameters(text);
            parameters.SetControlState(SegmentState(*text, IsValueKnown() && mValue == value));
            parameters.SetDefaultAppearance(false);
            parameters.SetDrawContainer(true);
            parameters.SetDrawOutline(false);
            parameters.SetCornerRadius(0);
            parameters.SetStrokeSize(0);
            parameters.SetRectF(r);
            parameters.SetColorChangeMap(&changes);
            parameters.SetAllowMnemonics(false);
            parameters.SetDisplayMnemonics(false);
            parameters.SetMnemonicLocation(kNoMnemonic);
            UI_TextButton::Draw(parameters, limner);
        } else if (const auto* picture = dynamic_cast<const UI_PictureButton*>(button.get())) {
            DrawButtonParameters parameters;
            parameters.SetControlState(
                SegmentState(*picture, IsValueKnown() && picture->GetValue() == ButtonValue::On));
            parameters.SetDrawContainer(true);
            parameters.SetDrawOutline(false);
            parameters.SetDefaultAppearance(false);
            parameters.SetSelectedAppearance(false);
            parameters.SetRotatedGradient(false);
            parameters.SetCornerRadius(0);
            parameters.SetStrokeSize(0);
            parameters.SetRectF(r);
            parameters.SetOffset({r.x, r.y});
            parameters.SetColorChangeMap(&changes);
            parameters.SetTheme(theme);
            // The face supplies the picture for the segment; it has to be joined to the parameters
            // before Draw and stay alive through it.
            const LikeAButtonDrawer<UI_PictureButton> face(picture);
            const ScButtonFace withFace(parameters, face);
            UI_Button::Draw(parameters, limner);
        }
        // Separators stand between segments: three segments get two lines, and the last has none
        // after it.
        if (i + 1 < mButtons.size()) {
            const limner::PathP line(limner->GetSupplier());
            line->MoveTo(b.x + b.width + 1, b.y + 1);
            line->LineTo(b.x + b.width + 1, b.y - 1 + bounds.height);
            limner->GetSurface()->StrokePath(pen, line);
        }
    }
}

} // namespace qelui::controls
