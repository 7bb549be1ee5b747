/*
 * Sends mouse events through a small tree of overlapping views and checks who gets them, in which
 * order and in whose coordinates. An event meets the recorder, then views that look before their
 * children, then the filters, and climbs from the topmost leaf towards the root until a hook takes
 * it. Other tests let hooks, filters and custom functions remove views in the middle of that, and
 * check hovering, the cursor and a real click on a view with several roles.
 */
#include "InputTest.h"

#include <qelui/ui/input/RecorderHooks.h>

namespace qelui::ui::input_test {
namespace {

using MouseFilter = UI_NodeManager::AddAndRemoveMouseEventFilterNode;

/// "panel" holds "under" and, on top of it and twice the size, "zoomed" with its child "leaf".
class MouseDispatchTest : public InputTest {
protected:
    MouseDispatchTest()
    {
        mZoomed.UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
        mPanel.onMouse = LogPresses("panel");
        mUnder.onMouse = LogPresses("under");
        mZoomed.onMouse = LogPresses("zoomed");
        mLeaf.onMouse = LogPresses("leaf");
    }

    // The window point (70,80) is (60,70) in panel. Zoomed halves it to (30,35) and then takes off
    // its own origin (10,10), which gives (20,25); leaf takes off another (10,10) and gets
    // (10,15).
    static constexpr PointF kOverLeaf{70, 80};
    static constexpr const char* kWholePath = "leaf>leaf(10,15) zoomed>leaf(20,25) panel>leaf(60,70)";

    bool ClickLeaf() { return mInput.Click(*mWindow, kOverLeaf); }

    // Dispatch takes the answer of such a function in place of the hook's when it sets the third
    // argument; otherwise the hook is still asked.
    template <class Function>
    static UI_Node::MouseFunction Custom(Function function)
    {
        return MakeSharedFunction<bool(UI_Node*, const MouseEvent&, bool&)>(function);
    }

    Probe& mPanel = Add(*mWindow, "panel", {10, 10, 200, 200});
    Probe& mUnder = Add(mPanel, "under", {0, 0, 100, 100});
    Probe& mZoomed = Add(mPanel, "zoomed", {10, 10, 50, 50});
    Probe& mLeaf = Add(mZoomed, "leaf", {10, 10, 20, 20});
};

TEST_F(MouseDispatchTest, AClickGoesFromTheTopmostLeafUpUntilOneTakesIt)
{
    EXPECT_FALSE(ClickLeaf());
    EXPECT_EQ(mLog.Take(), kWholePath);

    mZoomed.onMouse = LogPresses("zoomed", /*handles=*/true);
    EXPECT_TRUE(ClickLeaf());
    EXPECT_EQ(mLog.Take(), "leaf>leaf(10,15) zoomed>leaf(20,25)");

    // A disabled view silences its children too, but the leaf remains the target that panel is
    // given.
    mZoomed.UI_SetDisabled(true);
    ClickLeaf();
    EXPECT_EQ(mLog.Take(), "panel>leaf(60,70)");

    mZoomed.UI_Show(false);
    ClickLeaf();
    EXPECT_EQ(mLog.Take(), "under>under(60,70) panel>under(60,70)");
}

TEST_F(MouseDispatchTest, AnEventDispatchedInsideTheTreeGoesOnToTheRoot)
{
    // The climb converts upwards: (10,15) plus leaf's origin is (20,25), and zoomed's origin is
    // added before doubling, so panel gets (60,70).
    mLeaf.UI_DispatchMouseEvent(MouseEvent(Action::ButtonDown, MouseButton::Left, 1, {10, 15}));
    EXPECT_EQ(mLog.Take(), kWholePath);
}

TEST_F(MouseDispatchTest, AProxyGetsTheEventInItsOwnCoordinates)
{
    mUnder.onProxy = [&](MouseEvent* event) {
        // Under sits at panel's origin, so its point (60,70) also holds in panel, zoomed's parent.
        // The hook does the conversion itself, to (20,25).
        event->SetPosition(mZoomed.UI_ParentToLocalF(event->GetPosition()));
        return &mZoomed;
    };
    mUnder.UI_DispatchMouseEvent(MouseEvent(Action::ButtonDown, MouseButton::Left, 1, {60, 70}));
    EXPECT_EQ(mLog.Take(), kWholePath);
}

TEST_F(MouseDispatchTest, TheRecorderEarlyLookersAndFiltersComeBeforeTheLeaf)
{
    ScValue recording(GetRecorderHooks().mouseEvent, [](UI_Node*, const MouseEvent& event) {
        if (event.IsPress())
            mLog.Add("recorder");
    });
    mPanel.LookBeforeChildren();
    mLeaf.UI_SetDisabled(true);
    mUnder.onPreMouse = LogPresses("filter", /*handles=*/true);
    MouseFilter filter(&mManager, &mUnder);

    EXPECT_TRUE(ClickLeaf());
    EXPECT_EQ(mLog.Take(), "recorder panel>null(60,70) filter>leaf(10,15)");
}

TEST_F(MouseDispatchTest, ACustomFunctionReplacesTheHookOnlyWhenItSaysSo)
{
    // Returning true has no effect here because the last argument stays false, so the hook still
    // runs and the click climbs on.
    mLeaf.UI_SetCustomMouseEventFunction(Custom([](UI_Node*, const MouseEvent&, bool&) { return true; }));
    const auto refuse = Custom([](UI_Node*, const MouseEvent&, bool& useResult) { return !(useResult = true); });
    mZoomed.UI_SetCustomMouseEventFunction(refuse);

    // A filter's refusal also silences the filters after it.
    mPanel.UI_SetCustomPreMouseEventFunction(refuse);
    mUnder.onPreMouse = LogPresses("filter");
    MouseFilter first(&mManager, &mPanel), second(&mManager, &mUnder);

    ClickLeaf();
    EXPECT_EQ(mLog.Take(), "leaf>leaf(10,15) panel>leaf(60,70)");
}

TEST_F(MouseDispatchTest, OnlyThePathUnderThePointerIsHovered)
{
    for (Probe* probe : {&mPanel, &mUnder, &mZoomed, &mLeaf}) {
        probe->onMouseOverChanged = [probe] { mLog.Add(probe->UI_IsMouseOver() ? '+' : '-', NameOf(probe)); };
        probe->onMouse = [](UI_Node* target, const MouseEvent& event) {
            if (event.IsAction(Action::Hover))
                mLog.Add("exit:", NameOf(target));
            return false;
        };
    }

    // Panel hears nothing while it stays inside the path. It is told when it becomes the leaf at
    // (200,200) and again when it stops being the leaf.
    const struct {
        PointF point;
        const char* path;
        const char* calls;
    } moves[] = {
        {kOverLeaf, "panel zoomed leaf", "+panel +zoomed +leaf"},
        {{71, 80}, "panel zoomed leaf", ""},
        {{15, 15}, "panel under", "exit:zoomed exit:leaf -zoomed -leaf +under"},
        {{200, 200}, "panel", "exit:under -under +panel"},
        {{15, 15}, "panel under", "+panel +under"},
    };
    for (const auto& [point, path, calls] : moves) {
        mInput.MoveTo(*mWindow, point);
        EXPECT_EQ(HoverPath(), path);
        EXPECT_EQ(mLog.Take(), calls);
    }

    {
        UI_NodeManager::SuspendMouseOverUpdates suspended(&mManager);
        mInput.MoveTo(*mWindow, kOverLeaf);
        UI_Node::UI_MouseExited(nullptr, mWindow.get());
        EXPECT_EQ(HoverPath(), "panel under");
    }
    UI_Node::UI_MouseExited(nullptr, &mUnder);
    EXPECT_TRUE(mPanel.UI_IsMouseOver(/*leafOnly=*/true));
    mInput.Leave();
    EXPECT_EQ(HoverPath(), "");
}

TEST_F(MouseDispatchTest, TheCursorIsAskedOfDisabledNodesTooButNotUnderAMenu)
{
    mZoomed.UI_SetDisabled(true);
    mZoomed.onCursor = [](const PointF& point, ModKeys) { return mLog.Add(At(point)), true; };
    EXPECT_TRUE(mWindow->UI_DispatchCursor(kOverLeaf, kNoModKeys, /*skipOSChildren=*/true));
    EXPECT_EQ(mLog.Take(), "(20,25)");

    // While updates are suspended the call answers true without asking the hook; a popup menu
    // turns the answer to false. The empty log covers both calls.
    UI_NodeManager::SuspendMouseOverUpdates suspended(&mManager);
    EXPECT_TRUE(mWindow->UI_DispatchCursor(kOverLeaf, kNoModKeys, /*skipOSChildren=*/true));
    UI_NodeManager::ShowingPopupMenu menu(&mManager);
    EXPECT_FALSE(mWindow->UI_DispatchCursor(kOverLeaf, kNoModKeys, /*skipOSChildren=*/true));
    EXPECT_EQ(mLog.Take(), "");
}

TEST_F(MouseDispatchTest, ThePathOutlivesAHookThatDestroysIt)
{
    const UI_WeakNodeRef panel(&mPanel);
    // The running function is a member of leaf, so leaf has to outlive the call although it is out
    // of the tree.
    mLeaf.onMouse = [&](UI_Node*, const MouseEvent& event) {
        if (event.IsPress()) {
            Remove(mLeaf);
            Remove(mPanel);
        }
        return false;
    };
    ClickLeaf();
    // Zoomed went out of the window with the panel.
    EXPECT_EQ(mLog.Take(), "");
    EXPECT_EQ(panel.Get(), nullptr);
}

// One way of breaking up the tree during a press, with the log expected from it. The function is a
// plain pointer, so the lambdas can't capture and get the views as arguments.
struct Strike {
    const char* name;
    void (*strike)(Probe& under, Probe& zoomed, Probe& leaf);
    const char* seen;
};

class MouseStrikeTest : public MouseDispatchTest, public ::testing::WithParamInterface<Strike> {};

void TakeOut(UI_Node& node)
{
    node.UI_GetParentContainer()->ChildRemove(UI_NodePtr(&node));
}

// The leaf's own function goes on to its hook, unless it took the leaf out of the window; what went out with it
// gets nothing.
constexpr Strike kStrikes[] = {
    {"ItSelf", [](Probe&, Probe&, Probe& leaf) { TakeOut(leaf); }, "zoomed>leaf(20,25) panel>leaf(60,70)"},
    {"ItsParent", [](Probe&, Probe& zoomed, Probe&) { TakeOut(zoomed); }, "panel>leaf(60,70)"},
    {"AllAbove", [](Probe&, Probe& zoomed, Probe&) { TakeOut(*zoomed.UI_GetParentNode()); }, ""},
    {"ItsMoveElsewhere",
     [](Probe& under, Probe&, Probe& leaf) {
         // Holds the leaf between its two parents, since the old one gives it up first. Back in
         // the window, the leaf still gets the event, along the path found before the move.
         const UI_NodePtr held(&leaf);
         TakeOut(leaf);
         under.ChildPushBack(held);
     },
     "leaf>leaf(10,15) zoomed>leaf(20,25) panel>leaf(60,70)"},
};

INSTANTIATE_TEST_SUITE_P(Removes, MouseStrikeTest, ::testing::ValuesIn(kStrikes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MouseStrikeTest, ANodeThatAHookTakesOutOfTheTreeGetsNoMoreOfTheEvent)
{
    mLeaf.UI_SetCustomMouseEventFunction(Custom([this](UI_Node*, const MouseEvent& event, bool&) {
        if (event.IsPress())
            GetParam().strike(mUnder, mZoomed, mLeaf);
        return false;
    }));
    ClickLeaf();
    EXPECT_EQ(mLog.Take(), GetParam().seen);
}

TEST_F(MouseDispatchTest, AFilterThatTakesTheTargetOutStopsItsEvent)
{
    // The expression is false for presses and other events alike, so the filter does not take the
    // event; removing zoomed is what keeps it from leaf and zoomed.
    mLeaf.onPreMouse = [&](UI_Node*, const MouseEvent& event) { return event.IsPress() && (Remove(mZoomed), false); };
    const MouseFilter filter(&mManager, &mLeaf);
    ClickLeaf();
    EXPECT_EQ(mLog.Take(), "panel>leaf(60,70)");
}

TEST_F(MouseDispatchTest, AFilterMayDestroyTheNextFilter)
{
    // The pointer moves before the hooks are set, because the panel's filter removes under at any
    // event, not just at a press.
    mInput.MoveTo(*mWindow, kOverLeaf);
    mPanel.onPreMouse = [&](UI_Node*, const MouseEvent&) { return Remove(mUnder), false; };
    mUnder.onPreMouse = LogPresses("filter", /*handles=*/true);
    MouseFilter first(&mManager, &mPanel);
    // Registered without a helper object: under is removed while listed, and the count of 1 at the
    // end shows that it left the list by itself.
    mManager.AddMouseEventFilterNode(&mUnder);

    mInput.Press();
    EXPECT_EQ(mLog.Take(), "filter>leaf(10,15)");
    EXPECT_EQ(mManager.GetMouseEventFiltersSize(), 1u);
}

TEST_F(MouseDispatchTest, ANodeRemovedWhileThePointerEntersItIsNotHovered)
{
    mInput.MoveTo(*mWindow, {15, 15});
    const UI_NodePtr zoomed(&mZoomed);
    mUnder.onMouseOverChanged = [&] {
        Remove(mUnder);
        Remove(mZoomed);
    };
    mInput.MoveTo(*mWindow, kOverLeaf);

    EXPECT_EQ(mManager.GetMouseOverLeafNode(), &mPanel);
    EXPECT_FALSE(mZoomed.UI_IsMouseOver() || mLeaf.UI_IsMouseOver());
    mInput.Leave();
    EXPECT_EQ(HoverPath(), "");
}

TEST_F(MouseDispatchTest, ANodeWithoutReferencesIsNotDeletedByDispatch)
{
    // No pointer owns this view, so a reference taken and dropped during dispatch would bring its
    // count back to zero. The filter is declared later and so goes first.
    Probe onTheStack;
    onTheStack.UI_SetNodeID("stack");
    onTheStack.focusable = true;
    onTheStack.onMouse = LogPresses("stack");
    MouseFilter filter(&mManager, &onTheStack);
    const MouseEvent press(Action::ButtonDown, MouseButton::Left, 1, {1, 2});

    onTheStack.UI_UpdateMouseOverState(press);
    onTheStack.UI_DispatchMouseEvent(press);
    Focus(onTheStack);
    mInput.PressKey(Key::Tab);
    EXPECT_EQ(mLog.Take(), "stack>stack(1,2)");
    EXPECT_FALSE(onTheStack.IsBeingDeleted());
}

TEST_F(MouseDispatchTest, AViewThatIsEverythingAtOnceMayReleaseItselfInARealClick)
{
    testing::InputDriver user(*mWindow, testing::InputRoute::System);
    const UI_WeakNodeRef leaf(&mLeaf);
    int ticks = 0;
    mLeaf.focusable = mZoomed.focusable = true;
    mZoomed.onKey = LogKeyDowns("key", /*handles=*/true);
    Focus(mLeaf);
    mManager.AddMouseEventFilterNode(&mLeaf);
    mManager.AddKeyboardEventFilterNode(&mLeaf);
    mLeaf.UI_InstallTimerNotifyFunction(MakeSharedFunction<bool(long)>([&](long) { return ++ticks > 0; }));
    mLeaf.UI_InstallTimer(0.01f, 1);
    mLeaf.onMouse = [&](UI_Node*, const MouseEvent& event) { return event.IsPress() && (Remove(mLeaf), true); };
    // The timer has to be seen running first, or the silence after the release would prove
    // nothing.
    ASSERT_TRUE(testing::PumpUntil([&] { return ticks > 0; }));

    user.Click(*mWindow, kOverLeaf);
    ASSERT_EQ(leaf.Get(), nullptr);
    ticks = 0;
    testing::PumpFor(testing::Milliseconds(50));
    EXPECT_EQ(ticks, 0);

    user.Click(*mWindow, kOverLeaf);
    user.PressKey(Key::A);
    // The first click leaves no entry, since leaf's hook took it; the second finds zoomed, and the
    // key goes there as well.
    EXPECT_EQ(mLog.Take(), "zoomed>zoomed(20,25) panel>zoomed(60,70) key");
}

} // namespace
} // namespace qelui::ui::input_test
