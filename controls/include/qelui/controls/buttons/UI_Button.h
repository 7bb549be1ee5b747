#pragma once

#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/buttons/DrawButtonParameters.h>
#include <qelui/controls/buttons/ModKeyChoices.h>

#include <utility>

namespace qelui::controls {

/// Derived buttons use further values, which count as not on.
enum class ButtonValue : int { Off = 0, On = 1 };

/// The base of whatever is pressed: the press cycle by mouse, Space and mnemonic, and the switches of its look.
/// A derived class draws, usually with Draw and a face of its own. A new button is off and known.
///
/// Each action sends UI_ButtonChangedMessage. Interactive listeners hear Begin at the press; Continue while the button
/// is held (it repeats only for them), or else once after the action; then Finish, or Cancel for a release outside.
class QELUI_API UI_Button : public UI_InteractiveControlView, public UI_ColorChangeSupport {
public:
    enum class DropAction : int { Enter = 0, Over = 1, Leave = 2, Drop = 3 };

    struct DropSupportData {
        datatransfer::OS_ReceiveData* data = nullptr;
        long* effect = nullptr; ///< Null for Leave.
    };

    /// Answers whether it has handled the step.
    using DragSupportFunction = SharedFunction<bool(DropAction, DropSupportData*)>;

    UI_Button();

    /// In seconds.
    static constexpr float GetDefaultButtonRepeatDelay() { return 0.25f; }
    static constexpr float GetDefaultButtonRepeatInterval() { return 0.05f; }
    static constexpr float GetDefaultCornerRadius() { return 0; }

    /// Paints the body and the record's face, clipped to the record's rectangle.
    static void Draw(const DrawButtonParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override = 0;

    // Value and action

    ButtonValue GetValue() const { return mValue; }
    /// A button that is on shows down. Sends nothing.
    void SetValue(ButtonValue value);

    /// Acts as a click does, unless disabled: a latching button takes the state `down`.
    /// @param interactive follow with Begin, Continue and Finish.
    virtual void PerformAction(bool down, ui::ModKeys modKeys, bool interactive);

    /// Whether the user is holding it with the mouse.
    bool IsButtonCaptured() const;

    // Behaviour

    /// A spring-loaded button comes up again after each action, so its value stays off; any other latches.
    bool IsSpringLoaded() const { return mSpringLoaded; }
    void SetSpringLoaded(bool springLoaded) { SetAndInvalidate(mSpringLoaded, springLoaded); }
    /// Acts at the press, not at the release.
    bool GetNotificationOnMouseDown() const { return mNotifyOnMouseDown; }
    void SetNotificationOnMouseDown(bool notify) { mNotifyOnMouseDown = notify; }
    /// Also acts on a release over it that belongs to no drag.
    bool GetNotificationOnMouseUp() const { return mNotifyOnMouseUp; }
    void SetNotificationOnMouseUp(bool notify) { mNotifyOnMouseUp = notify; }
    bool GetChangeFocusOnClick() const { return mChangeFocusOnClick; }
    void SetChangeFocusOnClick(bool change) { mChangeFocusOnClick = change; }

    /// Adds a tooltip for while these modifier keys are held. It takes effect when the keys next change.
    void InsertModifiedToolTip(ui::ModKeys modKeys, const UTF16String& text);

    // Look

    /// The ring of a dialog's default button.
    bool GetDefaultAppearance() const { return mDefaultAppearance; }
    void SetDefaultAppearance(bool isDefault) { SetAndInvalidate(mDefaultAppearance, isDefault); }
    float GetCornerRadius() const { return mCornerRadius; }
    void SetCornerRadius(float radius) { SetAndInvalidate(mCornerRadius, radius); }
    /// Without and with the default appearance.
    std::pair<float, float> GetStrokeSizes() const { return mStrokeSizes; }
    void SetStrokeSizes(std::pair<float, float> sizes) { SetAndInvalidate(mStrokeSizes, sizes); }
    /// How far the content is moved always, and how much further while the button is down.
    const PointF& GetContentOffset() const { return mContentOffset; }
    void SetContentOffset(const PointF& offset) { SetAndInvalidate(mContentOffset, offset); }
    const PointF& GetDownOffset() const { return mDownOffset; }
    void SetDownOffset(const PointF& offset) { SetAndInvalidate(mDownOffset, offset); }

    /// Border and container each show automatically, always or never. Passing false leaves the other choice alone.
    bool ShouldDisplayBorderNever() const { return mBorderDisplay == Display::Never; }
    void SetDisplayBorderNever(bool never) { ChooseDisplay(mBorderDisplay, Display::Never, never); }
    bool ShouldDisplayBorderAlways() const { return mBorderDisplay == Display::Always; }
    void SetDisplayBorderAlways(bool always) { ChooseDisplay(mBorderDisplay, Display::Always, always); }
    bool ShouldDisplayContainerNever() const { return mContainerDisplay == Display::Never; }
    void SetDisplayContainerNever(bool never) { ChooseDisplay(mContainerDisplay, Display::Never, never); }
    bool ShouldDisplayContainerAlways() const { return mContainerDisplay == Display::Always; }
    void SetDisplayContainerAlways(bool always) { ChooseDisplay(mContainerDisplay, Display::Always, always); }

    /// These setters do not repaint. See DrawButtonParameters.
    bool ShouldDisplayChromelessNormalState() const { return mChromelessNormalState; }
    void SetDisplayChromelessNormalState(bool chromeless) { mChromelessNormalState = chromeless; }
    bool ShouldDrawInnerBevelOutline() const { return mDrawInnerBevelOutline; }
    void SetDrawInnerBevelOutline(bool draw) { mDrawInnerBevelOutline = draw; }
    bool ShouldDrawOuterBevelOutline() const { return mDrawOuterBevelOutline; }
    void SetDrawOuterBevelOutline(bool draw) { mDrawOuterBevelOutline = draw; }
    bool ShouldDrawInnerGradient() const { return mDrawInnerGradient; }
    void SetDrawInnerGradient(bool draw) { mDrawInnerGradient = draw; }
    bool ShouldInsetUndrawnSpace() const { return mInsetUndrawnSpace; }
    void SetInsetUndrawnSpace(bool inset) { mInsetUndrawnSpace = inset; }

    // Drag and drop: a button with both set is a drop target, and shows down while an accepted drag is over it.

    virtual void SetWantsDragDropEvents(bool wants) { mWantsDragDropEvents = wants; }
    /// Remove it by passing null: an emptied function raises boost::bad_function_call.
    virtual void SetDragSupportFxn(const DragSupportFunction& function) { mDragSupport = function; }

    bool UI_WantsDragDropEvents() const override { return mWantsDragDropEvents && mDragSupport; }
    bool UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    bool UI_HandleDragOver(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    void UI_HandleDragLeave(datatransfer::OS_ReceiveData& data) override;
    bool UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;

    // Input

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return IsEnabled(); }
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    /// Getting the focus by mnemonic performs the action.
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;

protected:
    /// A key-down presses and a key-up acts; the caller has checked that it is a key for that.
    virtual bool HandleControlActivateViaKeyboard(const ui::KeyboardEvent& event);
    /// Makes the down state the value, and tells the listeners.
    virtual void SendButtonChangedMessage(ui::ModKeys modKeys);
    /// Undoes a press by key that the loss of the focus cuts short.
    void ButtonFocusChangedHandler(UI_Node* node, ui::FocusChangeReason reason);

    /// Whether ModKeyChanged is called.
    bool GetModifierKeyCallbackEnabled() const { return mModKeyCallbackEnabled; }
    void SetModifierKeyCallbackEnabled(bool enabled);
    virtual void ModKeyChanged(ui::ModKeys modKeys);
    /// What ModKeyChanged last heard.
    ui::ModKeys GetCurrentModKeys() const { return mModKeys; }

    void UI_NodeChanged(NodeChange change) override;

private:
    friend class ButtonInputCapture;

    enum class Display { Automatic, Always, Never };

    void ChooseDisplay(Display& display, Display choice, bool chosen);
    void HandlePress(const ui::MouseEvent& event);
    bool AskDragSupport(DropAction action, datatransfer::OS_ReceiveData& data, long* effect);

    ButtonValue mValue = ButtonValue::Off;
    bool mSpringLoaded = true;
    bool mNotifyOnMouseDown = false;
    bool mNotifyOnMouseUp = false;
    bool mChangeFocusOnClick = true;
    bool mKeyboardPressInProgress = false;

    bool mDefaultAppearance = false;
    bool mChromelessNormalState = false;
    bool mDrawInnerBevelOutline = true;
    bool mDrawOuterBevelOutline = true;
    bool mDrawInnerGradient = true;
    bool mInsetUndrawnSpace = true;
    Display mBorderDisplay = Display::Automatic;
    Display mContainerDisplay = Display::Automatic;
    float mCornerRadius = GetDefaultCornerRadius();
    std::pair<float, float> mStrokeSizes{1, 2};
    PointF mContentOffset;
    PointF mDownOffset;

    bool mWantsDragDropEvents = false;
    DragSupportFunction mDragSupport;

    bool mModKeyCallbackEnabled = false;
    ui::ModKeys mModKeys;
    ModKeyTexts mToolTips;
    HeldFunctions mModKeyCallback;

    bool mWatchesFocus = false;
    HeldFunctions mFocusCallback;
};

using UI_ButtonPtr = boost::intrusive_ptr<UI_Button>;

} // namespace qelui::controls
