/*
 * Checks the state the node manager keeps for the whole tree: focus, previous focus, hover, event
 * filters, modal windows and user resizing. Much of it holds on to nodes, so the tests remove or
 * destroy nodes and look for anything still pointing at them. Several features are scopes that
 * enter something when built and undo it when destroyed, so the inner blocks of a test decide when
 * that happens. Tests about the end of a manager use OwnManager, which puts the fixture's manager
 * back afterwards.
 */
#include "SpyView.h"

#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/ui/input/TouchCapture.h>
#include <qelui/ui/node/OS_NodeManager.h>

namespace qelui::ui::node_tests {
namespace {

class NodeManagerTest : public SpyTest {
protected:
    UI_Node* Focus() const { return mManager.GetKeyboardFocusLeafNode(); }
};

/// Stands in for the process's manager while it lives.
class OwnManager {
    struct Manager : OS_NodeManager {};

public:
    ~OwnManager()
    {
        // The manager must go before the previous one is put back, since the check that a dying
        // manager leaves no pointer to itself is possible only in between.
        mManager.reset();
        EXPECT_EQ(UI_NodeManager::Get(), nullptr);
        UI_NodeManager::Set(mPrevious);
    }
    UI_NodeManager* operator->() { return mManager ? &*mManager : nullptr; }

private:
    // Must stay above mManager: members are initialised in the order of declaration, and the
    // current manager has to be read before the new one takes its place.
    UI_NodeManager* mPrevious = UI_NodeManager::Get();
    std::optional<Manager> mManager{std::in_place};
};

TEST_F(NodeManagerTest, RemovalHandsFocusAndHoverToTheParent)
{
    mRoot->wantsFocus = true;
    const SpyPtr panel = Add(*mRoot, "panel");
    // Focus and hover sit in a grandchild of the root, so removing the panel must look through the
    // whole subtree, not just at the node that leaves.
    const SpyPtr leaf = AddFocused(*panel, "leaf");
    Hover(*mRoot, {1, 1});

    mRoot->ChildRemove(panel);
    EXPECT_EQ(Focus(), mRoot);
    EXPECT_EQ(mManager.GetPreviousKeyboardFocusLeafNode(), mRoot);
    EXPECT_TRUE(mRoot->UI_IsMouseOver(/*leafOnly=*/true));
    for (const SpyPtr& view : {panel, leaf})
        EXPECT_FALSE(view->UI_IsMouseOver() || view->UI_HasKeyboardFocus());
}

/// Each node that removal hands over, held alone below the node that leaves, reaches the parent.
TEST_F(NodeManagerTest, RemovalHandsOverWhicheverInteractionTheSubtreeAloneHolds)
{
    enum class Held { Focus, Hover, PreviousFocus, FocusToRestore };
    mRoot->wantsFocus = true;
    const SpyPtr other = Add(*mRoot, "other", {20, 20, 10, 10});
    other->wantsFocus = true;
    for (const Held held : {Held::Focus, Held::Hover, Held::PreviousFocus, Held::FocusToRestore}) {
        SCOPED_TRACE(static_cast<int>(held));
        // Starts each round with the focus on the root, so nothing from the round before is
        // mistaken for the case under test.
        mRoot->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        const SpyPtr panel = Add(*mRoot, "panel");
        const SpyPtr leaf = Add(*panel, "leaf");
        leaf->wantsFocus = true;
        if (held == Held::Hover)
            Hover(*mRoot, {1, 1});
        else
            leaf->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        // Moves the focus on, which leaves the leaf as the previous focus and nothing else.
        if (held == Held::PreviousFocus)
            other->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        // The modal entry remembers the leaf, which has the focus when it is pushed. Two more
        // focus changes push the leaf out of both the current and the previous focus, so that the
        // entry alone still holds it.
        if (held == Held::FocusToRestore) {
            mManager.PushModalWindow(nullptr);
            other->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
            mRoot->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        }

        mRoot->ChildRemove(panel);
        EXPECT_FALSE(leaf->UI_IsMouseOver() || leaf->UI_HasKeyboardFocus());
        switch (held) {
        case Held::Focus:
            EXPECT_EQ(Focus(), mRoot);
            break;
        case Held::Hover:
            EXPECT_EQ(mManager.GetMouseOverLeafNode(), mRoot);
            break;
        case Held::PreviousFocus:
            EXPECT_EQ(mManager.GetPreviousKeyboardFocusLeafNode(), mRoot);
            break;
        case Held::FocusToRestore:
            // Takes the focus off the root first, so that finding it there after the pop proves
            // that the entry restored it.
            other->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
            mManager.PopModalWindow(nullptr);
            EXPECT_EQ(Focus(), mRoot);
            break;
        }
        // Moves the pointer onto other, away from {1, 1}, where the next panel will be added.
        Hover(*mRoot, {25, 25});
    }
}

// The root has not asked for the focus here. It still becomes the focus leaf in place of the
// removed node, but it gets no focus event.
TEST_F(NodeManagerTest, TheFocusLeavesARemovedNodeEvenWhenNobodyWantsIt)
{
    const SpyPtr leaf = AddFocused(*mRoot, "leaf");
    Take();
    mRoot->ChildRemove(leaf);
    EXPECT_THAT(Take("focus"), ElementsAre("leaf:focus"));
    EXPECT_FALSE(leaf->UI_HasKeyboardFocus());
    EXPECT_EQ(Focus(), mRoot);
}

TEST_F(NodeManagerTest, ANodeTakenOutByPositionKeepsTheFocus)
{
    const SpyPtr leaf = AddFocused(*mRoot, "leaf");
    // Removing by position hands the node back and leaves the focus alone, unlike removing by
    // pointer, so a node can be put elsewhere without losing it.
    mRoot->ChildPushBack(mRoot->ChildRemove(mRoot->ChildBegin()));
    EXPECT_TRUE(leaf->UI_HasKeyboardFocus(/*leafOnly=*/true));
}

TEST_F(NodeManagerTest, ADyingTreeLeavesNoPointerAndNoStateBehind)
{
    // Held by the test, so it outlives the tree and its own state can be checked afterwards.
    const SpyPtr survivor = AddFocused(*mRoot, "survivor");
    Hover(*mRoot, {1, 1});
    // Enters the root twice in each filter list: a dying node must take out every entry, not just
    // the first.
    for (int repeat = 0; repeat < 2; ++repeat) {
        mManager.AddMouseEventFilterNode(mRoot.get());
        mManager.AddKeyboardEventFilterNode(mRoot.get());
    }

    mRoot.reset();
    EXPECT_FALSE(Focus() || mManager.GetPreviousKeyboardFocusLeafNode());
    EXPECT_FALSE(mManager.GetMouseOverLeafNode() || mManager.GetMouseOverRootNode());
    EXPECT_FALSE(survivor->UI_HasKeyboardFocus() || survivor->UI_IsMouseOver());
    EXPECT_EQ(mManager.GetMouseEventFiltersSize() + mManager.GetKeyboardEventFiltersSize(), 0u);
}

TEST_F(NodeManagerTest, EachFilterScopeTakesOneEntry)
{
    const UI_NodeManager::AddAndRemoveMouseEventFilterNode outer(&mManager, mRoot.get());
    {
        // The same node may be entered more than once. The end of this scope takes one entry and
        // leaves that of the outer scope; a scope for no node enters nothing.
        const UI_NodeManager::AddAndRemoveMouseEventFilterNode inner(&mManager, mRoot.get());
        const UI_NodeManager::AddAndRemoveKeyboardEventFilterNode ignored(&mManager, nullptr);
        EXPECT_EQ(mManager.GetMouseEventFiltersSize(), 2u);
        EXPECT_EQ(mManager.GetKeyboardEventFiltersSize(), 0u);
    }
    EXPECT_EQ(mManager.GetMouseEventFiltersSize(), 1u);
}

TEST_F(NodeManagerTest, ModalWindowsStackAndRestoreTheFocus)
{
    const auto lower = MakeRef<TestWindow>(), upper = MakeRef<TestWindow>(), owned = MakeRef<TestWindow>();
    owned->SetOwner(upper.get());
    const SpyPtr field = AddFocused(*mRoot, "field");
    EXPECT_FALSE(upper->OwnedByModalWindow());

    mManager.PushModalWindow(lower.get());
    mManager.PushModalWindow(upper.get());
    // Pushing the window that is already on top adds nothing, as a single pop of it uncovers lower
    // again. A pop that names a window below the top leaves the stack as it is, so lower still
    // needs its own pop later.
    mManager.PushModalWindow(upper.get());
    mManager.PopModalWindow(lower.get());
    // A window owned by the modal one counts as modal too, while lower, now covered, does not.
    EXPECT_TRUE(upper->OwnedByModalWindow() && owned->OwnedByModalWindow());
    EXPECT_FALSE(lower->OwnedByModalWindow());

    mManager.PopModalWindow(upper.get());
    EXPECT_EQ(GetActiveWindow(), lower->GetPlatformWindow());
    // Moves the focus away from field, so that the last pop has something to restore.
    AddFocused(*lower, "modal field");
    mManager.PopModalWindow(lower.get());
    EXPECT_FALSE(mManager.HasModalWindow());
    EXPECT_EQ(Focus(), field);
}

TEST_F(NodeManagerTest, AModalScopeThatEndsBelowTheTopKeepsTheStackUntilTheTopPops)
{
    const auto bottom = MakeRef<TestWindow>(), upper = MakeRef<TestWindow>();
    const UI_NodeManager::SetModalWindow bottomDialog(&mManager, bottom.get());
    const SpyPtr field = AddFocused(*mRoot, "field");
    {
        // Optional scopes can end out of their nested order. This one is declared outside the
        // inner block so that it outlasts the lower dialog and its window.
        std::optional<UI_NodeManager::SetModalWindow> upperDialog;
        {
            const auto lower = MakeRef<TestWindow>();
            std::optional<UI_NodeManager::SetModalWindow> lowerDialog(std::in_place, &mManager, lower.get());
            const SpyPtr lowerField = AddFocused(*mRoot, "lower field");
            upperDialog.emplace(&mManager, upper.get());
            AddFocused(*mRoot, "upper field");

            // The lower dialog ends first and its window goes; the upper one stays modal.
            lowerDialog.reset();
            EXPECT_EQ(mManager.GetModalWindow(), upper.get());
            EXPECT_TRUE(upper->OwnedByModalWindow());
            // The upper entry remembered this field as the one to restore. Once it is gone, the
            // way back leads to what the lower entry remembered, which is field.
            mRoot->ChildRemove(lowerField);
        }
        EXPECT_EQ(mManager.GetModalWindow(), upper.get());
    }
    // The ended entry popped with the upper one, unactivated, and the focus went back to before the lower dialog.
    EXPECT_EQ(mManager.GetModalWindow(), bottom.get());
    EXPECT_EQ(GetActiveWindow(), bottom->GetPlatformWindow());
    EXPECT_EQ(Focus(), field);
}

TEST_F(NodeManagerTest, NoModalEntryKeepsANodeThatLeftOrDied)
{
    const auto window = MakeRef<TestWindow>();
    mRoot->wantsFocus = true;
    for (const bool removeFirst : {true, false}) {
        SpyPtr field = AddFocused(*mRoot, "field");
        {
            const UI_NodeManager::SetModalWindow systemDialog(&mManager, nullptr);
            const UI_NodeManager::SetModalWindow dialog(&mManager, window.get());
            if (removeFirst)
                mRoot->ChildRemove(field);
            else
                mRoot->ChildRequestRemove(field);
            // Drops the last reference while both entries are open, so restoring the field would
            // use a dead node. After ChildRemove the root has taken its place in the entries;
            // after ChildRequestRemove nothing has, and no focus comes back.
            field.reset();
        }
        EXPECT_EQ(Focus(), removeFirst ? mRoot.get() : nullptr);
    }
}

TEST_F(NodeManagerTest, AModalWindowThatFoundNoFocusLeavesNone)
{
    // Nothing has the focus at this point, and that is what the pop restores: the field loses it
    // and remains as the previous focus.
    mManager.PushModalWindow(nullptr);
    const SpyPtr field = AddFocused(*mRoot, "field");
    mManager.PopModalWindow(nullptr);
    EXPECT_EQ(Focus(), nullptr);
    EXPECT_EQ(mManager.GetPreviousKeyboardFocusLeafNode(), field);
    EXPECT_FALSE(field->UI_HasKeyboardFocus() || mRoot->UI_HasKeyboardFocus());
}

TEST_F(NodeManagerTest, AFocusGroupIsSilentAndOnlyTheOutermostGivesTheFocusBack)
{
    const struct {
        bool keepFocus, hideFirst;
        const char* winner;
    } cases[] = {{true, false, "first"}, {true, true, "second"}, {false, false, "second"}};

    // Keeping gives the focus back to first, unless first was hidden meanwhile and cannot take it;
    // then second has it. Without keeping, second has it anyway.
    for (const auto& [keepFocus, hideFirst, winner] : cases) {
        const SpyPtr first = AddFocused(*mRoot, "first");
        {
            const UI_NodeManager::GroupingFocusChanges group(&mManager, keepFocus);
            EXPECT_FALSE(first->UI_HasKeyboardFocus());
            Take();
            {
                // Asks to keep the focus but sits inside another group, so its end changes
                // nothing: second still wins in the last case.
                const UI_NodeManager::GroupingFocusChanges inner(&mManager, true);
                AddFocused(*mRoot, "second");
            }
            first->UI_Hide(hideFirst);
            EXPECT_THAT(Take("focus"), IsEmpty());
        }
        // The whole change is told once, at the end of the outer group, from the root down to the
        // winner.
        EXPECT_THAT(Take("focus"), ElementsAre("root:focus", std::string(winner) + ":focus"));
    }
}

TEST_F(NodeManagerTest, NodesThatDrewCheaplyAreInvalidatedWhenTheResizeEnds)
{
    std::vector<bool> calls;
    HeldFunctions held;
    mManager.InstallUserResizeFunction(
        held.Hold<void(bool, UI_Node*, bool)>([&](bool starting, UI_Node*, bool) { calls.push_back(starting); }));
    EXPECT_FALSE(mRoot->UI_PerformUserResizingDraw());
    mRoot->invalidated.clear();
    {
        const UI_NodeManager::NotifyUserResizing outer(&mManager, mRoot.get());
        {
            const UI_NodeManager::NotifyUserResizing inner(&mManager, mRoot.get());
            // Asked twice in one resize, yet the node is invalidated once when the outermost scope
            // ends, not when this one does.
            EXPECT_TRUE(mRoot->UI_PerformUserResizingDraw() && mRoot->UI_PerformUserResizingDraw());
        }
        EXPECT_THAT(mRoot->invalidated, IsEmpty());
    }
    EXPECT_EQ(mRoot->invalidated.size(), 1u);
    // Both scopes report a start, but a single end is reported.
    EXPECT_THAT(calls, ElementsAre(true, true, false));
}

TEST_F(NodeManagerTest, SpaceOrControlReturnActivatesAControl)
{
    using enum KeyboardEvent::Action;
    const struct {
        KeyboardEvent event;
        bool activates;
    } cases[] = {
        {{KeyDown, L' ', VK_SPACE, kCapsLockKey}, true},
        {{KeyDown, L' ', VK_SPACE, kNoModKeys, /*repeat=*/true}, false},
        {{KeyDown, L' ', VK_SPACE, kControlKey}, false},
        {{KeyDown, 0, VK_RETURN}, false},
        {{KeyDown, 0, VK_RETURN, kControlKey}, true},
        {{KeyDown, 0, -VK_RETURN, kControlKey}, true},
        {{KeyDown, 0, VK_RETURN, kControlKey | kShiftKey}, false},
        {{KeyUp, 0, VK_RETURN, kShiftKey}, true},
        {{KeyUp, L' ', VK_SPACE, kShiftKey}, false},
        {{Character, L' ', VK_SPACE}, false},
    };
    // Caps Lock does not count as a modifier, and a repeated key does not activate. Return needs
    // Control alone when pressed, under the negative key code too, but its release counts even
    // with Shift. The loop takes a reference because the message works out the row from the
    // element's address.
    for (const auto& test : cases)
        EXPECT_EQ(mManager.CompareControlActivateShortcut(test.event), test.activates) << &test - cases;
}

TEST_F(NodeManagerTest, ImagesAreCachedUntilDrawingIsTerminated)
{
    // A manager whose drawing has been terminated gives no more images, so the test must not do
    // this to the fixture's.
    OwnManager manager;
    const auto getImage = [&] {
        return manager->GetImage(manager->GetOSDrawSupplier(), "SP_Close_Xs_N", limner::ImageFileType::PNG);
    };
    ASSERT_GT(getImage()->GetWidth(), 0);
    // Compares pointers: the second request must answer with the same image, not with an equal
    // one.
    EXPECT_EQ(getImage(), getImage());
    manager->TerminateDrawing();
    EXPECT_THAT(getImage, RaisesContractError());
}

TEST_F(NodeManagerTest, ADyingManagerCancelsTouchCapturesToo)
{
    const TouchEvent touch({}, 1, TouchEvent::TouchState::TouchDown, 0, {}, true, false, false);
    const auto capture = MakeRef<TouchCapture>(mRoot, MultiTouchEvent({touch}, 1, {}, {}), 1);
    // The temporary manager dies at the end of this statement, with the capture still running. The
    // test holds the capture itself and can ask it afterwards.
    OwnManager()->BeginTouchCapture(capture);
    EXPECT_TRUE(capture->HasBeenCancelled());
}

} // namespace
} // namespace qelui::ui::node_tests
