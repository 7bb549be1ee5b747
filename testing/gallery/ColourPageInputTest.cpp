// The colour page worked with real input through the system.

#include "GalleryPageTest.h"

#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/drawing/color/AbstractVisual.h>
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>
#include <qelui/sharedviews/colorpicker/ColorPickerChipView.h>
#include <qelui/testing/MessagePump.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace sharedui;
using namespace ui;

class ColourPageInputTest : public GalleryPageTest {
protected:
    ColourPageInputTest() : GalleryPageTest(L"colour")
    {
        mWindow->UI_UpdateNow();
    }

    /// The live board's views: the first of each class on the page.
    ColorPickerSquareView& Square() { return *FindOnPage<ColorPickerSquareView>().at(0); }
    ColorPickerChipView& Chip() { return *FindOnPage<ColorPickerChipView>().at(0); }
    limner::ColorRGBA Swatch() { return FindOnPage<UI_Swatch>().at(0)->GetValue()->Convert({}); }

    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(ColourPageInputTest, ADragColoursChipAndSwatchAndEscapeTakesItBack)
{
    const limner::ColorRGBA opening = Swatch();
    mUser.Click(Square(), {200, 40});
    ASSERT_TRUE(PumpUntil([&] { return Swatch() != opening; }));
    EXPECT_EQ(Chip().GetColor(), Swatch());
    EXPECT_NEAR(Square().GetMarker().x, 198, 0.01);
    EXPECT_NEAR(Square().GetMarker().y, 38, 0.01);
    EXPECT_TRUE(mWindow->GetStatus().starts_with(L"Colour: #")) << mWindow->GetStatus();

    const limner::ColorRGBA picked = Swatch();
    mUser.MoveTo(Square(), {100, 150});
    mUser.Press();
    mUser.MoveTo(Square(), {60, 200});
    ASSERT_TRUE(PumpUntil([&] { return Swatch() != picked; }));
    // The gallery's window does not get the real keyboard under a display without a window manager: the keys are
    // dispatched as the window would dispatch them, into the real drag.
    InputDriver keys(*mWindow);
    keys.PressKey(Key::Up, kShiftKey);
    EXPECT_TRUE(PumpUntil([&] { return Square().GetMarker().y < 198 - 9; })) << Square().GetMarker();
    keys.PressKey(Key::Escape);
    mUser.Release();
    EXPECT_TRUE(PumpUntil([&] { return Swatch() == picked; }));

    mUser.Click(Chip(), {30, 60});
    EXPECT_TRUE(PumpUntil([&] { return Swatch() == opening; })) << "the chip's lower half goes back";
}

} // namespace
} // namespace qelui::controls
