#pragma once

#include "frame/GalleryWindow.h"

#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/testing/FindNodes.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>

#include <vector>

namespace qelui::controls {

/// The difference of two greys, in levels of 255.
inline int LevelsApart(const limner::ColorRGBA& a, const limner::ColorRGBA& b)
{
    constexpr float kLevels = 255;
    const auto level = [](const limner::ColorRGBA& color) { return (color.red + color.green + color.blue) / 3; };
    return static_cast<int>(std::lround(std::abs(level(a) - level(b)) * kLevels));
}

/// A shown gallery window in front, with one page open. Captures that a test leaves running are cancelled.
class GalleryPageTest : public testing::UITest {
protected:
    explicit GalleryPageTest(const wchar_t* page)
    {
        mWindow->UI_Show(true);
        // Activating the window within its thread is not enough: the system gives the keys typed through it to the
        // foreground window, which is some other one until the program has brought a window of its own to the front.
        const HWND window = mWindow->GetPlatformWindow();
        SetForegroundWindow(window);
        EXPECT_TRUE(testing::PumpUntil([window] { return GetForegroundWindow() == window; }));
        mWindow->OpenPage(*gallery::PageEntry::Find(page));
    }
    ~GalleryPageTest() override { mManager.EndActiveCaptures(/*cancel=*/true); }

    /// The nodes of that class on the open page, depth first.
    template <class Node>
    std::vector<Node*> FindOnPage()
    {
        std::vector<Node*> found;
        testing::CollectNodes(mWindow->GetPage(), found);
        return found;
    }

    /// The scroll view that holds the page.
    UI_ScrollView& GetPageScroller()
    {
        ui::UI_Node* node = mWindow->GetPage().UI_GetParentNode();
        while (node && !dynamic_cast<UI_ScrollView*>(node))
            node = node->UI_GetParentNode();
        return dynamic_cast<UI_ScrollView&>(*node);
    }

    /// Scrolls the page until the node is in view.
    void ShowOnPage(const ui::UI_Node& node)
    {
        UI_ScrollView& scroller = GetPageScroller();
        scroller.ScrollIntoView(
            scroller.GetContentView()->UI_GlobalToLocalF(node.UI_LocalToGlobalF(node.UI_GetLocalRectF())),
            /*updateNow=*/true);
    }

    boost::intrusive_ptr<gallery::GalleryWindow> mWindow = MakeRef<gallery::GalleryWindow>();
};

} // namespace qelui::controls
