/*
 * Checks the helpers that the file and folder dialogs share, and one cancelled run of the folder
 * chooser. The name helpers are plain functions tested with tables. The others need real windows:
 * disabling an owner and giving it back works on a WindowStates list filled by one call and
 * consumed by the other, and the browser's callback is called directly with a fake browser window.
 * The chooser test runs last, with delayed calls that cancel whatever dialog is open.
 */
#include <qelui/dialogs/navigation/OS_NavigationDialog.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace qelui::dialogs {
namespace {

using namespace qelui::testing;

// A dot counts when it stands after the last separator, slash or backslash: in "v1.2\notes" it
// belongs to the folder, so ".txt" is appended. An empty extension removes the dot as well, and an
// empty name stays empty instead of becoming ".txt".
TEST(NavigationNamesTest, ExtensionsAreReplacedOnlyAfterTheLastSeparator)
{
    const struct {
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* expected;
    } kCases[] = {
        {L"archive.tar.gz", L"zip", L"archive.tar.zip"},
        {L"archive.tar.gz", L"", L"archive.tar"},
        {L"notes", L"txt", L"notes.txt"},
        {L"v1.2\\notes", L"txt", L"v1.2\\notes.txt"},
        {L"v1.2/notes.md", L"txt", L"v1.2/notes.txt"},
        {L"picture.", L"png", L"picture.png"},
        {L"", L"txt", L""},
    };
    for (const auto& test : kCases)
        EXPECT_EQ(ReplaceFileExtension(test.name, test.extension), test.expected) << test.name;
}

// A type without default extension leaves the name alone; it does not strip the extension as
// ReplaceFileExtension does for an empty one. Index 2 is past the two types and changes nothing
// either.
TEST(NavigationNamesTest, TheInitialNameTakesTheSelectedTypesExtension)
{
    const std::vector<FileDialogFilterInfo> filters{{L"Tables", L"csv", L"csv"}, {L"All", L"*", L""}};
    EXPECT_EQ(GetInitialFileName(L"report.txt", filters, 0), L"report.csv");
    EXPECT_EQ(GetInitialFileName(L"report.txt", filters, 1), L"report.txt");
    EXPECT_EQ(GetInitialFileName(L"report.txt", filters, 2), L"report.txt");
    EXPECT_EQ(GetInitialFileName(L"", filters, 0), L"");
}

TEST(NavigationNamesTest, PatternsPutAStarDotBeforeEachExtension)
{
    EXPECT_EQ(GetFilterPattern({L"", L"jpg;jpeg", L""}), L"*.jpg;*.jpeg");
    EXPECT_EQ(GetFilterPattern({L"", L"*", L""}), L"*.*");
    EXPECT_EQ(GetFilterPattern({L"", L"", L""}), L"*.");
}

class NavigationTest : public WindowTest {};

// The list holds four windows, the owner first and then the three it owns, each with its earlier
// state. The window that was disabled before must stay so, and the handle destroyed in between
// must not disturb giving back the others.
TEST_F(NavigationTest, TheOwnerAndTheWindowsItOwnsAreDisabledAndGivenBackUnlessGone)
{
    const HWND owner = mWindow->GetPlatformWindow();
    const auto makeOwned = [&](bool enabled) {
        const HWND window =
            CreateWindowExW(0, L"STATIC", L"owned", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
        EnableWindow(window, enabled);
        return window;
    };
    const HWND enabled = makeOwned(true);
    const HWND disabled = makeOwned(false);
    const HWND destroyed = makeOwned(true);

    WindowStates states;
    EXPECT_EQ(DisableOwnerWindowsForNativeModal(mWindow.get(), states), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindowEnabled(enabled));
    EXPECT_EQ(states.front(), std::pair(owner, true));
    EXPECT_EQ(states.size(), 4u);
    DestroyWindow(destroyed);
    ReenableOwnerWindows(states);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(enabled));
    EXPECT_FALSE(IsWindowEnabled(disabled));
    DestroyWindow(enabled);
    DestroyWindow(disabled);
}

TEST_F(NavigationTest, ANodeOutsideEveryWindowMakesTheActiveWindowTheOwner)
{
    const auto loose = MakeRef<ui::UI_SubView>();
    WindowStates states;
    EXPECT_EQ(DisableOwnerWindowsForNativeModal(loose.get(), states), GetActiveWindow());
    ReenableOwnerWindows(states);
    EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
}

/// A window that records the status texts that the browser's callback sends it.
struct BrowserStandIn {
    BrowserStandIn(HWND parent, const Rect32& frame)
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, frame.x, frame.y, frame.width, frame.height, parent,
                                 nullptr, nullptr, nullptr);
        // Stored before the procedure is replaced, because Procedure reads it for each message.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        previous =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~BrowserStandIn() { DestroyWindow(window); }

    // Copies the texts, since their pointers are good for the duration of the message, and then
    // passes the message on like the others.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<BrowserStandIn*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == BFFM_SETSTATUSTEXTW)
            self->statusTexts.push_back(reinterpret_cast<const wchar_t*>(lParam));
        if (message == BFFM_SETSELECTIONW)
            self->selections.push_back(reinterpret_cast<const wchar_t*>(lParam));
        return CallWindowProcW(self->previous, window, message, wParam, lParam);
    }

    HWND window;
    WNDPROC previous;
    std::vector<std::wstring> statusTexts;
    std::vector<std::wstring> selections;
};

TEST_F(NavigationTest, BrowserCallbackTitlesCentresPreselectsAndShowsTheSelectedPath)
{
    wchar_t folder[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    std::wstring existing = folder;
    // The callback reports a folder without it, and the comparisons below are exact.
    existing.pop_back(); // Without the trailing backslash.
    RECT owner{};
    GetWindowRect(mWindow->GetPlatformWindow(), &owner);

    BrowserStandIn browser(mWindow->GetPlatformWindow(), {0, 0, 100, 60});
    const FolderBrowseData data{existing.c_str(), kNavCenterOnOwner.GetWord(), L"Pick a folder"};
    EXPECT_EQ(BrowseForFolderCallback(browser.window, BFFM_INITIALIZED, 0, reinterpret_cast<LPARAM>(&data)), 0);
    wchar_t title[64];
    GetWindowTextW(browser.window, title, 64);
    EXPECT_STREQ(title, L"Pick a folder");
    RECT placed{};
    GetWindowRect(browser.window, &placed);
    // The window is 100 wide and 60 high. With an owner from 200 to 1000, the left edge is 200 +
    // (800 - 100) / 2 = 550.
    EXPECT_EQ(placed.left, owner.left + (owner.right - owner.left - 100) / 2);
    EXPECT_EQ(placed.top, owner.top + (owner.bottom - owner.top - 60) / 2);
    EXPECT_THAT(browser.selections, ::testing::ElementsAre(existing));

    // A missing default directory is not preselected.
    const FolderBrowseData missing{L"C:\\no such folder here", 0, L""};
    BrowseForFolderCallback(browser.window, BFFM_INITIALIZED, 0, reinterpret_cast<LPARAM>(&missing));
    // Still the one selection from the first call.
    EXPECT_EQ(browser.selections.size(), 1u);

    PIDLIST_ABSOLUTE items = ILCreateFromPathW(existing.c_str());
    ASSERT_NE(items, nullptr);
    BrowseForFolderCallback(browser.window, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(items), 0);
    // The list belongs to the test, which frees it after the callback has returned; the recorded
    // status text is a copy.
    ILFree(items);
    EXPECT_THAT(browser.statusTexts, ::testing::ElementsAre(existing));
}

// The folder really exists under a name in braces that the shell could take for an identifier. The
// item must lead back to the folder's own path. An empty path gives no item, and no item gives an
// empty path.
TEST_F(NavigationTest, ShellItemsGiveTheirOwnPathEvenWhenTheirNameReadsAsAKnownFolder)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}";
    CreateDirectoryW(folder.c_str(), nullptr);
    IShellItem* item = CreateShellItemFromPath(folder);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(GetShellItemPath(item), folder);
    RemoveDirectoryW(folder.c_str());
    EXPECT_EQ(CreateShellItemFromPath(L""), nullptr);
    EXPECT_EQ(GetShellItemPath(nullptr), L"");
}

TEST_F(NavigationTest, CancellingTheFolderChooserAnswersNothingAndGivesTheOwnerBack)
{
    OS_FolderChooserDialog chooser(mWindow.get(), kNavCenterOnOwner);
    chooser.SetWindowTitle(L"Choose");
    // Longer than MAX_PATH, so it cannot be an ordinary default folder; the chooser has to open
    // regardless.
    chooser.SetDefaultDirectory(std::wstring(300, L'x'));
    int dialogsSeen = 0;
    const ModalWatchdog watchdog;
    std::function<void()> cancelNext = [&] {
        const HWND active = GetActiveWindow();
        // The test's own window is left alone, so a call that comes when no dialog is open does
        // nothing and is not counted.
        if (active && active != mWindow->GetPlatformWindow()) {
            ++dialogsSeen;
            PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
        }
    };
    const DelayedCall first(cancelNext, Milliseconds(500));
    // Would cancel and count a second dialog, if one opened after the first was cancelled. Without
    // it such a dialog would block RunModal.
    const DelayedCall second(cancelNext, Milliseconds(2500));
    chooser.RunModal();
    EXPECT_EQ(chooser.GetResponse(), OS_NavigationDialog::kResponseCancel);
    EXPECT_EQ(chooser.GetDirectory(), qelcore::filesupport::Dir());
    EXPECT_EQ(dialogsSeen, 1); // No classic browser after the cancel.
    EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
    EXPECT_EQ(GetActiveWindow(), mWindow->GetPlatformWindow());
}

} // namespace
} // namespace qelui::dialogs
