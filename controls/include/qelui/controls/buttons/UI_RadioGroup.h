#pragma once

#include <qelui/controls/buttons/UI_RadioButton.h>

#include <vector>

namespace qelui::controls {

/// A container that keeps at most one of its radio buttons on and sends their changes as its own. The arrow keys move
/// the choice, and Tab treats the buttons as one stop. It does not arrange its children.
///
/// A button that has joined stays a member, and alive, as long as the group, even after it is removed as a child.
class QELUI_API UI_RadioGroup : public UI_ControlView {
public:
    /// An empty group, framed when `drawBorder`, that sees the arrow keys of its buttons.
    explicit UI_RadioGroup(bool drawBorder = true);

    /// Does not repaint.
    void SetDrawBorder(bool draw) { mDrawBorder = draw; }
    void UI_Draw(limner::Limner* limner) const override;

    /// Makes a button that is no direct child a member for the keys and GetSelectedRadioButton. The group does not
    /// hear of its changes, nor turn it off when another is clicked.
    void AssociateRadioButton(const UI_RadioButtonPtr& button);
    /// The first member that is on, or null.
    UI_RadioButtonPtr GetSelectedRadioButton() const;

    /// The index among all children, radio buttons or not, of the one that is on; the child count when none is.
    std::int64_t GetIndex() const;
    /// Turns that child on and the others off. Sends nothing.
    void SetIndex(std::int64_t index);
    /// Also turns the children off.
    void SetValueUnknown() override;

    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_DoPreKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    /// Tab arrives at the button that is on.
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;

protected:
    void ChildAdded(ui::UI_NodePtr child) override;

private:
    void ButtonChanged(UI_ControlChangedMessage* message);
    void TurnOffChildrenExcept(const UI_RadioButton* exception);
    void MoveChoice(bool forward, ui::ModKeys modKeys);
    void ChooseFocusedButton(ui::ModKeys modKeys);
    bool IsNearestGroupOf(const UI_Node& node) const;
    const UI_Node* FindTabNeighbor(const UI_Node& node, bool forward) const;

    std::vector<UI_RadioButtonPtr> mButtons;
    HeldFunctions mHeldFunctions;
    bool mDrawBorder;
};

using UI_RadioGroupPtr = boost::intrusive_ptr<UI_RadioGroup>;

} // namespace qelui::controls
