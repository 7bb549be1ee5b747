/*
 * Hooks callbacks into the nodes below a page, which now and then hide, disable or remove the very
 * node that called them. Infiltrate clears the earlier callbacks and starts the walk, InstallBelow
 * recurses, Install hooks one node, and MaybeStrike rolls the dice at each call.
 */
#include "Saboteur.h"

#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/buttons/UI_ButtonGroup.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

namespace qelui::stress {

using namespace controls;
using namespace ui;

namespace {

// One call in so many strikes.
constexpr int kOddsOfRareCall = 8;
constexpr int kOddsOfFrequentCall = 40;
constexpr int kOddsOfConstantCall = 300;

// Decides whether the walk goes below a node. A control's children count as its own parts, except
// in the three kinds of control named here; other nodes are entered unless they adapt an OS
// subview.
bool HoldsNodesOfHost(const UI_Node& node)
{
    if (dynamic_cast<const UI_ControlView*>(&node))
        return dynamic_cast<const UI_ButtonGroup*>(&node) || node.UI_GetNodeID() == "UI_RadioGroup" ||
               node.UI_GetNodeID() == "UI_OutlineBox";
    return !dynamic_cast<const UI_OSSubViewAdapter*>(&node);
}

} // namespace

void Saboteur::Infiltrate(UI_Node& page)
{
    mCallbacks.Clear();
    // The page itself gets no callbacks, only what lies below it.
    InstallBelow(page);
}

void Saboteur::InstallBelow(UI_Node& parent)
{
    for (const UI_NodePtr& child : parent.Children()) {
        Install(*child);
        if (HoldsNodesOfHost(*child))
            InstallBelow(*child);
    }
}

void Saboteur::Install(UI_Node& node)
{
    // The callbacks hold no reference, so that removing the node destroys it.
    const auto strike = [this, &node](int odds) {
        // Takes any arguments, so one lambda serves all the signatures below. It uses no capture
        // after MaybeStrike, since the strike may have destroyed the node.
        return [this, &node, odds](auto&&...) {
            MaybeStrike(node, odds);
            return false;
        };
    };

    // A mouse or keyboard function that the page has set itself is kept.
    if (!node.GetCustomMouseEventFunction())
        node.UI_SetCustomMouseEventFunction(
            mCallbacks.Hold<bool(UI_Node*, const MouseEvent&, bool&)>(strike(kOddsOfConstantCall)));
    if (!node.GetCustomKeyboardFunction())
        node.UI_SetCustomKeyboardEventFunction(
            mCallbacks.Hold<bool(UI_Node*, const KeyboardEvent&, bool&)>(strike(kOddsOfConstantCall)));
    node.InstallFocusChangedFunction(mCallbacks.Hold<void(UI_Node*, FocusChangeReason)>(strike(kOddsOfFrequentCall)));
    node.UI_InstallTimerNotifyFunction(mCallbacks.Hold<bool(long)>(strike(kOddsOfFrequentCall)));
    node.UI_InstallSizeChangedNotifyFunction(mCallbacks.Hold(strike(kOddsOfFrequentCall)));
    node.UI_InstallDisabledStateChangedNotifyFunction(mCallbacks.Hold(strike(kOddsOfRareCall)));

    if (auto* const control = dynamic_cast<UI_ControlView*>(&node)) {
        control->NotifyWhenChanged(HoldListener(mCallbacks, strike(kOddsOfRareCall)));
        control->NotifyHover(HoldListener(mCallbacks, strike(kOddsOfConstantCall)));
    }
    if (auto* const control = dynamic_cast<UI_InteractiveControlView*>(&node))
        control->NotifyWhenChangedInteractively(HoldListener(mCallbacks, strike(kOddsOfFrequentCall)));
}

void Saboteur::MaybeStrike(UI_Node& node, int odds)
{
    if (!mDice.OneIn(odds) || node.IsBeingDeleted())
        return;
    // Hiding, disabling and removing share the strikes as 1/4, 3/4 × 1/3 = 1/4 and the remaining
    // 1/2. A node without a parent is left alone in the last case.
    if (mDice.OneIn(4))
        node.UI_Show(false);
    else if (mDice.OneIn(3))
        node.UI_SetDisabled(true);
    else if (UI_Container* const parent = node.UI_GetParentContainer())
        parent->ChildRemove(UI_NodePtr(&node));
}

} // namespace qelui::stress
