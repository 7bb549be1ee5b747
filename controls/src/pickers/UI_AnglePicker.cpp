/*
 * Lets the user set an angle by dragging in a dial, turning the wheel, pressing arrow keys or
 * typing into an optional number field. These ways meet in SetValue, which clamps the number,
 * stores it and copies it into the field. Changes made in the field come back through
 * EditValueChangeNotifier and EditChangeNotifier, and mInEditChange keeps the picker from rounding
 * what is being typed. A drag is run by AngleCapture, which opens the interactive change, calls
 * DoScrub at each move and closes the change at the end. Drawing goes the other way, from the
 * value through GetScreenAngle to a direction on the screen.
 */
#include <qelui/controls/pickers/UI_AnglePicker.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/utility/Symbols.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr double kFullTurn = 360;
constexpr double kDegreesPerRadian = 57.2957795130823;
/// The field is made wide enough for this, plus a margin.
constexpr wchar_t kEditSample[] = L"00000000";
constexpr float kEditSampleMargin = 6;
/// Between the field and the degree sign.
constexpr float kLabelGap = 3;
constexpr float kCentring = 0.5f;
constexpr int kEditDecimalPlaces = 2;

/// The nearest whole degree, halves upwards, without the range of an integer.
double ToWholeDegrees(double degrees)
{
    // 2.5 becomes 3 and -2.5 becomes -2. The result stays a double, so huge values do not overflow
    // and an infinite one stays infinite.
    return std::floor(degrees + 0.5);
}

/// The width of a text in a control's font; none without a supplier or a font.
std::optional<float> MeasureText(const limner::SupplierInterface* supplier, const UI_TextControlBase& control,
                                 const UTF16String& text)
{
    if (!supplier)
        return std::nullopt;
    const limner::FontP font(supplier, control.GetFontName().c_str(), control.GetFontStyleName().c_str(),
                             control.GetFontSize());
    if (!font)
        return std::nullopt;
    return font->MeasureStringWidth(text.c_str());
}

/// Which of the arrow keys an event is, as a direction of change; 0 for none.
int GetArrowDirection(const KeyboardEvent& event)
{
    if (event.CompareCode(Key::Up) || event.CompareCode(Key::Right))
        return +1;
    if (event.CompareCode(Key::Down) || event.CompareCode(Key::Left))
        return -1;
    return 0;
}

} // namespace

UI_AnglePicker::UI_AnglePicker()
{
    UI_SetNodeID("UI_AnglePicker");
    // The picker starts without a known value. The first SetValue therefore counts as a change,
    // even if its number equals the one mValue already holds.
    UI_ControlView::SetValueUnknown();
}

UI_AnglePicker::~UI_AnglePicker() = default;

// Value

double UI_AnglePicker::GetValue() const
{
    // Once there is a field, its number is the picker's value. After a drag to 44.6 the field is
    // set to 45, and 45 is what callers and the drawing get.
    return mEdit ? mEdit->GetValue() : mValue;
}

void UI_AnglePicker::SetValue(double degrees)
{
    // NaN would slip through the clamp below, since every comparison with it is false.
    if (std::isnan(degrees))
        return;
    const KeepAlive alive(this);
    // Noted before the number is changed, as afterwards nothing shows that it was out of range.
    // With a range of 0 to 180, 200 is stored as 180 and announced at the end.
    const bool clamped = mMinimum > degrees || degrees > mMaximum;
    if (mMinimum > degrees)
        degrees = mMinimum;
    else if (degrees > mMaximum)
        degrees = mMaximum;

    // Has to be asked before SetValueKnown. A value that was unknown needs the redraw and the copy
    // to the field even when the number is the same.
    const bool wasUnknown = IsValueUnknown();
    if (wasUnknown)
        SetValueKnown();
    const bool changed = mValue != degrees;
    // Stored before the field is set: should the field report back into SetValue, the same number
    // is then no change and the calls come to an end.
    mValue = degrees;
    if (wasUnknown || changed) {
        UI_Invalidate();
        if (const UI_UnitNumberEditPtr edit = mEdit)
            edit->SetValue(degrees);
    }

    // The clamp is announced as a change, once the value is stored.
    if (clamped) {
        SendValueChangedMessage();
        ScBeginAndEndInteractiveChange change(this);
        ContinueInteractiveChange();
        change.Finish();
    }
}

void UI_AnglePicker::SetValueUnknown()
{
    const KeepAlive alive(this);
    // mValue keeps its old number. The next SetValue still reaches the field, because it looks at
    // the unknown state as well as at the number.
    if (const UI_UnitNumberEditPtr edit = mEdit)
        edit->SetValueUnknown();
    UI_Button::SetValueUnknown();
}

void UI_AnglePicker::SetValueRange(double minimum, double maximum)
{
    if (std::isnan(minimum) || std::isnan(maximum))
        return;
    const KeepAlive alive(this);
    mMinimum = minimum;
    mMaximum = maximum;
    const UI_UnitNumberEditPtr edit = mEdit;
    if (edit) {
        // So that the field does not clamp the value first.
        edit->SetMinValue(kOpenMinimum);
        edit->SetMaxValue(kOpenMaximum);
    }
    // Clamps the current value to the new range. Take a value of 300 and a new range of 0 to 180:
    // with its limits open the field still reports 300, so SetValue sees the overrun, stores 180
    // and announces it. Had the field clamped first, it would report 180 and listeners would hear
    // nothing from here.
    SetValue(GetValue());
    if (edit) {
        edit->SetMinValue(minimum);
        edit->SetMaxValue(maximum);
    }
}

void UI_AnglePicker::SetOrigin(double degrees)
{
    // fmod keeps the sign, so a turn is added to negative results: -90 becomes 270, and 450
    // becomes 90. An infinite origin gives NaN and is ignored.
    double origin = std::fmod(degrees, kFullTurn);
    if (std::isnan(origin))
        return;
    if (origin < 0)
        origin += kFullTurn;
    mOrigin = origin;
}

double UI_AnglePicker::GetStep(ModKeys modKeys) const
{
    // The keys are compared as a whole: Shift with Caps Lock on is no Shift here.
    if (modKeys == kShiftKey && mShiftIsFactor)
        return mShiftIncrement;
    if (modKeys == kControlKey && mCmdIsFactor)
        return mCmdIncrement;
    // Shift and Control together end up here too, as does either key while its flag is off.
    return mIncrement;
}

double UI_AnglePicker::GetScreenAngle(double value) const
{
    // The result is meant for PointAt, which counts clockwise from the right. With an origin of
    // 90, the value 0 gives 270, the top of the dial. Counter-clockwise, the value 90 then gives
    // 180, the left; clockwise it gives 360, the right. The angle is not brought back into one
    // turn, as sine and cosine do not need it.
    const double zero = kFullTurn - mOrigin;
    return mCounterClockwise ? zero - value : value + zero;
}

// The degree field

void UI_AnglePicker::ShowEditBox(bool withDegreeLabel)
{
    const KeepAlive alive(this);
    // Both are read before mEdit is set, because from then on GetValue asks the new, still empty
    // field.
    const double value = GetValue();
    const bool unknown = IsValueUnknown();
    const auto edit = MakeRef<UI_UnitNumberEdit>(UI_UnitNumberEdit::Options());
    mEdit = edit;

    // Measured before the picker is in a window too.
    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier)
        supplier = UI_NodeManager::GetConst()->GetOSDrawSupplier();
    // The width can only grow here. If the text cannot be measured, mEditWidth stays as it was.
    if (const std::optional<float> width = MeasureText(supplier, *edit, kEditSample))
        mEditWidth = std::max<int>(mEditWidth, CeilToInt(*width + kEditSampleMargin));

    edit->UI_SetLocalRectF({0, 0, float(mEditWidth), float(kEditHeight)});
    edit->UI_SetNodeID(UI_GetNodeID() + "_edit");
    edit->SetDecimalPlaces(kEditDecimalPlaces);
    edit->SetMinValue(mMinimum);
    edit->SetMaxValue(mMaximum);
    edit->SetValue(ToWholeDegrees(value));
    // Comes after SetValue, so that the unknown state is the one that remains.
    if (unknown)
        edit->SetValueUnknown();
    edit->SetUnits(NumberEditUnit::Degree);
    edit->SetShowUnits(true);
    edit->UI_SetMatrix(UI_GetMatrix());
    edit->UI_Show(true);
    edit->SetWantsKeyboardFocus(GetWantsKeyboardFocus());
    edit->SetFormatFlags(qelcore::utility::NumberFormat::NoTrailingZeros);
    ChildPushBack(edit);

    // The picker listens to its own changes, so that a drag or an arrow key leaves a whole degree
    // in the field. The listeners are added after the field has been filled, which keeps the
    // set-up from reaching the handlers.
    NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](UI_InteractiveControlChangedMessage* message) { AngleChangeNotifier(message); }));
    edit->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](UI_InteractiveControlChangedMessage* message) { EditValueChangeNotifier(message); }));
    edit->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
        mListeners, [this](UI_ControlChangedMessage* message) { EditChangeNotifier(message); }));

    if (!withDegreeLabel)
        return;
    const auto label = MakeRef<UI_StaticText>();
    mDegreeLabel = label;
    ChildPushBack(label);
    label->UI_Show(true);
    label->SetValue(utility::GetDegreeSymbol());
    const float width = std::ceil(MeasureText(supplier, *label, label->GetValue()).value_or(0));
    label->UI_SetLocalRectF({0, 0, width, float(kEditHeight)});
    // From here on mEditWidth covers the label and its gap too: a field of 60 with a label of 7
    // makes 70. The field itself was sized before this and stays at 60.
    mEditWidth += static_cast<int>(width + kLabelGap);
}

void UI_AnglePicker::Measure(int& width) const
{
    // Asks for the same width that GetDialRect later takes off again; the two have to agree, or
    // the dial changes size when the field is shown.
    if (mEdit)
        width += mEditWidth + kEditGap;
}

void UI_AnglePicker::PostPlace()
{
    const UI_UnitNumberEditPtr edit = mEdit;
    if (!edit)
        return;
    const KeepAlive alive(this);
    const RectF bounds = UI_GetLocalRectF();
    // The field and its label are set against the right edge and centred in height, rounded up to
    // whole pixels. In a picker 120 wide with an mEditWidth of 70 the field starts at 50.
    const PointF at(std::ceil(bounds.width - float(mEditWidth)), std::ceil((bounds.height - kEditHeight) * kCentring));
    const RectF field = edit->UI_GetLocalRectF();
    edit->UI_SetLocalRectF({at, field.Size()});
    // Placed by the field's own width and not by mEditWidth, which already includes the label.
    if (const UI_StaticTextPtr label = mDegreeLabel)
        label->UI_SetLocalRectF({{at.x + field.width + kLabelGap, at.y}, label->UI_GetLocalRectF().Size()});
}

RectF UI_AnglePicker::GetDialRect() const
{
    RectF dial = UI_GetLocalRectF();
    if (mEdit)
        dial.width -= float(mEditWidth + kEditGap);
    return dial;
}

bool UI_AnglePicker::IsCaptured(const InputCapturePtr& capture) const
{
    // Both tests are needed: a drag in another picker is an AngleCapture as well, and this picker
    // may hold a capture of another kind. With no capture the cast gives null and the answer is
    // no.
    return dynamic_cast<const AngleCapture*>(capture.get()) && capture->GetNode() == this;
}

// Handlers of the field

void UI_AnglePicker::AngleChangeNotifier(UI_InteractiveControlChangedMessage* message)
{
    // While the change comes from the field, rounding would overwrite the user's input: a typed
    // 12.5 would turn into 13.
    if (mInEditChange)
        return;
    const KeepAlive alive(this);
    utility::CheckedDynamicCast<UI_AnglePicker>(message->GetControl());
    if (const UI_UnitNumberEditPtr edit = mEdit) {
        if (const double whole = ToWholeDegrees(edit->GetValue()); std::isfinite(whole))
            edit->SetValue(whole);
    }
}

void UI_AnglePicker::EditValueChangeNotifier(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    // Set before SetValue and the forwarding, since both can send interactive changes that arrive
    // in AngleChangeNotifier.
    const ScValue inEditChange(mInEditChange, true);
    const UI_UnitNumberEditPtr edit = utility::CheckedDynamicCast<UI_UnitNumberEdit>(message->GetControl());
    SetValue(edit->GetValue());
    ForwardInteractiveControlMessageFromChild(message);
}

void UI_AnglePicker::EditChangeNotifier(UI_ControlChangedMessage* message)
{
    const KeepAlive alive(this);
    const UI_UnitNumberEditPtr edit = utility::CheckedDynamicCast<UI_UnitNumberEdit>(message->GetControl());
    // The field has the number already; this brings mValue and the dial into line before the
    // picker's own listeners are told.
    SetValue(edit->GetValue());
    SendValueChangedMessage();
}

// Input

void UI_AnglePicker::DoScrub(const PointF& current, const PointF&, const PointF&, double, ModKeys)
{
    // Only the current position counts here; the previous and first positions, the start value and
    // the keys are not used.
    const PointF offset = current - GetDialRect().Center();
    // y is negated because it grows downwards on the screen, so the angle runs counter-clockwise
    // from the right, the reverse of what GetScreenAngle returns.
    double angle = static_cast<double>(std::atan2(-offset.y, offset.x)) * kDegreesPerRadian;
    if (angle < 0)
        angle += kFullTurn;
    angle -= mOrigin;
    if (angle < 0)
        angle += kFullTurn;
    // Mirrors the angle for a clockwise dial. With an origin of 90, a pointer at the right gives
    // 0, then 270 after the origin is taken off, and 90 here. In the direction of the origin the
    // result is 360, not 0.
    if (!mCounterClockwise)
        angle = kFullTurn - angle;
    // Moves the angle by one turn if that may bring it into the range: for -180 to 180, 270
    // becomes -90. SetValue clamps whatever is still outside.
    if (angle > mMaximum)
        angle -= kFullTurn;
    else if (angle < mMinimum)
        angle += kFullTurn;
    SetValue(angle);
}

bool UI_AnglePicker::UI_HitTest(const PointF& point) const
{
    const RectF dial = GetDialRect();
    const float rx = dial.width / 2;
    const float ry = dial.height / 2;
    // An empty dial would mean a division by zero below; then only the field can be hit. The
    // centre is taken as (rx, ry), so the dial's rectangle has to start at the control's origin.
    if (rx > 0 && ry > 0) {
        const float dx = point.x - rx;
        const float dy = point.y - ry;
        const bool inside = rx != ry ? dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1 : dx * dx + dy * dy <= rx * rx;
        if (inside)
            return true;
    }
    return mEdit && mEdit->UI_GetLocalRectF(/*inParent=*/true).Contains(point);
}

bool UI_AnglePicker::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);
    // Events over the field are left unhandled here, though the hover has been sent for them.
    if (mEdit && mEdit->UI_GetLocalRectF(/*inParent=*/true).Contains(event.GetPosition()))
        return false;

    const ModKeys modKeys = event.GetModKey();
    if (event.IsPress(MouseButton::Left)) {
        if (target != this)
            return false;
        if (UI_WantsKeyboardFocus())
            UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        if (mPressSetsValue) {
            const PointF at = event.GetPosition();
            // A press acts like a drag that has not moved yet, so the one point serves as current,
            // previous and first position.
            DoScrub(at, at, at, GetValue(), modKeys);
            ContinueInteractiveChange(modKeys);
        }
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<AngleCapture>(this, event));
        return true;
    }
    if (event.IsAction(MouseEvent::Action::Wheel) && event.GetMouseWheelDelta() != 0 && mAllowIncAdjustments) {
        ShowControlCursor(utility::kCursorUpDown);
        // The wheel's delta is added as degrees. GetStep is not asked, and the modifier keys are
        // only passed on to listeners.
        SetValue(GetValue() + event.GetMouseWheelDelta());
        ContinueInteractiveChange(modKeys);
        FinishInteractiveChange();
        FinishedUserChange();
        return true;
    }
    return false;
}

bool UI_AnglePicker::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (IsDisabled())
        return false;
    if (!event.IsActionKeyDown())
        return UI_Button::UI_DoKeyboardEvent(target, event);
    // With a field, Left and Right belong to it and only Up and Down turn the dial. Without one,
    // all four keys do.
    if (const UI_UnitNumberEditPtr edit = mEdit;
        edit && (event.CompareCode(Key::Left) || event.CompareCode(Key::Right)))
        return edit->UI_DoKeyboardEvent(target, event);

    const int direction = GetArrowDirection(event);
    if (!mAllowIncAdjustments || direction == 0)
        return UI_Button::UI_DoKeyboardEvent(target, event);
    const KeepAlive alive(this);
    ScBeginAndEndInteractiveChange change(this);
    SetValue(GetValue() + direction * GetStep(event.GetModKey()));
    FinishedUserChange();
    ContinueInteractiveChange(event.GetModKey());
    change.Finish();
    return true;
}

bool UI_AnglePicker::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Lost || reason == FocusChangeReason::Transferred || IsDisabled() ||
        !UI_WantsKeyboardFocus())
        return false;
    // The picker does not keep the focus while it has a field, but hands it straight on.
    if (const UI_UnitNumberEditPtr edit = mEdit)
        return edit->UI_GainKeyboardFocus(reason);
    return UI_Button::UI_GainKeyboardFocus(reason);
}

// Drawing

ControlState UI_AnglePicker::GetDrawnState() const
{
    ControlState state = GetControlState(/*asDrawn=*/true);
    // During a drag the dial stays lit even when the pointer has left it.
    if (IsCaptured(UI_NodeManager::GetConst()->GetActiveInputCapture()))
        state.Set(kControlRollover);
    return state;
}

float UI_AnglePicker::GetDrawnStrokeSize() const
{
    return GetDefaultAppearance() ? GetStrokeSizes().second : GetStrokeSizes().first;
}

PointF UI_AnglePicker::GetDrawnContentOffset() const
{
    return GetDownState() ? GetContentOffset() + GetDownOffset() : GetContentOffset();
}

void UI_AnglePicker::UI_Draw(limner::Limner* limner) const
{
    Draw(GetDrawnState(), IsValueUnknown(), GetScreenAngle(GetValue()), GetDefaultAppearance(), GetDrawnStrokeSize(),
         GetDialRect(), GetDrawnContentOffset(), limner, &GetColorChangeMap());
    // Comes after the dial, so that what the node draws lies on top.
    UI_Node::UI_Draw(limner);
}

// Dragging

AngleCapture::AngleCapture(UI_AnglePickerPtr picker, const MouseEvent& press) : InputCapture(picker, press) {}

UI_AnglePicker* AngleCapture::GetPicker() const
{
    return utility::CheckedDynamicCast<UI_AnglePicker>(GetNode().get());
}

void AngleCapture::Begin()
{
    UI_AnglePicker& picker = *GetPicker();
    // Taken once for the whole drag and passed to DoScrub at each move.
    mStartValue = picker.GetValue();
    picker.BeginInteractiveChange();
}

bool AngleCapture::DoMouseEvent(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move))
        return false;
    UI_AnglePicker& picker = *GetPicker();
    // Listeners called during the move could let go of the picker.
    const KeepAlive alive(&picker);
    picker.DoScrub(event.GetPosition(), GetPreviousMouseEvent().GetPosition(), GetInitialMouseEvent().GetPosition(),
                   mStartValue, event.GetModKey());
    picker.ContinueInteractiveChange(event.GetModKey());
    return true;
}

void AngleCapture::End()
{
    UI_AnglePicker& picker = *GetPicker();
    const KeepAlive alive(&picker);
    // The dial was drawn as lit because of the capture, so it needs a redraw when the drag ends,
    // even if the value has not changed.
    picker.UI_Invalidate();
    if (HasBeenCancelled()) {
        picker.ContinueInteractiveChange();
        picker.CancelInteractiveChange();
    } else {
        picker.FinishInteractiveChange();
        picker.FinishedUserChange();
    }
}

} // namespace qelui::controls
