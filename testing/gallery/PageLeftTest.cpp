// A drag that goes on after the user has left its page: the page is gone, and nothing may reach it.

#include "GalleryPageTest.h"

#include <qelui/controls/lists/UI_GridControl.h>
#include <qelui/controls/scrolling/UI_TabStop.h>
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>
#include <qelui/testing/FindNodes.h>
#include <qelui/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

/// Where a drag starts and first moves, in its node's space.
struct DragStart {
    const UI_Node* node = nullptr;
    PointF press, move;
};

template <class Node>
Node& Nth(gallery::Page& page, std::size_t index)
{
    std::vector<Node*> found;
    CollectNodes(page, found);
    return *found.at(index);
}

struct DragCase {
    const char* name;
    const wchar_t* page;
    /// A drag whose moves report on the status line.
    DragStart (*find)(gallery::Page& page);
    /// What the status line begins with once the drag has moved.
    const wchar_t* report;
};

const DragCase kCases[] = {
    {"Panels", L"panels", [](gallery::Page& page) { return DragStart{&Nth<UI_TabStop>(page, 0), {60, 5}, {90, 5}}; },
     L"Ruler at full size:"},
    {"Lists", L"lists",
     [](gallery::Page& page) {
         const UI_GridControlInnerView& cells = *Nth<UI_GridControl>(page, 0).GetInnerView();
         return DragStart{&cells, cells.GetCellRect(1).Center(), cells.GetCellRect(2).Center()};
     },
     L"Grid: pressed"},
    {"Colour", L"colour",
     [](gallery::Page& page) {
         return DragStart{&Nth<sharedui::ColorPickerSquareView>(page, 1), {100, 150}, {60, 100}};
     },
     L"Colour: #"},
};

class PageLeftTest : public GalleryPageTest, public ::testing::WithParamInterface<DragCase> {
protected:
    PageLeftTest() : GalleryPageTest(GetParam().page) {}
};

TEST_P(PageLeftTest, ADragThatOutlastsItsPageReportsNothingMore)
{
    const DragCase& dragCase = GetParam();
    const DragStart drag = dragCase.find(mWindow->GetPage());
    ShowOnPage(*drag.node);
    InputDriver user(*mWindow, InputRoute::System);
    user.MoveTo(*drag.node, drag.press);
    user.Press();
    user.MoveTo(*drag.node, drag.move);
    ASSERT_TRUE(PumpUntil([&] { return mWindow->GetStatus().starts_with(dragCase.report); })) << mWindow->GetStatus();

    const UI_WeakNodeRef left(&mWindow->GetPage());
    mWindow->OpenPage(*gallery::PageEntry::Find(L"welcome"));
    ASSERT_EQ(left.Get(), nullptr);
    ASSERT_TRUE(mManager.HasInputCapture()) << "the drag goes on";
    const UTF16String status = mWindow->GetStatus();

    user.MoveBy({-30, 20});
    user.MoveBy({-30, 20});
    user.Release();
    PumpUntilSettled();
    EXPECT_FALSE(mManager.HasInputCapture());
    EXPECT_EQ(mWindow->GetStatus(), status);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLeftTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qelui::controls
