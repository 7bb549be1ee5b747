#include "window/RectUnion.h"

#include <qelui/platform/win32/Handles.h>

#include <string>
#include <vector>

namespace qelui::ui::window_tests {
namespace {

/// The union as the system works it out, one rectangle at a time.
utility::UniqueRegion UnionBySystem(const std::vector<RECT>& rects, const RECT& area)
{
    utility::UniqueRegion result(CreateRectRgn(0, 0, 0, 0));
    for (const RECT& rect : rects) {
        if (rect.left >= rect.right || rect.top >= rect.bottom)
            continue;
        const utility::UniqueRegion piece(CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom));
        CombineRgn(result.get(), result.get(), piece.get(), RGN_OR);
    }
    const utility::UniqueRegion within(CreateRectRgn(area.left, area.top, area.right, area.bottom));
    CombineRgn(result.get(), result.get(), within.get(), RGN_AND);
    return result;
}

TEST(RectUnion, CoversWhatTheRectanglesCoverWithinTheArea)
{
    constexpr RECT kArea{0, 0, 200, 150};
    struct Case {
        const char* name;
        std::vector<RECT> rects;
    };
    const Case cases[] = {
        {"one", {{10, 10, 50, 40}}},
        {"the same twice", {{10, 10, 50, 40}, {10, 10, 50, 40}}},
        {"one within another", {{10, 10, 50, 40}, {20, 20, 30, 30}}},
        {"overlapping", {{10, 10, 50, 40}, {30, 20, 80, 60}}},
        {"touching side by side", {{10, 10, 50, 40}, {50, 10, 90, 40}}},
        {"touching one above the other", {{10, 10, 50, 40}, {10, 40, 50, 70}}},
        {"apart in one row", {{10, 10, 20, 40}, {30, 10, 40, 40}, {60, 20, 70, 30}}},
        {"apart, listed from the right", {{60, 20, 70, 30}, {30, 10, 40, 40}, {10, 10, 20, 40}}},
        {"a view and a thumb beside it", {{0, 20, 187, 140}, {187, 60, 200, 75}, {187, 62, 200, 77}}},
        {"a cross", {{40, 0, 60, 100}, {0, 40, 100, 60}}},
        {"a frame of four sides", {{0, 0, 100, 5}, {0, 95, 100, 100}, {0, 5, 5, 95}, {95, 5, 100, 95}}},
        {"empty and beyond the area", {{10, 10, 10, 40}, {-30, -20, 15, 12}, {190, 140, 260, 190}, {5, 30, 1, 2}}},
        {"none within the area", {{210, 10, 250, 40}}},
        {"a staircase that meets itself again", {{0, 0, 30, 10}, {10, 10, 40, 20}, {0, 20, 30, 30}, {0, 30, 30, 40}}},
    };
    for (const auto& [name, rects] : cases) {
        SCOPED_TRACE(name);
        const utility::UniqueRegion made = MakeRegionOfUnion(rects, kArea);
        EXPECT_TRUE(EqualRgn(made.get(), UnionBySystem(rects, kArea).get()));
    }

    // As many rectangles as are worked out from their edges, and one more, of squares that overlap in a diagonal.
    constexpr int kSquaresAround = 16;
    constexpr LONG kStep = 7, kSide = 12;
    for (const int count : {kSquaresAround, kSquaresAround + 1}) {
        SCOPED_TRACE(std::to_string(count) + " squares");
        std::vector<RECT> squares;
        for (int index = 0; index < count; ++index)
            squares.push_back({index * kStep, index * kStep % 100, index * kStep + kSide, index * kStep % 100 + kSide});
        const utility::UniqueRegion made = MakeRegionOfUnion(squares, kArea);
        EXPECT_TRUE(EqualRgn(made.get(), UnionBySystem(squares, kArea).get()));
    }
}

} // namespace
} // namespace qelui::ui::window_tests
