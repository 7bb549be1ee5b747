/*
 * Checks that dialog positions survive from one run of the program to the next, through a real
 * file in a temporary folder. Ending the shared manager and initialising it again stands for a new
 * run, which reads either the file the manager left behind or one a test composed, intact or
 * damaged. The tests then compare what the manager returns, or where a real dialog opens, with
 * what was stored. Each test starts from a reset manager, so none depends on another.
 */
#include "dialog_host/ButtonsDialog.h"

#include <qelui/controls/dialog_host/PrefManager.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace qelui::ui::dialog_tests {
namespace {

using namespace qelcore::proplist;
using utility::MonitorInfo;

// The largest 32-bit signed value, so adding anything positive to it overflows 32 bits.
constexpr long kMax = std::numeric_limits<std::int32_t>::max();

Rect32 Primary()
{
    Rect32 monitor;
    // ASSERT_TRUE would not compile in a function that returns a value, so after a failure the
    // test goes on with the rectangle as it stands.
    EXPECT_TRUE(utility::OS_MonitorInfo().GetMonitorRect(0, monitor));
    return monitor;
}

/// The text under which the file keeps a dialog's position.
StdString EntryText(const UTF16String& id, std::optional<Rect32> position)
{
    // An entry is a property list of its own, written out as text and later stored as a plain
    // string under DialogInfo. Without a position it stays well formed and merely lacks that key.
    PropList entry;
    entry.SetValue("DialogID", id);
    if (position)
        utils::WriteRect32(entry, "Position", *position);
    StdString text;
    utils::WritePropList(text, entry);
    return text;
}

class PrefManagerTest : public WindowTest {
protected:
    PrefManagerTest() { PrefManager::Initialize(mFolder.wstring(), /*reset=*/true); }
    ~PrefManagerTest() override
    {
        // The manager has to end before its folder goes. The error_code overload reports a failed
        // removal instead of throwing, which in a destructor would end the program.
        PrefManager::Finalize();
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    static PrefManager& Prefs() { return *PrefManager::GetPrefManager(); }
    /// Ends the program's run and starts the next, as far as saved positions go.
    void Restart() const
    {
        // With the old manager gone, what the next one knows has to come from the file.
        PrefManager::Finalize();
        PrefManager::Initialize(mFolder.wstring(), /*reset=*/false);
    }

    std::filesystem::path FilePath() const { return mFolder / L"QELDialogPrefs" / L"QELDialogPrefs.xml"; }

    /// Writes the file as a run on other monitors would have left it, and reads it.
    void StartWithFile(const std::function<void(PropList& monitors)>& writeMonitors,
                       const std::vector<std::pair<StdString, StdString>>& dialogs) const
    {
        // The live manager must end before its file is replaced. Initialising without a reset then
        // keeps the composed file, where a reset would discard it.
        PrefManager::Finalize();
        PropList file;
        PropList* const dialogInfo = file.NewSubList("DialogInfo");
        for (const auto& [key, text] : dialogs)
            dialogInfo->SetValue(key, text);
        writeMonitors(*file.NewSubList("MonitorInfo"));
        utils::SavePropList(FilePath().wstring(), file);
        PrefManager::Initialize(mFolder.wstring(), /*reset=*/false);
    }

    static std::function<void(PropList&)> Monitors(const std::vector<Rect32>& monitors)
    {
        // The vector is captured by value because the function outlives the argument: the case
        // tables call it long after the temporary list is gone.
        return [monitors](PropList& list) {
            for (std::size_t index = 0; index < monitors.size(); ++index)
                utils::WriteRect32(list, MonitorInfo::MonitorKey(index), monitors[index]);
            // The count must be stored unsigned; a signed one makes the saved positions unusable,
            // as a case further down checks.
            list.SetValue(MonitorInfo::kMonitorCountKey, static_cast<unsigned long>(monitors.size()));
        };
    }

    static std::optional<Rect32> Saved(const UTF16String& id)
    {
        // An entry that is not found becomes an empty optional, which equals no rectangle, so
        // comparing the result directly with an expected one also fails when nothing was saved.
        Rect32 rect;
        return Prefs().GetWindowPositionAndSize(id, rect) ? std::optional(rect) : std::nullopt;
    }

    // The process id keeps test programs that run at the same time out of each other's files.
    // Members are initialised before the constructor's body, so the path is ready there although
    // it is declared last.
    const std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("qelui-dialog-prefs-" + std::to_string(GetCurrentProcessId()));
};

TEST_F(PrefManagerTest, AMovedDialogOpensWhereItWasInTheNextRun)
{
    constexpr Point32 kMove{-37, 23};
    Point32 movedTo;
    {
        ButtonsDialog dialog(mWindow.get());
        dialog.dialog->UI_SetNodeID("Tests.Moved");
        dialog.dialog->Position();
        RunWhile(dialog, [&] {
            const Rect32 frame = dialog.dialog->UI_GetGlobalStructureRect().Translated(kMove);
            // SWP_NOSIZE makes the two zeros for width and height count for nothing; the window
            // only moves.
            SetWindowPos(dialog.GetWindow(), nullptr, frame.x, frame.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            movedTo = frame.Origin();
            InputDriver(*dialog.dialog, InputRoute::System).PressKey(Key::Return);
        });
    }
    {
        ButtonsDialog unnamed(mWindow.get());
        unnamed.dialog->Position();
        RunWhile(unnamed, [&] { InputDriver(*unnamed.dialog, InputRoute::System).PressKey(Key::Escape); });
    }
    // Both dialogs are destroyed by now, so the next one can learn the position only through the
    // file. It gets its id before Position(), since the saved place is looked up by id.
    Restart();

    ButtonsDialog again(mWindow.get());
    again.dialog->UI_SetNodeID("Tests.Moved");
    again.dialog->Position();
    EXPECT_EQ(again.dialog->UI_GetGlobalStructureRect().Origin(), movedTo);
    EXPECT_FALSE(Saved(L"UI_Dialog")); // A dialog without an id of its own is not remembered.
}

TEST_F(PrefManagerTest, APositionOffScreenComesBackWithinReach)
{
    Prefs().SetWindowPosition(L"Tests.Lost", {-20000, 30000, 0, 0});
    Restart();
    ButtonsDialog dialog(mWindow.get());
    dialog.dialog->UI_SetNodeID("Tests.Lost");
    dialog.dialog->Position();

    const Rect32 frame = dialog.dialog->UI_GetGlobalStructureRect();
    // Enough of the top edge to grab: some part of a strip this high must overlap the monitor.
    constexpr long kTitleStrip = 10;
    EXPECT_TRUE(Primary().Intersects({frame.x, frame.y, frame.width, kTitleStrip})) << frame;
    EXPECT_EQ(Saved(L"Tests.Lost").value_or(Rect32()).Origin(),
              Point32(-20000, 30000)); // Where it was stays on record.
}

TEST_F(PrefManagerTest, PositionsFollowTheMonitorsOfTheRun)
{
    const Rect32 primary = Primary();
    const Rect32 doubled(0, 0, primary.width * 2, primary.height * 2);
    const Rect32 beside(primary.width, 0, primary.width, primary.height);
    // Positions scale by the size of the monitor area now against then, and the expected values
    // assume that monitor 0 is the only one in this run. Two monitors side by side double only the
    // width, yet y goes from 60 to 30 as well, so one factor serves both axes. A dialog on none of
    // the saved monitors keeps its numbers. In the last case 10 + kMax exceeds 32 bits: the origin
    // shrinks to 0 while the size stays at kMax.
    const struct {
        const char* name;
        std::vector<Rect32> monitors;
        Rect32 saved, expected;
    } kCases[] = {
        {"one monitor, half as large now", {doubled}, {200, 120, 100, 80}, {100, 60, 50, 40}},
        {"two monitors then, one now", {primary, beside}, {100, 60, 50, 40}, {50, 30, 25, 20}},
        {"corners on no monitor", {doubled.Translated(5000, 5000)}, {100, 60, 50, 40}, {100, 60, 50, 40}},
        {"the same monitor", {primary}, {-300, 60, 50, 40}, {-300, 60, 50, 40}},
        {"huge numbers", {{0, 0, 1, 1}, {1, 0, 1, 1}}, {kMax, kMax, kMax, kMax}, {kMax, kMax, kMax, kMax}},
        {"huge sums", {{0, 0, kMax, kMax}}, {10, 10, kMax, kMax}, {0, 0, kMax, kMax}},
    };
    for (const auto& [name, monitors, saved, expected] : kCases) {
        SCOPED_TRACE(name);
        StartWithFile(Monitors(monitors), {{"Tests.Dialog", EntryText(L"Tests.Dialog", saved)}});
        EXPECT_EQ(Saved(L"Tests.Dialog"), expected);
    }
}

TEST_F(PrefManagerTest, ADamagedFileOnlyLosesWhatItNoLongerHolds)
{
    const Rect32 primary = Primary();
    PropList shortPosition;
    // A rectangle needs four values.
    shortPosition.SetValue("Position", std::vector<std::int32_t>{1, 2, 3});
    StdString shortPositionText;
    utils::WritePropList(shortPositionText, shortPosition);

    // Saved with a second monitor, so that positions are halved now.
    StartWithFile(Monitors({primary, primary.Translated(primary.width, 0)}),
                  {{"Tests.Kept", EntryText(L"Tests.Kept", Rect32(100, 60, 50, 40))},
                   {"Tests.NoPosition", EntryText(L"Tests.NoPosition", std::nullopt)},
                   {"Tests.ShortPosition", shortPositionText},
                   {"Tests.NotAList", "<no list"}});
    EXPECT_EQ(Saved(L"Tests.Kept"), Rect32(50, 30, 25, 20));
    for (const wchar_t* lost : {L"Tests.NoPosition", L"Tests.ShortPosition", L"Tests.NotAList"})
        EXPECT_FALSE(Saved(lost)) << lost;

    // The next run writes what is left, with the monitors of this run, and reads it unchanged.
    Restart();
    // The file now has to name this run's monitors. With the two old ones still in it, x would be
    // halved again, from 50 to 25.
    EXPECT_EQ(Saved(L"Tests.Kept"), Rect32(50, 30, 25, 20));
}

TEST_F(PrefManagerTest, PositionsNeedTheMonitorsTheyWereSavedOn)
{
    // The entry itself is valid in every case, so only the monitor list can be the reason for its
    // loss.
    const auto position = EntryText(L"Tests.Dialog", Rect32(100, 60, 50, 40));
    const struct {
        const char* name;
        std::function<void(PropList&)> monitors;
    } kCases[] = {
        {"no monitors", Monitors({})},
        {"no count", [](PropList& list) { utils::WriteRect32(list, MonitorInfo::MonitorKey(0), Primary()); }},
        {"a count signed",
         [](PropList& list) {
             utils::WriteRect32(list, MonitorInfo::MonitorKey(0), Primary());
             list.SetValue(MonitorInfo::kMonitorCountKey, 1L);
         }},
        {"a monitor missing",
         [](PropList& list) {
             utils::WriteRect32(list, MonitorInfo::MonitorKey(0), Primary());
             // The count promises two monitors, but only the key for index 0 exists.
             list.SetValue(MonitorInfo::kMonitorCountKey, 2UL);
         }},
        {"a monitor of three values",
         [](PropList& list) {
             list.SetValue(MonitorInfo::MonitorKey(0), std::vector<std::int32_t>{0, 0, 640});
             list.SetValue(MonitorInfo::kMonitorCountKey, 1UL);
         }},
    };
    for (const auto& [name, monitors] : kCases) {
        SCOPED_TRACE(name);
        StartWithFile(monitors, {{"Tests.Dialog", position}});
        EXPECT_FALSE(Saved(L"Tests.Dialog"));
        Prefs().SetWindowPosition(L"Tests.Dialog", {7, 8, 0, 0}); // Still works in memory and on file.
        Restart();
        EXPECT_EQ(Saved(L"Tests.Dialog"), Rect32(7, 8, 0, 0));
    }
}

TEST_F(PrefManagerTest, AFileThatIsNoXMLGivesAnEmptyManager)
{
    PrefManager::Finalize();
    {
        // The text breaks off inside a key. The inner scope closes the stream, so the text is on
        // disk before the manager reads it.
        std::ofstream file(FilePath(), std::ios::binary);
        file << "<?xml version='1.0'?><proplist><key>DialogInfo";
    }
    PrefManager::Initialize(mFolder.wstring(), /*reset=*/false);
    ASSERT_NE(PrefManager::GetPrefManager(), nullptr);
    EXPECT_FALSE(Saved(L"Tests.Dialog"));
}

TEST_F(PrefManagerTest, InitializingAgainKeepsThePositions)
{
    Prefs().SetWindowPosition(L"Tests.Dialog", {7, 8, 0, 0});
    // There is no Finalize() before this call: initialising over a live manager must not lose what
    // it holds.
    PrefManager::Initialize(mFolder.wstring(), /*reset=*/false);
    EXPECT_EQ(Saved(L"Tests.Dialog"), Rect32(7, 8, 0, 0));

    // A reset takes effect at once, both in memory and on disk.
    PrefManager::Initialize(mFolder.wstring(), /*reset=*/true);
    EXPECT_FALSE(Saved(L"Tests.Dialog"));
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

TEST_F(PrefManagerTest, PositionAndSizeAreWrittenApart)
{
    // Only the origin is stored; the width and height of 50 are ignored, as the size of 0 below
    // shows.
    Prefs().SetWindowPosition(L"Tests.Dialog", {300, 200, 50, 50});
    Rect32 rect(300, 200, 80, 80);
    ASSERT_TRUE(Prefs().GetWindowSize(L"Tests.Dialog", rect));
    EXPECT_EQ(rect, Rect32(300, 200, 0, 0));

    // Here the origin of 0, 0 is ignored in turn, and the saved one stays.
    Prefs().SetWindowSize(L"Tests.Dialog", {0, 0, 120, 90});
    EXPECT_EQ(Saved(L"Tests.Dialog"), Rect32(300, 200, 120, 90));
    rect = {250, 150, 10, 10};
    ASSERT_TRUE(Prefs().GetWindowSize(L"Tests.Dialog", rect));
    // 300 + 120 - 250 = 170 wide and 200 + 90 - 150 = 140 high.
    EXPECT_EQ(rect, Rect32(250, 150, 170, 140)); // It reaches to the saved right and bottom edges.
    ASSERT_TRUE(Prefs().GetWindowPosition(L"Tests.Dialog", rect));
    EXPECT_EQ(rect, Rect32(300, 200, 170, 140));

    // For an unknown id the caller's rectangle must stay untouched.
    rect = {1, 2, 3, 4};
    EXPECT_FALSE(Prefs().GetWindowPosition(L"Tests.Other", rect));
    EXPECT_EQ(rect, Rect32(1, 2, 3, 4));
}

} // namespace
} // namespace qelui::ui::dialog_tests
