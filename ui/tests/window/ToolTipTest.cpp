#include "window/ProbeView.h"
#include "window/ToolTipPlacement.h"

#include <qelui/platform/win32/Conversions.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/window/UI_SuspendToolTips.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

#include <commctrl.h>

namespace qelui::ui::window_tests {
namespace {

class GroupWithTip : public UI_SubView {
    bool UI_DisplaysToolTipForChild(const UI_Node*) const override { return true; }
};

class ToolTips : public WindowTest {
protected:
    ToolTips()
    {
        UI_ToolTipManager::SetInitialDisplayDelay(0.05f);
        mFirst->UI_SetToolTip(L"First");
        mSecond->UI_SetToolTip(L"Second");
    }
    ~ToolTips() override
    {
        mTips.DisposeTip();
        UI_ToolTipManager::SetInitialDisplayDelay(mInitialDelay);
        UI_ToolTipManager::SetReDisplayDelay(mReDisplayDelay);
    }

    static HWND FindTip() { return FindWindowW(TOOLTIPS_CLASSW, nullptr); }

    /// Wine puts the tip's client area, not its border, at the position that it is given.
    static Rect32 TipRect()
    {
        return {utility::LocalToGlobal(FindTip(), Point32()), OS_Window::UI_GetGlobalStructureRect(FindTip()).Size()};
    }

    /// The text on screen; empty without a visible tip.
    static UTF16String TipText()
    {
        wchar_t text[200]{};
        TOOLINFOW tool{};
        tool.cbSize = offsetof(TOOLINFOW, lpReserved);
        tool.lpszText = text;
        if (IsWindowVisible(FindTip()))
            SendMessageW(FindTip(), TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
        return text;
    }

    static bool TipShows(const UTF16String& text)
    {
        return PumpUntil([&] { return TipText() == text; });
    }

    const float mInitialDelay = UI_ToolTipManager::GetInitialDisplayDelay();
    const float mReDisplayDelay = UI_ToolTipManager::GetReDisplayDelay();
    UI_ToolTipManager& mTips = *mManager.GetToolTipManager();
    UI_SubViewPtr mFirst = mWindow->Add({10, 10, 200, 50});
    UI_SubViewPtr mSecond = mWindow->Add({300, 10, 30, 200});
    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(ToolTips, ShowBelowTheRestingPointerAndGoWhenItLeaves)
{
    mInput.MoveTo(*mFirst);
    EXPECT_EQ(TipText(), L"");
    mInput.Leave();

    mUser.MoveTo(*mFirst, {5, 5});
    ASSERT_TRUE(TipShows(L"First"));
    EXPECT_EQ(TipRect().Origin(), Point32(115, 135));

    mFirst->UI_SetToolTip(L"Changed", 80);
    mFirst->UI_SetToolTip(L"Changed", 90);
    EXPECT_EQ(TipText(), L"Changed");
    EXPECT_EQ(SendMessageW(FindTip(), TTM_GETMAXTIPWIDTH, 0, 0), 80);

    mUser.MoveTo(*mWindow, {250, 250});
    EXPECT_EQ(FindTip(), nullptr);
}

TEST_F(ToolTips, ANeighboursFollowsAtOnceButOnlyJustAfterAnother)
{
    mUser.MoveTo(*mFirst);
    ASSERT_TRUE(TipShows(L"First"));
    UI_ToolTipManager::SetInitialDisplayDelay(1000);
    UI_ToolTipManager::SetReDisplayDelay(1000);
    mUser.MoveTo(*mSecond);
    EXPECT_TRUE(TipShows(L"Second"));

    UI_ToolTipManager::SetReDisplayDelay(0);
    EXPECT_EQ(mTips.GetDisplayDelay(), 1000);
}

TEST_F(ToolTips, StayForATimeThatGrowsWithTheText)
{
    for (const auto& [length, seconds] : {std::pair(0, 5), {50, 5}, {51, 10}, {100, 10}, {101, 20}})
        EXPECT_EQ(UI_ToolTipManager::GetDisplayTime(UTF16String(length, 'x')), seconds) << length;

    mUser.MoveTo(*mFirst);
    ASSERT_TRUE(TipShows(L"First"));
    EXPECT_TRUE(PumpUntil([] { return !FindTip(); }));
}

TEST_F(ToolTips, AnAncestorsShowsForAChildOnlyWhenItAgrees)
{
    mInput.MoveTo(*AddChild(*mFirst, {0, 0, 20, 20}));
    PumpFor(Milliseconds(150));
    EXPECT_EQ(TipText(), L"");

    const auto group = mWindow->Add<GroupWithTip>({10, 100, 50, 50});
    group->UI_SetToolTip(L"Group");
    mInput.MoveTo(*AddChild(*group, {0, 0, 20, 20}));
    EXPECT_EQ(TipText(), L"Group");
}

TEST_F(ToolTips, GoWithACaptureADeactivationAndTheirOwner)
{
    mInput.MoveTo(*mFirst);
    ASSERT_TRUE(mFirst->UI_DisplayToolTip(/*force=*/true));
    mManager.BeginInputCapture(
        MakeRef<InputCapture>(mFirst, MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {})));
    EXPECT_EQ(FindTip(), nullptr);
    EXPECT_FALSE(mFirst->UI_DisplayToolTip(/*force=*/true));
    mManager.EndInputCapture(/*cancel=*/false);

    ASSERT_TRUE(mFirst->UI_DisplayToolTip(/*force=*/true));
    mManager.SetApplicationFrontmost(false);
    EXPECT_EQ(FindTip(), nullptr);

    ASSERT_TRUE(mFirst->UI_DisplayToolTip(/*force=*/true));
    mWindow->ChildRemove(mFirst);
    EXPECT_EQ(FindTip(), nullptr);
}

TEST_F(ToolTips, SuspensionsNestAndCopy)
{
    {
        const UI_SuspendToolTips outer;
        {
            UI_SuspendToolTips copy = outer;
            copy = UI_SuspendToolTips();
        }
        mTips.DisplayTip(L"Text", mFirst.get(), 0);
        EXPECT_EQ(FindTip(), nullptr);
    }
    EXPECT_TRUE(mTips.GetTipsEnabled());
}

TEST(ToolTipPlacement, AFollowingTipKeepsOnItsMonitor)
{
    constexpr Point32 kOffset{0, 20};
    constexpr Point32 kTip{80, 20};
    const Rect32 first(0, 0, 1024, 768);
    const Rect32 second(1024, 0, 1280, 1024);
    const struct {
        Point32 pointer;
        Rect32 monitor;
        Point32 corner;
    } kCases[] = {
        {{100, 100}, first, {100, 120}},     // below the pointer
        {{1000, 100}, first, {944, 120}},    // pulled in from the right edge
        {{100, 740}, first, {100, 714}},     // above the pointer, clear of it by 6
        {{1021, 758}, first, {944, 732}},    // both, in the corner
        {{2250, 1000}, second, {2224, 974}}, // on a monitor that is not the first
    };
    for (const auto& each : kCases)
        EXPECT_EQ(PlaceTipByPointer(each.pointer, kOffset, kTip, each.monitor), each.corner) << each.pointer;
}

TEST(ToolTipPlacement, AFixedTipMovesOnlyFromUnderTheCursor)
{
    const Rect32 cursor(400, 400, 32, 32);
    EXPECT_EQ(MoveTipFromUnderCursor({402, 402}, cursor), Point32(402, 432));
    EXPECT_EQ(MoveTipFromUnderCursor({380, 402}, cursor), Point32(380, 402));
    EXPECT_EQ(MoveTipFromUnderCursor({402, 432}, cursor), Point32(402, 432));
}

TEST(ToolTipPlacement, AnAvoidingTipLeavesItsOwnerOverTheNearerEdge)
{
    constexpr Point32 kOffset{0, 20};
    const Rect32 owner(100, 100, 50, 40);
    const struct {
        Point32 pointer;
        Point32 offset;
    } kCases[] = {
        {{115, 115}, {0, 25}}, // the bottom is nearer
        {{145, 105}, {5, 20}}, // the right edge is
        {{140, 110}, {0, 30}}, // as near as each other: the bottom
        {{115, 125}, kOffset}, // the corner is below the owner already
        {{50, 50}, kOffset},   // and here above and left of it
    };
    for (const auto& each : kCases)
        EXPECT_EQ(AvoidOwnerBounds(kOffset, each.pointer, owner), each.offset) << each.pointer;
}

TEST_F(ToolTips, AFixedOneStandsAtItsLocation)
{
    const UI_ToolTipPtr tip = CreateUI_ToolTip(L"Fixed", mFirst.get(), {200.5f, 300.4f}, 0);
    EXPECT_EQ(TipRect().Origin(), Point32(201, 300));
    tip->UpdateTooltipText(L"Updated");
    EXPECT_EQ(TipText(), L"Updated");
}

TEST_F(ToolTips, NeedAnOwnerInAWindow)
{
    EXPECT_THROW(CreateUI_ToolTip(L"Text", MakeRef<UI_SubView>().get(), 0), qelcore::config::Error);
    EXPECT_THROW(CreateUI_ToolTip(L"Text", nullptr, 0), qelcore::config::Error);
}

} // namespace
} // namespace qelui::ui::window_tests
