#include "window/ProbeView.h"

#include <qelui/ui/window/SubWindow.h>
#include <qelui/ui/window/UI_SubWindowView.h>

namespace qelui::ui::window_tests {
namespace {

using SubWindowView = WindowTest;

/// Where a child window lies in its parent's client area.
Rect32 NativeFrame(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&frame), 2);
    return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

TEST_F(SubWindowView, AViewSizedBeforeItIsParentedGetsItsWindowInPlace)
{
    const auto panel = mWindow->Add({20, 30, 300, 200});
    const auto view = MakeRef<UI_SubWindowView>();
    view->UI_Show(true);
    view->UI_SetLocalRectF({10.5f, 5, 100, 50});
    EXPECT_EQ(view->GetPlatformWindow(), nullptr);

    panel->ChildPushBack(view);
    const HWND native = view->GetPlatformWindow();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(GetParent(native), mWindow->GetPlatformWindow());
    EXPECT_EQ(NativeFrame(native), Rect32(30, 35, 101, 50));
    EXPECT_TRUE(IsWindowVisible(native));

    view->UI_SetLocalRectF({0, 0, 40, 40});
    EXPECT_EQ(NativeFrame(native), Rect32(20, 30, 40, 40));
    panel->UI_Show(false);
    EXPECT_FALSE(IsWindowVisible(native));
    panel->UI_Show(true);
    EXPECT_TRUE(IsWindowVisible(native));

    // Detached, it keeps its window and is left alone.
    panel->ChildRemove(view);
    view->UI_SetLocalRectF({1, 2, 3, 4});
    EXPECT_FALSE(IsWindowVisible(native));
}

TEST_F(SubWindowView, FollowsTheViewIntoAnotherWindow)
{
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 200, 200));
    const auto view = mWindow->Add<UI_SubWindowView>({10, 10, 50, 50});
    const HWND native = view->GetPlatformWindow();
    mWindow->ChildRemove(view);
    other->ChildPushBack(view);
    view->UI_SetLocalRectF({5, 6, 50, 50});
    EXPECT_EQ(view->GetPlatformWindow(), native);
    EXPECT_EQ(GetParent(native), other->GetPlatformWindow());
    EXPECT_EQ(NativeFrame(native), Rect32(5, 6, 50, 50));
}

TEST_F(SubWindowView, AFactoryThatMakesNothingIsAskedAgainLater)
{
    int calls = 0;
    bool makes = false;
    const auto view = MakeRef<UI_SubWindowView>(
        boost::make_shared<UI_SubWindowView::Factory::element_type>([&](UI_SubWindowView* owner) -> SubWindowPtr {
            ++calls;
            return makes ? MakeRef<SubWindow>(owner) : nullptr;
        }));
    view->UI_Show(true);
    view->SetProxy(mWindow.get());
    mWindow->ChildPushBack(view);
    const int callsInFirstWindow = calls;
    EXPECT_GT(callsInFirstWindow, 0);
    EXPECT_EQ(view->GetPlatformWindow(), nullptr);
    EXPECT_EQ(view->ChildSize(), 0u);

    makes = true;
    mWindow->ChildRemove(view);
    mWindow->ChildPushBack(view);
    EXPECT_GT(calls, callsInFirstWindow);
    EXPECT_NE(view->GetPlatformWindow(), nullptr);
    EXPECT_EQ(view->ChildSize(), 1u);
}

/// A probe whose state flags a test may set.
class FlaggedProbe : public ProbeView {
public:
    using UI_Node::UI_SetStateFlags;
};

TEST_F(SubWindowView, ItsProxyGetsThePointerInItsOwnCoordinates)
{
    const auto panel = mWindow->Add<ProbeView>({0, 0, 30, 30});
    const auto proxy = AddChild<FlaggedProbe>(*panel, {5, 5, 20, 20});
    const auto view = mWindow->Add<UI_SubWindowView>({30, 40, 100, 50});
    view->SetProxy(proxy.get());
    InputDriver driver(*mWindow, InputRoute::System);
    driver.Click(*view, {5, 6});
    ASSERT_EQ(proxy->MouseEvents(MouseEvent::Action::ButtonDown).size(), 1u);
    EXPECT_EQ(proxy->MouseEvents(MouseEvent::Action::ButtonDown)[0].GetPosition(), PointF(30, 41));

    // A proxy that sees the mouse before its children hands it to its parent.
    proxy->UI_SetStateFlags(proxy->UI_GetStateFlags() | UI_Node::kStateMouseBeforeChildren);
    driver.Click(*view, {7, 8});
    ASSERT_EQ(panel->MouseEvents(MouseEvent::Action::ButtonDown).size(), 1u);
    EXPECT_EQ(panel->MouseEvents(MouseEvent::Action::ButtonDown)[0].GetPosition(), PointF(37, 48));
    EXPECT_EQ(proxy->MouseEvents(MouseEvent::Action::ButtonDown).size(), 1u);
}

} // namespace
} // namespace qelui::ui::window_tests
