/*
 * Runs the system's colour chooser through OS_ColorPicker and checks the response, the colour and
 * the chooser's place. Run scripts a button press, since RunModal returns only once the dialog is
 * closed. Placement is also checked by calculation alone, without opening a window.
 */
#include <qelui/sharedviews/colorpicker/OS_ColorPicker.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowScript.h>

namespace qelui::sharedui {
namespace {

using limner::ColorRGBA;
using namespace qelui::testing;

class OS_ColorPickerTest : public WindowTest {
protected:
    /// Runs the chooser and closes it with that button; answers where its corner was, and whether the test window
    /// was disabled meanwhile.
    std::pair<Point32, bool> Run(OS_ColorPicker& picker, int button)
    {
        const HWND main = mWindow->GetPlatformWindow();
        Point32 corner;
        bool ownerDisabled = false;
        {
            const ModalWatchdog watchdog;
            // Set up before RunModal, which blocks this function; the callback fills the captured
            // locals while the chooser is open.
            const WindowScript script(main, {{WindowKind::SystemDialog, [&](HWND chooser) {
                                                  RECT frame{};
                                                  GetWindowRect(chooser, &frame);
                                                  corner = {frame.left, frame.top};
                                                  ownerDisabled = !IsWindowEnabled(main);
                                                  // Posted, not sent, so the callback returns before
                                                  // the chooser handles its closing.
                                                  PostMessageW(chooser, WM_COMMAND, button, 0);
                                              }}});
            picker.RunModal();
            EXPECT_EQ(script.StepsDone(), 1);
        }
        EXPECT_TRUE(IsWindowEnabled(main)) << "the owner is enabled again";
        return {corner, ownerDisabled};
    }
};

TEST_F(OS_ColorPickerTest, OpensOnWhiteAndCancelLeavesTheColour)
{
    OS_ColorPicker picker;
    EXPECT_EQ(picker.GetResponse(), OS_ColorPicker::kNotAccepted);
    OS_ColorPicker owned(OS_ColorPicker::kCentered, {1, 1, 1, 1}, {0, 0, 0, 1}, mWindow.get());
    const auto [corner, ownerDisabled] = Run(owned, IDCANCEL);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(owned.GetResponse(), OS_ColorPicker::kNotAccepted);
    EXPECT_EQ(owned.GetColorRGB(), ColorRGBA(1, 1, 1, 1)) << "a run starts from the colour it opens with";
}

TEST_F(OS_ColorPickerTest, AcceptsInStepsOfAByteWithChannelsClampedFirst)
{
    OS_ColorPicker picker({100, 200}, {1.2f, 0.5f, -0.3f, 0.4f}, {}, mWindow.get());
    const auto [corner, ownerDisabled] = Run(picker, IDOK);
    EXPECT_EQ(corner, Point32(100, 200));
    EXPECT_EQ(picker.GetResponse(), OS_ColorPicker::kAccepted);
    // 0.5 * 255 = 127.5 becomes 128, and the alpha of 0.4 comes back as 1. Unclamped, 1.2 would be
    // 306, whose low byte is 50.
    EXPECT_EQ(picker.GetColorRGB(), ColorRGBA(1, 128 * (1 / 255.0f), 0, 1)) << "1.2 opens as 255, not as its low byte";

    picker.SetColor({0, std::nanf(""), 0.2f, 1});
    Run(picker, IDOK);
    EXPECT_EQ(picker.GetColorRGB(), ColorRGBA(0, 0, 51 * (1 / 255.0f), 1));
}

TEST(OS_ColorPicker, PlacesTheChooserAtItsPositionOrCentred)
{
    const Rect32 chooser{0, 0, 300, 200};
    const Point32 screen{1000, 800};
    const Rect32 large{100, 50, 600, 500}, narrow{100, 50, 300, 500};
    // An explicit position is taken as it is, parent or not.
    EXPECT_EQ(OS_ColorPicker::PlaceChooser(chooser, &large, screen, {5, 7}), Point32(5, 7));
    // Centred on the parent: 100 + (600 - 300) / 2 = 250 and 50 + (500 - 200) / 2 = 200.
    EXPECT_EQ(OS_ColorPicker::PlaceChooser(chooser, &large, screen, OS_ColorPicker::kCentered), Point32(250, 200));
    // Equal width already counts as too narrow, so the screen is used: (1000 - 300) / 2 = 350 and
    // (800 - 200) / 2 = 300.
    EXPECT_EQ(OS_ColorPicker::PlaceChooser(chooser, &narrow, screen, OS_ColorPicker::kCentered), Point32(350, 300))
        << "a parent no wider than the chooser";
    EXPECT_EQ(OS_ColorPicker::PlaceChooser(chooser, nullptr, screen, OS_ColorPicker::kCentered), Point32(350, 300));
}

} // namespace
} // namespace qelui::sharedui
