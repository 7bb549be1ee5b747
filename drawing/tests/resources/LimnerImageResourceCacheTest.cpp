/*
 * Drives LimnerImageResourceCache with resources held in memory and checks both the images it
 * returns and the names it asks for. MemoryResources logs each HasBinary() question, so an empty
 * log proves that an answer came from the cache. Get() asks without a surface, GetAtScale() with a
 * zoomed one and GetFromMemory() with bytes at hand; the three share one cache, so their order
 * within a test matters.
 */
#include "resources/MemoryResources.h"

#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/testing/RecordingSurface.h>

#include <boost/numeric/conversion/cast.hpp>
#include <gmock/gmock.h>

namespace qelui::utility {
namespace {

using limner::ImageFileType;
using limner::ImageInterfacePtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr ImageFileType kPNG = ImageFileType::PNG;

class ImageCacheTest : public ::testing::Test {
protected:
    ImageInterfacePtr Get() { return mCache.GetImage(&mResources, &mSupplier, "Star", kPNG); }

    // The larger axis decides, so with y left at 1 the x value alone sets any zoom above 1.
    ImageInterfacePtr GetAtScale(float x, float y = 1)
    {
        // Overriding the scale itself allows values such as NaN, with no matrix to build for them.
        struct Zoomed : testing::RecordingCanvas {
            PointF GetTransformToScreenScale() const override { return scale; }
            PointF scale;
        } surface;
        surface.scale = {x, y};
        return mCache.GetImage(&mResources, &mSupplier, "Star", kPNG, &surface);
    }

    ImageInterfacePtr GetFromMemory(const ResourceManager::Bytes& bytes, int scale)
    {
        return mCache.GetImage(bytes.data(), bytes.size(), &mSupplier, "Star", kPNG, scale);
    }

    const ResourceManager::Bytes mPicture = GetSamplePNG();
    const ResourceManager::Bytes mGarbage{1, 2, 3};
    testing::RecordingSupplier mSupplier;
    MemoryResources mResources;
    LimnerImageResourceCache mCache;
};

TEST_F(ImageCacheTest, ReadsOnceForEachSupplierClassAndFileType)
{
    // Adds nothing to its base: its class alone must give it an entry of its own, while sameClass,
    // another object of the same class, shares the first image.
    struct OtherSupplier : testing::RecordingSupplier {
    } other;
    const testing::RecordingSupplier sameClass;
    mResources.files = {{L"Star.png", mPicture}, {L"Star.jpg", mPicture}};

    const ImageInterfacePtr image = Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(mCache.GetImage(&mResources, &sameClass, "Star", kPNG), image);
    EXPECT_NE(mCache.GetImage(&mResources, &other, "Star", kPNG), image);
    EXPECT_NE(mCache.GetImage(&mResources, &mSupplier, "Star", ImageFileType::JPEG), image);
    EXPECT_THAT(mResources.asked,
                ElementsAre(L"Star.png", L"Star@2x.png", L"Star.png", L"Star@2x.png", L"Star.jpg", L"Star@2x.jpg"));
}

TEST_F(ImageCacheTest, ThePlainImageComesWithItsSharperVariantsWhateverWasAskedBefore)
{
    // Variants read only when a zoomed surface asked for them would make a zoomed drawing depend on what was drawn
    // before it.
    mResources.files = {
        {L"Star.png", mPicture}, {L"Star@2x.png", mPicture}, {L"Star@3x.png", mPicture}, {L"Star@5x.png", mPicture}};
    const ImageInterfacePtr image = Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetScaleRatio(), 1);
    EXPECT_TRUE(image->HasVariant(2));
    EXPECT_TRUE(image->HasVariant(3));
    EXPECT_FALSE(image->HasVariant(5)) << "only the variants that follow without a gap";
    EXPECT_THAT(mResources.TakeAsked(), ElementsAre(L"Star.png", L"Star@2x.png", L"Star@3x.png", L"Star@4x.png"));

    // A zoomed surface finds them stored, and still looks past the gap.
    EXPECT_EQ(GetAtScale(3)->GetScaleRatio(), 3);
    EXPECT_THAT(mResources.TakeAsked(), IsEmpty());
    // The first name tried, @5x, exists, so @4x is not asked for again.
    EXPECT_EQ(GetAtScale(5)->GetScaleRatio(), 5);
    EXPECT_THAT(mResources.TakeAsked(), ElementsAre(L"Star@5x.png"));
}

TEST_F(ImageCacheTest, AnUndecodableVariantEndsTheVariantsButKeepsThePlainImage)
{
    mResources.files = {{L"Star.png", mPicture}, {L"Star@2x.png", mGarbage}, {L"Star@3x.png", mPicture}};
    const ImageInterfacePtr image = Get();
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->HasVariant(2));
    EXPECT_FALSE(image->HasVariant(3));
    EXPECT_EQ(Get(), image);
}

TEST_F(ImageCacheTest, RemembersAnUndecodableResourceButNotAMissingOne)
{
    EXPECT_FALSE(Get());
    // False means that there was nothing to remove: a missing resource leaves no entry, so one
    // that appears later is found.
    EXPECT_FALSE(mCache.RemoveCachedImage(&mSupplier, "Star", kPNG));

    mResources.files[L"Star.png"] = mGarbage;
    EXPECT_FALSE(Get());
    mResources.files[L"Star.png"] = mPicture;
    // The failure is stored, so the good file goes unread until the entry is removed.
    EXPECT_FALSE(Get());
    EXPECT_TRUE(mCache.RemoveCachedImage(&mSupplier, "Star", kPNG));
    EXPECT_TRUE(Get());
}

TEST_F(ImageCacheTest, CacheImageKeepsWhatIsStored)
{
    const ImageInterfacePtr first = MakeRef<testing::RecordedImage>(1, 1);
    mCache.CacheImage(&mSupplier, "Star", kPNG, first);
    mCache.CacheImage(&mSupplier, "Star", kPNG, MakeRef<testing::RecordedImage>(2, 2));
    // The resources are empty, so this image can only be the stored one.
    EXPECT_EQ(Get(), first);
}

TEST_F(ImageCacheTest, SearchesFromTheWantedScaleTowardsTheStoredOne)
{
    mResources.files = {{L"Star.png", mPicture}, {L"Star@3x.png", mPicture}};
    // 3.5 rounds up to 4. @4x is missing, so the search steps down to @3x.
    EXPECT_EQ(GetAtScale(1, 3.5f)->GetScaleRatio(), 3);
    EXPECT_THAT(mResources.TakeAsked(), ElementsAre(L"Star@4x.png", L"Star@3x.png"));
    // The search now runs upwards: @2x is missing, and the next step is the stored image of scale
    // 3.
    EXPECT_EQ(GetAtScale(2)->GetScaleRatio(), 3);
    EXPECT_EQ(GetAtScale(1)->GetScaleRatio(), 1);
    EXPECT_THAT(mResources.TakeAsked(), ElementsAre(L"Star@2x.png", L"Star.png"));

    // These scales, even 0 and NaN, are answered from what the searches above stored, without
    // another question.
    for (const float scale : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, NAN})
        EXPECT_TRUE(GetAtScale(scale, scale));
    EXPECT_THAT(mResources.asked, IsEmpty());
}

TEST_F(ImageCacheTest, AnAbsurdZoomIsSearchedOnceOrRefused)
{
    mResources.files[L"Star.png"] = mPicture;
    const ImageInterfacePtr image = GetAtScale(1e9f);
    EXPECT_EQ(image->GetScaleRatio(), 1);
    // Drops the names from the first search, so that the check below sees only the second.
    mResources.TakeAsked();
    EXPECT_EQ(GetAtScale(1e9f), image);
    EXPECT_THAT(mResources.asked, IsEmpty());
    // 3e9 is beyond the largest int, 2,147,483,647, whereas 1e9 still fits.
    EXPECT_THROW(GetAtScale(3e9f), boost::numeric::bad_numeric_cast);
}

TEST_F(ImageCacheTest, UndecodableBytesNeitherStoreNorHideAnImage)
{
    mResources.files = {{L"Star.png", mGarbage}, {L"Star@2x.png", mPicture}};
    EXPECT_FALSE(GetFromMemory({}, 1));
    EXPECT_FALSE(GetFromMemory(mGarbage, 1));
    EXPECT_FALSE(GetAtScale(1));
    // Neither the bytes nor the zoomed request left a failure behind. Get() on the next line does
    // store one, and the scale 2 image must then take its place.
    EXPECT_FALSE(mCache.RemoveCachedImage(&mSupplier, "Star", kPNG));

    EXPECT_FALSE(Get());
    const ImageInterfacePtr fine = GetAtScale(2);
    ASSERT_TRUE(fine);
    EXPECT_EQ(Get(), fine);
    EXPECT_EQ(GetAtScale(1), fine);
    EXPECT_EQ(GetFromMemory(mGarbage, 1), fine);

    // Bytes that decode add the missing scale 1 image, which from then on is preferred to the one
    // of scale 2.
    const ImageInterfacePtr plain = GetFromMemory(mPicture, 1);
    EXPECT_EQ(plain->GetScaleRatio(), 1);
    EXPECT_EQ(GetFromMemory(mPicture, 1), plain);
    EXPECT_EQ(GetAtScale(1), plain);
}

} // namespace
} // namespace qelui::utility
