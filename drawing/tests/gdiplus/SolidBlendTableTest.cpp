#include "GdiPlusTest.h"

#include "gdiplus/BlendCache.h"
#include "gdiplus/GdiOutput.h"
#include "gdiplus/SolidBlendTable.h"

#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace qelui::limner {
namespace {

constexpr long kLevels = SolidBlend::kLevels;
/// Rows of pixels beneath a fill: every level in all channels, then levels that differ from channel to channel.
constexpr long kRows = 2;
constexpr Rect32 kStrip{0, 0, kLevels, kRows};
constexpr std::uint32_t kGreenStep = 0xFF;
constexpr std::uint32_t kBlueStep = 37;
constexpr WORD kBitsOfReads = 32;

/// The header of the strip's pixels, 32 bits each, rows from the top.
BITMAPINFO DescribeStrip(WORD bitsPerPixel = kBitsOfReads)
{
    BITMAPINFO info{};
    info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                      .biWidth = kStrip.width,
                      .biHeight = -kStrip.height,
                      .biPlanes = 1,
                      .biBitCount = bitsPerPixel,
                      .biCompression = BI_RGB};
    return info;
}

/// A device of a format that the cache of blends serves, over pixels of every level, with a GDI+ graphics on it.
struct LevelStrip {
    enum class Kind { IndependentBitmap24, DisplayCompatible };

    explicit LevelStrip(Kind kind) : dc(CreateCompatibleDC(nullptr))
    {
        if (kind == Kind::IndependentBitmap24) {
            constexpr WORD kTrueColourBits = 24;
            const BITMAPINFO info = DescribeStrip(kTrueColourBits);
            void* bits = nullptr;
            bitmap.reset(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        } else {
            const HDC screen = GetDC(nullptr);
            bitmap.reset(CreateCompatibleBitmap(screen, kStrip.width, kStrip.height));
            ReleaseDC(nullptr, screen);
        }
        selection.emplace(dc.get(), bitmap.get());
        Reset();
        GdipCreateFromHDC(dc.get(), graphics.Receive());
        format = GdiOutput::GetFormatKeepingColours(dc.get()).value_or(0);
    }

    void Reset() const
    {
        std::vector<Gdiplus::ARGB> pixels;
        for (std::uint32_t level = 0; level < kLevels; ++level)
            pixels.push_back(level << 16 | level << 8 | level);
        for (std::uint32_t level = 0; level < kLevels; ++level)
            pixels.push_back(level << 16 | (kGreenStep - level) << 8 | (level * kBlueStep & 0xFF));
        const BITMAPINFO info = DescribeStrip();
        SetDIBitsToDevice(dc.get(), 0, 0, kStrip.width, kStrip.height, 0, 0, 0, kStrip.height, pixels.data(), &info,
                          DIB_RGB_COLORS);
    }

    /// The pixels as the cache of blends reads them.
    std::vector<Gdiplus::ARGB> Read() const
    {
        GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync);
        const DeviceBitmap read(kStrip.width, kStrip.height, kBitsOfReads);
        BitBlt(read.dc.get(), 0, 0, kStrip.width, kStrip.height, dc.get(), 0, 0, SRCCOPY);
        const std::vector<std::uint8_t> bytes = read.GetBytes();
        std::vector<Gdiplus::ARGB> pixels(bytes.size() / sizeof(Gdiplus::ARGB));
        std::memcpy(pixels.data(), bytes.data(), pixels.size() * sizeof(Gdiplus::ARGB));
        return pixels;
    }

    void FillByGdiPlus(Gdiplus::ARGB color, const Rect32& rect)
    {
        ++paints;
        OwnedSolidFill brush;
        GdipCreateSolidFill(color, brush.Receive());
        GdipFillRectangleI(graphics.Get(), brush.Get(), rect.x, rect.y, rect.width, rect.height);
    }

    GdiOutput GetOutput() const { return GdiOutput(graphics.Get(), PixelRects(kStrip), format); }

    utility::UniqueDC dc;
    utility::UniqueBitmap bitmap;
    std::optional<utility::ScSelectObject> selection;
    OwnedGraphics graphics;
    GdiOutput::DeviceFormat format = 0;
    int paints = 0;
};

struct Mode {
    const char* name;
    Gdiplus::CompositingMode mode;
    Gdiplus::CompositingQuality quality;
};
constexpr Mode kModes[] = {
    {"over", Gdiplus::CompositingModeSourceOver, Gdiplus::CompositingQualityDefault},
    {"over, gamma corrected", Gdiplus::CompositingModeSourceOver, Gdiplus::CompositingQualityGammaCorrected},
    {"copied", Gdiplus::CompositingModeSourceCopy, Gdiplus::CompositingQualityDefault},
};
constexpr Gdiplus::ARGB kColors[] = {0x80000000, 0x40FFFFFF, 0x60316AC5, 0x01FF0000, 0xFE00FF80, 0xC0808080};

/// The pixels that the table gives over those read.
std::vector<Gdiplus::ARGB> Over(const SolidBlend& blend, std::vector<Gdiplus::ARGB> pixels)
{
    for (Gdiplus::ARGB& pixel : pixels)
        pixel = blend.Over(pixel);
    return pixels;
}

TEST(SolidBlend, GivesGdiPlusPixelsOverEveryLevelForEachColourModeAndDevice)
{
    for (const LevelStrip::Kind kind : {LevelStrip::Kind::IndependentBitmap24, LevelStrip::Kind::DisplayCompatible}) {
        for (const auto& [name, mode, quality] : kModes) {
            for (const Gdiplus::ARGB color : kColors) {
                SCOPED_TRACE(::testing::Message() << name << ", colour " << std::hex << color << ", device "
                                                  << (kind == LevelStrip::Kind::IndependentBitmap24 ? "24" : "screen"));
                LevelStrip strip(kind);
                ASSERT_NE(SolidBlend::ChannelsOf(strip.format), 0U);
                const std::optional<SolidBlend::Levels> levels = SolidBlend::Learn(color, mode, quality, strip.format);
                ASSERT_TRUE(levels.has_value());
                const SolidBlend blend{.levels = levels.value_or(SolidBlend::Levels{}),
                                       .channels = SolidBlend::ChannelsOf(strip.format)};
                const std::vector<Gdiplus::ARGB> beneath = strip.Read();
                GdipSetCompositingMode(strip.graphics.Get(), mode);
                GdipSetCompositingQuality(strip.graphics.Get(), quality);
                strip.FillByGdiPlus(color, kStrip);
                EXPECT_EQ(Over(blend, beneath), strip.Read());
            }
        }
    }
}

TEST(SolidBlend, ATableOneLevelOffGivesOtherPixels)
{
    LevelStrip strip(LevelStrip::Kind::IndependentBitmap24);
    constexpr Gdiplus::ARGB kColor = 0x80000000;
    const std::optional<SolidBlend::Levels> learnt =
        SolidBlend::Learn(kColor, Gdiplus::CompositingModeSourceOver, Gdiplus::CompositingQualityDefault, strip.format);
    ASSERT_TRUE(learnt.has_value());
    SolidBlend off{.levels = learnt.value_or(SolidBlend::Levels{}), .channels = SolidBlend::ChannelsOf(strip.format)};
    constexpr std::size_t kGreen = 1, kLevel = 200;
    ++off.levels[kGreen][kLevel];
    const std::vector<Gdiplus::ARGB> beneath = strip.Read();
    strip.FillByGdiPlus(kColor, kStrip);
    EXPECT_NE(Over(off, beneath), strip.Read());
}

/// Fills that miss the cache of blends, each of a key of its own, over the strip.
class SolidFillThroughCache : public ::testing::Test {
protected:
    static constexpr Gdiplus::ARGB kColor = 0x80204080;
    static constexpr Rect32 kFill{3, 0, 250, kRows};

    void SetUp() override { SolidBlendTable::OfThisThread().Clear(); }
    void TearDown() override { SolidBlendTable::OfThisThread().Clear(); }

    SolidBlendTable::Key KeyOf(const LevelStrip& strip) const
    {
        return {.color = kColor,
                .mode = Gdiplus::CompositingModeSourceOver,
                .quality = Gdiplus::CompositingQualityDefault,
                .format = strip.format};
    }

    /// Fills the strip once more through the cache, as a paint that it has not seen; the pixels that it left.
    std::vector<Gdiplus::ARGB> Fill(LevelStrip& strip)
    {
        strip.Reset();
        std::optional<SolidFillStandIn> standIn =
            SolidFillStandIn::Make(strip.graphics.Get(), strip.GetOutput(), kColor, kFill);
        BlendKey key;
        key.Add(++mPaints);
        mCache.Paint(
            strip.GetOutput(), std::move(key), kStrip, [&] { strip.FillByGdiPlus(kColor, kFill); }, {},
            KeepFrom::FirstSighting, standIn ? &*standIn : nullptr);
        return strip.Read();
    }

    /// Fills the strip once more through the cache as the same paint each time, but over a pixel beside the fill
    /// that differs by `under`; the pixels that it left.
    std::vector<Gdiplus::ARGB> FillAtOnePlace(LevelStrip& strip, int under)
    {
        strip.Reset();
        MarkBeside(strip, under);
        std::optional<SolidFillStandIn> standIn =
            SolidFillStandIn::Make(strip.graphics.Get(), strip.GetOutput(), kColor, kFill);
        mCache.Paint(
            strip.GetOutput(), BlendKey{}, kStrip, [&] { strip.FillByGdiPlus(kColor, kFill); }, {},
            KeepFrom::FirstSighting, standIn ? &*standIn : nullptr);
        return strip.Read();
    }

    /// What GDI+ leaves, over the strip marked beside the fill by `under` where given.
    static std::vector<Gdiplus::ARGB> ByGdiPlus(LevelStrip::Kind kind, std::optional<int> under = std::nullopt)
    {
        LevelStrip strip(kind);
        if (under)
            MarkBeside(strip, *under);
        strip.FillByGdiPlus(kColor, kFill);
        return strip.Read();
    }

    static void MarkBeside(const LevelStrip& strip, int under)
    {
        const auto levels = static_cast<int>(kLevels);
        SetPixel(strip.dc.get(), 0, 0, RGB(under % levels, under / levels % levels, 0));
    }

    BlendCache mCache;
    int mPaints = 0;
};

TEST_F(SolidFillThroughCache, IsPaintedByGdiPlusWhileCheckedAndThenByTheTableAlike)
{
    for (const LevelStrip::Kind kind : {LevelStrip::Kind::IndependentBitmap24, LevelStrip::Kind::DisplayCompatible}) {
        SCOPED_TRACE(kind == LevelStrip::Kind::IndependentBitmap24 ? "24" : "screen");
        SolidBlendTable::OfThisThread().Clear();
        const std::vector<Gdiplus::ARGB> expected = ByGdiPlus(kind);
        LevelStrip strip(kind);
        // The first fill of a colour that the cache does not copy only notes it; the table is learnt at the next.
        ASSERT_EQ(Fill(strip), expected);
        EXPECT_EQ(SolidBlendTable::OfThisThread().GetTableCount(), 0U);
        for (int fill = 0; fill < SampledTrust::kCheckedAnswers; ++fill)
            ASSERT_EQ(Fill(strip), expected);
        EXPECT_EQ(SolidBlendTable::OfThisThread().GetTableCount(), 1U);
        EXPECT_EQ(strip.paints, 1 + SampledTrust::kCheckedAnswers);
        // Trusted, the table answers alone but for one fill in a sample, which GDI+ still paints.
        for (int fill = 0; fill < SampledTrust::kSampleInterval; ++fill)
            ASSERT_EQ(Fill(strip), expected) << "fill " << fill;
        EXPECT_EQ(strip.paints, 1 + SampledTrust::kCheckedAnswers + 1);
        EXPECT_EQ(mCache.GetCopyCount(), 0U);
    }
}

TEST_F(SolidFillThroughCache, IsCheckedAlikeAtAPlaceThatTheCacheStoppedKeeping)
{
    // One fill at one place over pixels that differ at every fill: the cache soon keeps none of them, and the table is
    // still learnt and checked against GDI+ as it is for fills that the cache keeps.
    const LevelStrip::Kind kind = LevelStrip::Kind::IndependentBitmap24;
    LevelStrip strip(kind);
    constexpr int kUnkept = static_cast<int>(BlendCache::kMissesKeptInARow) + 1;
    int under = 0;
    for (; under < kUnkept; ++under)
        ASSERT_EQ(FillAtOnePlace(strip, under), ByGdiPlus(kind, under));
    SolidBlendTable::OfThisThread().Clear();
    const int paints = strip.paints;
    ASSERT_EQ(FillAtOnePlace(strip, under), ByGdiPlus(kind, under));
    ++under;
    for (int fill = 0; fill < SampledTrust::kCheckedAnswers + SampledTrust::kSampleInterval; ++fill, ++under)
        ASSERT_EQ(FillAtOnePlace(strip, under), ByGdiPlus(kind, under)) << "fill " << fill;
    EXPECT_EQ(SolidBlendTable::OfThisThread().GetTableCount(), 1U);
    EXPECT_EQ(strip.paints, paints + 1 + SampledTrust::kCheckedAnswers + 1);
    EXPECT_EQ(mCache.GetCopyCount(), 0U);
}

TEST_F(SolidFillThroughCache, ATableThatIsOffIsDroppedAtTheFirstCheckThatDiffers)
{
    struct Case {
        const char* name;
        int trustedFills; ///< Fills that agreed before the table went off.
        int fillsOff;     ///< Fills that the table that is off gave unchecked.
    };
    const Case cases[] = {
        {"while every fill is checked", 0, 0},
        {"at the first sampled check", SampledTrust::kCheckedAnswers, SampledTrust::kSampleInterval - 1},
    };
    for (const auto& [name, trustedFills, fillsOff] : cases) {
        SCOPED_TRACE(name);
        SolidBlendTable::OfThisThread().Clear();
        LevelStrip strip(LevelStrip::Kind::IndependentBitmap24);
        const std::vector<Gdiplus::ARGB> expected = ByGdiPlus(LevelStrip::Kind::IndependentBitmap24);
        std::optional<SolidBlend::Levels> learnt = SolidBlend::Learn(kColor, Gdiplus::CompositingModeSourceOver,
                                                                     Gdiplus::CompositingQualityDefault, strip.format);
        ASSERT_TRUE(learnt.has_value());
        SolidBlend& blend = SolidBlendTable::OfThisThread().Put(KeyOf(strip), learnt.value_or(SolidBlend::Levels{}));
        for (int fill = 0; fill < trustedFills; ++fill)
            ASSERT_EQ(Fill(strip), expected);

        constexpr std::size_t kRed = 2, kLevel = 100;
        ++blend.levels[kRed][kLevel];
        int differing = 0;
        for (int fill = 0; fill < fillsOff; ++fill)
            differing += Fill(strip) != expected ? 1 : 0;
        EXPECT_EQ(differing, fillsOff) << "unchecked, the table gave its pixels";
        const int paints = strip.paints;
        const std::size_t kept = mCache.GetEntryCount();
        EXPECT_EQ(Fill(strip), expected) << "checked, GDI+ painted";
        EXPECT_EQ(strip.paints, paints + 1);
        EXPECT_FALSE(blend.trust.IsTrusted());
        EXPECT_EQ(blend.trust.MayHaveMisled(), fillsOff > 0);
        // What the cache kept of fills that may have been wrong goes.
        EXPECT_EQ(mCache.GetEntryCount(), fillsOff > 0 ? 1U : kept + 1);

        // GDI+ paints every fill from then on, and the table is not learnt again.
        std::optional<SolidFillStandIn> standIn =
            SolidFillStandIn::Make(strip.graphics.Get(), strip.GetOutput(), kColor, kFill);
        ASSERT_TRUE(standIn.has_value());
        EXPECT_FALSE(standIn && standIn->Serves());
        EXPECT_EQ(Fill(strip), expected);
        EXPECT_EQ(strip.paints, paints + 2);
        EXPECT_EQ(SolidBlendTable::OfThisThread().GetTableCount(), 1U);
    }
}

TEST_F(SolidFillThroughCache, LeavesPixelsOutsideTheClipAsTheyLay)
{
    SolidBlendTable::OfThisThread().Clear();
    LevelStrip strip(LevelStrip::Kind::IndependentBitmap24);
    const Rect32 clip(0, 0, kLevels / 2, kRows);
    GdipSetClipRectI(strip.graphics.Get(), clip.x, clip.y, clip.width, clip.height, Gdiplus::CombineModeReplace);
    const GdiOutput clipped(strip.graphics.Get(), PixelRects(clip), strip.format);
    const auto fill = [&] {
        strip.Reset();
        std::optional<SolidFillStandIn> standIn = SolidFillStandIn::Make(strip.graphics.Get(), clipped, kColor, kFill);
        BlendKey key;
        key.Add(++mPaints);
        mCache.Paint(
            clipped, std::move(key), kStrip, [&] { strip.FillByGdiPlus(kColor, kFill); }, {}, KeepFrom::FirstSighting,
            standIn ? &*standIn : nullptr);
        return strip.Read();
    };
    const std::vector<Gdiplus::ARGB> expected = fill();
    for (int round = 0; round < SampledTrust::kCheckedAnswers + 1; ++round)
        ASSERT_EQ(fill(), expected);
    EXPECT_EQ(strip.paints, 1 + SampledTrust::kCheckedAnswers);
    strip.Reset();
    const std::vector<Gdiplus::ARGB> beneath = strip.Read();
    for (long x = clip.Right(); x < kLevels; ++x)
        EXPECT_EQ(expected[static_cast<std::size_t>(x)], beneath[static_cast<std::size_t>(x)]);
}

TEST(SolidFillOnASurface, TakesTheTableOfItsOwnModesAndNoneOffWholePixels)
{
    // Fills of one colour, each at a place of its own so that the cache of blends paints it anew, until the colour's
    // table answers alone; then a fill of that colour that the table must not serve, or serve only with a table of its
    // own, beside the same painted with no cache.
    constexpr ColorRGBA kStripe{0.5f, 0.5f, 0.5f};
    constexpr int kTrainingFills = SampledTrust::kCheckedAnswers + 8;
    constexpr int kRow = 10;
    constexpr float kSide = 8;
    static constexpr Rect32 kBounds{0, 0, 120, 80};
    const SupplierInterface* const supplier = PixelProbe::GetSupplier();
    const auto setMode = [](std::function<void(Gdiplus::GpGraphics*)> set) {
        return [set](OSSurfaceInterface& surface) { set(surface.GetOutputGraphics()); };
    };
    struct Case {
        const char* name;
        std::function<void(OSSurfaceInterface&)> setup;
        RectF fill;
    };
    const Case cases[] = {
        {"copied over what lies beneath",
         setMode([](Gdiplus::GpGraphics* graphics) {
             GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceCopy);
         }),
         {20, 50, 30, 12}},
        {"blended with gamma corrected",
         setMode([](Gdiplus::GpGraphics* graphics) {
             GdipSetCompositingQuality(graphics, Gdiplus::CompositingQualityGammaCorrected);
         }),
         {20, 50, 30, 12}},
        {"under a clip off whole pixels",
         [supplier](OSSurfaceInterface& surface) {
             PathP clip(supplier);
             clip->AddRect(RectF(24.5f, 0, 20.25f, 80));
             surface.Clip(clip);
         },
         {20, 50, 30, 12}},
        {"half a pixel aside, reaching a quarter past its last whole pixel",
         [](OSSurfaceInterface&) {},
         {20.5f, 50.5f, 30.25f, 12}},
    };
    // A window surface over a device of 24 bits, as the table serves only devices without alpha, in a paint of it all.
    struct Device {
        DeviceBitmap bitmap{kBounds.width, kBounds.height, /*bitsPerPixel=*/24};
        utility::UniqueRegion update{CreateRectRgn(0, 0, kBounds.width, kBounds.height)};
        OSSurfaceP surface;
    };
    // A colour of each case's own, which the cache of blends has not kept from the case before.
    const auto scene = [&](const Case& test, const ColorRGBA& seeThrough) {
        Device device;
        device.surface.New(supplier, device.bitmap.dc.get(), device.update.get());
        auto& surface = dynamic_cast<OSSurfaceInterface&>(*device.surface);
        surface.PaintRect(kWhite, RectF(kBounds));
        for (long x = 0; x < kBounds.width; x += 3)
            surface.PaintRect(kStripe, RectF(Rect32(x, 0, 1, kBounds.height)));
        for (int fill = 0; fill < kTrainingFills; ++fill)
            surface.PaintRect(seeThrough, {static_cast<float>(fill % kRow) * kSide * 1.5f,
                                           static_cast<float>(fill / kRow) * kSide * 1.5f, kSide, kSide});
        {
            const ScSurfaceState state(surface);
            test.setup(surface);
            surface.PaintRect(seeThrough, test.fill);
        }
        surface.Flush();
        return device.bitmap.GetBytes();
    };
    constexpr float kBlueOfCase = 0.125f;
    float blue = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SolidBlendTable::OfThisThread().Clear();
        const ColorRGBA seeThrough(0.25f, 0.5f, blue += kBlueOfCase, 0.5f);
        std::vector<std::uint8_t> expected;
        {
            const ScBackEndCachesOff off;
            expected = scene(test, seeThrough);
        }
        const std::vector<std::uint8_t> painted = scene(test, seeThrough);
        EXPECT_EQ(SolidBlendTable::OfThisThread().GetTableCount(), 1U) << "the colour's table served";
        EXPECT_EQ(painted, expected);
    }
    SolidBlendTable::OfThisThread().Clear();
}

TEST(SolidFillOnASurface, TakesNoTableOnADeviceThatMayHoldAlpha)
{
    // A bitmap of 32 bits a pixel, opaque above and see-through below. See-through fills of one colour, each at a place
    // of its own above, as many as a table would need to be trusted; then one of that colour below, over pixels of
    // which no fill was checked: GDI+'s pixels there, whoever paints them.
    constexpr int kTrainingFills = SampledTrust::kCheckedAnswers + 8;
    constexpr int kRow = 10;
    constexpr float kSide = 8;
    constexpr long kWidth = 120, kOpaqueHeight = 60, kHeight = 90;
    constexpr std::uint32_t kOpaque = 0xFF000000, kSeeThrough = 0x60000000;
    constexpr int kAlphaShift = 24;
    constexpr RectF kBelow{10, 65, 90, 20};
    const SupplierInterface* const supplier = PixelProbe::GetSupplier();
    const ColorRGBA seeThrough(0.25f, 0.5f, 0.75f, 0.5f);
    const auto scene = [&] {
        DeviceBitmap bitmap(kWidth, kHeight, /*bitsPerPixel=*/32);
        std::vector<std::uint32_t> pixels;
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x) {
                const auto level = static_cast<std::uint32_t>((x * 2 + y) & 0xFF);
                const std::uint32_t alpha = y < kOpaqueHeight ? kOpaque : kSeeThrough;
                // Colour that a see-through pixel holds is premultiplied, no more than its alpha.
                const std::uint32_t shown = y < kOpaqueHeight ? level : level * (kSeeThrough >> kAlphaShift) / 0xFF;
                pixels.push_back(alpha | shown << 16 | (0xFF - shown) << 8 | shown);
            }
        BITMAPINFO info{};
        info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = kWidth,
                          .biHeight = -kHeight,
                          .biPlanes = 1,
                          .biBitCount = 32,
                          .biCompression = BI_RGB};
        SetDIBitsToDevice(bitmap.dc.get(), 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels.data(), &info,
                          DIB_RGB_COLORS);
        const utility::UniqueRegion update(CreateRectRgn(0, 0, kWidth, kHeight));
        OSSurfaceP surface;
        surface.New(supplier, bitmap.dc.get(), update.get());
        for (int fill = 0; fill < kTrainingFills; ++fill)
            surface->PaintRect(seeThrough, {static_cast<float>(fill % kRow) * kSide * 1.5f,
                                            static_cast<float>(fill / kRow) * kSide * 1.5f, kSide, kSide});
        surface->PaintRect(seeThrough, kBelow);
        surface->Flush();
        return bitmap.GetBytes();
    };
    SolidBlendTable::OfThisThread().Clear();
    std::vector<std::uint8_t> expected;
    {
        const ScBackEndCachesOff off;
        expected = scene();
    }
    EXPECT_EQ(scene(), expected);
    SolidBlendTable::OfThisThread().Clear();
}

} // namespace
} // namespace qelui::limner
