#include "Benchmark.h"

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/controls/units/UnitHandlerRegistry.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {
namespace {

using controls::UI_TextEdit;

constexpr int kAppends = 2'000;
constexpr wchar_t kLine[] = L"A line of output from a long task\r\n";
constexpr int kEvaluations = 20'000;
constexpr Rect32 kEditFrame{0, 0, 400, 300};

/// The multi-line text edit against a bare edit control, each taking the same appends from empty.
double AppendOverhead()
{
    testing::GetNodeManager();
    const auto window = MakeRef<testing::TestWindow>();
    const auto edit = window->Add<UI_TextEdit>(RectF(kEditFrame), controls::kEditMultiLine);
    const HWND bare = CreateWindowW(L"EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL,
                                    kEditFrame.x, kEditFrame.y, kEditFrame.width, kEditFrame.height,
                                    window->GetPlatformWindow(), nullptr, nullptr, nullptr);
    SendMessageW(bare, EM_SETLIMITTEXT, 0, 0);

    const auto ours = [&] {
        edit->SetValue({});
        for (int i = 0; i < kAppends; ++i)
            edit->AppendText(kLine);
    };
    const auto native = [&] {
        SetWindowTextW(bare, L"");
        for (int i = 0; i < kAppends; ++i) {
            const auto length = static_cast<WPARAM>(GetWindowTextLengthW(bare));
            SendMessageW(bare, EM_SETSEL, length, static_cast<LPARAM>(length));
            SendMessageW(bare, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kLine));
        }
    };
    const double ratio = TimeRatio(ours, native, /*rounds=*/5);
    DestroyWindow(bare);
    return ratio;
}

/// A length with two units against the plain number that it comes to.
double ExpressionVersusNumber()
{
    const controls::UnitHandlerRegistry& units = controls::UnitHandlerRegistry::Get();
    const UTF16String expression = L"1in + 2mm";
    const UTF16String number = L"27.4";
    return TimeRatio(
        [&] {
            double points = 0;
            for (int i = 0; i < kEvaluations; ++i)
                units.CalculateToBaseUnit(expression, controls::NumberEditUnit::MM, /*reference=*/0, points);
            Consume(points);
        },
        [&] {
            double value = 0;
            for (int i = 0; i < kEvaluations; ++i)
                value += qelcore::utility::StringToNumber(number);
            Consume(value);
        });
}

constexpr Rect32 kLabelWindowFrame{0, 0, 400, 40};
constexpr RectF kLabelFrame{10, 10, 380, 20};
constexpr std::size_t kLongLabel = 100'000;
constexpr std::size_t kShortLabel = 100;

/// Words of a round's own, to the length asked: no label is one that an earlier round drew or measured.
UTF16String LabelText(std::size_t length, int round)
{
    UTF16String text = L"Round " + std::to_wstring(round) + L":";
    for (int word = 0; text.size() < length; ++word)
        text += L" word" + std::to_wstring(word * 31 + round);
    text.resize(length);
    return text;
}

/// The first paint of a label of a long text, of which the label's width shows a little, against the first paint of a
/// short one: a new label each round, in a shown window. The texts are made before the round, as a host has its text
/// before it gives it to a label: making one of 100,000 characters takes longer than the label's paint.
double LongLabelPaintVersusShort()
{
    testing::GetNodeManager();
    const auto window = MakeRef<testing::TestWindow>(kLabelWindowFrame);
    int round = 0;
    UTF16String longText, shortText;
    const auto prepare = [&] {
        longText = LabelText(kLongLabel, ++round);
        shortText = LabelText(kShortLabel, ++round);
    };
    const auto paint = [&](const UTF16String& text) {
        const auto label = window->Add<controls::UI_StaticText>(kLabelFrame);
        label->SetValue(text);
        RedrawWindow(window->GetPlatformWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        window->DeleteChildren();
    };
    return TimeRatioAfter(prepare, [&] { paint(longText); }, [&] { paint(shortText); }, /*rounds=*/5);
}

const Figure kAppend{"text.append_overhead", 1.25, AppendOverhead};
const Figure kLongLabelPaint{"text.long_label_paint_vs_short", 5, LongLabelPaintVersusShort};
const Figure kExpression{"text.expression_vs_number", 20, ExpressionVersusNumber};

} // namespace
} // namespace qelui::bench
