#pragma once

#include <qelui/drawing/limner/Limner.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::ui::window_tests {

using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr COLORREF kWhitePixel = RGB(255, 255, 255);
constexpr COLORREF kRedPixel = RGB(255, 0, 0);

/// A red view that takes the focus and keeps the events that reach it.
class ProbeView : public UI_SubView {
public:
    std::vector<MouseEvent> MouseEvents(MouseEvent::Action action) const
    {
        std::vector<MouseEvent> found;
        std::ranges::copy_if(mouseEvents, std::back_inserter(found),
                             [action](const MouseEvent& event) { return event.IsAction(action); });
        return found;
    }

    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        mouseEvents.push_back(event);
        if (onMouse)
            onMouse(event);
        return takesEvents;
    }

    bool UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event) override
    {
        keyEvents.push_back(event);
        return takesEvents;
    }

    bool UI_WantsKeyboardFocus() const override { return true; }

    void UI_Draw(limner::Limner* limner) const override
    {
        if (onDraw)
            onDraw();
        limner->GetSurface()->PaintRect({1, 0, 0, 1}, UI_GetLocalRectF());
    }

    bool takesEvents = true;
    std::function<void(const MouseEvent&)> onMouse;
    std::function<void()> onDraw;
    std::vector<MouseEvent> mouseEvents;
    std::vector<KeyboardEvent> keyEvents;
};

inline LRESULT Send(const OS_Window& window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageW(window.GetPlatformWindow(), message, wParam, lParam);
}

inline LPARAM Pack(const Point32& point)
{
    return MAKELPARAM(point.x, point.y);
}

} // namespace qelui::ui::window_tests
