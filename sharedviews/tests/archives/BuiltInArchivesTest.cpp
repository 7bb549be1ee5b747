// Every archive that the library carries builds, and the dialog or panel made of it opens and closes, in the default
// theme and in a dark one.

#include <qelui/sharedviews/console/ConsoleView.h>

#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/dialogs/archived/UI_PagedDialog.h>
#include <qelui/dialogs/archived/UI_ProgressDialog.h>
#include <qelui/dialogs/archived/UI_TabStopDialog.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/win32/System.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowCount.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <map>
#include <set>

namespace qelui::sharedui {
namespace {

using namespace qelui::testing;
using ui::UI_NodePtr;

/// The key that every node archive holds, and no other property list.
constexpr char kArchiveVersionKey[] = "UINodeArchive";

/// The names of the library's own archives, as its module holds them, among its other XML resources.
std::set<UTF16String> BuiltInArchiveNames(const utility::ResourceManager& resources)
{
    std::set<UTF16String> names;
    const auto add = [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
        if (!IS_INTRESOURCE(name))
            reinterpret_cast<std::set<UTF16String>*>(found)->insert(name);
        return TRUE;
    };
    EnumResourceNamesW(utility::GetLibraryModule(), L"XML", add, reinterpret_cast<LONG_PTR>(&names));
    std::erase_if(names, [&resources](const UTF16String& name) {
        qelcore::proplist::PropList list;
        qelcore::proplist::utils::ReadPropList(ui::ReadArchiveResource(resources, name), list);
        return !list.HasKey(kArchiveVersionKey);
    });
    return names;
}

UTF16String Upper(UTF16String text)
{
    std::ranges::transform(text, text.begin(), [](wchar_t unit) { return static_cast<wchar_t>(std::towupper(unit)); });
    return text;
}

/// Turns the default theme's palette to its negative while it lives: light faces go dark and dark text light, as in a
/// dark theme, and every painter runs with colours other than the default ones.
class DarkDefaultTheme {
public:
    DarkDefaultTheme()
    {
        for (std::size_t id = 0; id < ui::kThemeColorCount; ++id) {
            const limner::ColorRGBA& color = mSaved->GetColor(id);
            mTheme.SetColor(id, {1 - color.red, 1 - color.green, 1 - color.blue, color.alpha});
        }
        mTheme.NotifyThemeChanged();
    }
    ~DarkDefaultTheme()
    {
        for (std::size_t id = 0; id < ui::kThemeColorCount; ++id)
            mTheme.SetColor(id, mSaved->GetColor(id));
        mTheme.NotifyThemeChanged();
    }
    DarkDefaultTheme(const DarkDefaultTheme&) = delete;
    DarkDefaultTheme& operator=(const DarkDefaultTheme&) = delete;

private:
    ui::Theme& mTheme = ui::Theme::Get();
    const ui::ThemePtr mSaved = mTheme.Clone();
};

/// The brightness, from 0 to 3 * 255, of a pixel of a window's client area once it has painted.
int BrightnessAt(HWND window, const POINT& point)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC surface = GetDC(window);
    const COLORREF pixel = GetPixel(surface, point.x, point.y);
    ReleaseDC(window, surface);
    return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel);
}

/// Runs a dialog's modal loop and, inside it, checks that its window shows and reads a pixel of it; then closes it as
/// its close box does. Answers the pixel's brightness.
int OpenAndClose(ui::OS_Dialog& dialog, const std::function<void()>& run)
{
    // A flat place of the background near the top left corner of every archived dialog.
    constexpr POINT kProbe{4, 4};
    int brightness = -1;
    const ModalWatchdog watchdog;
    const DelayedCall call([&] {
        const HWND window = dialog.GetPlatformWindow();
        EXPECT_TRUE(IsWindowVisible(window));
        brightness = BrightnessAt(window, kProbe);
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    run();
    EXPECT_TRUE(call.HasRun());
    EXPECT_FALSE(IsWindowVisible(dialog.GetPlatformWindow()));
    return brightness;
}

/// Opens the dialog or panel that is made of an archive in a test's window, closes it, and answers the brightness of
/// a pixel of its background.
using Opener = std::function<int(testing::TestWindow& window, const limner::SupplierInterface* supplier)>;

/// By the archive's name, in capitals as the module holds it.
const std::map<UTF16String, Opener>& Openers()
{
    static const std::map<UTF16String, Opener> kOpeners{
        {Upper(L"UI_ProgressDialog"),
         [](testing::TestWindow& window, const limner::SupplierInterface* supplier) {
             const auto dialog = MakeRef<dialogs::UI_ProgressDialog>(supplier, L"Copying", L"Copying 3 files.", &window,
                                                                     /*frameless=*/false, /*cancelable=*/true);
             return OpenAndClose(*dialog, [&] { dialog->RunModal(); });
         }},
        {Upper(L"UI_PagedDialog"),
         [](testing::TestWindow& window, const limner::SupplierInterface* supplier) {
             const auto dialog = MakeRef<dialogs::UI_PagedDialog>(supplier, L"Settings", &window);
             return OpenAndClose(*dialog, [&] { dialog->RunModalAndProcessResponse(/*focusPageList=*/true); });
         }},
        {Upper(L"UI_TabStopDialog"),
         [](testing::TestWindow& window, const limner::SupplierInterface* supplier) {
             struct NoStops : controls::TabStopClientInterface {
                 controls::TabStopInfo GetTabStop(std::int32_t) const override { return {}; }
                 void SetTabStop(std::int32_t, const controls::TabStopInfo&) override {}
                 void RemoveTabStop(std::int32_t) override {}
                 std::int32_t GetTabStopCount() const override { return 0; }
             };
             const auto dialog =
                 MakeRef<dialogs::UI_TabStopDialog>(MakeRef<NoStops>(), supplier, L"Tabs", PointF(40, 40), 0, &window);
             return OpenAndClose(*dialog, [&] { dialog->RunModal(); });
         }},
        {Upper(L"ConsoleView"),
         [](testing::TestWindow& window, const limner::SupplierInterface* supplier) {
             // The console is a panel that a host places in a window of its own.
             constexpr POINT kInTheOutput{190, 100};
             const auto console = MakeRef<ConsoleView>(supplier);
             console->UI_SetLocalRectF({0, 0, 380, 280});
             window.ChildPushBack(console);
             console->UI_Show(true);
             console->ShowView(ConsoleView::kConsole);
             PumpUntilSettled();
             const int brightness = BrightnessAt(window.GetPlatformWindow(), kInTheOutput);
             window.ChildRemove(console);
             return brightness;
         }},
    };
    return kOpeners;
}

class BuiltInArchivesTest : public WindowTest {};

TEST_F(BuiltInArchivesTest, EveryArchiveOfTheLibraryIsOpenedBelow)
{
    std::set<UTF16String> opened;
    for (const auto& [name, opener] : Openers())
        opened.insert(name);
    EXPECT_EQ(BuiltInArchiveNames(*mManager.GetResourceManager()), opened);
}

class BuiltInArchiveTest : public BuiltInArchivesTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(BuiltInArchiveTest, BuildsAndItsDialogOpensAndClosesInBothThemes)
{
    const UTF16String name = Upper(GetParam());
    const limner::SupplierInterface* supplier = mManager.GetOSDrawSupplier();
    std::map<bool, int> brightness;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const std::optional<DarkDefaultTheme> theme = dark ? std::make_optional<DarkDefaultTheme>() : std::nullopt;
        ui::UI_NodeIDMap ids;
        const UI_NodePtr root =
            ui::UI_NodeBuilder::LoadViewFromXML(*mManager.GetResourceManager(), supplier, name, ids);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(ids.empty());

        const int windowsBefore = CountThreadWindows();
        brightness[dark] = Openers().at(name)(*mWindow, supplier);
        PumpUntilSettled();
        EXPECT_EQ(CountThreadWindows(), windowsBefore) << "a window of the dialog is left";
    }
    EXPECT_LT(brightness[true], brightness[false]) << "the dark theme does not reach it";
}

INSTANTIATE_TEST_SUITE_P(Library, BuiltInArchiveTest,
                         ::testing::Values(L"ConsoleView", L"UI_PagedDialog", L"UI_ProgressDialog",
                                           L"UI_TabStopDialog"));

} // namespace
} // namespace qelui::sharedui
