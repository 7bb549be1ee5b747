/*
 * Checks a bar of joined segments, each with a number as its value: their layout and ids,
 * selection by click, key and call, the focus rules, and the separators' colours. MakeBar builds
 * the bars for most tests, and Selected reads the state of the buttons themselves, so comparing it
 * with GetValue shows whether the two agree. Messages are taken from the log after each action,
 * which separates changes made by the user from those made by SetValue.
 */
#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/controls/toolbars/UI_ButtonBar.h>
#include <qelui/testing/ControlTest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

class ButtonBarTest : public ControlTest {
protected:
    /// A bar of picture segments of the given widths (their pictures are 6 narrower) and the values 1, 2, 3...
    boost::intrusive_ptr<UI_ButtonBar> MakeBar(const std::vector<int>& widths)
    {
        auto bar = mWindow->Add<UI_ButtonBar>({10, 10, 200, 24});
        bar->UI_SetNodeID("Bar");
        // Values start at 1 while GetButtons counts from 0, so the button at index 0 has the value
        // 1.
        double value = 1;
        for (const int width : widths)
            bar->AddImageButton(SupplyImage(width - 6, 10), value++);
        return bar;
    }

    std::vector<double> Selected(const UI_ButtonBar& bar) const
    {
        std::vector<double> on;
        for (const auto& [button, value] : bar.GetButtons())
            if (button->GetValue() == ButtonValue::On)
                on.push_back(value);
        return on;
    }
};

TEST_F(ButtonBarTest, SegmentsFollowEachOtherWithAPixelBetween)
{
    const auto bar = MakeBar({40, 30, 25});
    std::vector<float> xs;
    for (const auto& [button, value] : bar->GetButtons())
        xs.push_back(button->UI_GetLocalRectF(/*inParent=*/true).x);
    // Each segment starts a pixel after the one before: 2, then 2 + 40 + 1 = 43, then 43 + 30 + 1
    // = 74.
    EXPECT_THAT(xs, ElementsAre(2, 43, 74));
    // The segments with their gaps take 99 - 2 = 97, and the bar adds 4. The height of 16 is the
    // picture's 10 plus 6, not the 24 the bar was given.
    EXPECT_EQ(bar->GetButtonbarWidth(), 74 + 25 + 4 - 2);
    EXPECT_EQ(bar->GetButtonbarHeight(), 16);

    // A taller bar stretches its segments to its full height but leaves their positions alone.
    bar->UI_SetLocalRectF({10, 10, 200, 30});
    for (const auto& [button, value] : bar->GetButtons())
        EXPECT_EQ(button->UI_GetLocalRectF(/*inParent=*/true).height, 30);
    EXPECT_EQ(bar->GetButtons()[1].first->UI_GetLocalRectF(/*inParent=*/true).x, 43);

    // An empty bar does not even count the 4 extra pixels. Its value reads 0, so only
    // IsValueUnknown tells this from a segment with the value 0.
    const auto empty = mWindow->Add<UI_ButtonBar>({0, 50, 100, 20});
    EXPECT_EQ(empty->GetButtonbarWidth(), 0);
    EXPECT_EQ(empty->GetValue(), 0);
    EXPECT_TRUE(empty->IsValueUnknown());
}

TEST_F(ButtonBarTest, SegmentIdsCarryTheWholePartOfTheValue)
{
    const auto bar = mWindow->Add<UI_ButtonBar>({0, 0, 200, 24});
    bar->UI_SetNodeID("Bar");
    struct Case {
        double value;
        const char* id;
    };
    // The fraction is cut off towards zero, so -1.5 gives -1 and not -2. NaN gives 0 and values
    // beyond an int stop at its limits, because converting those directly is undefined in C++.
    for (const Case& c : {Case{2.7, "Bar_TextButton_2"}, Case{-1.5, "Bar_TextButton_-1"},
                          Case{std::numeric_limits<double>::quiet_NaN(), "Bar_TextButton_0"},
                          Case{1e20, "Bar_TextButton_2147483647"}, Case{-1e20, "Bar_TextButton_-2147483648"}})
        EXPECT_EQ(bar->AddTextButton(L"T", c.value)->UI_GetNodeID(), c.id);
    EXPECT_EQ(bar->AddImageButton(SupplyImage(8, 8), 4)->UI_GetNodeID(), "Bar_ImageButton_4");
}

TEST_F(ButtonBarTest, ClicksKeepOneSegmentDownAndReportEachChangeOnce)
{
    const auto bar = MakeBar({40, 30, 25});
    MessageLog log(*bar);
    mInput.Click(*bar->GetButtons()[0].first);
    EXPECT_EQ(bar->GetValue(), 1);
    mInput.Click(*bar->GetButtons()[1].first);
    EXPECT_EQ(bar->GetValue(), 2);
    EXPECT_THAT(Selected(*bar), ElementsAre(2));
    EXPECT_EQ(log.TakeFolded(), "changed changed");

    // The selected segment again: it stays down and nothing is sent.
    mInput.Click(*bar->GetButtons()[1].first);
    EXPECT_THAT(Selected(*bar), ElementsAre(2));
    EXPECT_EQ(log.TakeFolded(), "");

    // No segment has the value 5, so the selection stays on 2.
    bar->SetValue(5);
    EXPECT_EQ(bar->GetValue(), 2);
    bar->SetValue(3);
    EXPECT_THAT(Selected(*bar), ElementsAre(3));
    EXPECT_EQ(log.TakeFolded(), "") << "SetValue sends nothing";
    bar->SetValueUnknown();
    EXPECT_TRUE(bar->IsValueUnknown());
    EXPECT_TRUE(Selected(*bar).empty());
}

TEST_F(ButtonBarTest, ArrowKeysMoveOverEnabledSegments)
{
    const auto bar = MakeBar({40, 30, 25, 25});
    // Needed first, as a bar refuses the focus by default.
    bar->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(bar->UI_GainKeyboardFocus(FocusChangeReason::MouseClick));
    MessageLog log(*bar);
    struct Step {
        Key key;
        double value;
        const char* sent;
    };
    // Takes a segment's value, not its index: this disables the second segment, and Right then
    // goes from 1 to 3.
    bar->UI_SetButtonEnabled(2, false);
    const std::vector<Step> steps = {
        {Key::Left, 1, "changed"},  // without a selection the first, whichever arrow
        {Key::Left, 1, ""},         // used, and nothing changes
        {Key::Right, 3, "changed"}, // over the disabled one
        {Key::Right, 4, "changed"}, {Key::Right, 4, ""}, {Key::Left, 3, "changed"}, {Key::Left, 1, "changed"},
    };
    for (const Step& step : steps) {
        // The key counts as used even when the selection is already at an end and stays there, as
        // with Right on 4; it does not wrap around.
        EXPECT_TRUE(mInput.PressKey(step.key));
        EXPECT_EQ(bar->GetValue(), step.value);
        EXPECT_THAT(Selected(*bar), ElementsAre(step.value));
        EXPECT_EQ(log.TakeFolded(), step.sent);
    }

    // With nothing enabled to its left, the key changes nothing.
    bar->UI_SetButtonEnabled(1, false);
    bar->SetValue(3);
    EXPECT_TRUE(mInput.PressKey(Key::Left));
    EXPECT_EQ(bar->GetValue(), 3);
    EXPECT_EQ(log.TakeFolded(), "");

    // Disabling the bar overrides its wish for the focus, makes it pass keys on, and disables the
    // fourth segment too, which was never disabled by itself.
    bar->UI_SetEnabled(false);
    EXPECT_FALSE(bar->UI_DoKeyboardEvent(bar.get(), KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_RIGHT)));
    EXPECT_FALSE(bar->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    EXPECT_TRUE(bar->GetButtons()[3].first->IsDisabled());
}

TEST_F(ButtonBarTest, TheBarTakesTheFocusOnlyWhenTheHostLetsIt)
{
    const auto bar = MakeBar({40, 30});
    EXPECT_FALSE(bar->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    bar->SetWantsKeyboardFocus(true);
    // Even a bar that wants the focus refuses it for the reason Lost.
    EXPECT_FALSE(bar->UI_GainKeyboardFocus(FocusChangeReason::Lost));
    EXPECT_TRUE(bar->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    EXPECT_FALSE(mWindow->Add<UI_ButtonBar>({0, 0, 50, 20})
                     ->UI_DoKeyboardEvent(nullptr, KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_RIGHT)))
        << "an empty bar leaves the keys alone";
}

TEST_F(ButtonBarTest, SeparatorsTakeTheBarsStateColours)
{
    struct Case {
        bool disabled, down, over;
        UI_Color line;
    };
    // Disabled takes precedence over the ordinary colours, and being down selects a second colour
    // in either case. No case combines disabled with the pointer over the bar.
    const std::vector<Case> cases = {
        {false, false, false, kColorButtonOutline},        {false, true, false, kColorButtonOutlinePressed},
        {false, false, true, kColorButtonOutlineRollover}, {false, true, true, kColorButtonOutlineRolloverPressed},
        {true, false, false, kButtonOutlineDisabled},      {true, true, false, kButtonOutlineDisabledPressed},
    };
    for (const Case& c : cases) {
        const auto bar = MakeBar({40, 30, 25});
        bar->SetDisabled(c.disabled);
        bar->SetDownState(c.down);
        // Rollover comes from the pointer and not from a setter, so the pointer has to be moved
        // away again below.
        if (c.over)
            mInput.MoveTo(*bar, {100, 12});
        // Two separators, one pixel right of the segments they follow, a pixel short of the bar's edges.
        std::vector<std::string> lines;
        for (const DrawCall& call : Paint(*bar).GetCalls(DrawKind::Stroke)) {
            // One move and a single line segment make a straight stroke. This filter passes over
            // outlines, which have more segments.
            if (call.path.starts_with("M ") && std::count(call.path.begin(), call.path.end(), 'L') == 1) {
                lines.push_back(call.path);
                EXPECT_EQ(call.color, GetColor(c.line)) << c.disabled << c.down << c.over;
                EXPECT_EQ(call.antiAlias, limner::AntiAliasPolicy::None);
            }
        }
        EXPECT_THAT(lines, ElementsAre("M 43 1 L 43 23", "M 74 1 L 74 23"));
        // The next bar appears at the same place. A pointer left here would give it the rollover
        // colours, and the old bar would still be in the window.
        mInput.MoveTo(*mWindow, {390, 290});
        mWindow->ChildRemove(bar);
    }
}

} // namespace
} // namespace qelui::controls
