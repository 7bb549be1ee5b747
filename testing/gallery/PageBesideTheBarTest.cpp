// A window shorter than its page: the page stands beside its scroll bar, and nothing of it lies under the bar.

#include "GalleryPageTest.h"

#include <qelui/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <string>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class PageBesideTheBarTest : public GalleryPageTest {
protected:
    PageBesideTheBarTest() : GalleryPageTest(L"pictures") {}

    /// The shown nodes of `node`, down to `depth` levels, whose right edge lies past `right` in the page's space:
    /// the strips, rows and wide exhibits, the cells of the rows and what the cells show.
    void CollectPastTheEdge(const UI_Node& node, int depth, float right, std::string& past)
    {
        const UI_Node& page = mWindow->GetPage();
        for (const UI_NodePtr& child : node.Children()) {
            if (!child->UI_IsShown())
                continue;
            const RectF frame = page.UI_GlobalToLocalF(child->UI_LocalToGlobalF(child->UI_GetLocalRectF()));
            if (frame.Right() > right + kTolerance)
                past += " " + child->UI_GetNodeID() + " to " + std::to_string(frame.Right());
            if (depth > 1)
                CollectPastTheEdge(*child, depth - 1, right, past);
        }
    }

    /// Rounding of frames taken through the window's space.
    static constexpr float kTolerance = 0.01f;
    /// From the page through a row and its cell to the exhibit.
    static constexpr int kExhibitDepth = 3;
};

TEST_F(PageBesideTheBarTest, APageTallerThanItsWindowKeepsItsExhibitsOutOfTheBar)
{
    UI_ScrollView& scroller = GetPageScroller();
    const UI_ScrollBar& bar = *scroller.GetScrollBarY();
    Rect32 frame = mWindow->UI_GetGlobalStructureRect();
    frame.height = 500;
    mWindow->UI_SetGlobalStructureRect(frame);
    ASSERT_TRUE(PumpUntil([&] { return bar.UI_IsShown(); }));

    for (const gallery::PageEntry* entry : gallery::PageEntry::All()) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(entry->name)));
        mWindow->OpenPage(*entry);
        PumpUntilSettled();
        if (!bar.UI_IsShown())
            continue;
        const float room = scroller.GetViewableRectF().width;
        EXPECT_LE(mWindow->GetPage().UI_GetLocalRectF().width, room);
        std::string past;
        CollectPastTheEdge(mWindow->GetPage(), kExhibitDepth, room, past);
        EXPECT_EQ(past, "");
    }
}

} // namespace
} // namespace qelui::controls
