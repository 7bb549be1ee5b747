// The gallery's controls container worked with real input through the system.

#include "GalleryPageTest.h"

#include <qelui/controls/containers/UI_ControlsContainer.h>
#include <qelui/controls/sliders/UI_Slider.h>

#include <gtest/gtest.h>

#include <cmath>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class ControlsContainerDemoInputTest : public GalleryPageTest {
protected:
    ControlsContainerDemoInputTest() : GalleryPageTest(L"archives")
    {
        // The page scrolls; the container is to be in view, under the pointer.
        if (!mContainers.empty())
            ShowOnPage(*mContainers.front());
    }

    static RectF Frame(const UI_Node& node) { return node.UI_GetLocalRectF(/*inParent=*/true); }

    std::vector<UI_ControlsContainer*> mContainers = FindOnPage<UI_ControlsContainer>();
};

TEST_F(ControlsContainerDemoInputTest, ControlsAreDraggedNudgedAndZoomed)
{
    ASSERT_EQ(mContainers.size(), 1u);
    UI_ControlsContainer& container = *mContainers.front();
    UI_Slider* found = nullptr;
    for (const UI_NodePtr& control : container.GetContentView()->Children())
        found = found ? found : dynamic_cast<UI_Slider*>(control.get());
    ASSERT_TRUE(found);
    UI_Slider& slider = *found;
    const RectF start = Frame(slider);
    const double value = slider.GetValue();
    InputDriver user(*mWindow, InputRoute::System);
    // The gallery's window does not get the real keyboard under a display without a window manager: the keys are
    // dispatched as the window would dispatch them.
    InputDriver keys(*mWindow);

    // Ctrl and the middle button drag the slider, which keeps its value; the arrows nudge it while the button is held.
    user.HoldModKeys(kControlKey);
    user.MoveTo(slider, {10, 4});
    user.Press(MouseButton::Middle);
    user.MoveBy({15, 20});
    user.HoldModKeys(kNoModKeys);
    keys.PressKey(Key::Right);
    keys.PressKey(Key::Down, kShiftKey);
    user.Release(MouseButton::Middle);
    EXPECT_TRUE(PumpUntil([&] { return Frame(slider) == start.Translated({16, 30}); })) << Frame(slider);
    EXPECT_EQ(slider.GetValue(), value);

    // Escape during a drag puts it back.
    const RectF moved = Frame(slider);
    user.HoldModKeys(kShiftKey);
    user.MoveTo(slider, {10, 4});
    user.Press(MouseButton::Middle);
    user.MoveBy({40, 3});
    EXPECT_TRUE(PumpUntil([&] { return Frame(slider) == moved.Translated({40, 0}); })) << Frame(slider);
    user.HoldModKeys(kNoModKeys);
    keys.PressKey(Key::Escape);
    user.Release(MouseButton::Middle);
    EXPECT_TRUE(PumpUntil([&] { return Frame(slider) == moved; })) << Frame(slider);

    // The wheel with the middle button held zooms, only down with Shift.
    user.MoveTo(container, {400, 150});
    user.Press(MouseButton::Middle);
    user.Wheel(1);
    EXPECT_TRUE(PumpUntil([&] { return container.GetScale() == PointF(1.1f, 1.1f); })) << container.GetScale();
    user.HoldModKeys(kShiftKey);
    user.Wheel(-1);
    user.Release(MouseButton::Middle);
    user.HoldModKeys(kNoModKeys);
    EXPECT_TRUE(PumpUntil([&] { return std::abs(container.GetScale().y - 1.0f) < 1e-5f; })) << container.GetScale();
    EXPECT_FLOAT_EQ(container.GetScale().x, 1.1f);
}

} // namespace
} // namespace qelui::controls
