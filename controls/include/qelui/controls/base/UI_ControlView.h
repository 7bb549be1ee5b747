#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/base/ControlState.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/node/UI_SubView.h>

#include <optional>

namespace qelui::controls {

/// The base of every control: a value that may be unknown (as for a mixed selection), a down state, a mnemonic, and
/// listeners. A new control's value is unknown until one is set, and it does not take the keyboard focus.
///
/// Listeners run inside the call that changed the control, in the order they were added. They may do anything, so an
/// operation that goes on after a send begins with `const KeepAlive alive(this);`.
class QELUI_API UI_ControlView : public ui::UI_SubView {
public:
    /// The mnemonic location of a control that has none.
    static constexpr std::size_t kNoMnemonic = UTF16String::npos;

    /// A control with an unknown value, up, enabled and without keyboard focus; its node id is "UI_ControlView".
    UI_ControlView();
    ~UI_ControlView() override;

    /// The default theme's size of the controls' font, and that font's id.
    static float DefaultTextSize();
    /// The id of the controls' font in the theme's font table.
    static std::size_t DefaultTextSizeId();

    // Listeners

    /// Gets a UI_ControlChangedMessage after each change that the user makes.
    void NotifyWhenChanged(ControlListener listener) { mChangeListeners.Add(std::move(listener)); }
    /// Gets UI_HoverMessage.
    void NotifyHover(ControlListener listener) { mHoverListeners.Add(std::move(listener)); }
    /// Replaces the one function that is told when the value becomes known or unknown. Remove it by passing null: an
    /// emptied function raises boost::bad_function_call.
    void NotifyWhenUnknownStateChanged(SharedFunction<void(UI_ControlView*)> function)
    {
        mUnknownStateFunction = std::move(function);
    }

    // State

    /// True from construction and SetValueUnknown until the next value is set.
    bool IsValueUnknown() const { return mValueUnknown; }
    /// The opposite of IsValueUnknown.
    bool IsValueKnown() const { return !mValueUnknown; }
    /// The value stays unknown until the next one is set.
    virtual void SetValueUnknown();

    /// Whether the control is held down (pressed, or on for a toggle); false at first.
    bool GetDownState() const { return mDown; }
    /// Repaints when the state changes; sends nothing.
    virtual void SetDownState(bool down);
    /// Flips the down state through SetDownState.
    void ToggleDownState() { SetDownState(!mDown); }

    /// The node's disabled state, under the control's name.
    bool IsDisabled() const { return UI_IsDisabled(); }
    /// The opposite of IsDisabled.
    bool IsEnabled() const { return !UI_IsDisabled(); }
    /// Repaints, as the node's disabled state does.
    void SetDisabled(bool disabled = true) { UI_SetDisabled(disabled); }
    /// The same as SetDisabled(false).
    void SetEnabled() { UI_SetDisabled(false); }

    /// @param asDrawn leave out a suppressed focus ring, and the rollover while another control is being dragged.
    ControlState GetControlState(bool asDrawn) const;
    /// Whether the control shows its rollover during a capture: by default, when that is its own or a descendant's.
    virtual bool DoDrawRollover(ui::InputCapturePtr capture) const;

    // Keyboard focus

    /// Whether the control takes the keyboard focus by click and Tab; false at first.
    bool GetWantsKeyboardFocus() const { return mWantsKeyboardFocus; }
    /// Repaints when the choice changes.
    virtual void SetWantsKeyboardFocus(bool wants);
    /// Whether the focus ring is left out while the control has the focus.
    bool GetSuppressFocusDrawing() const { return mSuppressFocusDrawing; }
    /// Repaints when the choice changes.
    virtual void SetSuppressFocusDrawing(bool suppress);

    bool UI_WantsKeyboardFocus() const override;
    bool UI_WantsKeyboardFocusFromAdvance() const override { return true; }
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override { return true; }
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;

    // Mnemonics. A mnemonic key, with Alt, or without Ctrl while a control that allows it has the focus, gives the
    // control the focus for FocusChangeReason::Mnemonic. While the node manager has them off, labels are taken as they
    // are.

    /// Takes the mnemonic from a label such as "&Save", where "&&" is an ampersand. Answers whether there is one.
    virtual bool UI_ProcessStringAndSetMnemonic(const UTF16String& text, UTF16String& displayText);
    /// Takes the character at `index`, which must lie in the text. With a negative index it takes the one marked as in
    /// "&Save" or "Save(S)", or else the first. `mnemonic` gets the character as a capital.
    virtual bool UI_ProcessStringAndSetMnemonicInMultiFormat(const UTF16String& text, UTF16String& displayText,
                                                             UTF16Char& mnemonic, int index);

    /// The index of the underlined character in the label as it is shown.
    std::size_t GetMnemonicLocation() const { return mMnemonicLocation; }
    /// Sets the index without repainting; kNoMnemonic for none.
    void SetMnemonicLocation(std::size_t location) { mMnemonicLocation = location; }

    /// True between UI_TurnOnMnemonicDisplay and UI_TurnOffMnemonicDisplay, while mnemonics are enabled.
    bool GetDisplayMnemonic() const { return mDisplayMnemonic; }
    /// Neither repaints.
    virtual void UI_TurnOnMnemonicDisplay();
    /// Hides the underline from the next paint on.
    virtual void UI_TurnOffMnemonicDisplay();
    void UI_SetMnemonicDisplay(bool on) final;

    /// Whether the control that has the focus now lets plain letters act as mnemonics.
    virtual bool UI_CanGainSingleKeyMnemonicFocus();
    /// False for controls that take typed letters themselves.
    virtual bool UI_AllowsSingleKeyMnemonic() { return true; }

    bool UI_DoPreKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    /// Every setter of a value calls this first.
    virtual void SetValueKnown();
    /// Calls the function of NotifyWhenUnknownStateChanged, if any, keeping the control alive meanwhile.
    virtual void KnownValueStateChanged();

    /// Sends a UI_ControlChangedMessage to the listeners of NotifyWhenChanged.
    virtual void SendValueChangedMessage();
    /// For UI_DoMouseEvent: tells the hover listeners when the event is a move or the pointer's leaving.
    virtual void SendHover(const ui::MouseEvent& event);
    /// All the mouse handling of a control that only shows something: hover messages, and a plain UI_ControlMessage
    /// for a press, which counts as handled when somebody listens.
    bool ReportHoverAndPress(const ui::MouseEvent& event);
    /// Sends a UI_PictureSupplyMessage with the state as it is drawn, and answers the image that the function set.
    const limner::ImageInterface* RequestImage(const ConstControlListener& supplyFunction) const;
    /// Sends a message to the listeners of NotifyWhenChanged.
    void SendToChangeListeners(ui::UI_NodeMessage* message) { SendControlMessages(mChangeListeners, message); }
    /// Sends a child's message as this control's own.
    void ForwardControlMessageFromChild(UI_ControlChangedMessage* message) { SendAsOwn(mChangeListeners, message); }
    /// Sends a message with this control as its subject, and gives it its own subject back.
    void SendAsOwn(const ControlListeners& listeners, UI_ControlMessage* message);

    /// Each skips what is null or emptied, and keeps the message's subject alive meanwhile.
    static void SendControlMessage(const ControlListener& listener, ui::UI_NodeMessage* message);
    /// The same for a listener of const messages.
    static void SendControlMessage(const ConstControlListener& listener, ui::UI_ConstNodeMessage* message);
    /// Sends the message to each listener, in the order they were added, on a snapshot of the list.
    static void SendControlMessages(const ControlListeners& listeners, ui::UI_NodeMessage* message);
    /// The same for listeners of const messages.
    static void SendControlMessages(const ConstControlListeners& listeners, ui::UI_ConstNodeMessage* message);

    /// Makes `character` a capital and the mnemonic key; 0 removes the key. Answers whether there is one.
    bool SetMnemonicKeyCodeAndLocation(UTF16Char& character, std::size_t location);
    /// From now on UI_DoPreKeyboardEvent sees every keyboard event.
    void BecomeKeyboardFilter();
    /// Whether the node manager has mnemonics enabled now.
    bool AllowMnemonics() const;
    /// Always true on this platform.
    bool DoesPlatformAllowMnemonics() const { return true; }

    /// Stores a property that shows, and repaints if it changed. Answers whether it did.
    template <class T>
    bool SetAndInvalidate(T& property, const std::type_identity_t<T>& value)
    {
        if (property == value)
            return false;
        property = value;
        UI_Invalidate();
        return true;
    }

private:
    friend QELUI_API bool SetHotTextStringAndInvalidate(UI_ControlView* control, const UTF16String& text,
                                                        UTF16String& stored, bool makeKnown);

    bool IsMnemonicKey(const ui::KeyboardEvent& event);

    SharedFunction<void(UI_ControlView*)> mUnknownStateFunction;
    ControlListeners mHoverListeners;
    ControlListeners mChangeListeners;
    std::optional<ui::UI_NodeManager::AddAndRemoveKeyboardEventFilterNode> mKeyboardFilter;
    ui::KeyboardCode mMnemonicKey;
    std::size_t mMnemonicLocation = kNoMnemonic;
    bool mValueUnknown = true;
    bool mDown = false;
    bool mWantsKeyboardFocus = false;
    bool mSuppressFocusDrawing = false;
    bool mDisplayMnemonic = false;
};

using UI_ControlViewPtr = boost::intrusive_ptr<UI_ControlView>;

/// Stores a control's label, and repaints the control if that changed it. Answers whether it did.
QELUI_API bool SetControlStringAndInvalidate(UI_ControlView* control, const UTF16String& text, UTF16String& storedText);

} // namespace qelui::controls
