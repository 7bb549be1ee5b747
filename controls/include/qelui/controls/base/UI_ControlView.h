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

    UI_ControlView();
    ~UI_ControlView() override;

    /// The default theme's size of the controls' font, and that font's id.
    static float DefaultTextSize();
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

    bool IsValueUnknown() const { return mValueUnknown; }
    bool IsValueKnown() const { return !mValueUnknown; }
    /// The value stays unknown until the next one is set.
    virtual void SetValueUnknown();

    bool GetDownState() const { return mDown; }
    virtual void SetDownState(bool down);
    void ToggleDownState() { SetDownState(!mDown); }

    bool IsDisabled() const { return UI_IsDisabled(); }
    bool IsEnabled() const { return !UI_IsDisabled(); }
    void SetDisabled(bool disabled = true) { UI_SetDisabled(disabled); }
    void SetEnabled() { UI_SetDisabled(false); }

    /// @param asDrawn leave out a suppressed focus ring, and the rollover while another control is being dragged.
    ControlState GetControlState(bool asDrawn) const;
    /// Whether the control shows its rollover during a capture: by default, when that is its own or a descendant's.
    virtual bool DoDrawRollover(ui::InputCapturePtr capture) const;

    // Keyboard focus

    bool GetWantsKeyboardFocus() const { return mWantsKeyboardFocus; }
    virtual void SetWantsKeyboardFocus(bool wants);
    bool GetSuppressFocusDrawing() const { return mSuppressFocusDrawing; }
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
    void SetMnemonicLocation(std::size_t location) { mMnemonicLocation = location; }

    bool GetDisplayMnemonic() const { return mDisplayMnemonic; }
    /// Neither repaints.
    virtual void UI_TurnOnMnemonicDisplay();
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
    virtual void KnownValueStateChanged();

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
    static void SendControlMessage(const ConstControlListener& listener, ui::UI_ConstNodeMessage* message);
    static void SendControlMessages(const ControlListeners& listeners, ui::UI_NodeMessage* message);
    static void SendControlMessages(const ConstControlListeners& listeners, ui::UI_ConstNodeMessage* message);

    /// Makes `character` a capital and the mnemonic key; 0 removes the key. Answers whether there is one.
    bool SetMnemonicKeyCodeAndLocation(UTF16Char& character, std::size_t location);
    /// From now on UI_DoPreKeyboardEvent sees every keyboard event.
    void BecomeKeyboardFilter();
    bool AllowMnemonics() const;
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
