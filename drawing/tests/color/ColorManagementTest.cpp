/*
 * Checks how colours and images are converted by a host callback for the monitor they appear on,
 * and tests the pixel helpers on their own. The fixture installs ConvertForHost, the paint
 * functions reach it through Convert and Manage, and it notes the destination in the HostData of
 * the visual while writing a known result. The tests then compare that note with what the
 * recording canvas drew. Some expectations depend on the real monitors, such as one that shows the
 * point (50, 50).
 */
#include <qelui/drawing/color/ColorManagement.h>

#include <qelui/drawing/color/PixelSwizzle.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/RecordingSurface.h>

namespace qelui::limner {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;
using Pixel = std::array<std::uint8_t, 4>;
using enum PixelLayout;

constexpr ColorRGBA kConverted(0, 1, 0);
// Alpha comes first here. In the BGRA order of the drawn image the same pixel reads {30, 20, 10,
// 255}.
constexpr Pixel kConvertedARGB{255, 10, 20, 30};
constexpr Point32 kOnScreen(100, 200);

struct HostData : OpaqueApplicationData {
    // Mutable because the callback receives the data as const and still has to write its note into
    // it.
    mutable ImageDestinationProfile seen;
};

struct HostColor : AbstractColor {
    bool IsManaged() const override { return true; }
    ColorRGBA Convert(const ColorDestinationProfile& destination) const override
    {
        ColorRGBA color;
        Manage(destination, data, &color);
        return color;
    }
    HostData data;
};

struct HostImage : ManagedImage {
    void Convert(const ImageDestinationProfile& destination, void* pixels) const override
    {
        Manage(destination, data, pixels);
    }
    HostData data;
};

void ConvertForHost(const ColorDestinationProfile& destination, const OpaqueApplicationData& data, void* target)
{
    ImageDestinationProfile& seen = dynamic_cast<const HostData&>(data).seen;
    // The dynamic type of the destination decides what target points to: pixels for an image
    // profile, a single ColorRGBA otherwise.
    if (const auto* image = dynamic_cast<const ImageDestinationProfile*>(&destination)) {
        seen = *image;
        // Writes the pixels of the subregion in one run, with no gap between rows, and not those
        // of the whole bounds.
        std::fill_n(static_cast<Pixel*>(target), seen.GetSubregion().width * seen.GetSubregion().height,
                    kConvertedARGB);
    } else {
        seen.SetDisplayID(destination.GetDisplayID());
        *static_cast<ColorRGBA*>(target) = kConverted;
    }
}

class ColorManagementTest : public ::testing::Test {
protected:
    ColorManagementTest() { SetColorManagementCallback(ConvertForHost); }
    // The callback is global, so it is removed here to keep it from reaching tests outside the
    // fixture.
    ~ColorManagementTest() override { SetColorManagementCallback(nullptr); }

    std::span<const Pixel> GetDrawnPixels() const
    {
        const RecordedImage& image = *mCanvas.GetCalls().at(0).GetRecordedImage();
        EXPECT_EQ(image.layout, BGRA);
        EXPECT_EQ(image.rowBytes, image.pixelWidth * 4);
        return {static_cast<const Pixel*>(image.pixels),
                static_cast<std::size_t>(image.pixelWidth * image.pixelHeight)};
    }

    RecordingCanvas mCanvas;
    Limner& mLimner = *mCanvas.GetLimner();
};

TEST_F(ColorManagementTest, SplitsARectangleAmongMonitors)
{
    // The rectangle covers x from -10 to 100 and y from 10 to 30. The first monitor takes x 0 to
    // 100; the second starts at y 20 and takes the 10 by 10 piece left of 0. The third starts at x
    // 100, where the rectangle ends, and adds no piece. The corner above y 20 and left of 0 is on
    // no monitor and is dropped.
    const Rect32 monitors[] = {{0, 0, 100, 100}, {-50, 20, 50, 50}, {100, 0, 100, 100}};
    EXPECT_THAT(SubdivideRect({-10, 10, 110, 20}, monitors),
                ElementsAre(Rect32(0, 10, 100, 20), Rect32(-10, 20, 10, 10)));
}

TEST_F(ColorManagementTest, TheHostConvertsAColorForANamedDisplay)
{
    const auto color = MakeRef<HostColor>();
    PaintColorManagedRect(mLimner, RectF(10.5f, 10.5f, 5, 5), kOnScreen, color);
    // Lies far off the monitors, so only the first call may leave a colour on the canvas.
    PaintColorManagedRect(mLimner, RectF(0, 0, 5, 5), Point32(-30000, -30000), color);

    ASSERT_THAT(mCanvas.GetColors(), ElementsAre(kConverted));
    // The edges 10.5 and 15.5 are widened to whole pixels, 10 and 16, hence a size of 6.
    EXPECT_EQ(mCanvas.GetCalls()[0].bounds, RectF(10, 10, 6, 6));
    const void* const displayID = color->data.seen.GetDisplayID();
    EXPECT_THAT(static_cast<const char*>(displayID), ::testing::StartsWith(R"(\\.\DISPLAY)"));
    // Compares addresses, not text: both ways of asking must hand out the same pointer for a
    // display.
    EXPECT_EQ(SubdivideByMonitor({50, 50, 1, 1}).at(0).second, displayID);
}

TEST_F(ColorManagementTest, TheHostConvertsThePartOfAnImageThatIsOnScreen)
{
    const auto image = MakeRef<HostImage>();
    // The offset puts x 10 to 16 at -3 to 3 on the screen. With no monitor left of 0, only the
    // last three columns are visible, which start at 13 in the canvas: 3 by 2, or 6 pixels.
    PaintColorManagedImage(mLimner, RectF(10, 10, 6, 2), Point32(-13, 200), image);

    EXPECT_EQ(image->data.seen.GetPixelLayout(), ARGB);
    EXPECT_EQ(image->data.seen.GetBounds(), Rect32(10, 10, 6, 2));
    EXPECT_EQ(image->data.seen.GetSubregion(), Rect32(13, 10, 3, 2));
    EXPECT_EQ(mCanvas.GetCalls().at(0).bounds, RectF(13, 10, 3, 2));
    EXPECT_EQ(std::ranges::count(GetDrawnPixels(), Pixel{30, 20, 10, 255}), 6);
}

TEST_F(ColorManagementTest, AnImageThatWritesNothingIsTransparent)
{
    PaintColorManagedImage(mLimner, RectF(0, 0, 8, 8), kOnScreen, MakeRef<ManagedImage>());
    // All 64 pixels must be zero, which holds only if the buffer is cleared before the image gets
    // it.
    EXPECT_EQ(std::ranges::count(GetDrawnPixels(), Pixel{}), 64);
}

TEST_F(ColorManagementTest, OnlyManagedVisualsNeedTheCallback)
{
    const auto plain = MakeRef<UnManagedRGBA>(ColorRGBA(1, 0, 0));
    // The fixture's callback is still installed, so the error comes from the unmanaged colour
    // itself, whatever the callback.
    EXPECT_THAT([&] { plain->Manage({}, HostData(), nullptr); }, RaisesCode(DrawingError::NoColorManagementCallback));

    SetColorManagementCallback(nullptr);
    EXPECT_THAT([&] { PaintColorManagedImage(mLimner, RectF(0, 0, 5, 5), kOnScreen, MakeRef<HostImage>()); },
                RaisesCode(DrawingError::NoColorManagementCallback));
    PaintColorManagedRect(mLimner, RectF(0, 0, 5, 5), kOnScreen, plain);
    EXPECT_THAT(mCanvas.GetColors(), ElementsAre(ColorRGBA(1, 0, 0)));
}

TEST(DestinationProfileTest, CountsBytesPerPixel)
{
    // Each case is layout, depth and expected bytes. BGRA gives 4 at a depth of 8 but 3 at a depth
    // of 4, and a value-initialised layout gives 3 as well.
    const std::tuple<PixelLayout, unsigned long, std::size_t> cases[] = {
        {BGR, 8, 3}, {BGRA, 8, 4}, {BGRA, 4, 3}, {PixelLayout{}, 8, 3}};
    for (const auto& [layout, depth, bytes] : cases) {
        ColorDestinationProfile profile;
        profile.SetPixelLayout(layout);
        profile.SetDepth(depth);
        EXPECT_EQ(profile.GetBytesPerPixel(), bytes);
    }
}

TEST(PixelSwizzleTest, AppliesAndRemovesAlpha)
{
    // Each channel is multiplied by alpha / 255: 200 at alpha 128 gives 100.4, stored as 100.
    // Alpha 0 wipes the channels and alpha 255 leaves them as they are.
    Pixel straight[] = {{128, 200, 100, 50}, {0, 10, 20, 30}, {255, 1, 2, 3}};
    inplace_swizzle<ARGB, ARGBPremultiplied>(straight, std::size(straight));
    EXPECT_THAT(straight, ElementsAre(Pixel{128, 100, 50, 25}, Pixel{0, 0, 0, 0}, Pixel{255, 1, 2, 3}));

    // Dividing cuts the fraction off: 100 * 255 / 128 is 199.2 and 50 gives 99.6, stored as 199
    // and 99, so the round trip loses a step. Alpha 0 leaves the pixel untouched, which avoids a
    // division by zero. Channels larger than their alpha stop at 255: 11 at alpha 10 would give
    // 280.
    Pixel premultiplied[] = {{128, 100, 50, 25}, {0, 10, 20, 30}, {10, 200, 11, 0}};
    inplace_swizzle<ARGBPremultiplied, ARGB>(premultiplied, std::size(premultiplied));
    EXPECT_THAT(premultiplied, ElementsAre(Pixel{128, 199, 99, 49}, Pixel{0, 10, 20, 30}, Pixel{10, 255, 255, 0}));
}

} // namespace
} // namespace qelui::limner
