#include "FaceResources.h"

#include <qelui/core/config/Error.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/sharedviews/welcome/ButtonArea.h>
#include <qelui/sharedviews/welcome/CheckboxArea.h>
#include <qelui/sharedviews/welcome/MRUHotTextBtn.h>
#include <qelui/sharedviews/welcome/PNGDrawingBackground.h>
#include <qelui/sharedviews/welcome/QELWelcomeDlog.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/UITest.h>

namespace qelui::sharedui {
namespace {

using namespace qelui::testing;

constexpr int kNewFile = 11, kOpenFile = 12, kRecent = 20, kExit = 30, kKey = 40;

TEST(CmdButtonLayoutTest, IconAndLabelInBothLayouts)
{
    struct Case {
        WelcomeDlgVersion version;
        PointF iconSize;
        bool down;
        PointF icon, anchor;
        float width;
    };
    const RectF row(0, 0, 270, 23), tile(0, 0, 145, 115);
    constexpr float kAscent = 10, kDescent = 3;
    const Case cases[] = {
        {WelcomeDlgVersion::Columns, {16, 16}, false, {4, 3.5f}, {25, 15}, 241},
        {WelcomeDlgVersion::Columns, {16, 16}, true, {5, 4.5f}, {25, 15}, 241},
        {WelcomeDlgVersion::Columns, {}, false, {4, 11.5f}, {9, 15}, 257},        // no icon: 0 x 0
        {WelcomeDlgVersion::Tiles, {64, 64}, false, {40.5f, 0}, {72.5f, 102}, 0}, // centred over the label
        {WelcomeDlgVersion::Tiles, {64, 64}, true, {42.5f, 2}, {72.5f, 102}, 0},
        {WelcomeDlgVersion::Tiles, {145, 80}, false, {0, 0}, {72.5f, 102}, 0}, // a picture of the tile's width
        {WelcomeDlgVersion::Tiles, {}, true, {74.5f, 2}, {72.5f, 102}, 0},
    };
    for (const Case& c : cases) {
        const RectF& bounds = c.version == WelcomeDlgVersion::Columns ? row : tile;
        const CmdButtonLayout layout = GetCmdButtonLayout(c.version, bounds, c.iconSize, kAscent, kDescent, c.down);
        EXPECT_EQ(layout.icon, c.icon);
        EXPECT_EQ(layout.textAnchor, c.anchor);
        EXPECT_EQ(layout.textWidth, c.width);
    }
}

class WelcomeTest : public WindowTest {
protected:
    WelcomeTest()
    {
        mResources.files[L"Upper.png"] = MakePNG(300, 200, {240, 240, 250, 255});
        mResources.files[L"Lower.png"] = MakePNG(320, 50, {220, 220, 230, 255});
        mResources.files[L"Icon.png"] = MakePNG(16, 16, {40, 90, 200, 255});
    }

    std::unique_ptr<QELWelcomeDlog> MakeWelcome(WelcomeDlgVersion version, const UTF16String& extra = {},
                                                float brightness = -1)
    {
        return std::make_unique<QELWelcomeDlog>(&mResources, mWindow.get(), L"Welcome", L"Upper", L"Lower", L"Exit",
                                                L"Start", version, L"Recent", L"Learn", brightness, extra);
    }

    static RectF FrameOf(const QELWelcomeDlog& welcome, std::size_t index)
    {
        return welcome.GetWindow()->GetDialogViewContainer()->ChildGet(index)->UI_GetLocalRectF(/*inParent=*/true);
    }

    /// Runs the screen, doing `act` inside its loop.
    static std::int32_t Run(QELWelcomeDlog& welcome, std::function<void()> act)
    {
        const ModalWatchdog watchdog;
        const DelayedCall call([&] {
            EXPECT_TRUE(QELWelcomeDlog::WelcomeScreenIsRunning());
            act();
        });
        const std::int32_t result = welcome.ExecDlog();
        EXPECT_TRUE(call.HasRun());
        EXPECT_FALSE(QELWelcomeDlog::WelcomeScreenIsRunning());
        return result;
    }

    FaceResources mResources;
};

TEST_F(WelcomeTest, ViewsSitByIndexInBothLayouts)
{
    for (const auto& [version, extra, count] :
         {std::tuple(WelcomeDlgVersion::Tiles, L"", 6u), std::tuple(WelcomeDlgVersion::Columns, L"", 13u),
          std::tuple(WelcomeDlgVersion::Columns, L"More", 15u)}) {
        const auto welcome = MakeWelcome(version, extra);
        const auto& container = *welcome->GetWindow()->GetDialogViewContainer();
        EXPECT_EQ(container.ChildSize(), count);
        EXPECT_FALSE(container.ChildGet(3)->UI_IsShown()) << "the exit link waits for an id";
        welcome->UpdateLayout(/*center=*/false);
        EXPECT_EQ(FrameOf(*welcome, 0), RectF(0, 0, 300, 200));
        EXPECT_EQ(FrameOf(*welcome, 1), RectF(0, 200, 320, 125));
        EXPECT_EQ(FrameOf(*welcome, 2), RectF(0, 325, 320, 50));
    }
}

TEST_F(WelcomeTest, TwoScreensShareTheirPicturesUntilTheLastGoes)
{
    auto first = MakeWelcome(WelcomeDlgVersion::Tiles);
    const auto second = MakeWelcome(WelcomeDlgVersion::Tiles);
    first->UpdateLayout(/*center=*/false);
    first.reset();
    const auto& lower =
        dynamic_cast<PNGDrawingBackground&>(*second->GetWindow()->GetDialogViewContainer()->ChildGet(2));
    EXPECT_EQ(lower.GetImageSize(), Point32(320, 50)) << "read after the other screen went";
}

TEST_F(WelcomeTest, PlacesThatDoNotExistRaiseAndANullParentIsRefused)
{
    EXPECT_THAT(
        [&] {
            QELWelcomeDlog(&mResources, nullptr, L"", L"", L"", L"", L"", WelcomeDlgVersion::Tiles, L"", L"", 0, L"");
        },
        RaisesContractError());
    const auto welcome = MakeWelcome(WelcomeDlgVersion::Columns);
    for (const auto place : {WelcomeDlgBtnPlace::ExtraGroup, WelcomeDlgBtnPlace(7), WelcomeDlgBtnPlace(-1)})
        EXPECT_THAT([&] { welcome->AddActionBtn(L"New", L"Icon", kNewFile, L"", place); },
                    RaisesKey(qelcore::config::kInvalidTypeConversionKey));
    EXPECT_NO_THROW(welcome->AddActionBtn(L"New", L"Icon", kNewFile, L"", WelcomeDlgBtnPlace::RightLower));
    const auto tiles = MakeWelcome(WelcomeDlgVersion::Tiles);
    EXPECT_NO_THROW(tiles->AddActionBtn(L"New", L"Icon", kNewFile, L"", WelcomeDlgBtnPlace(7)))
        << "tiles have only their row";
}

TEST_F(WelcomeTest, ButtonGroupsGrowByRowsOrTiles)
{
    const auto columns = MakeWelcome(WelcomeDlgVersion::Columns);
    const WelcomeDlgBtnPlace left = WelcomeDlgBtnPlace::LeftColumn;
    columns->AddActionBtn(L"New", L"Icon", kNewFile, L"", left);
    columns->AddActionBtn(L"Open", L"Icon", kOpenFile, L"", left);
    const auto& area = dynamic_cast<ButtonArea&>(*columns->GetWindow()->GetDialogViewContainer()->ChildGet(9));
    EXPECT_EQ(area.GetButtonCount(), 2);
    EXPECT_EQ(area.ChildGet(1)->UI_GetLocalRectF(true), RectF(0, 23, 270, 23));
    EXPECT_EQ(PointF(area.GetAreaWidth(), area.GetAreaHeight()), PointF(271, 46));

    const auto tiles = MakeWelcome(WelcomeDlgVersion::Tiles);
    for (int i = 0; i < 3; ++i)
        tiles->AddActionBtn(L"Tile", L"Icon", kNewFile + i, L"", left);
    const auto& row = dynamic_cast<ButtonArea&>(*tiles->GetWindow()->GetDialogViewContainer()->ChildGet(1));
    EXPECT_EQ(row.ChildGet(0)->UI_GetLocalRectF(true), RectF(104, 5, 145, 115));
    EXPECT_EQ(row.ChildGet(2)->UI_GetLocalRectF(true), RectF(394, 5, 145, 115));
    tiles->RemoveActionButtons(left);
    EXPECT_EQ(row.ChildSize(), 0u);
    EXPECT_EQ(PointF(row.GetAreaWidth(), row.GetAreaHeight()), PointF(104, 125));
}

TEST_F(WelcomeTest, CheckboxesLineUpFromTheLeft)
{
    const auto area = MakeRef<CheckboxArea>();
    for (const float width : {80.0f, 100.0f, 60.0f}) {
        const auto box = MakeRef<ui::UI_SubView>();
        box->UI_SetLocalRectF({0, 16, width, 19});
        area->ChildPushBack(box);
    }
    area->UI_SetLocalRectF({0, 0, 400, 50});
    area->UI_SizeChanged(area->UI_GetLocalRectF());
    std::vector<float> xs;
    area->ForEachChild([&](ui::UI_Node& child) { xs.push_back(child.UI_GetLocalRectF(true).x); });
    EXPECT_EQ(xs, (std::vector<float>{20, 110, 220}));
}

TEST_F(WelcomeTest, RecentRowsStartLowerWithAnExtraGroup)
{
    for (const auto version : {WelcomeDlgVersion::Tiles, WelcomeDlgVersion::Columns}) {
        for (const auto& [extra, top] : {std::pair(L"", 125.0f), std::pair(L"More", 195.0f)}) {
            const auto welcome = MakeWelcome(version, extra);
            welcome->SetMRUList(QELWelcomeDlog::MRUItems{{L"a.doc", L"A"}, {L"b.doc", L"B"}}, kRecent,
                                limner::TextTruncation::EndEllipsis);
            const auto upper = welcome->GetWindow()->GetDialogViewContainer()->ChildGet(0);
            ASSERT_EQ(upper->ChildSize(), 2u);
            EXPECT_EQ(upper->ChildGet(0)->UI_GetLocalRectF(true), RectF(47, top, 400, 20));
            EXPECT_EQ(upper->ChildGet(1)->UI_GetLocalRectF(true), RectF(47, top + 22, 400, 20));
        }
    }
}

TEST_F(WelcomeTest, CentringKeepsTheWindowOnScreen)
{
    mWindow->UI_SetGlobalStructureRect({0, 0, 100, 80});
    const auto welcome = MakeWelcome(WelcomeDlgVersion::Tiles);
    welcome->UpdateLayout(/*center=*/true);
    const Rect32 placed = welcome->GetWindow()->UI_GetGlobalStructureRect();
    EXPECT_EQ(Point32(placed.x, placed.y), Point32(0, 30));
}

TEST_F(WelcomeTest, EachWayOfChoosingEndsTheRunWithItsID)
{
    const auto welcome = MakeWelcome(WelcomeDlgVersion::Columns);
    welcome->AddActionBtn(L"New", L"Icon", kNewFile, L"", WelcomeDlgBtnPlace::LeftColumn);
    const ui::UI_NodePtr button = welcome->GetWindow()->GetDialogViewContainer()->ChildGet(9)->ChildGet(0);
    EXPECT_EQ(Run(*welcome, [&] { mInput.Click(*button); }), kNewFile);
    UTF16String item = L"untouched";
    welcome->GetSelectedMRUItem(item);
    EXPECT_EQ(item, L"untouched");
    EXPECT_THAT([&] { welcome->AddActionBtn(L"New", L"Icon", 1, L"", WelcomeDlgBtnPlace::LeftColumn); },
                RaisesContractError())
        << "the window is gone after the run";
    EXPECT_FALSE(welcome->SetCustomDrawFunction({}));

    const auto terminated = MakeWelcome(WelcomeDlgVersion::Tiles);
    QELWelcomeDlog::TerminateRunningWelcomeScreen(99); // none runs
    EXPECT_EQ(Run(*terminated, [] { QELWelcomeDlog::TerminateRunningWelcomeScreen(kExit); }), kExit);

    const auto closed = MakeWelcome(WelcomeDlgVersion::Tiles);
    EXPECT_EQ(Run(*closed,
                  [&] {
                      const HWND window = closed->GetWindow()->GetPlatformWindow();
                      closed->GetWindow()->UI_DoKeyboardEvent(
                          closed->GetWindow().get(),
                          ui::KeyboardEvent(ui::KeyboardEvent::Action::KeyDown, 0, VK_ESCAPE));
                      closed->GetWindow()->OnEscapeKey();
                      EXPECT_FALSE(closed->GetWindow()->IsClosePosted()) << "Escape does nothing";
                      SendMessageW(window, WM_CLOSE, 0, 0);
                  }),
              0);
    UTF16String none = L"x";
    closed->GetSelectedMRUItem(none);
    EXPECT_EQ(none, L"") << "both ids are 0";
}

TEST_F(WelcomeTest, RecentRowsAndTheExitLinkReportTheirChoice)
{
    const auto welcome = MakeWelcome(WelcomeDlgVersion::Tiles);
    welcome->SetMRUList(QELWelcomeDlog::MRUItemsWithToolTips{{L"tip", {L"C:\\a.doc", L"a.doc"}}}, kRecent,
                        limner::TextTruncation::EndEllipsis);
    auto* row =
        dynamic_cast<MRUHotTextBtn*>(welcome->GetWindow()->GetDialogViewContainer()->ChildGet(0)->ChildGet(0).get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Run(*welcome,
                  [&] {
                      welcome->GetWindow()->UI_UpdateNow();
                      ASSERT_GT(row->GetTextWidth(), 0);
                      EXPECT_FALSE(mInput.Click(*row, {row->GetTextWidth() + 20, 10})) << "beside the label";
                      EXPECT_FALSE(welcome->GetWindow()->IsClosePosted());
                      mInput.Click(*row, {2, 10});
                  }),
              kRecent);
    UTF16String item;
    welcome->GetSelectedMRUItem(item);
    EXPECT_EQ(item, L"C:\\a.doc");

    const auto exiting = MakeWelcome(WelcomeDlgVersion::Columns);
    exiting->SetExitActionId(kExit);
    EXPECT_EQ(Run(*exiting, [&] { mInput.Click(*exiting->GetWindow()->GetDialogViewContainer()->ChildGet(3)); }),
              kExit);
}

TEST_F(WelcomeTest, KeyCommandsIgnoreCapsLockButNotShift)
{
    struct Case {
        ui::ModKeys modKeys;
        bool matches;
    };
    const Case cases[] = {
        {ui::kShiftKey, true},
        {ui::kShiftKey | ui::kCapsLockKey, true},
        {ui::kNoModKeys, false},
        {ui::kCapsLockKey, false},
    };
    for (const Case& c : cases) {
        const auto welcome = MakeWelcome(WelcomeDlgVersion::Tiles);
        welcome->AddKeyCommand(kKey, ui::KeyboardCodeValue::F2, ui::KeyboardEvent::Action::KeyDown,
                               QELWelcomeDlog::kShift);
        const auto& window = welcome->GetWindow();
        window->UI_DoKeyboardEvent(window.get(),
                                   ui::KeyboardEvent(ui::KeyboardEvent::Action::KeyDown, 0, VK_F2, c.modKeys));
        EXPECT_EQ(window->IsClosePosted(), c.matches) << c.modKeys.GetWord();
    }
}

TEST_F(WelcomeTest, BrightnessIsTheScreensOnlyWhileItDraws)
{
    ui::Theme& theme = ui::Theme::Get();
    const float before = theme.GetBrightness();
    const float screen = before > 0.5f ? 0.2f : 0.8f;
    const auto welcome = MakeWelcome(WelcomeDlgVersion::Tiles, L"", screen);
    std::vector<float> seen;
    const auto picture = welcome->GetWindow()->GetDialogViewContainer()->ChildGet(0);
    const auto probe = MakeRef<ui::UI_SubView>();
    probe->UI_SetLocalRectF({0, 0, 10, 10});
    probe->UI_Show(true);
    probe->UI_SetCustomDrawFunction(
        MakeSharedFunction<bool(const ui::UI_Node*, limner::Limner*)>([&](const ui::UI_Node*, limner::Limner*) {
            seen.push_back(ui::Theme::Get().GetBrightness());
            return true;
        }));
    picture->ChildPushBack(probe);
    welcome->UpdateLayout(/*center=*/false);
    welcome->GetWindow()->UI_Show(true);
    welcome->GetWindow()->UI_Invalidate();
    welcome->GetWindow()->UI_UpdateNow();
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), screen);
    EXPECT_FLOAT_EQ(theme.GetBrightness(), before);
    welcome->GetWindow()->UI_Show(false);
}

} // namespace
} // namespace qelui::sharedui
