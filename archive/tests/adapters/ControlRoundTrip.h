#pragma once

// A table of control classes that each round-trip in a view of their own, with every key away from its default.

#include "../ArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/buttons/UI_Button.h>

#include <gmock/gmock.h>

#include <functional>
#include <string_view>
#include <vector>

namespace qelui::ui {

/// One class: its adapter, what the test sets on a fresh node of it beyond the levels of node, sub-view and control
/// view, and the keys that cannot be away from their default together with the others.
struct ControlRoundTrip {
    const UI_NodeAdapterBase* adapter;
    std::function<void(UI_Node&)> setUp;
    std::vector<std::string_view> keysLeftAtDefault = {};
};

/// Adapts a set-up of one control class to the table.
template <class Control, class SetUp>
std::function<void(UI_Node&)> SetUpAs(SetUp setUp)
{
    return [setUp](UI_Node& node) { setUp(dynamic_cast<Control&>(node)); };
}

/// The keys of the node, sub-view and control-view levels, as far as the node has them.
inline void SetSharedLevelsAwayFromDefaults(UI_Node& node)
{
    node.UI_SetLocalRectF({12.5f, 7, 90, 21.25f});
    node.UI_Show(true);
    node.UI_SetNodeID("control");
    node.UI_SetToolTip(L"Does something", 400);
    if (auto* view = dynamic_cast<UI_SubView*>(&node)) {
        view->UI_SetLayoutsChildren(true);
        view->UI_SetLayoutBinding(kBindMoveWithRight);
        view->UI_SetSubViewLayoutFlags(Flags<unsigned char>{0x0F});
    }
    if (auto* control = dynamic_cast<controls::UI_ControlView*>(&node)) {
        control->SetDisabled(true);
        control->SetDownState(true);
        control->SetWantsKeyboardFocus(true);
        control->SetSuppressFocusDrawing(true);
    }
}

/// The keys of the button level.
inline void SetButtonLevelAwayFromDefaults(controls::UI_Button& button)
{
    button.SetSpringLoaded(false);
    button.SetDefaultAppearance(true);
    button.SetStrokeSizes({1.5f, 3});
    button.SetChangeFocusOnClick(false);
    button.SetCornerRadius(4);
    button.SetDownOffset({1, 0.5f});
    button.SetContentOffset({2, -1});
    button.SetNotificationOnMouseDown(true);
}

class ControlRoundTripTest : public ArchiveTest {
protected:
    /// Builds each class in a view of its own, sets it up, checks that no key is left at its default, and compares
    /// the text of the tree with that of the tree built from it.
    void ExpectEachRoundTrips(const std::vector<ControlRoundTrip>& table)
    {
        for (const ControlRoundTrip& entry : table) {
            SCOPED_TRACE(UTF16to8(entry.adapter->GetName()));
            const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
            root->UI_SetLocalRectF({0, 0, 400, 300});
            const UI_NodePtr control = Make(entry.adapter, root);
            SetSharedLevelsAwayFromDefaults(*control);
            entry.setUp(*control);

            EXPECT_THAT(KeysAtDefault(control, entry.keysLeftAtDefault), ::testing::IsEmpty());
            const RoundTrip trip = RoundTripOf(root);
            EXPECT_EQ(trip.rewritten, trip.written);
            ASSERT_EQ(trip.Root()->ChildSize(), 1u);
            const UI_Node& original = *control;
            const UI_Node& built = *trip.Root()->ChildGet(0);
            EXPECT_TRUE(typeid(built) == typeid(original));
            EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(&built), entry.adapter);
        }
    }
};

} // namespace qelui::ui
