/*
 * Checks how handles share, replace and refuse drawing resources, as read back from the supplier's
 * records. Copies of a handle point to one counted resource, and making a new one detaches just
 * the handle that is asked. A failed attempt leaves the old resource in place.
 */
#include <qelui/drawing/limner/Handles.h>

#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/RecordingSurface.h>

namespace qelui::limner {
namespace {

using namespace qelui::testing;

constexpr ColorRGBA kRed(1, 0, 0);
constexpr ColorRGBA kBlue(0, 0, 1);

TEST(HandlesTest, CopiesShareAResourceUntilOneIsReplaced)
{
    const RecordingSupplier supplier;
    PathP path(&supplier);
    const PathP copy = path;
    path->MoveTo(Point32(3, -4));
    path->LineTo(Point32(5, 6));
    path->BezierTo(Point32(1, 2), Point32(3, 4), Point32(5, 6));
    path->AddRect(Rect32(1, 2, 3, 4));
    // The edits went through `path` after the copy was made, yet the record of `copy` shows them
    // at the end.
    EXPECT_EQ(copy->GetRefCount(), 2);

    path.New(&supplier);
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(GetRecord(*path).ToString(), "");
    EXPECT_EQ(GetRecord(*copy).ToString(), "M 3 -4 L 5 6 C 1 2 3 4 5 6 R 1 2 3 4");
}

TEST(HandlesTest, KeepsItsResourceWhenNoNewOneCanBeMade)
{
    const RecordingSupplier supplier;
    LinearShaderP shader(&supplier, {0, 0}, {1, 0}, kRed, kBlue);
    const float position = 0;
    // A null supplier changes nothing and raises nothing, while the single raw stop on the next
    // line raises. Both calls bring blue alone, so red in the record proves that the first shader
    // is still held.
    shader.Reset(nullptr, {0, 0}, {1, 0}, kBlue, kBlue);
    EXPECT_ANY_THROW(shader.Reset(&supplier, {0, 0}, {1, 0}, &kBlue, &position, 1));
    EXPECT_EQ(GetRecord(*shader).colors, std::vector({kRed, kBlue}));
}

TEST(HandlesTest, DrawingWithAnEmptyHandleRaises)
{
    RecordingCanvas canvas;
    const PenP pen(nullptr, kRed);
    EXPECT_FALSE(pen);
    // The path is valid, so the error comes from the empty pen.
    EXPECT_THAT([&] { canvas.StrokePath(pen, PathP(canvas.GetSupplier())); }, RaisesCode(DrawingError::Unspecified));
}

TEST(HandlesTest, ExtendsColorStopsToBothEnds)
{
    // A missing end repeats the nearest colour: stops at 0.25 and 0.75 gain red at 0 and blue at
    // 1. A single stop becomes two of one colour, and an empty list is refused.
    const struct {
        ColorStops stops;
        std::vector<float> positions;
        std::vector<ColorRGBA> colors;
    } cases[] = {
        {{{0, kRed}, {1, kBlue}}, {0, 1}, {kRed, kBlue}},
        {{{0.25f, kRed}, {0.75f, kBlue}}, {0, 0.25f, 0.75f, 1}, {kRed, kRed, kBlue, kBlue}},
        {{{0, kRed}}, {0, 1}, {kRed, kRed}},
    };
    const RecordingSupplier supplier;
    for (const auto& [stops, positions, colors] : cases) {
        const LinearShaderP shader(&supplier, {0, 0}, {1, 0}, stops);
        EXPECT_EQ(GetRecord(*shader).positions, positions);
        EXPECT_EQ(GetRecord(*shader).colors, colors);
    }
    EXPECT_THAT([&] { LinearShaderP(&supplier, {0, 0}, {1, 0}, ColorStops()); }, RaisesContractError());
}

} // namespace
} // namespace qelui::limner
