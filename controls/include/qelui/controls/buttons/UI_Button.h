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
    /// The step of a drag over the button that the drag support function is asked about.
    enum class DropAction : int { Enter = 0, Over = 1, Leave = 2, Drop = 3 };

    /// What the drag support function gets with a step.
    struct DropSupportData {
        datatransfer::OS_ReceiveData* data = nullptr;
        long* effect = nullptr; ///< Null for Leave.
    };

    /// Answers whether it has handled the step.
    using DragSupportFunction = SharedFunction<bool(DropAction, DropSupportData*)>;

    /// An off, known, spring-loaded button; its node id is "UI_Button".
    UI_Button();

    /// In seconds.
    static constexpr float GetDefaultButtonRepeatDelay() { return 0.25f; }
    /// Between two repeats while the button is held, in seconds.
    static constexpr float GetDefaultButtonRepeatInterval() { return 0.05f; }
    /// Square corners.
    static constexpr float GetDefaultCornerRadius() { return 0; }

    /// Paints the body and the record's face, clipped to the record's rectangle.
    static void Draw(const DrawButtonParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override = 0;

    // Value and action

    /// Off, On or mixed; a latching button is on while down.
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
    /// Repaints when the choice changes.
    void SetSpringLoaded(bool springLoaded) { SetAndInvalidate(mSpringLoaded, springLoaded); }
    /// Acts at the press, not at the release.
    bool GetNotificationOnMouseDown() const { return mNotifyOnMouseDown; }
    /// Takes effect at the next press.
    void SetNotificationOnMouseDown(bool notify) { mNotifyOnMouseDown = notify; }
    /// Also acts on a release over it that belongs to no drag.
    bool GetNotificationOnMouseUp() const { return mNotifyOnMouseUp; }
    /// Takes effect at the next release.
    void SetNotificationOnMouseUp(bool notify) { mNotifyOnMouseUp = notify; }
    /// Whether a press gives the button the keyboard focus; on by default.
    bool GetChangeFocusOnClick() const { return mChangeFocusOnClick; }
    /// Takes effect at the next press.
    void SetChangeFocusOnClick(bool change) { mChangeFocusOnClick = change; }

    /// Adds a tooltip for while these modifier keys are held. It takes effect when the keys next change.
    void InsertModifiedToolTip(ui::ModKeys modKeys, const UTF16String& text);

    // Look

    /// The ring of a dialog's default button.
    bool GetDefaultAppearance() const { return mDefaultAppearance; }
    /// Repaints when the choice changes.
    void SetDefaultAppearance(bool isDefault) { SetAndInvalidate(mDefaultAppearance, isDefault); }
    /// The radius of the body's corners, in pixels; 0 by default.
    float GetCornerRadius() const { return mCornerRadius; }
    /// Repaints when the radius changes.
    void SetCornerRadius(float radius) { SetAndInvalidate(mCornerRadius, radius); }
    /// Without and with the default appearance.
    std::pair<float, float> GetStrokeSizes() const { return mStrokeSizes; }
    /// Repaints when the sizes change.
    void SetStrokeSizes(std::pair<float, float> sizes) { SetAndInvalidate(mStrokeSizes, sizes); }
    /// How far the content is moved always, and how much further while the button is down.
    const PointF& GetContentOffset() const { return mContentOffset; }
    /// Repaints when the offset changes.
    void SetContentOffset(const PointF& offset) { SetAndInvalidate(mContentOffset, offset); }
    /// See GetContentOffset; added while the button is down.
    const PointF& GetDownOffset() const { return mDownOffset; }
    /// Repaints when the offset changes.
    void SetDownOffset(const PointF& offset) { SetAndInvalidate(mDownOffset, offset); }

    /// Border and container each show automatically, always or never. Passing false leaves the other choice alone.
    bool ShouldDisplayBorderNever() const { return mBorderDisplay == Display::Never; }
    /// True never shows the border; false goes back to automatic unless the border is set to always.
    void SetDisplayBorderNever(bool never) { ChooseDisplay(mBorderDisplay, Display::Never, never); }
    /// Whether the border shows in every state.
    bool ShouldDisplayBorderAlways() const { return mBorderDisplay == Display::Always; }
    /// True shows the border in every state; false goes back to automatic unless the border is set to never.
    void SetDisplayBorderAlways(bool always) { ChooseDisplay(mBorderDisplay, Display::Always, always); }
    /// Whether the container is never painted.
    bool ShouldDisplayContainerNever() const { return mContainerDisplay == Display::Never; }
    /// True never paints the container; false goes back to automatic unless it is set to always.
    void SetDisplayContainerNever(bool never) { ChooseDisplay(mContainerDisplay, Display::Never, never); }
    /// Whether the container is painted in every state.
    bool ShouldDisplayContainerAlways() const { return mContainerDisplay == Display::Always; }
    /// True paints the container in every state; false goes back to automatic unless it is set to never.
    void SetDisplayContainerAlways(bool always) { ChooseDisplay(mContainerDisplay, Display::Always, always); }

    /// These setters do not repaint. See DrawButtonParameters.
    bool ShouldDisplayChromelessNormalState() const { return mChromelessNormalState; }
    /// Takes effect at the next paint.
    void SetDisplayChromelessNormalState(bool chromeless) { mChromelessNormalState = chromeless; }
    /// Whether the outline of the inner bevel is painted.
    bool ShouldDrawInnerBevelOutline() const { return mDrawInnerBevelOutline; }
    /// Takes effect at the next paint.
    void SetDrawInnerBevelOutline(bool draw) { mDrawInnerBevelOutline = draw; }
    /// Whether the outline of the outer bevel is painted.
    bool ShouldDrawOuterBevelOutline() const { return mDrawOuterBevelOutline; }
    /// Takes effect at the next paint.
    void SetDrawOuterBevelOutline(bool draw) { mDrawOuterBevelOutline = draw; }
    /// Whether the face is painted with its gradient.
    bool ShouldDrawInnerGradient() const { return mDrawInnerGradient; }
    /// Takes effect at the next paint.
    void SetDrawInnerGradient(bool draw) { mDrawInnerGradient = draw; }
    /// Whether the parts that are not painted still take their room.
    bool ShouldInsetUndrawnSpace() const { return mInsetUndrawnSpace; }
    /// Takes effect at the next paint.
    void SetInsetUndrawnSpace(bool inset) { mInsetUndrawnSpace = inset; }

    // Drag and drop: a button with both set is a drop target, and shows down while an accepted drag is over it.

    /// Takes effect at the next drag that enters the button.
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
    /// On, the button hears of every change of the modifier keys, and switches to the tooltip given for them; off stops
    /// that.
    void SetModifierKeyCallbackEnabled(bool enabled);
    /// Called with the keys held after each change while the callback is enabled; by default switches the tooltip.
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
