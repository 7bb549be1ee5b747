// The list of pages beside the open page: it shows its rows whole, and the open page's link in sight.

#include "GalleryPageTest.h"

#include <qelui/testing/FindNodes.h>
#include <qelui/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <vector>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class PageListTest : public GalleryPageTest {
protected:
    PageListTest() : GalleryPageTest(L"drawing") {}

    /// The first scroll view of the window: the page's own come after it.
    UI_ScrollView& GetPageList()
    {
        std::vector<UI_ScrollView*> views;
        CollectNodes(*mWindow, views);
        EXPECT_NE(views.front(), &GetPageScroller());
        return *views.front();
    }

    void SetClientHeight(int height)
    {
        const HWND window = mWindow->GetPlatformWindow();
        RECT client{}, frame{};
        GetClientRect(window, &client);
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top + height - (client.bottom - client.top), SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_TRUE(PumpUntil([&] { return mWindow->UI_GetLocalRectF().height == static_cast<float>(height); }));
    }
};

TEST_F(PageListTest, ShowsTheOpenPagesLinkAndNoRowCut)
{
    // The first size shows 22 links of the controls whole; the welcome page's is the 23rd. The taller windows are
    // those of the pictures of tall pages.
    constexpr int kFirstHeight = 684;
    const struct {
        const wchar_t* page;
        int clientHeight;
    } cases[] = {
        {L"welcome", kFirstHeight}, {L"tabs", kFirstHeight}, {L"drawing", kFirstHeight},
        {L"archives", 746},         {L"lists", 768},         {L"welcome", 860},
    };
    UI_ScrollView& list = GetPageList();
    for (const auto& [page, clientHeight] : cases) {
        SCOPED_TRACE(::testing::Message() << UTF16to8(page) << " at " << clientHeight);
        SetClientHeight(clientHeight);
        mWindow->OpenPage(*gallery::PageEntry::Find(page));
        const RectF viewed = list.GetViewedContentRectF();
        ASSERT_FALSE(viewed.IsEmpty());
        bool linkShown = false;
        for (const UI_NodePtr& row : list.GetContentView()->Children()) {
            const RectF place = row->UI_GetLocalRectF(/*inParent=*/true);
            const bool cutAtTop = place.y < viewed.y && place.Bottom() > viewed.y;
            const bool cutAtBottom = place.y < viewed.Bottom() && place.Bottom() > viewed.Bottom();
            EXPECT_FALSE(cutAtTop || cutAtBottom) << "a row at " << place.y << " in " << viewed;
            if (const auto* link = dynamic_cast<const gallery::Action*>(row.get()); link && link->GetLabel() == page)
                linkShown = place.y >= viewed.y && place.Bottom() <= viewed.Bottom();
        }
        EXPECT_TRUE(linkShown);
    }
}

} // namespace
} // namespace qelui::controls
