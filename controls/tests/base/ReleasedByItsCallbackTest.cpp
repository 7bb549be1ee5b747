// Every kind of control, removed and released by a host's callback of each kind during each gesture, must not be
// touched afterwards. The checked build fills freed memory, so a control that goes on after calling out crashes here.

#include <qelui/controls/buttons/UI_ButtonGroup.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_ImageCheckbox.h>
#include <qelui/controls/buttons/UI_ImageRadioButton.h>
#include <qelui/controls/buttons/UI_LinkButton.h>
#include <qelui/controls/buttons/UI_LockButton.h>
#include <qelui/controls/buttons/UI_OwnerDrawButton.h>
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/buttons/UI_PictureTextButton.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_OutlineBox.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/labels/UI_TextCrawl.h>
#include <qelui/controls/layouts/UI_ArrangementView.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_LevelMeterView.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/controls/numbers/UI_HotTextEdit.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/pickers/UI_BrushShape.h>
#include <qelui/controls/pickers/UI_BrushShapePreview.h>
#include <qelui/controls/pickers/UI_ColorSwatchPair.h>
#include <qelui/controls/pickers/UI_PinSelector.h>
#include <qelui/controls/pickers/UI_StarRating.h>
#include <qelui/controls/pickers/UI_Stepper.h>
#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/controls/sliders/UI_ColorRamp.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>
#include <qelui/controls/text/UI_ClearButtonTextEdit.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/controls/text/UI_HotTextButton.h>
#include <qelui/controls/text/UI_SearchBox.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/controls/text/UI_URLEdit.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <chrono>
#include <functional>
#include <string>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

// One row of the parameter table. The name becomes the last part of the test's name, so it must be
// unique and hold only letters, digits and underscores. The factory runs again for every pairing
// of callback and gesture, because a control that was struck is gone.
struct ControlKind {
    const char* name;
    UI_NodePtr (*make)();
    /// False for a control that takes clicks only on a text, which it has none of here.
    bool clickable = true;
};

// Takes the constructor arguments as template values, so that each instantiation is a plain
// function without parameters and fits the pointer in ControlKind.
template <class Control, auto... arguments>
UI_NodePtr Make()
{
    return MakeRef<Control>(arguments...);
}

// Has the same signature as an instantiation of Make, so it can stand beside them in the table
// while its seven arguments keep their names.
UI_NodePtr MakeBrushPreview()
{
    return MakeRef<UI_BrushShapePreview>(/*angle=*/30, /*roundness=*/50, /*diameter=*/20, /*angleVariation=*/0,
                                         /*roundnessVariation=*/0, /*diameterVariation=*/0, /*showVariation=*/true);
}

// A row that leaves out the last member gets clickable = true from the member's initializer, so
// only the exception spells it out.
const ControlKind kKinds[] = {
    {"TextButton", Make<UI_TextButton>},
    {"Checkbox", Make<UI_Checkbox>},
    {"RadioButton", Make<UI_RadioButton>},
    {"RadioGroup", Make<UI_RadioGroup>},
    {"DisclosureTriangle", Make<UI_DisclosureTriangleButton>},
    {"LinkButton", Make<UI_LinkButton>},
    {"LockButton", Make<UI_LockButton>},
    {"OwnerDrawButton", Make<UI_OwnerDrawButton>},
    {"PictureButton", Make<UI_PictureButton>},
    {"PictureTextButton", Make<UI_PictureTextButton>},
    {"ImageCheckbox", Make<UI_ImageCheckbox>},
    {"ImageRadioButton", Make<UI_ImageRadioButton>},
    {"ButtonGroup", Make<UI_ButtonGroup, 20.0f, 20.0f>},
    {"StaticText", Make<UI_StaticText>},
    {"StaticImage", Make<UI_StaticImage>},
    {"TextCrawl", Make<UI_TextCrawl>},
    {"Divider", Make<UI_Divider>},
    {"OutlineBox", Make<UI_OutlineBox>},
    {"ArrangementView", Make<UI_ArrangementView>},
    {"LevelMeter", Make<UI_LevelMeter>},
    {"LevelMeterView", Make<UI_LevelMeterView>},
    {"ProgressBar", Make<UI_ProgressBar>},
    {"HotTextEdit", Make<UI_HotTextEdit>},
    {"HotTextNumber", Make<UI_HotTextNumber>, /*clickable=*/false},
    {"NumberEdit", Make<UI_NumberEdit>},
    {"BrushShape", Make<UI_BrushShape>},
    {"BrushShapePreview", MakeBrushPreview},
    {"ColorSwatchPair", Make<UI_ColorSwatchPair>},
    {"PinSelector", Make<UI_PinSelector>},
    {"StarRating", Make<UI_StarRating>},
    {"Stepper", Make<UI_Stepper>},
    {"Swatch", Make<UI_Swatch>},
    {"ColorRamp", Make<UI_ColorRamp, SliderDirection::X_POINTER_UP>},
    {"Slider", Make<UI_Slider, SliderDirection::X_POINTER_DOWN, true>},
    {"VerticalSlider", Make<UI_Slider, SliderDirection::Y_POINTER_RIGHT, false>},
    {"SliderHotTextNumber", Make<UI_SliderHotTextNumber, SliderDirection::X_POINTER_UP>},
    {"ClearButtonTextEdit", Make<UI_ClearButtonTextEdit>},
    {"HotText", Make<UI_HotText>},
    {"HotTextButton", Make<UI_HotTextButton>},
    {"TextEdit", Make<UI_TextEdit>},
    {"URLEdit", Make<UI_URLEdit>},
    {"SearchBox", Make<UI_SearchBox>},
    {"SearchBoxWithMenu", Make<UI_SearchBox, true, true>},
};

// The values start at zero without gaps, because they index kCallbackNames. A new one also needs
// an entry in kCallbacks, a name at the same position and a case in Install.
enum class Callback { Size, Value, Focus, Mouse, Key, Timer };
constexpr Callback kCallbacks[] = {Callback::Size,  Callback::Value, Callback::Focus,
                                   Callback::Mouse, Callback::Key,   Callback::Timer};
constexpr const char* kCallbackNames[] = {"size", "value", "focus", "mouse", "key", "timer"};

constexpr RectF kFrame{20, 20, 160, 20};
constexpr Milliseconds kTimerWait{120};

// The reference given to play may dangle as soon as the callback strikes. The gestures below
// therefore use it in their first step at the latest, and any later step goes through the input
// driver alone.
struct Gesture {
    const char* name;
    void (*play)(InputDriver& input, UI_Node& control);
};

// A point in the control's own coordinates, at half its height: Inside(0.1f) is (16, 10) in the
// frame that is 160 wide and 20 high.
PointF Inside(float across)
{
    return {kFrame.width * across, kFrame.height / 2};
}

const Gesture kGestures[] = {
    {"resize", [](InputDriver&, UI_Node& control) { control.UI_SetLocalRectF({10, 10, 200, 60}); }},
    {"click", [](InputDriver& input, UI_Node& control) { input.Click(control, Inside(0.1f)); }},
    {"double click", [](InputDriver& input, UI_Node& control) { input.DoubleClick(control, Inside(0.3f)); }},
    {"right click",
     [](InputDriver& input, UI_Node& control) { input.Click(control, Inside(0.5f), MouseButton::Right); }},
    {"drag", [](InputDriver& input, UI_Node& control) { input.Drag(control, Inside(0.2f), Inside(0.8f)); }},
    {"wheel",
     [](InputDriver& input, UI_Node& control) {
         // Wheel names no target, so the pointer has to be over the control first.
         input.MoveTo(control, Inside(0.5f));
         input.Wheel(1);
     }},
    {"keys",
     [](InputDriver& input, UI_Node&) {
         // These keys name no control either and rely on the focus that Prepare gave. They keep
         // coming after a strike, when the window has lost the control that had the focus.
         for (const Key key : {Key::Right, Key::Up, Key::Space, Key::Home, Key::End, Key::Return, Key::Escape})
             input.PressKey(key);
         input.Type(L"3");
     }},
    {"focus leaves", [](InputDriver&, UI_Node& control) { control.UI_LoseKeyboardFocus(); }},
    {"hover and wait",
     [](InputDriver& input, UI_Node& control) {
         // The pointer rests on the control while messages are pumped, which gives timers a chance
         // to fire, and then leaves, which gives the end of a hover a chance to call out.
         input.MoveTo(control, Inside(0.5f));
         PumpFor(kTimerWait);
         input.Leave();
     }},
};

// Runs once for each row of kKinds. Prepare makes and arms a control, the test body plays a
// gesture on it, and mStruck carries the news that the callback came from the strike back to the
// body.
class ReleasedByItsCallbackTest : public ControlTest, public ::testing::WithParamInterface<ControlKind> {
protected:
    /// The control is held by the window alone, and in focus, with one callback that takes it out of the window.
    UI_WeakNodeRef Prepare(Callback callback)
    {
        // This reference ends with the function. From then on the window's is the last one, so
        // taking the control out of the window really frees it.
        const UI_NodePtr control = GetParam().make();
        control->UI_SetLocalRectF(kFrame);
        mWindow->ChildPushBack(control);
        control->UI_Show(true);
        control->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        // Handles what showing and focusing have queued before the callback is installed.
        // Otherwise the set-up could strike, and the gesture would have no control to play on.
        PumpMessages();
        mStruck = false;
        Install(*control, callback);
        // A weak reference lets the test ask whether the control still exists without keeping it
        // alive.
        return UI_WeakNodeRef(control.get());
    }

    // Hands one and the same strike to every notification that belongs to the given kind of
    // callback. For a control that does not offer the kind, nothing is installed and the rounds go
    // by without a strike.
    void Install(UI_Node& control, Callback callback)
    {
        // A raw pointer on purpose: the control's own callbacks carry this closure, and a counted
        // reference in there would keep the control alive after its removal.
        UI_Node* const target = &control;
        const auto strike = [this, target] {
            // The order of the two tests matters. After a strike the target may be freed, and
            // mStruck being true keeps it from being looked at. The second test covers callbacks
            // that come while the control is being destroyed.
            if (mStruck || target->IsBeingDeleted())
                return;
            // Set before the removal, so that a callback raised by the removal itself returns at
            // once instead of removing the control a second time.
            mStruck = true;
            // The temporary UI_NodePtr keeps the control alive until ChildRemove has returned. It
            // then goes as the last reference, so the control dies while its own code is still
            // waiting for this callback to come back.
            if (UI_Container* parent = target->UI_GetParentContainer())
                parent->ChildRemove(UI_NodePtr(target));
        };
        switch (callback) {
        case Callback::Size:
            control.UI_InstallSizeChangedNotifyFunction(MakeSharedFunction<void()>(strike));
            break;
        case Callback::Value:
            // Only a UI_ControlView has value messages. Up to three of them get the strike, and
            // mStruck sees to it that just the first one acts.
            if (auto* const view = dynamic_cast<UI_ControlView*>(&control)) {
                view->NotifyWhenChanged(MakeListener(strike));
                view->NotifyWhenUnknownStateChanged(
                    MakeSharedFunction<void(UI_ControlView*)>([strike](UI_ControlView*) { strike(); }));
                if (auto* const interactive = dynamic_cast<UI_InteractiveControlView*>(view))
                    interactive->NotifyWhenChangedInteractively(MakeListener(strike));
            }
            break;
        case Callback::Focus:
            control.InstallFocusChangedFunction(MakeSharedFunction<void(UI_Node*, FocusChangeReason)>(
                [strike](UI_Node*, FocusChangeReason) { strike(); }));
            break;
        case Callback::Mouse:
            // The comma runs the strike first and then yields false, so the caller gets its answer
            // when the control may already be gone.
            control.UI_SetCustomMouseEventFunction(MakeSharedFunction<bool(UI_Node*, const MouseEvent&, bool&)>(
                [strike](UI_Node*, const MouseEvent&, bool&) { return strike(), false; }));
            if (auto* const view = dynamic_cast<UI_ControlView*>(&control))
                view->NotifyHover(MakeListener(strike));
            break;
        case Callback::Key:
            control.UI_SetCustomKeyboardEventFunction(MakeSharedFunction<bool(UI_Node*, const KeyboardEvent&, bool&)>(
                [strike](UI_Node*, const KeyboardEvent&, bool&) { return strike(), false; }));
            break;
        case Callback::Timer:
            control.UI_InstallTimerNotifyFunction(
                MakeSharedFunction<bool(long)>([strike](long) { return strike(), false; }));
            break;
        }
    }

    bool mStruck = false;
};

// Plays 6 callbacks times 9 gestures, 54 rounds for each kind of control, with a new control in
// each round.
TEST_P(ReleasedByItsCallbackTest, IsNotTouchedOnceItsCallbackHasReleasedIt)
{
    // Many rounds end without a strike, which is no failure in itself. These two flags gather over
    // all rounds and keep the test from passing when no callback was ever reached.
    bool sizeStruck = false, mouseStruck = false;
    for (const Callback callback : kCallbacks) {
        for (const Gesture& gesture : kGestures) {
            SCOPED_TRACE(std::string(kCallbackNames[static_cast<int>(callback)]) + " callback, " + gesture.name);
            const UI_WeakNodeRef control = Prepare(callback);
            gesture.play(mInput, *control.Get());
            PumpMessages();
            // Ends a capture that the gesture may have left open, so that it does not reach into
            // the next round.
            mManager.EndActiveCaptures(/*cancel=*/true);
            // After a strike the weak reference must be empty. Without one the control is still in
            // the window and is taken out here, so the next round does not find it in the way.
            if (mStruck)
                EXPECT_EQ(control.Get(), nullptr) << "the callback removed it, and nothing else holds it";
            else if (UI_Node* const left = control.Get())
                mWindow->ChildRemove(UI_NodePtr(left));
            sizeStruck |= mStruck && callback == Callback::Size;
            mouseStruck |= mStruck && callback == Callback::Mouse;
            // Asked in each round, so that an error is reported under the trace of the callback
            // and gesture that caused it.
            EXPECT_THAT(mErrors.TakeTexts(), ::testing::IsEmpty());
        }
    }
    EXPECT_TRUE(sizeStruck) << "a resize reaches every control's callbacks";
    // A kind marked as not clickable is let off here, but the resize above is demanded of it too.
    EXPECT_TRUE(mouseStruck || !GetParam().clickable)
        << "a click reaches the callbacks of every control that takes one";
}

INSTANTIATE_TEST_SUITE_P(Every, ReleasedByItsCallbackTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qelui::controls
