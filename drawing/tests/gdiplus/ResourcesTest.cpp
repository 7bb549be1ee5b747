/*
 * Tests the pieces that stand between the drawing interfaces and GDI+: value conversions, pens,
 * shaders, paths, images, the reader of image headers and the stream over memory. Most tests feed
 * edge values and expect either an exact result or a particular error code, and several then look
 * again to see that a refused call changed nothing. Path and image tests draw on the surface of
 * the fixture and read its probe back, so they judge pixels rather than calls. The image tests
 * start from one embedded PNG, whose bytes they cut short or alter.
 */
#include "GdiPlusTest.h"

#include "gdiplus/GdiPlusMaps.h"
#include "gdiplus/IMemoryStream.h"
#include "gdiplus/ImageHeader.h"
#include "gdiplus/OSPathInterface.h"

#include <qelui/core/files/ByteStream.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/platform/win32/System.h>

#include <filesystem>
#include <random>

namespace qelui::limner {
namespace {

using ::testing::ElementsAre;
using GdiPlusResources = GdiPlusTest;

TEST(GdiPlusMaps, ColoursRoundAndClamp)
{
    // A channel is scaled by 255 and rounded: 0.5 gives 127.5 and so 0x80. In the last colour
    // 1.004 would round to 256, too much for a byte, and is held at 0xFF; NaN becomes 0 and an
    // infinite alpha 0xFF.
    EXPECT_EQ(ToGdiplusARGB({1, 0.5f, 0, 1}), 0xFFFF8000);
    EXPECT_EQ(ToGdiplusARGB({0.2f, 0.4f, 0.6f, 0.8f}), 0xCC336699);
    EXPECT_EQ(ToGdiplusARGB({1.004f, -0.1f, NAN, INFINITY}), 0xFFFF0000);
}

TEST(GdiPlusMaps, TheSmoothingMapsAreNotInverse)
{
    // AntiAliased comes back as HighQuality, while the mode that HighQuality maps to is not
    // accepted on the way back, so a policy can't be recovered from a graphics by a round trip.
    EXPECT_EQ(FromGdiplusSmoothingMode(ToGdiplusSmoothingMode(AntiAliasPolicy::AntiAliased)),
              AntiAliasPolicy::HighQuality);
    EXPECT_THAT([] { FromGdiplusSmoothingMode(ToGdiplusSmoothingMode(AntiAliasPolicy::HighQuality)); },
                RaisesCode(DrawingError::UnknownAntiAliasPolicy));
}

TEST(GdiPlusMaps, TheTextHintFollowsBothPoliciesAndClearType)
{
    using enum AntiAliasPolicy;
    using enum TextDisplayPolicy;
    // ClearType gives its own hint with the System policy here; under Unhinted and GridFitted the
    // cases expect grey antialiasing although it is on, and without antialiasing it plays no part.
    const std::tuple<AntiAliasPolicy, TextDisplayPolicy, bool, Gdiplus::TextRenderingHint> cases[] = {
        {None, System, true, Gdiplus::TextRenderingHintSingleBitPerPixelGridFit},
        {AntiAliased, System, true, Gdiplus::TextRenderingHintClearTypeGridFit},
        {HighQuality, System, false, Gdiplus::TextRenderingHintAntiAliasGridFit},
        {AntiAliased, Unhinted, true, Gdiplus::TextRenderingHintAntiAlias},
        {HighQuality, GridFitted, true, Gdiplus::TextRenderingHintAntiAliasGridFit},
    };
    for (const auto& [antiAlias, textDisplay, clearType, hint] : cases)
        EXPECT_EQ(ToGdiplusTextHint(antiAlias, textDisplay, clearType), hint);
}

TEST_F(GdiPlusResources, PensKeepTheirSettingsThroughRefusedOnes)
{
    const PenP pen(mSupplier, kRed, 4);
    EXPECT_EQ(std::tuple(pen->GetWidth(), pen->GetMiterLimit(), pen->GetLineJoin(), pen->GetLineCap()),
              std::tuple(4.0f, 3.0f, LineJoin::Miter, LineCap::Flat));
    EXPECT_EQ(pen->GetDashCount(), 0);

    float dashes[] = {3, 1};
    pen->SetDashArray(dashes, 2);
    pen->SetLineCap(LineCap::Square);
    pen->SetLineJoin(LineJoin::Round);
    // These refused calls come after the accepted settings on purpose: the checks at the end would
    // show a setter that stored its value before testing it.
    EXPECT_THAT([&] { pen->SetLineCap(LineCap{3}); }, RaisesCode(DrawingError::UnknownLineCapType));
    EXPECT_THAT([&] { pen->SetLineJoin(LineJoin{3}); }, RaisesCode(DrawingError::UnknownLineJoinType));
    EXPECT_THAT([&] { pen->SetDashArray(dashes, 0); }, RaisesCode(DrawingError::Unspecified));
    EXPECT_THAT([&] { pen->GetDashArray(0, dashes); }, RaisesCode(DrawingError::Unspecified));

    std::vector<float> kept(pen->GetDashCount());
    pen->GetDashArray(static_cast<int>(kept.size()), kept.data());
    EXPECT_THAT(kept, ElementsAre(3, 1));
    EXPECT_EQ(std::pair(pen->GetLineCap(), pen->GetLineJoin()), std::pair(LineCap::Square, LineJoin::Round));
}

TEST_F(GdiPlusResources, LinearShadersNeedStopsFromZeroToOne)
{
    const ColorRGBA colors[] = {kRed, kBlue};
    // In turn: a single stop, a first stop that is not 0, a last one that is not 1, and NaN, which
    // compares unequal to everything. The count passed is that of the positions, so the two
    // colours suffice for each list.
    for (const std::vector<float>& positions : {std::vector{0.0f}, {0.1f, 1}, {0, 0.9f}, {NAN, 1}}) {
        EXPECT_THAT(
            [&] {
                LinearShaderP(mSupplier, {0, 0}, {9, 0}, colors, positions.data(),
                              static_cast<unsigned>(positions.size()));
            },
            RaisesCode(DrawingError::Unspecified));
    }
}

TEST_F(GdiPlusResources, AFigureThatCameBackToItsStartIsClosedByTheNextMove)
{
    OSPathInterface path;
    // The first figure ends where it began and the second one pixel away. The move that begins the
    // next figure is what closes the first; the second stays open, hence one closing line below.
    for (const Point32 end : {Point32(10, 10), Point32(11, 11)}) {
        path.MoveTo(Point32(10, 10));
        path.LineTo(Point32(20, 10));
        path.LineTo(end);
    }
    path.MoveTo(Point32(30, 30));
    EXPECT_TRUE(path.IsIntegral());

    INT count = 0;
    GdipGetPointCount(path.GetNative(), &count);
    std::vector<BYTE> types(count);
    GdipGetPathTypes(path.GetNative(), types.data(), count);
    // Two starts, not three: the last move has no line after it and adds no point to the native
    // path.
    EXPECT_EQ(std::ranges::count(types, Gdiplus::PathPointTypeStart), 2);
    EXPECT_EQ(std::ranges::count(types, Gdiplus::PathPointTypeLine | Gdiplus::PathPointTypeCloseSubpath), 1);

    path.AddArc({1, 1}, 0, 0, 90);
    EXPECT_FALSE(path.IsIntegral());
}

TEST_F(GdiPlusResources, AnArcRightAfterAMoveStartsAtItsCentreAndLinesGoOnFromItsEnd)
{
    const PathP path(mSupplier);
    path->MoveTo(PointF(40, 40));
    // The outline runs from (40, 40) to (70, 40), along the arc to (40, 70), on to (10, 70) and
    // back. (45, 43) is inside because the centre is a corner; (30, 66) lies in the triangle that
    // the line after the arc adds. (67, 67) is about 38 from the centre, beyond the radius of 30,
    // and (45, 35) is above it.
    path->AddArc({40, 40}, 30, 0, 90);
    path->LineTo(PointF(10, 70));
    path->ClosePath();
    mSurface.FillPath(BrushP(mSupplier, kRed), path);

    EXPECT_THAT((std::array{mProbe.At(45, 43), mProbe.At(30, 66), mProbe.At(67, 67), mProbe.At(45, 35)}),
                ElementsAre(kRed, kRed, kWhite, kWhite));
}

class GdiPlusImages : public GdiPlusTest {
protected:
    static constexpr wchar_t kPicture[] = L"SP_Alert_Xl_N";

    GdiPlusImages() { mResources.GetBinary(kPicture, utility::kResourceTypePNG, &mBytes); }

    ImageP Decode(const std::vector<unsigned char>& bytes, std::size_t count) const
    {
        return ImageP(mSupplier->NewImage(ImageFileType::PNG, bytes.data(), count));
    }

    std::vector<Pixel> Render(const ImageP& image)
    {
        // Clearing first puts each image on the same ground, so the pixels of two calls can be
        // compared.
        mProbe.Clear();
        mSurface.DrawImage(image, {0, 0});
        return mProbe.GetPixels();
    }

    utility::OS_ResourceManager mResources{utility::GetLibraryModule()};
    std::vector<unsigned char> mBytes;
};

TEST_F(GdiPlusImages, ResourcesFilesAndBytesGiveTheSameImage)
{
    const ImageP image(mSupplier->NewImage(mResources, kPicture));
    const auto expected = Render(image);
    // Without ink, the comparisons below would hold for images that draw nothing.
    ASSERT_NE(mProbe.GetInkBounds(), Rect32());

    const qelcore::filesupport::File file((std::filesystem::temp_directory_path() / "qelui-image.png").wstring());
    qelcore::filesupport::WriteWholeFile(file, std::string(mBytes.begin(), mBytes.end()));
    const ImageP fromFile(mSupplier->NewImage(file));
    // The file goes before the image is drawn, and the bytes below are zeroed before theirs is: an
    // image must not depend on its source once it is made.
    qelcore::utility::FileUtils::RemoveFile(file.FullPath());
    EXPECT_TRUE(Render(fromFile) == expected);

    const ImageP fromBytes = Decode(mBytes, mBytes.size());
    std::ranges::fill(mBytes, 0);
    EXPECT_TRUE(Render(fromBytes) == expected);

    BITMAP native{};
    GetObjectW(utility::UniqueBitmap(NewPlatformBitmap(image)).get(), sizeof native, &native);
    EXPECT_EQ(native.bmWidth, image->GetWidth());
    image->SetScaleRatio(ImageInterface::kDoubleRes);
    EXPECT_EQ(image->GetHeight(), native.bmHeight / 2);
}

TEST_F(GdiPlusImages, TruncatedOrDamagedBytesRaiseTheImageError)
{
    // Nothing at all, half of the 8-byte signature, a header that ends after the width, and half
    // of the picture.
    for (const std::size_t count : {std::size_t{0}, std::size_t{4}, std::size_t{20}, mBytes.size() / 2})
        EXPECT_THAT([&] { Decode(mBytes, count); }, RaisesCode(DrawingError::UnableToReadImageFile)) << count;

    std::mt19937 random(1);
    for (int round = 0; round < 50; ++round) {
        auto damaged = mBytes;
        // The mask is 1 to 255, never 0, so the chosen byte does change. The fixed seed repeats
        // the same 50 damages in each run. A damaged picture may still decode to something; if it
        // raises, the code must be that of an unreadable image.
        damaged[random() % damaged.size()] ^= 1 + random() % 255;
        try {
            Render(Decode(damaged, damaged.size()));
        } catch (const qelcore::config::Error& error) {
            EXPECT_EQ(error.GetCode(), static_cast<long>(DrawingError::UnableToReadImageFile));
        }
    }
}

TEST_F(GdiPlusImages, APictureThatClaimsTooManyPixelsIsRefused)
{
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the width begins at 16
    // and the height at 20, both with the high byte first. The loop writes the side into both. A
    // side of 0x10000 makes 2^32 pixels, which a 32-bit product would turn into 0.
    constexpr std::size_t kWidthAt = 16;
    for (const std::uint32_t side : {0x10000u, 0xFFFFFFFFu}) {
        auto claiming = mBytes;
        for (std::size_t i = 0; i < 8; ++i)
            claiming[kWidthAt + i] = static_cast<unsigned char>(side >> (24 - 8 * (i % 4)));
        EXPECT_THAT([&] { Decode(claiming, claiming.size()); }, RaisesCode(DrawingError::UnableToReadImageFile));
    }
}

std::vector<std::byte> Bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> bytes;
    for (const int value : values)
        bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

TEST(ImageHeader, TellsThePixelsThatAPngOrAJpegClaims)
{
    const auto png = [](std::initializer_list<int> sizes) {
        auto bytes = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
        const auto rest = Bytes(sizes);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    const auto jpeg = [](std::initializer_list<int> segments) {
        auto bytes = Bytes({0xFF, 0xD8});
        const auto rest = Bytes(segments);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    // Width 3 by height 256 makes 768, and the largest sides still fit 64 bits. A JPEG segment's
    // length includes its own two bytes, so length 2 means an empty one. 0xC4 lies among the frame
    // codes but is no frame, so the search goes on; it ends without an answer at a scan (0xDA), at
    // a length past the end, or where no marker stands.
    const std::pair<std::vector<std::byte>, std::optional<std::uint64_t>> cases[] = {
        {png({0, 0, 0, 3, 0, 0, 1, 0, 8, 6}), 768},
        {png({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFFFFFFull * 0xFFFFFFFFull},
        {png({0, 0, 0, 3, 0, 0, 1}), std::nullopt},
        {Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'D', 'A', 'T', 0, 0, 0, 1, 0, 0, 0, 1}),
         std::nullopt},
        // A marker of its own, padding, a segment and then the frame's header: precision, height, width.
        {jpeg({0xFF, 0xD0, 0xFF, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC2, 0, 17, 8, 0x01, 0x00, 0x02, 0x00}), 0x100 * 0x200},
        {jpeg({0xFF, 0xC4, 0, 2, 0xFF, 0xC0, 0, 17, 8, 0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFFull * 0xFFFF},
        {jpeg({0xFF, 0xDA, 0, 2, 0xFF, 0xC0, 0, 17, 8, 0, 1, 0, 1}), std::nullopt},
        {jpeg({0xFF, 0xE0, 0xFF, 0xFF, 0xFF, 0xC0, 0, 17, 8, 0, 1, 0, 1}), std::nullopt},
        {jpeg({0xFF, 0xC0, 0, 17, 8, 0, 1, 0}), std::nullopt},
        {jpeg({0x12, 0xC0, 0, 17, 8, 0, 1, 0, 1}), std::nullopt},
        {Bytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}), std::nullopt},
        {{}, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GetClaimedPixelCount(cases[i].first), cases[i].second) << i;
}

TEST(IMemoryStream, ReadsWhatIsLeftFromAnyPosition)
{
    struct Case {
        DWORD origin;
        LONGLONG offset;
        ULONG wanted;
        std::string expected;
    };
    // The rows share one stream, so their order matters. After "bc" the position is 3, and a read
    // of nothing leaves it there for "d". Seeking to -1 succeeds and reading there gives nothing,
    // yet the position is kept: one step on from it is 0, hence "a".
    const Case cases[] = {
        {STREAM_SEEK_SET, 1, 2, "bc"},          {STREAM_SEEK_CUR, 0, 0, ""}, {STREAM_SEEK_CUR, 0, 1, "d"},
        {STREAM_SEEK_END, -2, ULONG_MAX, "ef"}, {STREAM_SEEK_END, 0, 1, ""}, {STREAM_SEEK_SET, -1, 1, ""},
        {STREAM_SEEK_CUR, 1, 1, "a"},
    };
    IMemoryStream stream("abcdef", 6);
    for (const auto& [origin, offset, wanted, expected] : cases) {
        char buffer[8];
        // A value that no read here can give, so a call that left the count unset would be
        // noticed.
        ULONG read = 99;
        EXPECT_EQ(stream.Seek({.QuadPart = offset}, origin, nullptr), S_OK);
        EXPECT_EQ(stream.Read(buffer, wanted, &read), expected.empty() ? S_FALSE : S_OK);
        EXPECT_EQ(std::string(buffer, read), expected);
    }
}

TEST(IMemoryStream, RefusesAnUnknownOriginAndKeepsItsPosition)
{
    constexpr DWORD kUnknownOrigin = STREAM_SEEK_END + 1;
    IMemoryStream stream("abcdef", 6);
    ASSERT_EQ(stream.Seek({.QuadPart = 2}, STREAM_SEEK_SET, nullptr), S_OK);
    ULARGE_INTEGER position{.QuadPart = 99};
    EXPECT_EQ(stream.Seek({.QuadPart = 1}, kUnknownOrigin, &position), STG_E_INVALIDFUNCTION);
    // A failed seek writes neither the caller's position nor its own: the read below goes on at 2.
    EXPECT_EQ(position.QuadPart, 99u);
    char buffer[2];
    ULONG read = 0;
    EXPECT_EQ(stream.Read(buffer, 2, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "cd");
}

TEST(IMemoryStream, RefusesNullPointersAndForeignInterfaces)
{
    IMemoryStream stream("abc", 3);
    void* object = nullptr;
    EXPECT_EQ(stream.QueryInterface(IID_IStream, &object), S_OK);
    // The pointer still holds the result of the call before, so the null below shows that a
    // refusal clears it.
    EXPECT_EQ(stream.QueryInterface(IID_IStorage, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(stream.QueryInterface(IID_IStream, nullptr), E_POINTER);
    EXPECT_EQ(stream.Stat(nullptr, 0), E_POINTER);
    EXPECT_EQ(stream.Read(nullptr, 1, nullptr), E_POINTER);
    EXPECT_EQ(IMemoryStream(nullptr, 0).Read(&object, 1, nullptr), E_UNEXPECTED);
}

} // namespace
} // namespace qelui::limner
