/*
 * Checks a control made of two overlapping colour swatches and two buttons: which part a click
 * reaches, where the parts lie in each mode, and what the pair stores. Each part's listener writes
 * its name to one shared log, so a click that reaches a wrong part, or two parts, shows in the
 * text. The last test follows a button that outlives its pair.
 */
#include <qelui/controls/pickers/UI_ColorSwatchPair.h>
#include <qelui/testing/ControlTest.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;

AbstractColorPtr MakeColor(float red, float green, float blue)
{
    return MakeRef<UnManagedRGBA>(ColorRGBA(red, green, blue));
}

/// A pair in its normal layout, away from the window's corner, with a log of which part's listener ran.
class ColorSwatchPairTest : public ControlTest {
protected:
    ColorSwatchPairTest()
    {
        // The parts are laid out when a frame is set, so the frame given to Add is set once more
        // here.
        mPair->UI_SetLocalRectF({40, 30, 45, 45});
        const auto note = [this](const char* part) { return MakeListener([this, part] { mLog.Add(part); }); };
        mPair->NotifyFirstSwatchClick(note("first"));
        mPair->NotifySecondSwatchClick(note("second"));
        mPair->NotifySwapButtonClick(note("swap"));
        mPair->NotifyDefaultsButtonClick(note("defaults"));
    }

    /// Its parts in drawing order: second swatch, first swatch, swap button, defaults button.
    std::vector<UI_NodePtr> Parts() const
    {
        std::vector<UI_NodePtr> parts;
        mPair->ForEachChild([&](UI_Node& child) { parts.push_back(&child); });
        return parts;
    }
    std::vector<RectF> Frames() const
    {
        std::vector<RectF> frames;
        for (const UI_NodePtr& part : Parts())
            frames.push_back(part->UI_GetLocalRectF(/*inParent=*/true));
        return frames;
    }

    UI_ColorSwatchPairPtr mPair = mWindow->Add<UI_ColorSwatchPair>({40, 30, 45, 45});
    // Must stay declared after mPair, which its initialiser dereferences.
    MessageLog mLog{*mPair};
};

TEST_F(ColorSwatchPairTest, EachPartRunsOnlyItsOwnListenerAndTheFrontSwatchTakesTheOverlap)
{
    struct Case {
        PointF point;
        const char* part;
    };
    // The last point, (20, 20), lies in both swatches. The first one is drawn later, so it is in
    // front and takes the click.
    for (const Case& click : {Case{{8, 8}, "first"}, Case{{38, 38}, "second"}, Case{{37, 7}, "swap"},
                              Case{{6, 36}, "defaults"}, Case{{20, 20}, "first"}}) {
        mInput.Click(*mPair, click.point);
        EXPECT_EQ(mLog.Take(), click.part) << "at " << click.point;
    }
    // Inside the pair but in none of its parts: the swap button spans x from 30 up to, but not
    // including, 44.
    mInput.Click(*mPair, {44, 2});
    EXPECT_EQ(mLog.Take(), "") << "the pair itself takes nothing";
    EXPECT_EQ(mPair->GetFirstValue(), nullptr) << "nor does it swap anything";
}

TEST_F(ColorSwatchPairTest, LaysItsPartsOutForTheModeAtTheNextFrame)
{
    EXPECT_EQ(Frames(), (std::vector<RectF>{{15, 14, 28, 28}, {2, 1, 28, 28}, {30, 0, 14, 14}, {0, 30, 12, 12}}));
    EXPECT_EQ(mPair->UI_GetRecommendedSize(nullptr), PointF(45, 45));

    // Changing the mode updates the recommended size at once but leaves the parts where they are.
    // They move when the next frame is set, so a host asks for the size and then sets it.
    mPair->SetSmallMode(true);
    EXPECT_EQ(Frames()[1], RectF(2, 1, 28, 28));
    EXPECT_EQ(mPair->UI_GetRecommendedSize(nullptr), PointF(35, 50));
    mPair->UI_SetLocalRectF({40, 30, 35, 50});
    EXPECT_EQ(Frames(), (std::vector<RectF>{{14, 25, 22, 22}, {2, 14, 22, 22}, {20, 0, 14, 14}, {0, 0, 12, 12}}));
}

TEST_F(ColorSwatchPairTest, KeepsDefaultsForTheHostAndTurnsThemRoundWhenInverted)
{
    const AbstractColorPtr black = MakeColor(0, 0, 0);
    const AbstractColorPtr white = MakeColor(1, 1, 1);
    mPair->SetDefaultFirstValue(black);
    mPair->SetDefaultSecondValue(white);
    EXPECT_EQ(mPair->GetDefaultFirstValue(), black);
    // Inverting turns round what the getters of the defaults answer, including defaults set
    // earlier. The pair's current values are not affected: below, the first value reads back as it
    // was set and the second stays null.
    mPair->SetInvertDefaults(true);
    EXPECT_EQ(mPair->GetDefaultFirstValue(), white);
    EXPECT_EQ(mPair->GetDefaultSecondValue(), black);

    mPair->SetFirstValue(white);
    EXPECT_EQ(mPair->GetFirstValue(), white);
    EXPECT_EQ(mPair->GetSecondValue(), nullptr);
}

TEST_F(ColorSwatchPairTest, ButtonsShowTheLibrarysPicturesOnlyWhileThePairLives)
{
    // The recording supplier loads no pictures, so the pair is put in a window that paints with the real one.
    const auto window = MakeRef<TestWindow>();
    auto pair = window->Add<UI_ColorSwatchPair>({10, 10, 45, 45});
    pair->UI_SetLocalRectF({10, 10, 45, 45});
    UI_PictureButtonPtr defaults;
    pair->ForEachChild([&](UI_Node& child) {
        // Each match overwrites the one before, so the last picture button in drawing order, the
        // defaults button, remains.
        if (auto* button = dynamic_cast<UI_PictureButton*>(&child))
            defaults = button;
    });
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetImageRect().width, 10);
    pair->SetInvertDefaults(true);
    EXPECT_EQ(defaults->GetImageRect().width, 10);

    // A press capture, or a host, may hold a button past the pair; its picture function must not reach the pair.
    window->ChildRemove(pair);
    pair.reset();
    // Back in a window that can paint pictures, a width of 0 comes from the missing pair and not
    // from a missing window.
    window->ChildPushBack(defaults);
    EXPECT_EQ(defaults->GetImageRect().width, 0);
}

} // namespace
} // namespace qelui::controls
