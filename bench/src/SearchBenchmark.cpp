#include "Benchmark.h"

#include <qelui/controls/text/UI_SearchBox.h>
#include <qelui/testing/UITest.h>

#include <memory>
#include <string>

namespace qelui::bench {
namespace {

using controls::UI_SearchBox;

constexpr long kManyTerms = 3'000;
constexpr long kFewTerms = 300;
constexpr long kShownTerms = 6;
constexpr int kKeystrokes = 20;
constexpr int kRounds = 7;
constexpr Rect32 kFrame{0, 0, 300, 60};
/// No term holds it: each keystroke's filter walks the whole history.
constexpr wchar_t kUnmatchedLetter = L'q';

/// A shown search box whose history holds so many terms.
struct Searching {
    explicit Searching(long terms)
    {
        window->UI_Show(true);
        auto history = std::make_shared<UI_SearchBox::SearchHistory>();
        for (long i = 0; i < terms; ++i)
            history->push_back(L"term " + std::to_wstring(i));
        box->SetSearchHistoryMaxSize(terms);
        box->SetSearchHistoryDisplayMaxSize(kShownTerms);
        box->SetSearchHistory(history);
    }

    /// Types letters into the emptied field, one WM_CHAR each.
    void Type() const
    {
        box->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
        box->SelectAll();
        box->ReplaceSelection(nullptr);
        const HWND field = GetFocus();
        for (int i = 0; i < kKeystrokes; ++i)
            SendMessageW(field, WM_CHAR, kUnmatchedLetter, 0);
    }

    testing::TestWindowPtr window = MakeRef<testing::TestWindow>(kFrame);
    controls::UI_SearchBoxPtr box =
        window->Add<UI_SearchBox>(RectF(10, 10, 200, 21), /*hasDropDown=*/true, /*keepsHistory=*/true);
};

double KeystrokeGrowth()
{
    testing::GetNodeManager();
    const Searching many(kManyTerms);
    const Searching few(kFewTerms);
    return TimeRatio([&] { many.Type(); }, [&] { few.Type(); }, kRounds);
}

const Figure kKeystroke{"search.keystroke_growth", 15, KeystrokeGrowth};

} // namespace
} // namespace qelui::bench
