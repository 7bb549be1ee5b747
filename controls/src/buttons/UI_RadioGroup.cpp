#include <qelui/controls/buttons/UI_RadioGroup.h>

#include <qelui/controls/labels/OutlineBoxFrame.h>
#include <qelui/layout/views/UI_Composite.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <algorithm>

namespace qelui::controls {

using namespace ui;

namespace {

bool IsOn(const UI_NodePtr& node)
{
    const auto* const button = dynamic_cast<const UI_RadioButton*>(node.get());
    return button && button->GetValue() == RadioValue::On;
}

bool CanBeChosen(const UI_RadioButtonPtr& button)
{
    return button->IsEnabled() && button->UI_AreAllParentsVisible();
}

RadioValue OnIf(bool condition)
{
    return condition ? RadioValue::On : RadioValue::Off;
}

/// The nearest button on one side of `from` that can be chosen, or null.
UI_RadioButtonPtr FindNextChoice(const std::vector<UI_RadioButtonPtr>& buttons, std::ptrdiff_t from, bool forward)
{
    const std::ptrdiff_t step = forward ? 1 : -1;
    for (std::ptrdiff_t index = from + step; index >= 0 && index < std::ssize(buttons); index += step) {
        if (CanBeChosen(buttons[index]))
            return buttons[index];
    }
    return nullptr;
}

} // namespace

UI_RadioGroup::UI_RadioGroup(bool drawBorder) : mDrawBorder(drawBorder)
{
    BecomeKeyboardFilter();
}

void UI_RadioGroup::UI_Draw(limner::Limner* limner) const
{
    if (mDrawBorder)
        DrawOutlineBoxFrame(UI_GetLocalRectF(), /*leftInset=*/0, /*topInset=*/0, /*rightInset=*/0, /*bottomInset=*/0,
                            /*gap=*/{}, /*cornerRadius=*/0, limner, UI_GetCurrentTheme());
    UI_Node::UI_Draw(limner);
}

// Members and value

void UI_RadioGroup::ChildAdded(UI_NodePtr child)
{
    UI_ControlView::ChildAdded(child);
    if (const auto button = boost::dynamic_pointer_cast<UI_RadioButton>(child)) {
        button->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
            mHeldFunctions, [this](UI_ControlChangedMessage* message) { ButtonChanged(message); }));
        mButtons.push_back(button);
    }
}

void UI_RadioGroup::AssociateRadioButton(const UI_RadioButtonPtr& button)
{
    Require(button != nullptr);
    if (std::ranges::find(mButtons, button) == mButtons.end())
        mButtons.push_back(button);
}

UI_RadioButtonPtr UI_RadioGroup::GetSelectedRadioButton() const
{
    const auto selected = std::ranges::find_if(mButtons, IsOn);
    return selected == mButtons.end() ? nullptr : *selected;
}

std::int64_t UI_RadioGroup::GetIndex() const
{
    return std::ranges::find_if(Children(), IsOn) - ChildBegin();
}

void UI_RadioGroup::SetIndex(std::int64_t index)
{
    const KeepAlive alive(this);
    ForEachChild([&](UI_Node& child) {
        auto* const button = dynamic_cast<UI_RadioButton*>(&child);
        if (!button)
            return;
        const bool chosen = child.UI_GetIndex() == index;
        button->SetValue(OnIf(chosen));
        if (chosen)
            SetValueKnown();
    });
}

void UI_RadioGroup::SetValueUnknown()
{
    const KeepAlive alive(this);
    TurnOffChildrenExcept(nullptr);
    UI_ControlView::SetValueUnknown();
    UI_Invalidate();
}

void UI_RadioGroup::TurnOffChildrenExcept(const UI_RadioButton* exception)
{
    ForEachChild([exception](UI_Node& child) {
        if (&child != exception && IsOn(&child))
            static_cast<UI_RadioButton&>(child).SetValue(RadioValue::Off);
    });
}

void UI_RadioGroup::ButtonChanged(UI_ControlChangedMessage* message)
{
    const KeepAlive alive(this);
    TurnOffChildrenExcept(utility::CheckedDynamicCast<UI_RadioButton>(message->GetControl()));
    ForwardControlMessageFromChild(message);
}

// Arrow keys

bool UI_RadioGroup::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (IsDisabled() || mButtons.empty() || !event.IsActionKeyDown() || !dynamic_cast<UI_RadioButton*>(target))
        return false;
    const bool forward = event.CompareCode(Key::Right) || event.CompareCode(Key::Down);
    if (!forward && !event.CompareCode(Key::Left) && !event.CompareCode(Key::Up))
        return false;
    const KeepAlive alive(this);
    MoveChoice(forward, event.GetModKey());
    return true;
}

void UI_RadioGroup::MoveChoice(bool forward, ModKeys modKeys)
{
    const auto selected = std::ranges::find_if(mButtons, IsOn);
    const std::ptrdiff_t position = selected == mButtons.end() ? 0 : selected - mButtons.begin();
    const UI_RadioButtonPtr current = mButtons[position];
    UI_RadioButtonPtr next = FindNextChoice(mButtons, position, forward);
    if (!next && forward) {
        ChooseFocusedButton(modKeys);
        return;
    }
    if (!next)
        next = current;
    if (!CanBeChosen(next))
        return;

    current->SetValue(RadioValue::Off);
    next->SetValue(RadioValue::On);
    next->PerformAction(/*down=*/true, modKeys, /*interactive=*/false);
    if (next->UI_AreAllParentsVisible()) // A listener may have closed the group.
        next->UI_GainKeyboardFocus(FocusChangeReason::Advance);
}

void UI_RadioGroup::ChooseFocusedButton(ModKeys modKeys)
{
    const KeepAlive alive(this);
    for (const UI_RadioButtonPtr& button : std::vector(mButtons))
        button->SetValue(OnIf(button->UI_HasKeyboardFocus(/*leafOnly=*/true)));
    if (const UI_RadioButtonPtr selected = GetSelectedRadioButton())
        selected->PerformAction(/*down=*/true, modKeys, /*interactive=*/false);
}

// Tab

bool UI_RadioGroup::UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown() || !event.CompareCode(Key::Tab) || !target || !IsNearestGroupOf(*target))
        return false;
    const bool forward = WithoutCapsLock(event.GetModKey()) != kShiftKey;
    const UI_Node* const neighbor = FindTabNeighbor(*target, forward);
    const bool leavesGroup =
        neighbor && (dynamic_cast<const UI_RadioButton*>(neighbor) || !neighbor->UI_WantsKeyboardFocus());
    UI_Container* const parent = UI_GetParentContainer();
    return leavesGroup && parent && UI_AdvanceFocus(forward, UI_GetIndex(), parent);
}

bool UI_RadioGroup::IsNearestGroupOf(const UI_Node& node) const
{
    const UI_Node* ancestor = node.UI_GetParentNode();
    while (ancestor && !dynamic_cast<const UI_RadioGroup*>(ancestor))
        ancestor = ancestor->UI_GetParentNode();
    return ancestor == this;
}

const UI_Node* UI_RadioGroup::FindTabNeighbor(const UI_Node& node, bool forward) const
{
    // The index of a node that lies deeper than the group's children may be beyond their count.
    const std::size_t count = ChildSize();
    const std::size_t index = (static_cast<std::size_t>(node.UI_GetIndex()) + (forward ? 1 : count - 1)) % count;
    const UI_Node* neighbor = Children()[index].get();
    // A layout container stands for its first child; an empty one for no node.
    while (const auto* composite = dynamic_cast<const UI_Composite*>(neighbor))
        neighbor = composite->ChildSize() ? composite->Children().front().get() : nullptr;
    return neighbor;
}

bool UI_RadioGroup::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Advance) {
        if (const UI_RadioButtonPtr selected = GetSelectedRadioButton(); selected && selected->UI_WantsKeyboardFocus())
            return selected->UI_GainKeyboardFocus(reason);
    }
    return UI_ControlView::UI_GainKeyboardFocus(reason);
}

} // namespace qelui::controls
