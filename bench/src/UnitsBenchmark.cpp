/*
 * Times three workloads on the unit number controls, each against a baseline run through TimeRatio
 * for the same number of rounds. Typing is compared with a plain text edit, creation and
 * destruction with bare native windows, and a unit change with the same change on fewer controls.
 * The first two build a shown window and place their fields on a shared grid; the third needs no
 * window, but works through the registry that UnitHandlerRegistry::Get returns. The Figure objects
 * at the end tie each measuring function to its name.
 */
#include "Benchmark.h"

#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>
#include <qelui/testing/UITest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace qelui::bench {
namespace {

using controls::NumberEditUnit;
using controls::UI_HotTextUnitNumber;
using controls::UI_TextEdit;
using controls::UI_UnitNumberEdit;
using testing::TestWindow;

constexpr int kTypedCharacters = 200;
constexpr wchar_t kTypedUnit[] = L"1in + 2mm ";
constexpr long kFieldCount = 200;
constexpr Point32 kFieldSize{90, 22};
constexpr long kColumns = 10;
// Comes to 900 by 440: ten columns of 90 and twenty rows of 22. Keep kFieldCount a multiple of
// kColumns, because the integer division drops a partly filled last row.
constexpr Rect32 kFrame{0, 0, kColumns* kFieldSize.x, kFieldCount / kColumns* kFieldSize.y};
constexpr long kManyFollowers = 1'000;
constexpr long kFewFollowers = 100;
constexpr auto kFollowedUnit = static_cast<controls::CustomNumberEditUnit>(9001);
constexpr int kRounds = 7;
constexpr int kPresetCount = 20;
constexpr unsigned long kStepperAndPresets = UI_UnitNumberEdit::kStepper | UI_UnitNumberEdit::kPopupList;

// Fills the grid row by row: index 23 gives column 3, row 2, so the corner is at (270, 44).
Rect32 FrameOfField(long index)
{
    return {Point32(index % kColumns * kFieldSize.x, index / kColumns * kFieldSize.y), kFieldSize};
}

testing::TestWindowPtr MakeShownWindow()
{
    testing::GetNodeManager();
    const auto window = MakeRef<TestWindow>(kFrame);
    window->UI_Show(true);
    return window;
}

/// Sends the characters one WM_CHAR each to the native field that has the focus, after emptying it.
void TypeInto(UI_TextEdit& edit)
{
    edit.UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
    edit.SelectAll();
    edit.ReplaceSelection(nullptr);
    // Must follow the focus change above, since GetFocus is what yields the native window that
    // receives the characters.
    const HWND field = GetFocus();
    const std::wstring_view pattern = kTypedUnit;
    // The pattern has 10 characters, so 200 keystrokes repeat it 20 times.
    for (int i = 0; i < kTypedCharacters; ++i)
        SendMessageW(field, WM_CHAR, pattern[static_cast<std::size_t>(i) % pattern.size()], 0);
}

double KeystrokeVersusText()
{
    const auto window = MakeShownWindow();
    const auto units = window->Add<UI_UnitNumberEdit>(RectF(FrameOfField(0)), kStepperAndPresets);
    units->SetUnits(NumberEditUnit::MM);
    for (int i = 1; i <= kPresetCount; ++i)
        units->PopupListAppend(std::to_wstring(i) + L" mm");
    // Leaves room for 800 characters, well above the 200 typed.
    units->SetMaximumCharacters(4 * kTypedCharacters);
    const auto text = window->Add<UI_TextEdit>(RectF(FrameOfField(1)));
    return TimeRatio([&] { TypeInto(*units); }, [&] { TypeInto(*text); }, kRounds);
}

double CreateVersusNative()
{
    const auto window = MakeShownWindow();
    const auto ours = [&] {
        for (long i = 0; i < kFieldCount; ++i)
            window->Add<UI_UnitNumberEdit>(RectF(FrameOfField(i)), kStepperAndPresets);
        // Empties the window inside the timed part, so every round starts without children and
        // destruction counts on both sides.
        window->DeleteChildren();
    };
    const auto native = [&] {
        std::vector<HWND> windows;
        for (long i = 0; i < kFieldCount; ++i) {
            const Rect32 frame = FrameOfField(i);
            const HWND combo =
                CreateWindowW(L"ComboBox", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, frame.x, frame.y, frame.width,
                              frame.height, window->GetPlatformWindow(), nullptr, nullptr, nullptr);
            windows.push_back(combo);
            windows.push_back(CreateWindowW(UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | UDS_ALIGNLEFT, 0, 0, 0, 0,
                                            window->GetPlatformWindow(), nullptr, nullptr, nullptr));
        }
        std::ranges::for_each(windows, DestroyWindow);
    };
    return TimeRatio(ours, native, kRounds);
}

/// Makes the hot-text numbers, has their unit change once, and destroys them.
void FollowOnce(long count)
{
    controls::UnitHandlerRegistry& registry = controls::UnitHandlerRegistry::Get();
    // The previous call left this unit at Inch, so without this reset the later switch to Inch
    // would change nothing.
    registry.SetNativeUnit(kFollowedUnit, NumberEditUnit::MM);
    std::vector<controls::UI_HotTextUnitNumberPtr> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        numbers.push_back(MakeRef<UI_HotTextUnitNumber>());
        numbers.back()->SetCustomUnit(kFollowedUnit);
    }
    registry.SetNativeUnit(kFollowedUnit, NumberEditUnit::Inch);
}

double FollowGrowth()
{
    testing::GetNodeManager();
    // Ten times the followers: linear work takes about ten times as long, quadratic about a
    // hundred.
    return TimeRatio([] { FollowOnce(kManyFollowers); }, [] { FollowOnce(kFewFollowers); }, kRounds);
}

const Figure kKeystroke{"units.keystroke_vs_text", 1.5, KeystrokeVersusText};
const Figure kCreate{"units.create_vs_native", 1.25, CreateVersusNative};
const Figure kFollow{"units.follow_growth", 15, FollowGrowth};

} // namespace
} // namespace qelui::bench
