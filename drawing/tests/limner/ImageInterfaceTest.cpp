/*
 * Checks how an image picks among variants of different resolution and where the picked one lands
 * on a canvas. Sizes and source rectangles count in units of the normal resolution, so a variant
 * with twice the pixels covers the same area. Drawing at a point asks for the variant that suits
 * the canvas's zoom, and the recorded calls tell which image was used and with what bounds.
 */
#include <qelui/drawing/limner/ImageInterface.h>

#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/RecordingSurface.h>

#include <boost/numeric/conversion/cast.hpp>

namespace qelui::limner {
namespace {

using namespace qelui::testing;

class ImageInterfaceTest : public ::testing::Test {
protected:
    ImageInterfaceTest()
    {
        mImage->AppendVariant(ImageInterface::kDoubleRes, mDouble);
        mImage->AppendVariant(3, mTriple);
    }

    const ImageInterfacePtr mImage = MakeRef<RecordedImage>(20, 10);
    const ImageInterfacePtr mDouble = MakeRef<RecordedImage>(40, 20);
    // 62 is no multiple of 3: in normal units the width is 20.67, and GetWidth() drops the
    // fraction to give 20.
    const ImageInterfacePtr mTriple = MakeRef<RecordedImage>(62, 30);
    RecordingCanvas mCanvas;
};

TEST_F(ImageInterfaceTest, PicksTheNextFinerVariant)
{
    mImage->AppendVariant(2, MakeRef<RecordedImage>(1, 1)); // Comes too late.
    // A ratio between two variants takes the finer one, so 5/2 gets the triple; past the finest,
    // as with 4, the finest serves. Without `nearest` only an equal ratio is answered, otherwise
    // the result is null.
    const struct {
        ScaleRatio ratio;
        ImageInterfacePtr nearest;
        bool exact;
    } cases[] = {
        {{1, 2}, mImage, false}, {1, mImage, true}, {2, mDouble, true}, {{5, 2}, mTriple, false}, {4, mTriple, false},
    };
    for (const auto& [ratio, nearest, exact] : cases) {
        EXPECT_EQ(mImage->AcquireVariant(ratio, /*nearest=*/true), nearest) << ratio;
        EXPECT_EQ(mImage->AcquireVariant(ratio, /*nearest=*/false), exact ? nearest : nullptr) << ratio;
    }

    // The image itself is now the finest, so 1 finds the double variant and 4 the image: ratios
    // decide, not the order of appending.
    mImage->SetScaleRatio(5);
    EXPECT_EQ(mImage->AcquireVariant(1, /*nearest=*/true), mDouble);
    EXPECT_EQ(mImage->AcquireVariant(4, /*nearest=*/true), mImage);
    EXPECT_FALSE(mDouble->HasVariant(ImageInterface::kNormalRes));
    EXPECT_EQ(mTriple->GetWidth(), 20);
    EXPECT_THAT([&] { mImage->SetScaleRatio(0); }, RaisesContractError());
}

TEST_F(ImageInterfaceTest, AZoomedSurfaceDrawsTheVariantAtTheSamePlaceAndSize)
{
    mCanvas.DrawImage(*mImage, {10, 20}, 0.5f);
    // A zoom of 1.5 takes the double variant. Bounds are recorded after the transform: x is 10 *
    // 1.5 = 15, the width 20 * 1.5 = 30, and the height stays 10.
    mCanvas.Transform(MatrixF::Scaling(1.5f, 1));
    mCanvas.DrawImage(*mImage, {10, 20});

    const std::vector<DrawCall>& calls = mCanvas.GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].image, mImage);
    EXPECT_EQ(calls[0].bounds, RectF(10, 20, 20, 10));
    EXPECT_EQ(calls[0].color.alpha, 0.5f);
    EXPECT_EQ(calls[1].image, mDouble);
    EXPECT_EQ(calls[1].bounds, RectF(15, 20, 30, 10));

    // This zoom no longer fits the number type of a ratio. The exception must not leave a saved
    // state behind on the canvas, hence the depth of 0.
    mCanvas.Transform(MatrixF::Scaling(1e10f, 1));
    EXPECT_THROW(mCanvas.DrawImage(*mImage, {0, 0}), boost::numeric::positive_overflow);
    EXPECT_EQ(mCanvas.GetStateDepth(), 0);
}

TEST_F(ImageInterfaceTest, StretchesAPartOverTheDestinationWhateverTheResolution)
{
    // The whole image is placed and then clipped to the destination. In the last case a 10 by 5
    // part doubles to 20 by 10, so the image grows to 40 by 20 and starts at 10 - 5 * 2 = 0 and 20
    // - 5 * 2 = 10. At natural size nothing is stretched, and anti-aliasing is off.
    const struct {
        RectF destination;
        std::optional<RectF> source;
        RectF wholeImage;
        AntiAliasPolicy antiAlias;
    } cases[] = {
        {{10, 20, 20, 10}, std::nullopt, {10, 20, 20, 10}, AntiAliasPolicy::None},
        {{10, 20, 40, 40}, std::nullopt, {10, 20, 40, 40}, AntiAliasPolicy::HighQuality},
        {{10, 20, 20, 10}, RectF(5, 5, 10, 5), {0, 10, 40, 20}, AntiAliasPolicy::HighQuality},
    };
    mCanvas.SetAntiAliasPolicy(AntiAliasPolicy::HighQuality);
    for (const ImageInterfacePtr& image : {mImage, mDouble}) {
        for (const auto& [destination, source, wholeImage, antiAlias] : cases) {
            mCanvas.ClearCalls();
            mCanvas.DrawImage(mCanvas.GetSupplier(), *image, destination, source ? &*source : nullptr);
            const DrawCall& call = mCanvas.GetCalls().at(0);
            EXPECT_EQ(call.bounds, wholeImage);
            EXPECT_EQ(call.clip, destination);
            EXPECT_EQ(call.antiAlias, antiAlias);
        }
    }
}

TEST_F(ImageInterfaceTest, DrawsNothingFromOrIntoAnEmptyRectangle)
{
    // One side of 0 is enough to count as empty; as a source it would also leave no finite scale.
    const RectF empty(0, 0, 0, 10);
    mCanvas.DrawImage(mCanvas.GetSupplier(), *mImage, empty);
    mCanvas.DrawImage(mCanvas.GetSupplier(), *mImage, RectF(0, 0, 10, 10), &empty);
    EXPECT_TRUE(mCanvas.GetCalls().empty());
}

} // namespace
} // namespace qelui::limner
