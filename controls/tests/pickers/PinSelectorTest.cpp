/*
 * Clicks pin selectors of three by three and two by two pins and checks them through their getters
 * and what they draw. The fixture's helpers draw a selector on a recording canvas and read the
 * fill calls back, so geometry and marked pins can be compared as plain values. Selectors made by
 * the fixture append the values they report to one shared list, so an empty list proves that
 * nothing was reported. Pins count row by row from 0, and the index one past the last pin stands
 * for no pin at all.
 */
#include <qelui/controls/pickers/PinSelectorColors.h>
#include <qelui/controls/pickers/UI_PinSelector.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <stdexcept>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;

constexpr float kSize = UI_PinSelector::kRecommendedSize;

PinSelectorValueType Pin(long index)
{
    return UI_PinSelector::ConvertToValueType(index);
}

class PinSelectorTest : public WindowTest {
protected:
    /// The fills of the pins as drawn, in index order.
    std::vector<RectF> PinFills(const UI_PinSelector& selector)
    {
        RecordingCanvas canvas(40, 40);
        selector.UI_Draw(canvas.GetLimner());
        std::vector<RectF> fills;
        for (const DrawCall& call : canvas.GetCalls(DrawKind::Fill))
            fills.push_back(call.bounds);
        return fills;
    }

    /// Which pins are drawn as selected.
    std::vector<long> MarkedPins(const UI_PinSelector& selector)
    {
        RecordingCanvas canvas(40, 40);
        selector.UI_Draw(canvas.GetLimner());
        const limner::ColorRGBA selected = selector.GetThemeColor(kPinSelectedFill);
        std::vector<long> marked;
        // A fill's place among the calls is taken as the pin's index. This holds only while the
        // selector fills nothing but its pins, in index order.
        const auto fills = canvas.GetCalls(DrawKind::Fill);
        for (std::size_t i = 0; i < fills.size(); ++i)
            if (fills[i].color == selected)
                marked.push_back(static_cast<long>(i));
        return marked;
    }

    std::vector<PinSelectorValueType> mReported;
    UI_PinSelectorPtr mSelector = MakeSelector(PinSelectorType::ThreeByThree);

    UI_PinSelectorPtr MakeSelector(PinSelectorType type)
    {
        auto selector = mWindow->Add<UI_PinSelector>({10, 10, kSize, kSize}, type);
        selector->SetSelectionChangedCallback([this](PinSelectorValueType value) { mReported.push_back(value); });
        return selector;
    }
};

TEST_F(PinSelectorTest, LaysOutItsPinsFromEdgeToEdge)
{
    // Pins 3 wide start at 1, 8 and 15, so their centres lie at 2.5, 9.5 and 16.5 on both axes.
    // The clicks in the next test are chosen by these centres.
    EXPECT_THAT(PinFills(*mSelector), ElementsAre(RectF(1, 1, 3, 3), RectF(8, 1, 3, 3), RectF(15, 1, 3, 3),
                                                  RectF(1, 8, 3, 3), RectF(8, 8, 3, 3), RectF(15, 8, 3, 3),
                                                  RectF(1, 15, 3, 3), RectF(8, 15, 3, 3), RectF(15, 15, 3, 3)));
    const auto corners = MakeSelector(PinSelectorType::TwoByTwo);
    // In a frame that is not square each axis is spread by itself: the last column starts at 30 -
    // 1 - 3 = 26, the last row at 20 - 1 - 3 = 16.
    corners->UI_SetLocalRectF({0, 0, 30, 20});
    EXPECT_THAT(PinFills(*corners),
                ElementsAre(RectF(1, 1, 3, 3), RectF(26, 1, 3, 3), RectF(1, 16, 3, 3), RectF(26, 16, 3, 3)));

    // The frame joins the outer pins only, with one unsmoothed stroke.
    RecordingCanvas canvas(40, 40);
    mSelector->UI_Draw(canvas.GetLimner());
    const DrawCall frame = canvas.GetCalls(DrawKind::Stroke).front();
    EXPECT_EQ(frame.path, "M 5 2.5 L 7 2.5 M 12 2.5 L 14 2.5 M 5 16.5 L 7 16.5 M 12 16.5 L 14 16.5 "
                          "M 2.5 5 L 2.5 7 M 2.5 12 L 2.5 14 M 16.5 5 L 16.5 7 M 16.5 12 L 16.5 14");
    EXPECT_EQ(frame.antiAlias, limner::AntiAliasPolicy::None);
    EXPECT_EQ(frame.color, mSelector->GetThemeColor(kPinOutline));
}

TEST_F(PinSelectorTest, AClickNearACornerMarksThatPinAlone)
{
    // A selection made in code is not reported, so the list below holds the clicked pin only.
    mSelector->SetSelection(Pin(4));
    mInput.Click(*mSelector, {17, 1});
    EXPECT_EQ(mSelector->GetSelection(), Pin(2));
    EXPECT_THAT(mReported, ElementsAre(Pin(2)));
    EXPECT_THAT(MarkedPins(*mSelector), ElementsAre(2));

    // Halfway between two centres the lower index wins.
    mInput.Click(*mSelector, {6, 2.5f});
    EXPECT_EQ(mSelector->GetSelection(), Pin(0));

    // Neither a right click over pin 8 nor a left click on pin 4 of a disabled selector may select
    // or report, so pin 0 stays.
    mInput.Click(*mSelector, {18, 18}, ui::MouseButton::Right);
    mSelector->SetDisabled(true);
    mInput.Click(*mSelector, {9.5f, 9.5f});
    EXPECT_EQ(mSelector->GetSelection(), Pin(0));
    EXPECT_THAT(mReported, ElementsAre(Pin(2), Pin(0)));

    // Without a callback a click still selects.
    mSelector->SetDisabled(false);
    mSelector->SetSelectionChangedCallback(nullptr);
    // Column 1 of row 2 gives index 2 * 3 + 1 = 7.
    mInput.Click(*mSelector, {9.5f, 18});
    EXPECT_EQ(mSelector->GetSelection(), Pin(7));
}

TEST_F(PinSelectorTest, SetSelectionChecksTheValueBeforeItChangesAnything)
{
    EXPECT_TRUE(mSelector->IsValueUnknown());
    // An unknown value reads as index 9, the same as a known choice of no pin; only IsValueKnown
    // tells the two apart.
    EXPECT_EQ(mSelector->GetSelection(), Pin(9));
    mSelector->SetSelection(Pin(9));
    EXPECT_TRUE(mSelector->IsValueKnown());
    EXPECT_THAT(MarkedPins(*mSelector), ElementsAre());

    mSelector->SetSelection(Pin(5));
    // The largest index allowed is 9, so 10 is the first one refused. Pin 5 must survive each
    // throw, in the getter and in the drawing.
    for (const long wrong : {10L, -1L, 1000L}) {
        EXPECT_THROW(mSelector->SetSelection(Pin(wrong)), std::out_of_range);
        EXPECT_EQ(mSelector->GetSelection(), Pin(5));
        EXPECT_THAT(MarkedPins(*mSelector), ElementsAre(5));
    }
    EXPECT_TRUE(mReported.empty());

    const auto corners = MakeSelector(PinSelectorType::TwoByTwo);
    // The limit follows the layout: index 5 is a pin among nine, but with four pins the last index
    // allowed is 4.
    EXPECT_THROW(corners->SetSelection(Pin(5)), std::out_of_range);
    corners->SetSelection(Pin(3));
    corners->SetValueUnknown();
    EXPECT_EQ(corners->GetSelection(), Pin(4));
    EXPECT_THAT(MarkedPins(*corners), ElementsAre());
}

TEST_F(PinSelectorTest, AnUnknownTypeHasNoPinsAndTakesNoClick)
{
    const auto odd = MakeSelector(static_cast<PinSelectorType>(7));
    EXPECT_THAT(PinFills(*odd), ElementsAre());
    // In the other layouts this point lies on pin 0.
    mInput.Click(*odd, {2, 2});
    EXPECT_TRUE(mReported.empty());
}

} // namespace
} // namespace qelui::controls
