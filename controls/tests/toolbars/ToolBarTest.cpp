#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/toolbars/ToolBarPopupWindow.h>
#include <qelui/controls/toolbars/UI_ToolBar.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MenuKeys.h>
#include <qelui/testing/ModalWatchdog.h>
#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <tuple>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Info = ToolBarItemInfo;

constexpr float kBarWidth = 300;
constexpr float kBarHeight = 29;

ToolBarItemInfoPtr Tool(std::uint32_t id, std::int32_t column, std::uint32_t paletteColumn = 0, bool active = true)
{
    return Info::CreatePictureButton(id, 0, column, 0, paletteColumn, active, L"SP_Play_Xs_N", L"",
                                     L"tool " + std::to_wstring(id), /*springLoaded=*/true, /*enabled=*/true,
                                     {0, 0, 30, 25});
}

/// Three tools on the bar and one only in the palette, with a palette spacer.
ToolBarItemInfoList Transport()
{
    return {Tool(1, -1, 0), Tool(2, 0, 1), Tool(3, 1, 2), Tool(4, 0, 3, /*active=*/false),
            Info::CreatePaletteSpacer(0, 4)};
}

std::vector<std::uint32_t> ActiveIDs(const ToolBarItemInfoList& items)
{
    std::vector<std::uint32_t> ids;
    for (const auto& info : items)
        if (info->IsActiveControl())
            ids.push_back(info->GetToolID());
    return ids;
}

class ToolBarTest : public ControlTest {
protected:
    ToolBarTest()
    {
        datatransfer::RegisterCustomDataType(kPictureToolBarItemType);
        datatransfer::RegisterCustomDataType(kSpacerToolBarItemType);
    }
    ~ToolBarTest() override
    {
        if (mBar) {
            mBar->PrepareForDeletion();
            mWindow->ChildRemove(mBar);
        }
    }

    UI_ToolBarPtr MakeBar(ToolBarItemInfoList items, float width = kBarWidth)
    {
        mBar = mWindow->Add<UI_ToolBar>({0, 0, width, kBarHeight}, L"Bar");
        mBar->SetButtonClickNotifier(
            MakeSharedFunction<void(unsigned long)>([this](unsigned long id) { mClicked.push_back(id); }));
        mBar->SetResizeNotifier(MakeSharedFunction<void()>([this] { ++mResized; }));
        mBar->SetButtonEditorClosedNotifier(MakeSharedFunction<void()>([this] { ++mClosed; }));
        mBar->AddToolBarItems(items, /*replace=*/true);
        mBar->AddDefaultToolBarItems(items);
        return mBar;
    }

    PictureToolBarItem* ItemOf(std::uint32_t id) const
    {
        for (const auto& child : mBar->GetWell()->Children())
            if (auto* item = dynamic_cast<PictureToolBarItem*>(child.get()); item && item->GetToolID() == id)
                return item;
        return nullptr;
    }

    /// Drops a tool of this bar's name at a point of the well, as a drag from the palette or the bar would.
    void DropTool(std::uint32_t id, const PointF& point, bool spacer = false)
    {
        datatransfer::OS_SendData sent;
        sent.PutAsString(spacer ? kSpacerToolBarItemType : kPictureToolBarItemType,
                         MakeToolBarItemDragText(L"Bar", id));
        datatransfer::OS_ReceiveData data(sent.GetDataObject(), /*ownsReference=*/false);
        long effect = 0;
        ToolBarItemWell& well = *mBar->GetWell();
        ASSERT_TRUE(well.UI_HandleDragEnter(point, data, effect));
        ASSERT_TRUE(well.UI_HandleDragOver(point, data, effect));
        ASSERT_TRUE(well.UI_HandleDrop(point, data, effect));
    }

    /// Chooses OK or Cancel, and waits for the bar to close the editor.
    void Choose(bool cancel)
    {
        ToolBarPopupWindow* popup = mBar->GetPopupWindow();
        ASSERT_TRUE(popup);
        (cancel ? popup->GetCancelButton() : popup->GetOKButton())->PerformAction(true, kNoModKeys, false);
        EXPECT_TRUE(mBar->IsButtonEditorOpen()) << "closed inside the button's message";
        EXPECT_TRUE(PumpUntil([&] { return !mBar->IsButtonEditorOpen(); }));
    }

    const UTF16String mName = L"Bar";
    UI_ToolBarPtr mBar;
    std::vector<unsigned long> mClicked;
    int mResized = 0;
    int mClosed = 0;
};

TEST_F(ToolBarTest, TheWellIsInsetByTheRoomOfTheButtons)
{
    struct Case {
        bool chevron, plus;
        float gap;
        RectF well;
    };
    for (const Case& c : {Case{true, true, 12, {50, 0, 400, 29}}, Case{false, false, 12, {12, 0, 476, 29}},
                          Case{true, false, 0, {19, 0, 462, 29}}}) {
        const auto bar = MakeBar({}, 500);
        bar->AllowChevronButton(c.chevron);
        bar->AllowPlusButton(c.plus);
        bar->SetSideGap(c.gap);
        bar->UI_SetLocalRectF({0, 0, 501, kBarHeight});
        bar->UI_SetLocalRectF({0, 0, 500, kBarHeight});
        EXPECT_EQ(bar->GetWell()->UI_GetLocalRectF(/*inParent=*/true), c.well);
        EXPECT_EQ(bar->GetPlusButton()->UI_IsShown(), c.plus);
        if (c.chevron && c.plus) {
            EXPECT_EQ(bar->GetChevronPopup()->UI_GetLocalRectF(/*inParent=*/true), RectF(452, -1, 19, 19));
            EXPECT_EQ(bar->GetPlusButton()->UI_GetLocalRectF(/*inParent=*/true), RectF(473, 7, 19, 19));
        }
        mBar->PrepareForDeletion();
        mWindow->ChildRemove(mBar);
        mBar.reset();
    }
}

TEST_F(ToolBarTest, TheEditorOpensAboveTheWellUnlessTheMonitorsTopIsNear)
{
    struct Case {
        Rect32 well;
        Point32 size;
        Rect32 monitor;
        Rect32 expected;
    };
    const Point32 size(430, 200);
    const std::vector<Case> cases = {
        {{100, 500, 400, 29}, size, {0, 0, 1920, 1080}, {97, 290, 430, 200}},
        // Too near the top: below the well.
        {{100, 150, 400, 29}, size, {0, 0, 1920, 1080}, {97, 179, 430, 200}},
        // At the right edge it moves left; wider than the monitor, its left edge wins.
        {{1700, 500, 400, 29}, size, {0, 0, 1920, 1080}, {1490, 290, 430, 200}},
        {{100, 500, 400, 29}, {2000, 200}, {0, 0, 1920, 1080}, {0, 290, 2000, 200}},
        // A monitor left of and above the primary one.
        {{-1500, -600, 400, 29}, size, {-1920, -1080, 1920, 1080}, {-1503, -810, 430, 200}},
        {{-500, -1000, 400, 29}, size, {-1920, -1080, 1920, 1080}, {-503, -971, 430, 200}},
        {{-200, -1000, 400, 29}, size, {-1920, -1080, 1920, 1080}, {-430, -971, 430, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI_ToolBar::PlacePopupWindow(c.well, c.size, c.monitor), c.expected) << c.well.x << "," << c.well.y;
}

TEST_F(ToolBarTest, ToolsReportTheirIdsAtThePressUnlessDisabledOrEdited)
{
    const auto bar = MakeBar(Transport());
    mInput.Click(*ItemOf(1)->GetPictureButton());
    EXPECT_THAT(mClicked, ElementsAre(1u));

    bar->EnableTool(2, false);
    mInput.Click(*ItemOf(2)->GetPictureButton());
    EXPECT_THAT(mClicked, ElementsAre(1u));
    EXPECT_FALSE(bar->IsToolEnabled(2));

    // A down tool stays down when the bar makes its items again.
    bar->SetDownState(3, true);
    bar->AddToolBarItems(bar->GetToolBarItems(), /*replace=*/true);
    EXPECT_TRUE(bar->GetDownState(3));

    bar->ShowButtonEditor();
    mInput.Click(*ItemOf(1)->GetPictureButton());
    EXPECT_THAT(mClicked, ElementsAre(1u));
}

TEST_F(ToolBarTest, TheChevronListsHiddenToolsAndReportsOnlyEnabledOnes)
{
    // The well is 32 wide: only the anchor fits.
    const auto bar = MakeBar(Transport(), 132);
    const UI_PicturePopupPtr chevron = bar->GetChevronPopup();
    ASSERT_TRUE(chevron->UI_IsShown());
    EXPECT_THAT(chevron->GetTextItems(), ElementsAre(L"tool 1", L"tool 3"));
    {
        const ModalWatchdog watchdog;
        const MenuKeys keys({VK_UP, VK_RETURN});
        mInput.Click(*chevron);
    }
    EXPECT_THAT(mClicked, ElementsAre(3u));
    EXPECT_EQ(chevron->GetValue(), -1);

    PumpFor(Milliseconds(150));
    bar->EnableTool(1, false);
    {
        const ModalWatchdog watchdog;
        const MenuKeys keys({VK_UP, VK_UP, VK_RETURN});
        mInput.Click(*chevron);
    }
    EXPECT_THAT(mClicked, ElementsAre(3u));

    bar->UI_SetLocalRectF({0, 0, kBarWidth, kBarHeight});
    EXPECT_FALSE(chevron->UI_IsShown());
    EXPECT_TRUE(ItemOf(1)->UI_IsShown());
}

TEST_F(ToolBarTest, TheEditorDisablesTheWindowAndCancelRestoresTheBar)
{
    const auto other = mWindow->Add<UI_TextButton>({0, 100, 80, 20});
    const auto bar = MakeBar(Transport());
    bar->EnableTool(3, false);
    const auto snapshot = [&] {
        std::vector<std::tuple<std::uint32_t, std::int32_t, bool>> records;
        for (const auto& info : bar->GetToolBarItems())
            records.emplace_back(info->GetToolID(), info->GetColumn(), info->IsActiveControl());
        return records;
    };
    const auto before = snapshot();

    bar->ShowButtonEditor();
    ASSERT_TRUE(bar->IsButtonEditorOpen());
    EXPECT_TRUE(bar->GetWell()->InEditingMode());
    EXPECT_TRUE(other->IsDisabled());
    EXPECT_FALSE(bar->UI_IsDisabled());
    EXPECT_TRUE(bar->IsToolEnabled(3)) << "every tool can be moved while editing";
    EXPECT_EQ(mResized, 1);
    // Every tool and the palette spacer, none of the bar's spacers.
    EXPECT_EQ(bar->GetPopupWindow()->GetPalette()->ChildSize(), 5u);

    // Tool 4 from the palette, onto the right of tool 3.
    const RectF right = ItemOf(3)->UI_GetLocalRectF(/*inParent=*/true);
    DropTool(4, {right.x + right.width + 20, 10});
    EXPECT_THAT(ActiveIDs(bar->GetToolBarItems()), ElementsAre(1u, 2u, 3u, 4u));

    Choose(/*cancel=*/true);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(bar->IsToolEnabled(3));
    EXPECT_FALSE(bar->GetWell()->InEditingMode());
    EXPECT_FALSE(other->IsDisabled());
    EXPECT_EQ(mResized, 2);
    EXPECT_EQ(mClosed, 1);
}

TEST_F(ToolBarTest, AnEditorThatTheSystemClosesIsCancelledAndTheBarIsRestored)
{
    const auto other = mWindow->Add<UI_TextButton>({0, 100, 80, 20});
    const auto bar = MakeBar(Transport());
    bar->ShowButtonEditor();
    ASSERT_TRUE(bar->IsButtonEditorOpen());
    const RectF right = ItemOf(3)->UI_GetLocalRectF(/*inParent=*/true);
    DropTool(4, {right.x + right.width + 20, 10});
    ASSERT_THAT(ActiveIDs(bar->GetToolBarItems()), ElementsAre(1u, 2u, 3u, 4u));

    // What Alt+F4 and the system menu's close send to the active editor.
    const HWND editor = bar->GetPopupWindow()->GetPlatformWindow();
    SendMessageW(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !bar->IsButtonEditorOpen(); }));
    EXPECT_THAT(ActiveIDs(bar->GetToolBarItems()), ElementsAre(1u, 2u, 3u));
    EXPECT_FALSE(bar->GetWell()->InEditingMode());
    EXPECT_FALSE(other->IsDisabled());
    EXPECT_EQ(mClosed, 1);
}

TEST_F(ToolBarTest, TheWindowIsActiveAgainAfterTheEditorClosesInEveryWay)
{
    const auto bar = MakeBar(Transport());
    const HWND window = mWindow->GetPlatformWindow();
    // Another window of the program lies right below the editor, where the system looks for one to activate.
    const auto other = MakeRef<TestWindow>();
    mWindow->UI_Activate();
    SetWindowPos(other->GetPlatformWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(GetActiveWindow(), window);

    InputDriver user(*mWindow, InputRoute::System);
    struct Way {
        const char* name;
        std::function<void(ToolBarPopupWindow&)> close;
    };
    const Way ways[] = {
        {"Cancel",
         [](ToolBarPopupWindow& editor) { editor.GetCancelButton()->PerformAction(true, kNoModKeys, false); }},
        {"OK", [](ToolBarPopupWindow& editor) { editor.GetOKButton()->PerformAction(true, kNoModKeys, false); }},
        {"Alt+F4", [&user](ToolBarPopupWindow&) { user.PressKey(Key::F4, kAltKey); }},
        {"the plus button again", [&bar](ToolBarPopupWindow&) { bar->ShowButtonEditor(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bar->ShowButtonEditor();
        ASSERT_TRUE(bar->IsButtonEditorOpen());
        ToolBarPopupWindow& editor = *bar->GetPopupWindow();
        ASSERT_EQ(GetActiveWindow(), editor.GetPlatformWindow());
        way.close(editor);
        EXPECT_TRUE(PumpUntil([&] { return !bar->IsButtonEditorOpen(); }));
        EXPECT_EQ(GetActiveWindow(), window);
        EXPECT_EQ(GetFocus(), window);
    }

    // The user who went to another window meanwhile stays there.
    bar->ShowButtonEditor();
    ASSERT_TRUE(bar->IsButtonEditorOpen());
    other->UI_Activate();
    Choose(/*cancel=*/true);
    EXPECT_EQ(GetActiveWindow(), other->GetPlatformWindow());
}

TEST_F(ToolBarTest, OKKeepsTheLayoutAndDisablesToolsAgain)
{
    for (const bool allDisabled : {false, true}) {
        const auto bar = MakeBar(Transport());
        bar->EnableTool(3, false);
        bar->DisableAllTools(allDisabled);
        bar->ShowButtonEditor();
        const RectF right = ItemOf(3)->UI_GetLocalRectF(/*inParent=*/true);
        DropTool(4, {right.x + right.width + 20, 10});
        Choose(/*cancel=*/false);
        EXPECT_THAT(ActiveIDs(bar->GetToolBarItems()), ElementsAre(1u, 2u, 3u, 4u));
        EXPECT_FALSE(bar->IsToolEnabled(3));
        EXPECT_EQ(bar->IsToolEnabled(1), !allDisabled);
        EXPECT_EQ(bar->IsToolEnabled(4), !allDisabled);
        bar->PrepareForDeletion();
        mWindow->ChildRemove(bar);
        mBar.reset();
    }
}

TEST_F(ToolBarTest, DisablingAllToolsKeepsThoseTheHostDisabled)
{
    const auto bar = MakeBar(Transport());
    bar->EnableTool(2, false);
    bar->DisableAllTools(true);
    bar->DisableAllTools(true);
    EXPECT_FALSE(bar->IsToolEnabled(1));
    EXPECT_TRUE(bar->GetChevronPopup()->IsDisabled());
    bar->DisableAllTools(false);
    EXPECT_TRUE(bar->IsToolEnabled(1));
    EXPECT_FALSE(bar->IsToolEnabled(2));
    EXPECT_FALSE(bar->GetChevronPopup()->IsDisabled());
}

TEST_F(ToolBarTest, ResetLayoutKeepsDownToolsAndThePlusButtonKeepsTheChanges)
{
    const auto bar = MakeBar(Transport());
    bar->SetDownState(2, true);
    bar->ShowButtonEditor();
    const RectF right = ItemOf(3)->UI_GetLocalRectF(/*inParent=*/true);
    DropTool(4, {right.x + right.width + 20, 10});
    const ToolBarPopupWindow* popup = bar->GetPopupWindow();
    const std::size_t paletteItems = popup->GetPalette()->ChildSize();
    ASSERT_TRUE(popup->GetResetButton());
    popup->GetResetButton()->PerformAction(true, kNoModKeys, false);
    EXPECT_THAT(ActiveIDs(bar->GetToolBarItems()), ElementsAre(1u, 2u, 3u));
    EXPECT_TRUE(bar->GetDownState(2));
    EXPECT_TRUE(bar->GetWell()->InEditingMode());
    EXPECT_EQ(popup->GetPalette()->ChildSize(), paletteItems);

    // The palette tool again, and the plus button closes the editor with it.
    DropTool(4, {right.x + right.width + 20, 10});
    bar->GetPlusButton()->PerformAction(true, kNoModKeys, false);
    EXPECT_FALSE(bar->IsButtonEditorOpen());
    EXPECT_THAT(ActiveIDs(bar->GetToolBarItems()), ElementsAre(1u, 2u, 3u, 4u));
}

TEST_F(ToolBarTest, CancelAfterResetLayoutRestoresTheBarFromBefore)
{
    const auto bar = MakeBar(Transport());
    // The bar as the host left it: tool 3 moved to the left and disabled.
    bar->GetToolBarItems()[2]->SetColumn(-2);
    bar->UpdatedToolBarItems();
    bar->EnableTool(3, false);
    bar->ShowButtonEditor();
    bar->GetPopupWindow()->GetResetButton()->PerformAction(true, kNoModKeys, false);
    EXPECT_EQ(bar->GetToolBarItem(3)->GetColumn(), 1) << "the default layout";
    Choose(/*cancel=*/true);
    EXPECT_EQ(bar->GetToolBarItem(3)->GetColumn(), -2);
    EXPECT_FALSE(bar->IsToolEnabled(3));
    EXPECT_TRUE(bar->IsToolEnabled(1));
}

TEST_F(ToolBarTest, ThePaletteSpacerGivesANewSpacerAtEachDrop)
{
    const auto bar = MakeBar(Transport());
    bar->ShowButtonEditor();
    const std::uint32_t paletteSpacer = bar->GetToolBarItems()[4]->GetToolID();
    const RectF right = ItemOf(3)->UI_GetLocalRectF(/*inParent=*/true);
    DropTool(paletteSpacer, {right.x + right.width + 20, 10}, /*spacer=*/true);
    DropTool(paletteSpacer, {right.x + right.width + 30, 10}, /*spacer=*/true);
    std::vector<std::uint32_t> spacers;
    for (const auto& info : bar->GetToolBarItems())
        if (info->GetToolbarItemType() == Info::kSpacer && info->IsActiveControl())
            spacers.push_back(info->GetToolID());
    ASSERT_EQ(spacers.size(), 2u);
    EXPECT_NE(spacers[0], spacers[1]);
    EXPECT_NE(spacers[0], paletteSpacer);
    EXPECT_FALSE(bar->GetToolBarItems()[4]->IsActiveControl()) << "the palette keeps its spacer";
    Choose(/*cancel=*/false);
    EXPECT_EQ(bar->GetToolBarItems().size(), 7u);
}

TEST_F(ToolBarTest, AnEditorClosedBeforeTheDelayIsReportedOnce)
{
    const auto bar = MakeBar(Transport());
    bar->ShowButtonEditor();
    bar->GetPopupWindow()->GetOKButton()->PerformAction(true, kNoModKeys, false);
    bar->GetPlusButton()->PerformAction(true, kNoModKeys, false);
    EXPECT_FALSE(bar->IsButtonEditorOpen());
    PumpFor(Milliseconds(250));
    EXPECT_EQ(mClosed, 1);
    EXPECT_EQ(mResized, 2);
}

TEST_F(ToolBarTest, APreviewThatNothingEndedIsUndoneBeforeTheEditorCloses)
{
    const auto bar = MakeBar(Transport());
    bar->ShowButtonEditor();
    datatransfer::OS_SendData sent;
    sent.PutAsString(kPictureToolBarItemType, MakeToolBarItemDragText(L"Bar", 4));
    datatransfer::OS_ReceiveData data(sent.GetDataObject(), /*ownsReference=*/false);
    long effect = 0;
    const RectF over = ItemOf(2)->UI_GetLocalRectF(/*inParent=*/true);
    ASSERT_TRUE(bar->GetWell()->UI_HandleDragOver({over.x + 5, 10}, data, effect));
    EXPECT_EQ(bar->GetToolBarItems().size(), 6u) << "the placeholder";
    Choose(/*cancel=*/false);
    EXPECT_EQ(bar->GetToolBarItems().size(), 5u);
    EXPECT_THAT(ActiveIDs(bar->GetToolBarItems()), ElementsAre(1u, 2u, 3u));
    std::vector<std::int32_t> columns;
    for (const auto& info : bar->GetToolBarItems())
        columns.push_back(info->GetColumn());
    EXPECT_THAT(columns, ElementsAre(-1, 0, 1, 0, 0));
}

TEST_F(ToolBarTest, ASecondRowIsOfferedWhileEditing)
{
    const auto bar = MakeBar(Transport());
    bar->SetMaxRows(2);
    bar->UpdatedToolBarItems();
    EXPECT_EQ(bar->GetNumRows(), 1u);
    bar->ShowButtonEditor();
    EXPECT_EQ(bar->GetNumRows(), 2u);
    bar->UI_SetLocalRectF({0, 0, kBarWidth, 60});
    DropTool(4, {10, 40});
    const ToolBarItemInfoPtr dropped = bar->GetToolBarItem(4);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->GetRow(), 1u);
    EXPECT_EQ(dropped->GetColumn(), 0);
    bar->ClosePopupWindow();
    EXPECT_EQ(bar->GetNumRows(), 2u);

    // One row again: the second row's tool goes to the end of the first.
    bar->SetMaxRows(1);
    bar->UpdatedToolBarItems();
    EXPECT_EQ(bar->GetToolBarItem(4)->GetRow(), 0u);
    EXPECT_EQ(bar->GetToolBarItem(4)->GetColumn(), 2);

    // An empty second row goes when the editor closes.
    bar->SetMaxRows(2);
    bar->ShowButtonEditor();
    bar->ClosePopupWindow();
    EXPECT_EQ(bar->GetNumRows(), 1u);
}

TEST_F(ToolBarTest, ToolsShowTheLibrarysPicturesUntilTheHostGivesItsOwn)
{
    const auto bar = MakeBar(Transport());
    const auto drawnImages = [&] {
        std::size_t images = 0;
        for (const auto& child : bar->GetWell()->Children())
            images += Paint(*child).GetCalls(DrawKind::Image).size();
        return images;
    };
    EXPECT_EQ(drawnImages(), ActiveIDs(bar->GetToolBarItems()).size()) << "a picture for each tool on the bar";

    // The node manager hands out its resources read-only, and a host may give them as they come.
    const utility::ResourceManager* resources = mManager.GetResourceManager();
    const utility::LimnerImageResourceCache* images = mManager.GetLimnerImageResourceCache();
    bar->SetResourceManagerImageCache(resources, images);
    bar->AddToolBarItems(Transport(), /*replace=*/true);
    EXPECT_EQ(drawnImages(), 3u);
}

TEST_F(ToolBarTest, AfterPrepareForDeletionNoHostFunctionIsCalled)
{
    const auto bar = MakeBar(Transport());
    int images = 0;
    bar->SetGetImageFunction(
        MakeSharedFunction<void(UI_PictureSupplyMessage*, const UTF16String&)>([&](auto*, auto&) { ++images; }));
    bar->ShowButtonEditor();
    const int resized = mResized;
    bar->PrepareForDeletion();
    EXPECT_FALSE(bar->IsButtonEditorOpen());
    EXPECT_EQ(mResized, resized);
    EXPECT_EQ(mClosed, 0);
    images = 0;
    bar->AddToolBarItems(Transport(), /*replace=*/true);
    for (const auto& child : bar->GetWell()->Children())
        Paint(*child);
    mInput.Click(*ItemOf(1)->GetPictureButton());
    EXPECT_EQ(images, 0);
    EXPECT_THAT(mClicked, IsEmpty());
}

TEST_F(ToolBarTest, AHostMayReleaseTheBarFromItsNotifiers)
{
    const auto release = [this] {
        mWindow->ChildRemove(mBar);
        mBar.reset();
    };
    MakeBar(Transport());
    mBar->SetButtonClickNotifier(MakeSharedFunction<void(unsigned long)>([&](unsigned long) { release(); }));
    const UI_PictureButtonPtr button = ItemOf(1)->GetPictureButton();
    mInput.Click(*button);
    EXPECT_FALSE(mBar);

    // And from the notifier of the editor's closing.
    MakeBar(Transport());
    mBar->SetButtonEditorClosedNotifier(MakeSharedFunction<void()>(release));
    mBar->ShowButtonEditor();
    UI_ToolBar* open = mBar.get();
    open->ShowButtonEditor();
    EXPECT_FALSE(mBar);
}

// The editor

TEST_F(ToolBarTest, TheEditorIsLargeEnoughForEveryPaletteCell)
{
    struct Case {
        std::uint32_t row;
        std::uint32_t column;
        Point32 size;
    };
    const std::vector<Case> cases = {
        {0, 0, {430, 200}},
        {3, 9, {534, 222}},
        // All in one palette row: twenty tools need more than the smallest width.
        {0, 19, {1054, 200}},
        {7, 0, {430, 366}},
        {UINT32_MAX, static_cast<std::uint32_t>(INT32_MAX), {32767, 32767}},
    };
    for (const Case& c : cases) {
        const ToolBarItemInfoList items = {
            Info::CreatePictureButton(1, 0, 0, c.row, c.column, true, L"", L"", L"", true, true, {})};
        const auto popup = MakeRef<ToolBarPopupWindow>(mName, mCanvas.GetSupplier(), nullptr, nullptr, nullptr, nullptr,
                                                       nullptr, items, nullptr, /*hasDefaults=*/false);
        EXPECT_EQ(popup->GetPreferredSize(), c.size) << c.row << ", " << c.column;
    }
}

TEST_F(ToolBarTest, TheEditorLaysItsPartsOut)
{
    for (const bool defaults : {false, true}) {
        const ToolBarItemInfoList items = {Tool(1, 0, 0), Info::CreateToolBarSpacer(0, 1),
                                           Info::CreatePaletteSpacer(1, 2)};
        const auto popup = MakeRef<ToolBarPopupWindow>(mName, mCanvas.GetSupplier(), nullptr, nullptr, nullptr, nullptr,
                                                       nullptr, items, nullptr, defaults);
        popup->UI_SetGlobalStructureRect({200, 200, 430, 200});
        EXPECT_EQ(popup->GetPalette()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 34, 430, 122));
        EXPECT_EQ(popup->GetDivider()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 157, 430, 2));
        EXPECT_EQ(popup->GetOKButton()->UI_GetLocalRectF(/*inParent=*/true), RectF(220, 170, 95, 20));
        EXPECT_EQ(popup->GetCancelButton()->UI_GetLocalRectF(/*inParent=*/true), RectF(325, 170, 95, 20));
        EXPECT_EQ(popup->GetResetButton() != nullptr, defaults);
        if (defaults) {
            EXPECT_EQ(popup->GetResetButton()->UI_GetLocalRectF(/*inParent=*/true), RectF(10, 170, 155, 20));
        }
        // The tool and the palette spacer at their cells; the bar's spacer is not offered.
        const auto& cells = popup->GetPalette()->Children();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0]->UI_GetLocalRectF(/*inParent=*/true), RectF(11, 4, 44, 28));
        EXPECT_EQ(cells[1]->UI_GetLocalRectF(/*inParent=*/true), RectF(115, 40, 44, 28));
    }
}

} // namespace
} // namespace qelui::controls
