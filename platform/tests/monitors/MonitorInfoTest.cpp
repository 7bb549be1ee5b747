#include <qelui/core/proplist/PropList.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/testing/Printers.h>

#include <gmock/gmock.h>

namespace qelui::utility {
namespace {

using qelcore::proplist::PropList;

constexpr Rect32 kMain{0, 0, 1920, 1040};
constexpr Rect32 kLeft{-1280, 200, 1280, 1024};

struct FixedMonitors : MonitorInfo {
    explicit FixedMonitors(std::deque<Rect32> monitors) : plugged(std::move(monitors)) { mMonitorRects = plugged; }
    void Update() const override { mMonitorRects = plugged; }
    const void* GetMonitorIDFromRect(const Rect32&) const override { return nullptr; }

    std::deque<Rect32> plugged;
};

TEST(MonitorInfoTest, FindsTheMonitorOfAPoint)
{
    const struct {
        Point32 point;
        Rect32 exact, nearest;
    } cases[] = {
        {{0, 500}, kMain, kMain},          {{-1, 500}, kLeft, kLeft},         {{1920, 0}, {}, kMain},
        {{-100, 100}, {}, kMain}, // A tie.
        {{-101, 100}, {}, kLeft},          {{65'536 - 1280, 500}, {}, kMain}, {{LONG_MIN, LONG_MAX}, {}, kLeft},
        {{LONG_MAX, LONG_MIN}, {}, kMain},
    };
    const FixedMonitors monitors({kMain, kLeft});
    for (const auto& [point, exact, nearest] : cases) {
        SCOPED_TRACE(::testing::PrintToString(point));
        EXPECT_EQ(monitors.GetMonitorRectFromPoint(point, /*exactOnly=*/true), exact);
        EXPECT_EQ(monitors.GetMonitorRectFromPoint(point, /*exactOnly=*/false), nearest);
    }
}

TEST(MonitorInfoTest, FindsTheMonitorOfARectangle)
{
    const std::pair<Rect32, Rect32> cases[] = {
        {{-60, 300, 100, 100}, kLeft}, {{-50, 300, 100, 100}, kMain}, // A tie.
        {{-900, 0, 100, 100}, kLeft},  {{-65'636, 300, 100, 100}, kLeft}, {{LONG_MAX, 0, LONG_MAX, 1}, kMain},
    };
    const FixedMonitors monitors({kMain, kLeft});
    for (const auto& [rect, monitor] : cases)
        EXPECT_EQ(monitors.GetMonitorRectFromRect(rect), monitor) << ::testing::PrintToString(rect);
}

TEST(MonitorInfoTest, BringsBackOnlyAWindowThatCannotBeReached)
{
    const struct {
        Rect32 rect;
        bool wholeHeight;
        Point32 origin;
    } cases[] = {
        {{3000, 200, 400, 300}, false, {1820, 200}},   {{-900, 2000, 400, 300}, false, {-300, 940}},
        {{1919, 1039, 400, 300}, false, {1919, 1039}}, {{50, -200, 400, 300}, true, {50, -200}},
        {{50, -200, 400, 300}, false, {50, 90}},       {{50, -300, 400, 300}, true, {50, -200}},
    };
    const FixedMonitors monitors({kMain});
    for (const auto& [rect, wholeHeight, origin] : cases) {
        Rect32 moved = rect;
        EXPECT_EQ(monitors.EnsureRectIsVisible(&moved, wholeHeight), origin != rect.Origin());
        EXPECT_EQ(moved, Rect32(origin, rect.Size()));
    }
    EXPECT_FALSE(monitors.EnsureRectIsVisible(nullptr, true));
}

TEST(MonitorInfoTest, FollowsMonitorsThatAreUnplugged)
{
    FixedMonitors monitors({kMain, kLeft});
    Point32 corner;
    EXPECT_TRUE(monitors.GetMaxBottomRight(corner));
    EXPECT_EQ(corner, Point32(1920, 1224));

    monitors.plugged.clear();
    Rect32 rect(5, 5, 10, 10);
    EXPECT_FALSE(monitors.GetMonitorRect(0, rect));
    EXPECT_FALSE(monitors.GetMaxBottomRight(corner));
    EXPECT_FALSE(monitors.EnsureRectIsVisible(&rect, true));
    EXPECT_EQ(monitors.GetMonitorRectFromPoint({}), Rect32());
    EXPECT_TRUE(monitors.Equals(PropList()));
}

TEST(MonitorInfoTest, SavesThePresentMonitorsAndRecognisesThem)
{
    FixedMonitors monitors({kMain});
    monitors.plugged.push_back(kLeft);
    PropList saved;
    monitors.SaveToPropList(saved);

    PropList expected;
    expected.SetValue("NumMonitors", 2u);
    expected.SetValue("Monitor-0", std::vector{0, 0, 1920, 1040});
    expected.SetValue("Monitor-1", std::vector{-1280, 200, 1280, 1024});
    EXPECT_TRUE(saved == expected);

    EXPECT_TRUE(FixedMonitors({kLeft, kMain}).Equals(saved));
    EXPECT_FALSE(FixedMonitors({kMain}).Equals(saved));
    EXPECT_FALSE(FixedMonitors({kMain, kLeft.Translated(0, 1)}).Equals(saved));
    saved.SetValue("Monitor-0", std::vector{0, 0, 1920});
    EXPECT_FALSE(monitors.Equals(saved));
}

TEST(OS_MonitorInfoTest, ListsThePrimaryMonitorFirstAndKeepsItsIdentity)
{
    const OS_MonitorInfo monitors(/*wholeMonitors=*/true);
    Rect32 primary;
    ASSERT_TRUE(monitors.GetMonitorRect(0, primary));
    EXPECT_EQ(primary, Rect32(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));

    const void* identity = monitors.GetMonitorIDFromRect({0, 0, 10, 10});
    monitors.Update();
    EXPECT_EQ(monitors.GetMonitorIDFromRect(primary), identity);
    EXPECT_THAT(static_cast<const char*>(identity), ::testing::HasSubstr("DISPLAY"));
}

} // namespace
} // namespace qelui::utility
