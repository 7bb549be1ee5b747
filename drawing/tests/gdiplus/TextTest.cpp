#include "GdiPlusTest.h"

#include "gdiplus/LineDrawing.h"
#include "gdiplus/OSFontInterface.h"
#include "gdiplus/TextCaches.h"
#include "gdiplus/TextLayers.h"
#include "gdiplus/TextMeasurement.h"

#include <qelui/core/text/TextUtils.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/drawing/gdiplus/OSSurfaceP.h>
#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>
#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/SampledTrust.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/limner/TextTruncation.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/GdiObjectCount.h>

#include <algorithm>
#include <functional>
#include <future>
#include <random>

namespace qelui::limner {
namespace {

class GdiPlusText : public GdiPlusTest {
protected:
    static constexpr float kSize = 12;

    Rect32 GetInkOf(const wchar_t* text, const PointF& anchor, TextAlignment alignment = TextAlignment::Left)
    {
        mProbe.Clear();
        mSurface.DrawString(mBrush, mFont, text, anchor, alignment);
        return mProbe.GetInkBounds();
    }

    FontP mFont{mSupplier, L"Tahoma", nullptr, kSize};
    BrushP mBrush{mSupplier, kBlack};
};

TEST(InkMeasurableText, PadsSingleLinesButNotShortNumbers)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {L"ab", L"ab     ."},
        {L"12 eggs", L"12 eggs       ."},
        {L".", L".     ."},
        {L"\u2212", L"\u2212     ."},
        {L"123456789012", L"123456789012            ."},
        {L"ab\r\n", L"ab\r\n     ."},
        {L"ab\r", L"ab\r     ."},
        {L"ab\rc", nullptr},
        {L"a\n\r", nullptr},
        {L"12.5", nullptr},
        {L"\u22123", nullptr},
        {L"12345678901", nullptr},
    };
    for (const auto& [text, padded] : cases)
        EXPECT_EQ(MakeInkMeasurableText(text), padded ? std::optional<UTF16String>(padded) : std::nullopt) << text;
}

TEST(TextWidthCache, DropsEveryThirdEntryOnceItIsOverfull)
{
    TextWidthCache cache;
    const auto key = [](std::uint64_t font) { return TextWidthKey{font, true, L"text"}; };
    constexpr std::size_t kFull = TextWidthCache::kPruneAbove + 1;
    for (std::size_t font = 0; font < kFull; ++font)
        cache.Store(key(font), font);
    EXPECT_EQ(cache.Find(key(0)), 0);
    EXPECT_EQ(cache.Find({0, false, L"text"}), std::nullopt);

    cache.Store(key(kFull), 1);
    for (std::size_t font = 0; font <= kFull; ++font)
        EXPECT_EQ(cache.Find(key(font)).has_value(), font == kFull || font % 3 != 0) << font;
}

TEST(TextWidthCache, KeepsEachKeyApartThroughGrowthReplacementAndForgetting)
{
    TextWidthCache cache;
    constexpr std::uint64_t kFont = 3, kOtherFont = 4;
    // Texts of many lengths, some the start of others, so that the index grows several times and their texts lie
    // packed one after another.
    constexpr int kTexts = 900;
    const auto text = [](int i) { return UTF16String(static_cast<std::size_t>(i % 7), L'a') + std::to_wstring(i); };
    const auto width = [](int i, std::uint64_t font, bool precise) {
        return static_cast<float>(i) + (font == kOtherFont ? 0.25f : 0) + (precise ? 0.5f : 0);
    };
    for (int i = 0; i < kTexts; ++i)
        for (const std::uint64_t font : {kFont, kOtherFont})
            for (const bool precise : {false, true})
                cache.Store({font, precise, text(i)}, width(i, font, precise));
    ASSERT_EQ(cache.GetEntryCount(), std::size_t{4} * kTexts);

    // Storing a key again replaces its width alone.
    cache.Store({kFont, true, text(7)}, -1);
    EXPECT_EQ(cache.GetEntryCount(), std::size_t{4} * kTexts);
    EXPECT_EQ(cache.Find({kFont, true, text(7)}), -1);
    cache.Store({kFont, true, text(7)}, width(7, kFont, true));
    EXPECT_EQ(cache.Find({kFont, true, L"aaaaaaa"}), std::nullopt) << "a text that only begins like a stored one";

    cache.ForgetPrecise(kFont);
    EXPECT_EQ(cache.GetEntryCount(), std::size_t{3} * kTexts);
    for (int i = 0; i < kTexts; ++i) {
        EXPECT_EQ(cache.Find({kFont, true, text(i)}), std::nullopt) << i;
        EXPECT_EQ(cache.Find({kFont, false, text(i)}), width(i, kFont, false)) << i;
        EXPECT_EQ(cache.Find({kOtherFont, true, text(i)}), width(i, kOtherFont, true)) << i;
        EXPECT_EQ(cache.Find({kOtherFont, false, text(i)}), width(i, kOtherFont, false)) << i;
    }

    // Once overfull, the entries that stay keep their own widths, and what comes after them finds its place.
    int filled = 0;
    for (; cache.GetEntryCount() <= TextWidthCache::kPruneAbove; ++filled)
        cache.Store({kFont, true, text(filled)}, width(filled, kFont, true));
    cache.Store({kFont, true, L"last"}, 1);
    EXPECT_LT(cache.GetEntryCount(), TextWidthCache::kPruneAbove);
    std::size_t kept = 0;
    for (int i = 0; i < filled; ++i)
        for (const std::uint64_t font : {kFont, kOtherFont})
            for (const bool precise : {false, true})
                if (const std::optional<float> found = cache.Find({font, precise, text(i)})) {
                    EXPECT_EQ(*found, width(i, font, precise)) << i;
                    ++kept;
                }
    EXPECT_EQ(cache.Find({kFont, true, L"last"}), 1);
    EXPECT_EQ(kept + 1, cache.GetEntryCount());
}

TEST(TextWidthCache, AnswersTheKeyAskedForLastAloneAndNothingOnceItsEntriesMove)
{
    TextWidthCache cache;
    constexpr std::uint64_t kFont = 5, kOtherFont = 6;
    const TextWidthKey last{kFont, true, L"Row 17"};
    cache.Store({kFont, true, L"Row 16"}, 1);
    cache.Store(last, 2);
    // Keys that differ from the one stored last in one part each, with their texts beside the same memory's.
    const std::pair<TextWidthKey, std::optional<float>> cases[] = {
        {last, 2},
        {{kOtherFont, true, L"Row 17"}, std::nullopt},
        {{kFont, false, L"Row 17"}, std::nullopt},
        {{kFont, true, L"Row 18"}, std::nullopt},
        {{kFont, true, L"Row 1"}, std::nullopt},
        {{kFont, true, L"Row 170"}, std::nullopt},
        {{kFont, true, L"Row 16"}, 1},
        {last, 2},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cache.Find(cases[i].first), cases[i].second) << i;

    // Found last, then forgotten with the entries before it: its old place lies beyond the entries that stay.
    for (int i = 0; i < 8; ++i)
        cache.Store({kOtherFont, false, L"Kind " + std::to_wstring(i)}, static_cast<float>(i));
    const TextWidthKey found{kOtherFont, false, L"Kind 7"};
    cache.Store({kFont, true, L"Size 4"}, 3);
    ASSERT_EQ(cache.Find(found), 7);
    cache.ForgetPrecise(kFont);
    EXPECT_EQ(cache.Find({kFont, true, L"Size 4"}), std::nullopt);
    EXPECT_EQ(cache.Find(found), 7);
    cache.Store({kFont, true, L"Size 4"}, 4);
    EXPECT_EQ(cache.Find({kFont, true, L"Size 4"}), 4);
    EXPECT_EQ(cache.Find(found), 7);
}

TEST(TextCaches, ATableOfLettersThatMayHaveMisledLetsGoOfTheWidthsOfItsFontAlone)
{
    TextCaches caches;
    constexpr std::uint64_t kFont = 7, kOtherFont = 8;
    const TextWidthKey told{kFont, /*mPrecise=*/true, L"told"};
    const TextWidthKey typographic{kFont, /*mPrecise=*/false, L"told"};
    const TextWidthKey other{kOtherFont, /*mPrecise=*/true, L"told"};
    for (const TextWidthKey& key : {told, typographic, other})
        caches.widths.Store(key, 1);

    // Letters of one width each, until the font turns out to kern one pair after the table answered alone.
    bool kerns = false;
    const auto measure = [&](UTF16StringView line) {
        const bool kerned = kerns && line.find(L"AV") != UTF16StringView::npos;
        return static_cast<float>(line.size()) * 6 - (kerned ? 1.0f : 0.0f);
    };
    LetterWidthTable& table = caches.letters.Of(kFont, TextDisplayPolicy{});
    for (int line = 0; line < LetterWidthTable::kCheckedLines + 1; ++line)
        table.Measure(L"Item " + std::to_wstring(line), measure);
    ASSERT_TRUE(table.AnswersAlone());
    EXPECT_EQ(caches.widths.Find(told), 1);
    kerns = true;
    for (int line = 0; line < LetterWidthTable::kSampleInterval && !table.MayHaveMisled(); ++line)
        table.Measure(L"AVA " + std::to_wstring(line), measure);
    ASSERT_TRUE(table.MayHaveMisled());

    EXPECT_EQ(caches.widths.Find(told), std::nullopt);
    EXPECT_EQ(caches.widths.Find(typographic), 1);
    EXPECT_EQ(caches.widths.Find(other), 1);
}

TEST_F(GdiPlusText, ASupplierGivesItsLastFontAgainForTheSameFamilyStyleAndSizeAlone)
{
    const std::unique_ptr<SupplierInterface> other(NewOSSupplier());
    struct Request {
        const SupplierInterface* supplier;
        const wchar_t* family;
        const wchar_t* style;
        float size;
        bool sameAsBefore; ///< Whether it is given the font of the request before it.
    };
    const Request requests[] = {
        {mSupplier, L"Tahoma", L"", 12, false},        {mSupplier, L"Tahoma", L"", 12, true},
        {mSupplier, L"Tahoma", L"", 13, false},        {mSupplier, L"Tahoma", L"Bold", 13, false},
        {mSupplier, L"Verdana", L"Bold", 13, false},   {mSupplier, L"Verdana", L"Bold", 13, true},
        {other.get(), L"Verdana", L"Bold", 13, false}, {mSupplier, L"Verdana", L"Bold", 13, false},
    };
    // The names come in the same buffers each time, as a caller's own strings would, so that only what they hold
    // tells one request from another.
    UTF16String family, style;
    FontP before;
    for (std::size_t at = 0; at < std::size(requests); ++at) {
        const Request& request = requests[at];
        family = request.family;
        style = request.style;
        const FontP font(request.supplier, family.c_str(), style.c_str(), request.size);
        EXPECT_EQ(font == before, request.sameAsBefore) << at;
        EXPECT_EQ(font->GetSize(), request.size) << at;
        before = font;
    }
}

TEST_F(GdiPlusText, AWidthThatFailedToBeMeasuredIsNotKept)
{
    // Graphics that GDI+ cannot measure with, then the surface's own: the second measure tells the line's width.
    TextCaches::EmptyThisThread();
    const SharedFont& shared = BackEndCast<OSFontInterface>(mFont.Get()).GetShared();
    const UTF16String line = L"Measured once";
    const Measurement failed = MeasureStringExtent(nullptr, shared, line, TextDisplayPolicy::System, /*precise=*/false);
    ASSERT_NE(failed.status, Gdiplus::Ok);
    const Measurement measured =
        MeasureStringExtent(mSurface.GetOutputGraphics(), shared, line, TextDisplayPolicy::System, /*precise=*/false);
    ASSERT_EQ(measured.status, Gdiplus::Ok);
    const ScBackEndCachesOff uncached;
    EXPECT_EQ(measured.extent,
              MeasureStringExtent(mSurface.GetOutputGraphics(), shared, line, TextDisplayPolicy::System,
                                  /*precise=*/false)
                  .extent);
    EXPECT_GT(measured.extent, 0);
}

TEST_F(GdiPlusText, LinesStandOnTheBaselineAndAlignAtTheAnchor)
{
    constexpr PointF kAnchor(60, 40);
    constexpr int kSideBearing = 3;
    for (const wchar_t* text : {L"HALT", L"H", L"1200"}) {
        SCOPED_TRACE(UTF16to8(text));
        const Rect32 left = GetInkOf(text, kAnchor);
        const Rect32 center = GetInkOf(text, kAnchor, TextAlignment::Center);
        EXPECT_NEAR(left.Bottom(), kAnchor.y, 1);
        EXPECT_NEAR(left.Left(), kAnchor.x, kSideBearing);
        EXPECT_NEAR(left.Right(), kAnchor.x + mFont->MeasureStringWidth(text), kSideBearing) << "a stray full stop?";
        EXPECT_NEAR(center.x + center.width / 2.0, kAnchor.x, kSideBearing);
        EXPECT_NEAR(GetInkOf(text, kAnchor, TextAlignment::Right).Right(), kAnchor.x, kSideBearing);
    }
    EXPECT_EQ(mSurface.GetClipBounds(), kBounds);
    EXPECT_TRUE(mSurface.GetTransform().IsIdentity());
}

TEST_F(GdiPlusText, TextsWithoutInkDrawNothing)
{
    for (const wchar_t* text : {L"", L" ", L"         ", L"\n"})
        EXPECT_EQ(GetInkOf(text, {20, 20}), Rect32()) << UTF16to8(text);
    EXPECT_EQ(GetInkOf(L"H\n", {20, 20}), GetInkOf(L"H", {20, 20}));
    EXPECT_EQ(mFont->MeasureStringWidth(nullptr), 0);
    EXPECT_EQ(mSurface.MeasureStringWidth(mFont, L"text", 0), 0);
}

TEST_F(GdiPlusText, PreciseWidthsCountInkAndTrailingSpaces)
{
    const auto width = [&](const wchar_t* text) { return mSurface.MeasureStringWidth(mFont, text); };
    EXPECT_NEAR(width(L"ab  "), width(L"ab") + width(L"x  x") - width(L"xx"), 1);
    EXPECT_EQ(mFont->MeasureStringWidth(L"Hello there", 5), width(L"Hello"));

    const float word = width(L"Hello"), number = width(L"12.5");
    mSurface.SetPreciseTextMeasurement(false);
    EXPECT_NE(width(L"Hello"), word);
    EXPECT_EQ(width(L"12.5"), number);
}

TEST_F(GdiPlusText, BlocksWrapAtTheirWidthWhateverTheirHeightAndAlignment)
{
    constexpr wchar_t kText[] = L"one two three four five";
    const float oneLine = mFont->MeasureMultiLineStringHeight(kText, 0);
    const float wrapped = mSurface.MeasureMultiLineStringHeight(mFont, kText, 60);
    EXPECT_NEAR(oneLine, mFont->GetAscent() + mFont->GetDescent() + mFont->GetLeading(), kSize / 4);
    EXPECT_GT(wrapped, 1.5f * oneLine);

    mSurface.DrawMultiLineString(mBrush, mFont, kText, {10, 10, 60, 1}, TextAlignment::Right);
    const Rect32 ink = mProbe.GetInkBounds();
    EXPECT_TRUE(Rect32(10, 10, 60, CeilToInt(wrapped)).Contains(ink));
    EXPECT_GT(ink.height, wrapped - oneLine);
    EXPECT_LT(ink.x, 10 + kSize / 2);
}

TEST_F(GdiPlusText, AnEngravingLiesLetterForLetterUnderItsTextOnAWindow)
{
    // On a window, where GDI+ may leave opaque text to GDI but draws translucent text, as an engraving is, itself.
    const utility::ScDestroyWindow window(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                                          kBounds.width, kBounds.height, nullptr, nullptr, nullptr,
                                                          nullptr));
    const utility::ScWindowDC dc(window.Get());
    ASSERT_TRUE(dc);
    const OSSurfaceP surface(mSupplier, dc.Get());
    Limner limner(mSupplier, surface.Get());

    // The columns that hold ink tell where each letter lies. Each layer is drawn alone, the other one transparent.
    const auto inkedColumns = [&](const ColorRGBA& text, const ColorRGBA& engraving, const wchar_t* label,
                                  TextAlignment alignment) {
        const RECT all{0, 0, kBounds.width, kBounds.height};
        FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        utils::DrawTextWithShadow(&limner, L"Tahoma", text, engraving, label, RectF(10, 20, 100, 20), kSize,
                                  /*shadowOffset=*/1, alignment, TextTruncation::None);
        surface->Flush();
        BitBlt(mProbe.GetDC(), 0, 0, kBounds.width, kBounds.height, dc.Get(), 0, 0, SRCCOPY);
        std::vector<int> columns;
        for (int x = 0; x < kBounds.width; ++x) {
            for (int y = 0; y < kBounds.height; ++y) {
                if (mProbe.At(x, y) != kWhite) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    };
    constexpr ColorRGBA kNone(0, 0, 0, 0);
    constexpr ColorRGBA kHalfBlack(0, 0, 0, 0.5f);
    for (const AntiAliasPolicy policy : {AntiAliasPolicy::AntiAliased, AntiAliasPolicy::None}) {
        surface->SetAntiAliasPolicy(policy);
        for (const wchar_t* label : {L"Details", L"Name", L"Hold me", L"Week"}) {
            for (const TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center}) {
                SCOPED_TRACE(UTF16to8(label));
                const auto text = inkedColumns(kBlack, kNone, label, alignment);
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(inkedColumns(kNone, kHalfBlack, label, alignment), text);
            }
        }
    }
}

/// A shown window of its own, and its pixels read back over noise of every colour.
class GdiPlusTextOnAWindow : public GdiPlusText {
protected:
    static constexpr Rect32 kWindow{0, 0, 260, 60};

    /// Paints the noise, then what `paint` draws through the clip, and reads the pixels back.
    std::vector<std::uint32_t> Draw(const RectF& clip, const std::function<void()>& paint)
    {
        constexpr WORD kBitsPerPixel = 32;
        BITMAPINFO info{};
        info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = kWindow.width,
                          .biHeight = -kWindow.height,
                          .biPlanes = 1,
                          .biBitCount = kBitsPerPixel,
                          .biCompression = BI_RGB};
        SetDIBitsToDevice(mDC.Get(), 0, 0, kWindow.width, kWindow.height, 0, 0, 0, kWindow.height, mNoise.data(), &info,
                          DIB_RGB_COLORS);
        {
            const ScSurfaceState state(mWindowSurface.Get());
            utils::ClipToRect(clip, &mLimner);
            paint();
            mWindowSurface->Flush();
        }
        mReader.Clear();
        BitBlt(mReader.GetDC(), 0, 0, kWindow.width, kWindow.height, mDC.Get(), 0, 0, SRCCOPY);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kWindow.height; ++y) {
            for (int x = 0; x < kWindow.width; ++x)
                pixels.push_back(mReader.At(x, y).rgb);
        }
        return pixels;
    }

    /// The painting of a new label, `name` and the next number, in a translucent colour at one place off whole pixels,
    /// as a list shows page after page of.
    std::function<void()> NewLabel(const wchar_t* name = L"Item ")
    {
        const UTF16String label = name + std::to_wstring(mLabelsMade++);
        return [this, label] { mWindowSurface->DrawString(mTranslucent, mFont, label.c_str(), kLabelPlace); };
    }

    /// Starts the thread's text caches anew and paints new labels until the layers put them together from the font's
    /// trusted atlas.
    void PutLabelsTogether()
    {
        mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
        TextCaches::EmptyThisThread();
        for (int line = 0; line < 2 * InkCanvas::kComposedCheckedLines; ++line)
            Draw(RectF(kWindow), NewLabel());
    }

    const utility::ScDestroyWindow mWindow{CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0,
                                                           0, kWindow.width, kWindow.height, nullptr, nullptr, nullptr,
                                                           nullptr)};
    const utility::ScWindowDC mDC{mWindow.Get()};
    const OSSurfaceP mWindowSurface{mSupplier, mDC.Get()};
    Limner mLimner{mSupplier, mWindowSurface.Get()};
    PixelProbe mReader{kWindow.width, kWindow.height};
    static constexpr PointF kLabelPlace{12.25f, 30.5f};
    const BrushP mTranslucent{mSupplier, ColorRGBA(0, 0, 0, 0.7f)};
    int mLabelsMade = 0;
    const std::vector<std::uint32_t> mNoise = [] {
        std::vector<std::uint32_t> noise(static_cast<std::size_t>(kWindow.width) * kWindow.height);
        std::mt19937 random(1);
        std::ranges::generate(noise, [&] { return static_cast<std::uint32_t>(random()); });
        return noise;
    }();
};

TEST_F(GdiPlusTextOnAWindow, TranslucentLinesDrawnFromLayersGiveTheVeryPixelsOfGdiPlus)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);

    // Over pixels of every colour, through clips on and off whole pixels.
    const TextLayers& layers = TextCaches::OfThisThread().layers;
    // Draws from layers, which are counted, and then by GDI+ alone over the same pixels.
    const auto expectGdiPlusPixels = [&](const RectF& clip, int lines, const std::function<void()>& paint) {
        const std::uint64_t drawnBefore = layers.GetDrawCount();
        const auto fromLayers = Draw(clip, paint);
        EXPECT_EQ(layers.GetDrawCount(), drawnBefore + lines);
        const ScBackEndCachesOff byGdiPlus;
        EXPECT_EQ(Draw(clip, paint), fromLayers);
        EXPECT_EQ(layers.GetDrawCount(), drawnBefore + lines);
    };

    // Each line twice at one place, with figures of one width: the second takes its glyphs from its measuring, or,
    // where the first showed how far they lie, puts them together from its face's atlas there.
    struct Case {
        const wchar_t* texts[2];
        PointF anchor;
        ColorRGBA color;
        TextAlignment alignment;
        RectF clip;
    };
    const RectF whole(kWindow);
    const Case cases[] = {
        {{L"Apply 1", L"Apply 2"}, {10, 20}, ColorRGBA(0, 0, 0, 254.0f / 255), TextAlignment::Left, whole},
        {{L"Item 17", L"Item 42"}, {60.5f, 21.25f}, ColorRGBA(1, 1, 1, 0.5f), TextAlignment::Center, whole},
        // Of the same alpha as the lines before it, in other channels.
        {{L"Item 18", L"Item 43"}, {60.5f, 21.25f}, ColorRGBA(0.9f, 0.3f, 0.1f, 0.5f), TextAlignment::Center, whole},
        {{L"Wavy jig 5", L"Wavy jig 6"},
         {90.375f, 22.7f},
         ColorRGBA(0.2f, 0.45f, 0.9f, 0.75f),
         TextAlignment::Right,
         whole},
        {{L"Name 3", L"Name 8"},
         {20.25f, 30.5f},
         ColorRGBA(0.8f, 0.1f, 0.3f, 0.3f),
         TextAlignment::Left,
         {24.5f, 18.3f, 20.4f, 9.6f}},
        {{L"Details 0", L"Details 9"}, {50, 25}, ColorRGBA(0, 0, 0, 0.6f), TextAlignment::Center, {30, 10, 25, 30}},
        // Glyphs that reach past their advance, in a line long for its canvas.
        {{L"Wolf cliff jaw WW 3", L"Wolf cliff jaw WW 8"},
         {30.625f, 24.375f},
         ColorRGBA(0.1f, 0.6f, 0.2f, 0.45f),
         TextAlignment::Left,
         whole},
    };
    // Glyphs that neither GDI+ nor the ink canvas drew anew.
    const auto reused = [&] { return layers.GetGlyphsTakenFromInkCount() + layers.GetGlyphsPutTogetherCount(); };
    const std::uint64_t takenBefore = reused();
    for (const Case& line : cases) {
        for (const wchar_t* text : line.texts) {
            SCOPED_TRACE(UTF16to8(text));
            expectGdiPlusPixels(line.clip, 1, [&] {
                mWindowSurface->DrawString(BrushP(mSupplier, line.color), mFont, text, line.anchor, line.alignment);
            });
        }
    }
    EXPECT_GE(reused(), takenBefore + std::size(cases));

    // Enough new lines of the font, as a list shows page after page of, that the ink canvas puts the later ones
    // together from the glyphs that it keeps rather than having GDI+ draw them.
    const InkCanvas& ink = TextCaches::OfThisThread().ink;
    const std::uint64_t composedBefore = ink.GetComposedCount();
    const std::uint64_t putTogetherBefore = layers.GetGlyphsPutTogetherCount();
    constexpr int kPlaces = 4;
    for (int item = 0; item < InkCanvas::kComposedCheckedLines + 2 * kPlaces; ++item) {
        const UTF16String text = L"Row " + std::to_wstring(item) + L" Size " + std::to_wstring(item * 37);
        SCOPED_TRACE(UTF16to8(text));
        const PointF anchor(12.5f + 0.25f * static_cast<float>(item % kPlaces), 30.75f);
        expectGdiPlusPixels(whole, 1, [&] {
            mWindowSurface->DrawString(BrushP(mSupplier, ColorRGBA(0.1f, 0.2f, 0.5f, 0.7f)), mFont, text.c_str(),
                                       anchor);
        });
    }
    EXPECT_GT(ink.GetComposedCount(), composedBefore);
    // Once a line at each place has shown how far its glyphs lie, the layers put the later ones together where they
    // lie, with no measuring drawn for them.
    EXPECT_GE(layers.GetGlyphsPutTogetherCount(), putTogetherBefore + InkCanvas::kComposedCheckedLines);

    // An engraved label: the same glyphs in two colours of two alphas, a pixel apart.
    for (const wchar_t* label : {L"Engraved", L"Item 1234"}) {
        SCOPED_TRACE(UTF16to8(label));
        expectGdiPlusPixels(whole, 2, [&] {
            utils::DrawTextWithShadow(&mLimner, L"Tahoma", ColorRGBA(0.2f, 0.2f, 0.2f), ColorRGBA(1, 1, 1, 0.5f), label,
                                      RectF(10.5f, 20, 90, 20), kSize, /*shadowOffset=*/1, TextAlignment::Center,
                                      TextTruncation::None);
        });
    }

    // The same lines elsewhere, as labels after a relayout: their widths are known, so they are not drawn to measure
    // them again, and they take their glyphs from those kept of their measuring, whatever line was measured last, or
    // put them together from the atlas.
    const auto reusedElsewhere = [&] {
        return layers.GetGlyphsTakenFromKeptCount() + layers.GetGlyphsPutTogetherCount();
    };
    const std::uint64_t keptBefore = reusedElsewhere();
    for (const PointF& move : {PointF(0.5f, 0), PointF(1, 1)}) {
        for (const Case& line : cases) {
            for (const wchar_t* text : line.texts) {
                SCOPED_TRACE(UTF16to8(text));
                expectGdiPlusPixels(line.clip, 1, [&] {
                    mWindowSurface->DrawString(BrushP(mSupplier, line.color), mFont, text, line.anchor + move,
                                               line.alignment);
                });
            }
        }
    }
    EXPECT_GE(reusedElsewhere(), keptBefore + 2 * std::size(cases));
}

TEST_F(GdiPlusTextOnAWindow, TranslucentLinesOverAFillOfTheSurfaceGiveTheVeryPixelsOfGdiPlus)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const TextLayers& layers = TextCaches::OfThisThread().layers;

    // What comes between the fill and the line, over part of the pixels where the line's glyphs lie: the surface
    // must not take them for the fill's colour.
    const RectF underGlyphs(16, 24, 6, 4);
    constexpr float kGrey = 221.0f / 255;
    const ColorRGBA kListGrey(kGrey, kGrey, kGrey, 1);
    const ColorRGBA other(0.2f, 0.6f, 0.3f, 1);
    const auto nothing = [] {};
    const auto fill = [&] { mWindowSurface->PaintRect(other, underGlyphs); };
    const auto seeThrough = [&] { mWindowSurface->PaintRect(ColorRGBA(1, 0, 0, 0.5f), underGlyphs); };
    const auto lend = [&] {
        const ScAcquireSurfaceHDC borrowed(mWindowSurface.Get());
        const RECT pixels{16, 24, 22, 28};
        FillRect(borrowed, &pixels, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    };
    const auto stroke = [&] {
        const PathP line = utils::MakeLineRectPath(mSupplier, underGlyphs);
        mWindowSurface->StrokePath(PenP(mSupplier, other), line);
    };
    // Lines that GDI fills in one call, the first through the glyphs and the others pixels in a corner far from them:
    // the surface notes each and cuts the face by them only once it is asked for the face, or once it has noted more
    // than a page of text brings.
    constexpr int kLinesOfAPage = 2, kMoreLinesThanNoted = 300;
    constexpr Point32 kFarCorner{200, 50};
    const auto linesAcross = [&](int count) {
        return [&, count] {
            const PathP lines(mSupplier);
            lines->MoveTo(underGlyphs.x, underGlyphs.y + 0.5f);
            lines->LineTo(underGlyphs.Right(), underGlyphs.y + 0.5f);
            const long perRow = kWindow.Right() - kFarCorner.x;
            for (int i = 1; i < count; ++i) {
                const PointF from(static_cast<float>(kFarCorner.x + i % perRow),
                                  static_cast<float>(kFarCorner.y + i / perRow) + 0.5f);
                lines->MoveTo(from);
                lines->LineTo(from + PointF(1, 0));
            }
            mWindowSurface->StrokePath(PenP(mSupplier, other), lines);
        };
    };
    struct Case {
        const char* name;
        ColorRGBA face, text;
        std::function<void()> between;
        /// Whether the line's pixels are copied as they come out over the face.
        bool copied;
    };
    const Case cases[] = {
        {"dark over light", kListGrey, ColorRGBA(0, 0, 0, 0.7f), nothing, true},
        {"light over dark", ColorRGBA(0.1f, 0.15f, 0.3f, 1), ColorRGBA(1, 1, 1, 0.6f), nothing, true},
        {"of varied channels", ColorRGBA(0.9f, 0.8f, 0.2f, 1), ColorRGBA(0.2f, 0.45f, 0.9f, 0.35f), nothing, true},
        {"over a fill of another colour", kListGrey, ColorRGBA(0, 0, 0, 0.7f), fill, false},
        {"over a see-through fill", kListGrey, ColorRGBA(0, 0, 0, 0.7f), seeThrough, false},
        {"after a lend of the device", kListGrey, ColorRGBA(0, 0, 0, 0.7f), lend, false},
        {"over a stroke", kListGrey, ColorRGBA(0, 0, 0, 0.7f), stroke, false},
        {"over lines filled together", kListGrey, ColorRGBA(0, 0, 0, 0.7f), linesAcross(kLinesOfAPage), false},
        {"over more lines than the surface notes", kListGrey, ColorRGBA(0, 0, 0, 0.7f),
         linesAcross(kMoreLinesThanNoted), false},
        {"beside lines filled together", kListGrey, ColorRGBA(0, 0, 0, 0.7f),
         [&] {
             const PathP lines(mSupplier);
             for (const long row : {kFarCorner.y, kFarCorner.y + 2}) {
                 lines->MoveTo(static_cast<float>(kFarCorner.x), static_cast<float>(row) + 0.5f);
                 lines->LineTo(static_cast<float>(kWindow.Right()), static_cast<float>(row) + 0.5f);
             }
             mWindowSurface->StrokePath(PenP(mSupplier, other), lines);
         },
         true},
        // Down a column through the glyphs, a pixel below them and then the line that holds it: the first cuts the
        // face below the glyphs alone, the second through them.
        {"over a line that holds one filled before it", kListGrey, ColorRGBA(0, 0, 0, 0.7f),
         [&] {
             const PathP lines(mSupplier);
             const float column = underGlyphs.x + 0.5f, bottom = static_cast<float>(kWindow.Bottom());
             lines->MoveTo(column, bottom - 1);
             lines->LineTo(column, bottom);
             lines->MoveTo(column, underGlyphs.y);
             lines->LineTo(column, bottom);
             mWindowSurface->StrokePath(PenP(mSupplier, other), lines);
         },
         false},
    };
    // Past the lines whose blend the trust checks, a copy stands alone.
    constexpr int kLines = SampledTrust::kCheckedAnswers + 8;
    for (const Case& line : cases) {
        SCOPED_TRACE(line.name);
        const BrushP ink(mSupplier, line.text);
        const std::uint64_t copiedBefore = layers.GetCopiedOverCount();
        for (int i = 0; i < kLines; ++i) {
            const UTF16String text = L"Item " + std::to_wstring(mLabelsMade++);
            // As a list paints its rows: its background unsmoothed, then its labels smoothed.
            const auto paint = [&] {
                mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::None);
                mWindowSurface->PaintRect(line.face, RectF(kWindow));
                line.between();
                mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
                mWindowSurface->DrawString(ink, mFont, text.c_str(), kLabelPlace);
            };
            const auto drawn = Draw(RectF(kWindow), paint);
            const ScBackEndCachesOff byGdiPlus;
            ASSERT_EQ(Draw(RectF(kWindow), paint), drawn) << i;
        }
        if (line.copied)
            EXPECT_GT(layers.GetCopiedOverCount(), copiedBefore);
        else
            EXPECT_EQ(layers.GetCopiedOverCount(), copiedBefore);
    }
}

TEST_F(GdiPlusTextOnAWindow, AnAtlasThatMisleadsTheLayersIsFoundOutByTheLinesThatTheyCheck)
{
    ASSERT_TRUE(mDC);
    PutLabelsTogether();
    TextCaches& caches = TextCaches::OfThisThread();
    const TextLayers& layers = caches.layers;
    const RectF whole(kWindow);
    ASSERT_GT(layers.GetGlyphsPutTogetherCount(), 0u);
    // The labels to come are measured now, as a list measures its items before it shows them, so that the ink canvas
    // answers none of them while they are drawn.
    constexpr int kLabelsToCome = InkCanvas::kComposedSampleInterval + 4;
    for (int label = mLabelsMade; label < mLabelsMade + kLabelsToCome; ++label)
        mWindowSurface->MeasureStringWidth(*mFont, (L"Item " + std::to_wstring(label)).c_str());

    // A slip in the face's atlas: one pixel of the glyph of the capital I that every label begins with.
    const SharedFont& shared = BackEndCast<OSFontInterface>(mFont.Get()).GetShared();
    constexpr int kHints = Gdiplus::TextRenderingHintClearTypeGridFit + 1;
    std::optional<Gdiplus::TextRenderingHint> hint;
    for (int tried = 0; tried < kHints && !hint; ++tried) {
        const auto asked = static_cast<Gdiplus::TextRenderingHint>(tried);
        if (caches.glyphs.FindFace(InkCanvas::FaceOf(shared, asked)))
            hint = asked;
    }
    ASSERT_TRUE(hint);
    GlyphStore::Face& atlas =
        caches.glyphs.FaceOf(InkCanvas::FaceOf(shared, hint.value_or(Gdiplus::TextRenderingHintSystemDefault)));
    // A trust of the layers' answers alone, which has agreed as often as it takes to answer unchecked, and which tells
    // when the atlas is found to have misled lines that it answered.
    bool misled = false;
    atlas.trust = SampledTrust([&] { misled = true; });
    for (int check = 0; check < SampledTrust::kCheckedAnswers; ++check)
        atlas.trust.Checked(/*agreed=*/true);
    GlyphStore::Glyph& glyph = atlas.glyphs[static_cast<std::size_t>(L'I' - GlyphStore::kFirstGlyph)];
    const auto inked = std::ranges::find_if(glyph.pixels, [](Gdiplus::ARGB pixel) { return pixel != 0; });
    ASSERT_NE(inked, glyph.pixels.end());
    constexpr Gdiplus::ARGB kOtherAlpha = 0x40000000;
    *inked ^= kOtherAlpha;

    // Within a sampling interval a label is drawn by GDI+ as well, which shows the slip: the face is refused, and the
    // labels after it have GDI+'s very pixels.
    const Gdiplus::TextRenderingHint faceHint = hint.value_or(Gdiplus::TextRenderingHintSystemDefault);
    const auto refused = [&] { return caches.ink.RefusesComposing(shared, faceHint); };
    for (int line = 0; line < InkCanvas::kComposedSampleInterval && !refused(); ++line)
        Draw(whole, NewLabel());
    EXPECT_TRUE(refused());
    // Labels were put together unchecked from the atlas before the check: what may have followed from them goes.
    EXPECT_TRUE(misled);
    const std::uint64_t putTogether = layers.GetGlyphsPutTogetherCount();
    for (int line = 0; line < 3; ++line) {
        const auto paint = NewLabel();
        const auto fromLayers = Draw(whole, paint);
        const ScBackEndCachesOff byGdiPlus;
        EXPECT_EQ(Draw(whole, paint), fromLayers);
    }
    EXPECT_EQ(layers.GetGlyphsPutTogetherCount(), putTogether);
}

TEST_F(GdiPlusTextOnAWindow, LabelsOfEveryLengthAtOnePlaceArePutTogetherWithThePixelsOfGdiPlus)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    TextCaches::EmptyThisThread();
    TextCaches& caches = TextCaches::OfThisThread();
    const TextLayers& layers = caches.layers;
    const BrushP brush(mSupplier, ColorRGBA(0.1f, 0.2f, 0.6f, 0.65f));
    const RectF whole(kWindow);
    // A column of a list whose items differ in length, the longest first: the layers' canvas stays as wide as it,
    // and the shorter lines put together on it are checked against GDI+'s drawing of them there.
    const PointF anchor(8.25f, 28.5f);
    const wchar_t* const kNames[] = {L"Item item item", L"Item", L"Item it", L"It"};
    const int lines = 2 * InkCanvas::kComposedCheckedLines;
    for (int line = 0; line < lines; ++line) {
        const UTF16String label = kNames[line % std::size(kNames)] + (L" " + std::to_wstring(line));
        SCOPED_TRACE(UTF16to8(label));
        const auto paint = [&] { mWindowSurface->DrawString(brush, mFont, label.c_str(), anchor); };
        const auto fromLayers = Draw(whole, paint);
        const ScBackEndCachesOff byGdiPlus;
        ASSERT_EQ(Draw(whole, paint), fromLayers);
    }
    // Lines that agree keep the face trusted: all but the first few, which show where the glyphs lie, are put
    // together, the later ones unchecked.
    const SharedFont& shared = BackEndCast<OSFontInterface>(mFont.Get()).GetShared();
    for (const Gdiplus::TextRenderingHint hint :
         {Gdiplus::TextRenderingHintAntiAlias, Gdiplus::TextRenderingHintAntiAliasGridFit})
        EXPECT_FALSE(caches.ink.RefusesComposing(shared, hint)) << "hint " << hint;
    EXPECT_GT(layers.GetGlyphsPutTogetherCount(), std::uint64_t{InkCanvas::kComposedCheckedLines});
}

TEST_F(GdiPlusTextOnAWindow, ALineWithAGlyphThatTheAtlasCouldNotUseIsNotPutTogether)
{
    ASSERT_TRUE(mDC);
    PutLabelsTogether();
    TextCaches& caches = TextCaches::OfThisThread();
    const TextLayers& layers = caches.layers;
    const RectF whole(kWindow);
    ASSERT_GT(layers.GetGlyphsPutTogetherCount(), 0u);

    // The atlas as it is left of a character whose advance lies off whole pixels: learnt, but not to be used.
    const SharedFont& shared = BackEndCast<OSFontInterface>(mFont.Get()).GetShared();
    GlyphStore::Face* atlas = nullptr;
    for (const Gdiplus::TextRenderingHint hint :
         {Gdiplus::TextRenderingHintAntiAlias, Gdiplus::TextRenderingHintAntiAliasGridFit}) {
        if (caches.glyphs.FindFace(InkCanvas::FaceOf(shared, hint)))
            atlas = &caches.glyphs.FaceOf(InkCanvas::FaceOf(shared, hint));
    }
    ASSERT_TRUE(atlas);
    GlyphStore::Glyph& glyph = atlas->glyphs[static_cast<std::size_t>(L'm' - GlyphStore::kFirstGlyph)];
    ASSERT_TRUE(glyph.usable);
    glyph = GlyphStore::Glyph{.learnt = true};

    // Lines with it are drawn as GDI+ draws them, and none is put together; those without it still are.
    const std::uint64_t putTogether = layers.GetGlyphsPutTogetherCount();
    for (int line = 0; line < 3; ++line) {
        const auto paint = NewLabel();
        const auto fromLayers = Draw(whole, paint);
        const ScBackEndCachesOff byGdiPlus;
        EXPECT_EQ(Draw(whole, paint), fromLayers);
    }
    EXPECT_EQ(layers.GetGlyphsPutTogetherCount(), putTogether);
    Draw(whole, NewLabel(L"Ite "));
    EXPECT_EQ(layers.GetGlyphsPutTogetherCount(), putTogether + 1);
}

TEST_F(GdiPlusTextOnAWindow, APlaceWhereNoMoveOfTheMeasuringFitsIsLeftToGdiPlusThoughTheAtlasIsTrusted)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    TextCaches::EmptyThisThread();
    TextCaches& caches = TextCaches::OfThisThread();
    const TextLayers& layers = caches.layers;
    const BrushP brush(mSupplier, ColorRGBA(0.3f, 0, 0.2f, 0.6f));
    const RectF whole(kWindow);
    int item = 0;
    const auto label = [&] { return L"Item " + std::to_wstring(item++); };
    const PointF trusted(12.25f, 30.5f);
    for (int line = 0; line < 2 * InkCanvas::kComposedCheckedLines; ++line) {
        const UTF16String text = label();
        Draw(whole, [&] { mWindowSurface->DrawString(brush, mFont, text.c_str(), trusted); });
    }
    const std::uint64_t putTogether = layers.GetGlyphsPutTogetherCount();
    ASSERT_GT(putTogether, 0u);
    const SharedFont& shared = BackEndCast<OSFontInterface>(mFont.Get()).GetShared();
    std::optional<GlyphStore::FaceKey> face;
    for (const Gdiplus::TextRenderingHint hint :
         {Gdiplus::TextRenderingHintAntiAlias, Gdiplus::TextRenderingHintAntiAliasGridFit}) {
        if (caches.glyphs.FindFace(InkCanvas::FaceOf(shared, hint)))
            face = InkCanvas::FaceOf(shared, hint);
    }
    ASSERT_TRUE(face);

    // The first line at another place finds a measuring whose glyphs lie nowhere near its own: no move fits there.
    const PointF elsewhere(40.5f, 31.25f);
    const UTF16String first = label();
    mWindowSurface->MeasureStringWidth(*mFont, first.c_str());
    const UTF16String measured = MakeInkMeasurableText(first).value_or(first);
    // A drawing far larger than the line, so that each move of it covers the canvas, with ink in one corner alone.
    constexpr long kWidth = 4 * kWindow.width, kHeight = 4 * kWindow.height, kInk = 3;
    constexpr Gdiplus::ARGB kOpaqueWhite = 0xFFFFFFFF;
    std::vector<Gdiplus::ARGB> pixels(static_cast<std::size_t>(kWidth * kHeight), 0);
    for (long row = 0; row < kInk; ++row)
        std::fill_n(pixels.begin() + row * kWidth, kInk, kOpaqueWhite);
    caches.glyphs.SetLastDrawing(GlyphStore::Drawing{face.value_or(GlyphStore::FaceKey{}), measured,
                                                     Point32(kWidth / 2, kHeight / 2), kWidth, kHeight, pixels.data(),
                                                     kWidth});
    // That line and those after it there have GDI+'s pixels, and none is put together.
    const auto drawn = [&](const UTF16String& text) {
        const auto paint = [&] { mWindowSurface->DrawString(brush, mFont, text.c_str(), elsewhere); };
        const auto fromLayers = Draw(whole, paint);
        const ScBackEndCachesOff byGdiPlus;
        EXPECT_EQ(Draw(whole, paint), fromLayers) << UTF16to8(text);
    };
    drawn(first);
    for (int line = 0; line < 3; ++line)
        drawn(label());
    EXPECT_EQ(layers.GetGlyphsPutTogetherCount(), putTogether);
}

TEST_F(GdiPlusTextOnAWindow, ALineWhoseKeptGlyphsWentWithOthersKeepsThemAgainWhereItIsDrawn)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    TextCaches::EmptyThisThread();
    const TextLayers& layers = TextCaches::OfThisThread().layers;
    const BrushP brush(mSupplier, ColorRGBA(0.1f, 0.3f, 0.7f, 0.6f));
    const RectF whole(kWindow);
    // Each with a letter that the atlas of the face does not hold, so that its glyphs come from its measuring.
    const wchar_t* const labels[] = {L"Item 7\u00E9", L"Apply \u00E0ll", L"W\u00E4vy jig"};
    const PointF first(20.25f, 30.5f);
    for (const wchar_t* label : labels)
        Draw(whole, [&] { mWindowSurface->DrawString(brush, mFont, label, first); });

    // Lines of a large font, each measured and drawn, until the store of glyphs has let the least recently used of them
    // go for several, the labels' first; the labels' widths stay known, so they are not measured again. The lines too
    // hold a letter that the atlas lacks, or they would be put together from it and keep nothing.
    constexpr int kLinesLetGo = 8;
    const FontP large(mSupplier, L"Tahoma", nullptr, 40);
    const GlyphStore& glyphs = TextCaches::OfThisThread().glyphs;
    int letGo = 0;
    for (int line = 0; letGo < kLinesLetGo; ++line) {
        ASSERT_LT(static_cast<std::uint64_t>(line), 4 * GlyphStore::kLineBudget.pixels / (40 * 40))
            << "the store keeps more pixels than it may";
        const std::uint64_t before = glyphs.GetLinePixelCount();
        const UTF16String text = L"Flood l\u00EFne " + std::to_wstring(line) + L" wide";
        mWindowSurface->DrawString(brush, large, text.c_str(), PointF(0, 45));
        letGo += glyphs.GetLinePixelCount() <= before ? 1 : 0;
        EXPECT_LE(glyphs.GetLinePixelCount(), GlyphStore::kLineBudget.pixels);
    }
    mWindowSurface->Flush();

    // Each label drawn elsewhere, as after a relayout, is drawn as its measuring would have drawn it at the first
    // place, keeping its glyphs again, and takes them from there at the next, after the other labels, with the very
    // pixels of GDI+.
    bool firstPlace = true;
    for (const PointF& move : {PointF(7, 1), PointF(-3, 2)}) {
        for (const wchar_t* label : labels) {
            SCOPED_TRACE(::testing::Message() << UTF16to8(label) << " moved by " << move);
            const auto paint = [&] { mWindowSurface->DrawString(brush, mFont, label, first + move); };
            const std::uint64_t inkBefore = layers.GetGlyphsTakenFromInkCount();
            const std::uint64_t keptBefore = layers.GetGlyphsTakenFromKeptCount();
            const auto fromLayers = Draw(whole, paint);
            EXPECT_EQ(layers.GetGlyphsTakenFromInkCount(), inkBefore + (firstPlace ? 1 : 0));
            EXPECT_EQ(layers.GetGlyphsTakenFromKeptCount(), keptBefore + (firstPlace ? 0 : 1));
            const ScBackEndCachesOff byGdiPlus;
            EXPECT_EQ(Draw(whole, paint), fromLayers);
        }
        firstPlace = false;
    }
}

TEST_F(GdiPlusText, ALineOffWholePixelsTakesTheGlyphsOfItsMeasuringOnlyWhereBothFractionsOfItsPlaceWereSeen)
{
    const utility::ScDestroyWindow window(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                                          kBounds.width, kBounds.height, nullptr, nullptr, nullptr,
                                                          nullptr));
    const utility::ScWindowDC dc(window.Get());
    ASSERT_TRUE(dc);
    const OSSurfaceP surface(mSupplier, dc.Get());
    surface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const auto pixelsOf = [&](const wchar_t* text, const PointF& anchor) {
        PatBlt(dc.Get(), 0, 0, kBounds.width, kBounds.height, WHITENESS);
        surface->DrawString(BrushP(mSupplier, ColorRGBA(0, 0, 0, 0.5f)), mFont, text, anchor);
        surface->Flush();
        mProbe.Clear();
        BitBlt(mProbe.GetDC(), 0, 0, kBounds.width, kBounds.height, dc.Get(), 0, 0, SRCCOPY);
        return mProbe.GetPixels();
    };
    // The places that earlier lines showed go with this thread's caches.
    TextCaches::EmptyThisThread();
    const TextLayers& layers = TextCaches::OfThisThread().layers;

    // A line whose place lies off whole pixels by fractions seen before takes its glyphs from its measuring, moved as
    // far as the first line there showed; one at a place of other fractions must show that anew, even where one of them
    // or both were seen on the other axis. Each line is a text of its own, which only its measuring has drawn.
    const struct {
        const wchar_t* text;
        PointF anchor;
        bool fromInk;
    } lines[] = {
        {L"Item 11", {61.25f, 30.75f}, false}, {L"Item 12", {61.25f, 30.75f}, true},
        {L"Item 13", {61.75f, 30.25f}, false}, {L"Item 14", {61.75f, 30.25f}, true},
        {L"Item 15", {61.25f, 30.5f}, false},  {L"Item 16", {61.5f, 30.75f}, false},
        {L"Item 17", {70.25f, 40.75f}, true},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(::testing::Message() << UTF16to8(line.text) << " at " << line.anchor);
        const std::uint64_t drawnBefore = layers.GetDrawCount();
        const auto reused = [&] { return layers.GetGlyphsTakenFromInkCount() + layers.GetGlyphsPutTogetherCount(); };
        const std::uint64_t takenBefore = reused();
        const auto fromLayers = pixelsOf(line.text, line.anchor);
        EXPECT_EQ(layers.GetDrawCount(), drawnBefore + 1);
        EXPECT_EQ(reused(), takenBefore + (line.fromInk ? 1 : 0));
        const ScBackEndCachesOff byGdiPlus;
        EXPECT_EQ(pixelsOf(line.text, line.anchor), fromLayers);
    }
}

TEST_F(GdiPlusTextOnAWindow, OpaqueLinesDrawnByGdiGiveTheVeryPixelsOfGdiPlus)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const GdiText& gdiText = TextCaches::OfThisThread().gdiText;
    const RectF whole(kWindow);

    // Fonts of several families, styles and sizes, at places on and off whole pixels, in several colours, through
    // clips on and off whole pixels that cut glyphs; each line drawn by GDI where the check lets it, counted, and then
    // by GDI+ alone over the same pixels. The later texts of each case take the place that the first one checked.
    struct Font {
        const wchar_t* family;
        const wchar_t* style;
        float size;
    };
    const Font fonts[] = {{L"Tahoma", nullptr, 11},
                          {L"Tahoma", L"Bold", 13.5f},
                          {L"Courier New", nullptr, 12},
                          {L"MS Sans Serif", nullptr, 9},
                          {L"Tahoma", L"Italic", 17.25f}};
    const struct {
        PointF anchor;
        TextAlignment alignment;
        RectF clip;
    } places[] = {
        {{10, 30}, TextAlignment::Left, whole},
        {{130.25f, 31.75f}, TextAlignment::Center, whole},
        {{250.5f, 29.375f}, TextAlignment::Right, {20.5f, 24.3f, 201.25f, 9.6f}},
        {{7.75f, 33.5f}, TextAlignment::Left, {12.25f, 20, 40.5f, 30}},
    };
    const ColorRGBA colours[] = {kBlack, kWhite, ColorRGBA(0.23f, 0.48f, 0.89f), ColorRGBA(0.8f, 0.1f, 0.3f)};
    // The later texts of a place are clipped as the first showed that GDI+ clips there, without asking; the last
    // begins with a glyph that reaches back over its own start.
    const wchar_t* const texts[] = {L"Wavy jig, fiery Ij 5", L"Quartz \u00C6on \u00FF glyphs 6", L"jolly fjord 7"};
    std::size_t colour = 0;
    for (const Font& font : fonts) {
        const FontP made(mSupplier, font.family, font.style, font.size);
        for (const auto& place : places) {
            const BrushP brush(mSupplier, colours[colour++ % std::size(colours)]);
            for (const wchar_t* text : texts) {
                SCOPED_TRACE(::testing::Message() << UTF16to8(font.family) << " " << font.size << " at " << place.anchor
                                                  << ": " << UTF16to8(text));
                const auto paint = [&] {
                    mWindowSurface->DrawString(brush, made, text, place.anchor, place.alignment);
                };
                const std::uint64_t drawnBefore = gdiText.GetDrawCount();
                const auto byGdi = Draw(place.clip, paint);
                EXPECT_EQ(gdiText.GetDrawCount(), drawnBefore + 1);
                const ScBackEndCachesOff byGdiPlus;
                EXPECT_EQ(Draw(place.clip, paint), byGdi);
            }
        }
    }

    // Characters that the check did not draw, lines longer than it drew and fonts larger than it draws are left to
    // GDI+.
    const UTF16String longLine(GdiText::kMaxLength, L'x');
    const FontP large(mSupplier, L"Tahoma", nullptr, GdiText::kMaxEm + 1);
    const std::pair<const FontP*, const wchar_t*> leftToGdiPlus[] = {
        {&mFont, L"\u03A9mega \u2192 Sigma"}, {&mFont, longLine.c_str()}, {&large, L"Large"}};
    for (const auto& [font, text] : leftToGdiPlus) {
        const std::uint64_t drawnBefore = gdiText.GetDrawCount();
        mWindowSurface->DrawString(mBrush, *font, text, {4, 30});
        mWindowSurface->Flush();
        EXPECT_EQ(gdiText.GetDrawCount(), drawnBefore) << UTF16to8(text);
    }
}

// The padding that keeps GDI+ from spacing the end of a precise line otherwise lies beyond the line's clip, and GDI
// spaces nothing: it draws the text alone, with GDI+'s pixels, while the padded line is no longer than its check drew.
TEST_F(GdiPlusTextOnAWindow, GdiDrawsAPreciseLineWithoutItsPadding)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const GdiText& gdiText = TextCaches::OfThisThread().gdiText;
    const RectF whole(kWindow);

    std::size_t longest = 1;
    while (GetInkMeasurableLength(longest + 1) <= GdiText::kMaxLength)
        ++longest;
    UTF16String pattern;
    while (pattern.size() <= longest)
        pattern += L"Wavy jig, fiery ";
    const UTF16String fits = pattern.substr(0, longest), tooLong = pattern.substr(0, longest + 1);
    const struct {
        const wchar_t* text;
        PointF anchor;
        TextAlignment alignment;
        std::size_t drawn; ///< Characters that GDI draws; none for a line left to GDI+.
    } cases[] = {
        {L"Row 1234", {10, 30}, TextAlignment::Left, 8},
        {L"jolly fjord 7", {130.25f, 31.75f}, TextAlignment::Center, 13},
        {L"Quartz \u00C6on", {250.5f, 29.375f}, TextAlignment::Right, 10},
        {fits.c_str(), {4, 30}, TextAlignment::Left, fits.size()},
        {tooLong.c_str(), {4, 30}, TextAlignment::Left, 0},
    };
    for (const auto& line : cases) {
        SCOPED_TRACE(UTF16to8(line.text));
        const auto paint = [&] { mWindowSurface->DrawString(mBrush, mFont, line.text, line.anchor, line.alignment); };
        const std::uint64_t drawnBefore = gdiText.GetDrawnCharacterCount();
        const auto byGdi = Draw(whole, paint);
        EXPECT_EQ(gdiText.GetDrawnCharacterCount() - drawnBefore, line.drawn);
        const ScBackEndCachesOff byGdiPlus;
        EXPECT_EQ(Draw(whole, paint), byGdi);
    }
}

// A line that GDI draws, opaque or from the layers, takes the transform, modes and clip that GDI+ would be given for it
// without the graphics being set up, which would otherwise cost a dozen calls of GDI+ a line. Whatever came before it,
// the pixels are GDI+'s and the graphics hold what they held.
TEST_F(GdiPlusTextOnAWindow, ALineByGdiStandsWhereGdiPlusPutsItAfterEveryKindOfChange)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const GdiText& gdiText = TextCaches::OfThisThread().gdiText;
    const TextLayers& layers = TextCaches::OfThisThread().layers;
    const BrushP translucent(mSupplier, ColorRGBA(0.1f, 0.3f, 0.7f, 0.6f));
    // The lines of each brush, and who counts those that GDI drew.
    const struct {
        const char* name;
        const BrushP* brush;
        std::function<std::uint64_t()> drawnByGdi;
    } brushes[] = {
        {"opaque", &mBrush, [&] { return gdiText.GetDrawCount(); }},
        {"translucent", &translucent, [&] { return layers.GetDrawCount(); }},
    };
    // Asked once: each lend of the graphics makes the surface forget what it knows.
    Gdiplus::GpGraphics* const graphics = dynamic_cast<OSSurfaceInterface&>(*mWindowSurface.Get()).GetOutputGraphics();
    const OwnedMatrix scratch = [] {
        OwnedMatrix made;
        GdipCreateMatrix(made.Receive());
        return made;
    }();
    const auto heldByGdiPlus = [&] {
        float elements[6] = {};
        GdipGetWorldTransform(graphics, scratch.Get());
        GdipGetMatrixElements(scratch.Get(), elements);
        const auto [m11, m12, m21, m22, dx, dy] = elements;
        return MatrixF(m11, m12, m21, m22, dx, dy);
    };
    // The two modes that a line is drawn under and the graphics hold again after it.
    const auto modesHeld = [&] {
        UINT contrast = 0;
        Gdiplus::CompositingQuality quality{};
        GdipGetTextContrast(graphics, &contrast);
        GdipGetCompositingQuality(graphics, &quality);
        return std::pair(contrast, quality);
    };
    const Rect32 layerPart(6, 5, 200, 50);

    // How each line of a step is drawn: by GDI from the place that GDI+ would be given, by GDI once GDI+ was set up
    // for it, or by GDI+.
    enum class Way : int { Ahead, SetUp, ByGdiPlus };
    struct Step {
        const char* name;
        std::function<void()> change;
        Way way;
        bool inLayer = false; ///< Whether the line is drawn on an opaque layer over part of the window.
    };
    const Step steps[] = {
        {"nothing", [] {}, Way::Ahead},
        {"a move by whole pixels", [&] { mWindowSurface->Transform(MatrixF::Translation(7, 3)); }, Way::Ahead},
        {"a move off whole pixels", [&] { mWindowSurface->Transform(MatrixF::Translation(0.25f, 0.625f)); },
         Way::Ahead},
        {"a clip on whole pixels that cuts the line", [&] { utils::ClipToRect({30, 10, 60, 40}, &mLimner); },
         Way::Ahead},
        // Only GDI+'s clip tells which pixels of the line it lets through.
        {"a clip off whole pixels that cuts the line", [&] { utils::ClipToRect({30.5f, 24.25f, 60, 9.5f}, &mLimner); },
         Way::SetUp},
        {"modes that a host set on the lent graphics",
         [&] {
             Gdiplus::GpGraphics* const lent =
                 dynamic_cast<OSSurfaceInterface&>(*mWindowSurface.Get()).GetOutputGraphics();
             GdipSetTextContrast(lent, 7);
             GdipSetCompositingQuality(lent, Gdiplus::CompositingQualityHighQuality);
         },
         Way::Ahead},
        {"a scale", [&] { mWindowSurface->Transform(MatrixF::Scaling(1.5f, 1.25f)); }, Way::ByGdiPlus},
        {"a page scale that a host set on the lent graphics",
         [&] {
             Gdiplus::GpGraphics* const lent =
                 dynamic_cast<OSSurfaceInterface&>(*mWindowSurface.Get()).GetOutputGraphics();
             GdipSetPageUnit(lent, Gdiplus::UnitPixel);
             GdipSetPageScale(lent, 2);
         },
         Way::ByGdiPlus},
        {"a layer that begins inside the window", [] {}, Way::Ahead, /*inLayer=*/true},
    };
    for (const auto& [brushName, brush, drawnByGdi] : brushes) {
        for (const Step& step : steps) {
            SCOPED_TRACE(::testing::Message() << brushName << ", " << step.name);
            const auto paint = [&] {
                step.change();
                const MatrixF transformBefore = mWindowSurface->GetTransform();
                const auto modesBefore = modesHeld();
                // The first line at a place may teach the thread where GDI+'s clip of it begins; the second is drawn
                // from what it learnt.
                const auto drawTwice = [&](SurfaceInterface& surface) {
                    for (int line = 0; line < 2; ++line)
                        surface.DrawString(*brush, mFont, L"Jumpy quiz 42", {10.5f, 30});
                };
                if (step.inLayer) {
                    const SurfaceP layer(mSupplier, mWindowSurface.Get(), /*opaque=*/true, &layerPart);
                    drawTwice(*layer);
                    layer->Flush();
                } else
                    drawTwice(*mWindowSurface.Get());
                EXPECT_EQ(mWindowSurface->GetTransform(), transformBefore);
                EXPECT_EQ(heldByGdiPlus(), transformBefore);
                EXPECT_EQ(modesHeld(), modesBefore);
            };
            const std::uint64_t drawnBefore = drawnByGdi();
            const std::uint64_t aheadBefore = CountLinesPlacedAhead();
            const auto drawn = Draw(RectF(kWindow), paint);
            EXPECT_EQ(drawnByGdi(), drawnBefore + (step.way == Way::ByGdiPlus ? 0 : 2));
            const std::uint64_t ahead = CountLinesPlacedAhead() - aheadBefore;
            if (step.way == Way::Ahead)
                EXPECT_GE(ahead, 1U);
            else
                EXPECT_EQ(ahead, 0U);
            const ScBackEndCachesOff byGdiPlus;
            EXPECT_EQ(Draw(RectF(kWindow), paint), drawn);
        }
    }
}

TEST_F(GdiPlusTextOnAWindow, LinesByGdiInARowShareTheirSettingsAndLeaveTheDeviceContextAsTheyFoundIt)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const GdiText& gdiText = TextCaches::OfThisThread().gdiText;

    // The settings of a host's own, which lines drawn by GDI change and put back.
    struct Settings {
        HGDIOBJ font;
        COLORREF colour;
        int mode;
        UINT alignment;
        int extra;
        bool operator==(const Settings&) const = default;
    };
    const auto read = [](HDC dc) {
        return Settings{GetCurrentObject(dc, OBJ_FONT), GetTextColor(dc), GetBkMode(dc), GetTextAlign(dc),
                        GetTextCharacterExtra(dc)};
    };
    const utility::UniqueFont hostFont(CreateFontW(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                                   DEFAULT_PITCH, L"Courier New"));
    const utility::UniqueFont otherHostFont(CreateFontW(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                                        DEFAULT_PITCH, L"Tahoma"));
    const auto apply = [](HDC dc, const Settings& settings) {
        SelectObject(dc, settings.font);
        SetTextColor(dc, settings.colour);
        SetBkMode(dc, settings.mode);
        SetTextAlign(dc, settings.alignment);
        SetTextCharacterExtra(dc, settings.extra);
    };
    const HGDIOBJ original = GetCurrentObject(mDC.Get(), OBJ_FONT);
    const qelcore::utility::ScExit restore([&] { SelectObject(mDC.Get(), original); });

    // Lines in two fonts and three colours one after the other, where a host's GDI code borrows the device context
    // between them and changes its font and colour.
    const FontP bold(mSupplier, L"Tahoma", L"Bold", 13);
    const BrushP blue(mSupplier, ColorRGBA(0.23f, 0.48f, 0.89f));
    const BrushP red(mSupplier, ColorRGBA(0.8f, 0.1f, 0.3f));
    const struct {
        const FontP* font;
        const BrushP* brush;
        const wchar_t* text;
        PointF anchor;
    } lines[] = {
        {&mFont, &mBrush, L"Wavy jig, fiery Ij 5", {10, 14}},
        {&mFont, &mBrush, L"jolly fjord 7", {150, 14}},
        {&bold, &mBrush, L"Quartz glyphs 6", {10, 30}},
        {&bold, &blue, L"Name", {150.5f, 30.25f}},
        {&mFont, &red, L"Size 37", {10, 46}},
        {&bold, &red, L"Kind 4", {150, 46}},
    };
    constexpr std::size_t kBorrowedAfter = 3;
    std::optional<Settings> lent, afterFlush;
    const auto paint = [&](const Settings& changedByHost) {
        for (std::size_t index = 0; index < std::size(lines); ++index) {
            const auto& line = lines[index];
            mWindowSurface->DrawString(*line.brush, *line.font, line.text, line.anchor);
            if (index + 1 == kBorrowedAfter) {
                const ScAcquireSurfaceHDC borrowed(mWindowSurface.Get());
                lent = read(borrowed);
                apply(borrowed, changedByHost);
            }
        }
    };
    const auto paintFromHostSettings = [&](const Settings& host, const Settings& changedByHost) {
        apply(mDC.Get(), host);
        const auto pixels = Draw(RectF(kWindow), [&] { paint(changedByHost); });
        afterFlush = read(mDC.Get());
        return pixels;
    };

    // GDI+ itself follows the device context's alignment and spacing of characters, so the pixels of the two ways are
    // compared where the host keeps those as GDI has them by default.
    const struct {
        Settings host, changedByHost;
        bool comparePixels;
    } cases[] = {
        {{hostFont.get(), RGB(1, 2, 3), OPAQUE, TA_TOP | TA_LEFT, 0},
         {otherHostFont.get(), RGB(9, 8, 7), OPAQUE, TA_TOP | TA_LEFT, 0},
         true},
        {{hostFont.get(), RGB(1, 2, 3), OPAQUE, TA_BASELINE | TA_RIGHT, 3},
         {otherHostFont.get(), RGB(9, 8, 7), TRANSPARENT, TA_BOTTOM | TA_CENTER, 2},
         false},
    };
    for (const auto& [host, changedByHost, comparePixels] : cases) {
        SCOPED_TRACE(::testing::Message() << "alignment " << host.alignment);
        const std::uint64_t drawnBefore = gdiText.GetDrawCount();
        const auto byGdi = paintFromHostSettings(host, changedByHost);
        EXPECT_EQ(gdiText.GetDrawCount(), drawnBefore + std::size(lines));
        EXPECT_EQ(lent.value_or(Settings{}), host);
        EXPECT_EQ(afterFlush.value_or(Settings{}), changedByHost);
        if (comparePixels) {
            const ScBackEndCachesOff byGdiPlus;
            EXPECT_EQ(paintFromHostSettings(host, changedByHost), byGdi);
        }
    }
}

TEST_F(GdiPlusTextOnAWindow, LinesByGdiInARowKeepTheirSettingsThroughWhatElseIsDrawnBetweenThem)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    TextCaches::EmptyThisThread();
    const GdiText& gdiText = TextCaches::OfThisThread().gdiText;
    const FontP bold(mSupplier, L"Tahoma", L"Bold", 13);
    const BrushP red(mSupplier, ColorRGBA(0.8f, 0.1f, 0.3f));
    const BrushP wash(mSupplier, ColorRGBA(0.2f, 0.6f, 0.3f, 0.5f));

    // Enough lines in a row for the settings that they leave to be taken as holding, but for a sample.
    Draw(RectF(kWindow), [&] {
        for (int line = 0; line < 2 * SampledTrust::kCheckedAnswers; ++line)
            mWindowSurface->DrawString(mBrush, mFont, (L"Row " + std::to_wstring(line)).c_str(), {10, 14});
    });
    ASSERT_TRUE(gdiText.GetSettingsTrust().AnswersAlone());

    // Between the lines of a row, what a paint draws otherwise: each by GDI+, by the layers of text or by a host's GDI
    // code that changes the settings of the device context.
    const auto translucentFill = [&] {
        PathP path(mSupplier);
        utils::FormRoundedRect(path, {40.5f, 8, 90, 30}, 5, utils::kAllCorners);
        mWindowSurface->FillPath(wash, path);
    };
    const auto turnedLine = [&] {
        const ScSurfaceState state(mWindowSurface.Get());
        mWindowSurface->Transform(MatrixF::Rotation(20, {120, 30}));
        mWindowSurface->DrawString(red, bold, L"Turned", {100, 30});
    };
    const auto translucentLine = [&] { mWindowSurface->DrawString(mTranslucent, mFont, L"Faint", {200.25f, 50.5f}); };
    const utility::UniqueFont hostFont(CreateFontW(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                                   DEFAULT_PITCH, L"Courier New"));
    const auto hostGdi = [&] {
        const ScAcquireSurfaceHDC borrowed(mWindowSurface.Get());
        SelectObject(borrowed, hostFont.get());
        SetTextColor(borrowed, RGB(9, 8, 7));
        SetBkMode(borrowed, OPAQUE);
        TextOutW(borrowed, 150, 2, L"Host", 4);
    };
    const struct {
        const char* between;
        std::function<void()> draw;
    } cases[] = {
        {"nothing", [] {}},
        {"a translucent fill", translucentFill},
        {"a turned line", turnedLine},
        {"a translucent line", translucentLine},
        {"a host's GDI", hostGdi},
    };
    const auto paint = [&](const std::function<void()>& between) {
        mWindowSurface->DrawString(mBrush, mFont, L"Wavy jig 5", {10, 14});
        between();
        mWindowSurface->DrawString(mBrush, mFont, L"fiery Ij 7", {10, 30});
        mWindowSurface->DrawString(red, mFont, L"Size 37", {10, 46});
        between();
        mWindowSurface->DrawString(red, bold, L"Kind 4", {150, 46});
    };
    constexpr std::uint64_t kLinesByGdi = 4;
    for (const auto& [between, draw] : cases) {
        SCOPED_TRACE(between);
        const std::uint64_t drawnBefore = gdiText.GetDrawCount();
        const auto byGdi = Draw(RectF(kWindow), [&] { paint(draw); });
        EXPECT_EQ(gdiText.GetDrawCount(), drawnBefore + kLinesByGdi);
        const ScBackEndCachesOff byGdiPlus;
        EXPECT_EQ(Draw(RectF(kWindow), [&] { paint(draw); }), byGdi);
    }
    EXPECT_TRUE(gdiText.GetSettingsTrust().AnswersAlone());
}

TEST_F(GdiPlusTextOnAWindow, LinesByGdiThatFindTheirSettingsChangedBehindThemCheckThemAtEveryLineAfter)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    TextCaches::EmptyThisThread();
    // The caches, and the trust with them, begin anew below.
    const auto trust = []() -> const SampledTrust& { return TextCaches::OfThisThread().gdiText.GetSettingsTrust(); };
    const BrushP red(mSupplier, ColorRGBA(0.8f, 0.1f, 0.3f));
    // A second line whose colour something changed on the device context after the first, as GDI+ might have done.
    const auto paint = [&] {
        mWindowSurface->DrawString(red, mFont, L"Wavy jig 5", {10, 14});
        SetTextColor(mDC.Get(), RGB(0, 200, 0));
        mWindowSurface->DrawString(red, mFont, L"fiery Ij 7", {10, 30});
    };
    const auto byGdiPlus = [&] {
        const ScBackEndCachesOff off;
        return Draw(RectF(kWindow), paint);
    }();
    // Lines checked before the trust answers alone find the change and put it right; the first of them withdraws it.
    for (int line = 0; line < SampledTrust::kCheckedAnswers; ++line)
        EXPECT_EQ(Draw(RectF(kWindow), paint), byGdiPlus);
    EXPECT_FALSE(trust().IsTrusted());

    TextCaches::EmptyThisThread();
    Draw(RectF(kWindow), [&] {
        for (int line = 0; line < 2 * SampledTrust::kCheckedAnswers; ++line)
            mWindowSurface->DrawString(red, mFont, L"Wavy jig 5", {10, 14});
    });
    ASSERT_TRUE(trust().AnswersAlone());
    // Once the lines answer alone, a sample finds the change out, and from then on every line puts it right.
    int painted = 0;
    while (trust().IsTrusted() && painted++ <= SampledTrust::kSampleInterval)
        Draw(RectF(kWindow), paint);
    EXPECT_FALSE(trust().IsTrusted());
    EXPECT_TRUE(trust().MayHaveMisled());
    EXPECT_EQ(Draw(RectF(kWindow), paint), byGdiPlus);
}

/// GDI+'s own call for a line at an origin, from which the swapped drawings below depart.
Gdiplus::Status DrawGdiPlusLineAt(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, UTF16StringView text,
                                  const Gdiplus::PointF& origin, Gdiplus::GpBrush* brush)
{
    const Gdiplus::RectF layout(origin.X, origin.Y, kUnboundedExtent, kUnboundedExtent);
    return GdipDrawString(graphics, text.data(), static_cast<INT>(text.size()), font, &layout, nullptr, brush);
}

TEST_F(GdiPlusTextOnAWindow, WhatStandsInForGdiPlusDrawsALineAsTheSurfaceDoesOrRefuses)
{
    ASSERT_TRUE(mDC);
    mWindowSurface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const RectF whole(kWindow);

    // Opaque lines, which GDI draws, translucent ones, which layers draw, and enough new lines of one font that the
    // later ones are put together from its glyphs.
    struct Label {
        UTF16String text;
        PointF anchor;
        ColorRGBA color;
        TextAlignment alignment = TextAlignment::Left;
    };
    std::vector<Label> labels = {
        {L"Wavy jig, fiery Ij 5", {10, 30}, kBlack},
        {L"Quartz glyphs 6", {130.25f, 31.75f}, ColorRGBA(0.23f, 0.48f, 0.89f), TextAlignment::Center},
        {L"Item 17", {60.5f, 21.25f}, ColorRGBA(1, 1, 1, 0.5f), TextAlignment::Center},
        {L"Name 3", {150.375f, 30.5f}, ColorRGBA(0.8f, 0.1f, 0.3f, 0.3f)},
    };
    constexpr int kRows = InkCanvas::kComposedCheckedLines + 8;
    for (int row = 0; row < kRows; ++row)
        labels.push_back({L"Row " + std::to_wstring(row) + L" Size " + std::to_wstring(row * 37),
                          {12.5f, 30.75f},
                          ColorRGBA(0.1f, 0.2f, 0.5f, 0.7f)});
    const auto paint = [&](const Label& label) {
        return [&] {
            mWindowSurface->DrawString(BrushP(mSupplier, label.color), mFont, label.text.c_str(), label.anchor,
                                       label.alignment);
        };
    };
    // Drawn once the usual way first, so that the caches hold every line drawn so. (A line aligned right would not
    // move under the first swap below: its ink, and so its width, grows by the pixel too.)
    std::vector<std::vector<std::uint32_t>> usual;
    for (const Label& label : labels)
        usual.push_back(Draw(whole, paint(label)));

    // A line drawn a pixel further right, which GDI, the layers and the glyphs can each follow; and one drawn twice a
    // pixel apart, which neither GDI nor the layers can.
    const struct {
        const char* name;
        ScLineDrawingSwap::Drawing drawing;
        bool followed;
    } swaps[] = {
        {"a pixel right",
         [](Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, UTF16StringView text, const Gdiplus::PointF& origin,
            Gdiplus::GpBrush* brush) {
             return DrawGdiPlusLineAt(graphics, font, text, {origin.X + 1, origin.Y}, brush);
         },
         /*followed=*/true},
        {"twice a pixel apart",
         [](Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, UTF16StringView text, const Gdiplus::PointF& origin,
            Gdiplus::GpBrush* brush) {
             const Gdiplus::Status first = DrawGdiPlusLineAt(graphics, font, text, origin, brush);
             return first != Gdiplus::Ok ? first
                                         : DrawGdiPlusLineAt(graphics, font, text, {origin.X + 1, origin.Y}, brush);
         },
         /*followed=*/false},
    };
    for (const auto& swap : swaps) {
        SCOPED_TRACE(swap.name);
        const ScLineDrawingSwap swapped(swap.drawing);
        const TextCaches& caches = TextCaches::OfThisThread();
        const std::uint64_t byGdiBefore = caches.gdiText.GetDrawCount();
        const std::uint64_t fromLayersBefore = caches.layers.GetDrawCount();
        const std::uint64_t composedBefore = caches.ink.GetComposedCount();
        for (std::size_t index = 0; index < labels.size(); ++index) {
            SCOPED_TRACE(UTF16to8(labels[index].text));
            const auto drawn = Draw(whole, paint(labels[index]));
            EXPECT_NE(drawn, usual[index]);
            const ScBackEndCachesOff byGdiPlus;
            EXPECT_EQ(Draw(whole, paint(labels[index])), drawn);
        }
        if (swap.followed) {
            EXPECT_GT(caches.gdiText.GetDrawCount(), byGdiBefore);
            EXPECT_GT(caches.layers.GetDrawCount(), fromLayersBefore);
            EXPECT_GT(caches.ink.GetComposedCount(), composedBefore);
        } else {
            EXPECT_EQ(caches.gdiText.GetDrawCount(), byGdiBefore);
            EXPECT_EQ(caches.layers.GetDrawCount(), fromLayersBefore);
        }
    }

    // Nothing kept of the swapped lines is handed back once lines are drawn the usual way again.
    for (std::size_t index = 0; index < labels.size(); ++index) {
        SCOPED_TRACE(UTF16to8(labels[index].text));
        EXPECT_EQ(Draw(whole, paint(labels[index])), usual[index]);
    }
}

TEST_F(GdiPlusTextOnAWindow, TheCheckOfGdiRefusesADeviceOnWhichGdiPlusDrawsItsOwnGlyphs)
{
    ASSERT_TRUE(mDC);
    // GDI+ smooths the glyphs that it draws on a bitmap of 32 bits a pixel and places them its own way, where GDI does
    // neither; on the window the two agree. The check finds both.
    const std::shared_ptr<const SharedFont> font = SharedFont::Create(L"Tahoma", L"", kSize);
    ASSERT_TRUE(font);
    GdiText gdiText;
    const TextModes modes{.hint = Gdiplus::TextRenderingHintAntiAliasGridFit,
                          .compositing = Gdiplus::CompositingModeSourceOver,
                          .quality = Gdiplus::CompositingQualityGammaCorrected};
    const std::optional<GdiOutput::DeviceFormat> window = GdiOutput::GetFormatKeepingColours(mDC.Get());
    const std::optional<GdiOutput::DeviceFormat> bitmap = GdiOutput::GetFormatKeepingColours(mProbe.GetDC());
    ASSERT_TRUE(window && bitmap);
    for (const Gdiplus::PointF& fraction : {Gdiplus::PointF(0, 0), Gdiplus::PointF(0.25f, 0.625f)}) {
        EXPECT_TRUE(gdiText.FindPlace(mDC.Get(), window.value_or(0), *font, modes, fraction));
        EXPECT_FALSE(gdiText.FindPlace(mProbe.GetDC(), bitmap.value_or(0), *font, modes, fraction));
    }
}

/// Text layers that blend a box of ink moved or cut by a pixel at one edge, a slip that the comparison with GDI+ must
/// refuse.
class LayersOfASlippedBox : public TextLayers {
public:
    LayersOfASlippedBox(GlyphStore& glyphs, const Rect32& slip) : TextLayers(glyphs), mSlip(slip) {}

    void SetSlip(const Rect32& slip) { mSlip = slip; }

protected:
    Rect32 FindInkedBox(long width, long height) override
    {
        const Rect32 box = TextLayers::FindInkedBox(width, height);
        return {box.x + mSlip.x, box.y + mSlip.y, box.width + mSlip.width, box.height + mSlip.height};
    }

private:
    Rect32 mSlip;
};

TEST_F(GdiPlusText, TheTextLayersComparedWithGdiPlusAreRefusedWhereTheirBoxOfInkIsAPixelOff)
{
    const std::shared_ptr<const SharedFont> font = SharedFont::Create(L"Tahoma", L"", kSize);
    ASSERT_TRUE(font);
    const TextModes modes{.hint = Gdiplus::TextRenderingHintAntiAliasGridFit,
                          .compositing = Gdiplus::CompositingModeSourceOver,
                          .quality = Gdiplus::CompositingQualityGammaCorrected};
    const struct {
        const char* slip;
        Rect32 by;
        bool agrees;
    } cases[] = {
        {"none", {0, 0, 0, 0}, true},
        {"right column lost", {0, 0, -1, 0}, false},
        {"left column lost", {1, 0, -1, 0}, false},
        {"top row lost", {0, 1, 0, -1}, false},
        {"bottom row lost", {0, 0, 0, -1}, false},
        {"moved a column on", {1, 0, 0, 0}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.slip);
        GlyphStore glyphs;
        LayersOfASlippedBox layers(glyphs, test.by);
        EXPECT_EQ(layers.AgreesWithGdiPlus(*font, modes), test.agrees);
    }
}

TEST_F(GdiPlusText, TheTextLayersCopyALineOverTheColourTheyAreToldOfOnlyWhileTheDeviceBlendsSoThere)
{
    // Over a device that holds one colour, lines that the layers are told lie over that colour, or over another: the
    // blends that their trust checks must refuse the colour that the device does not hold, before any line is copied.
    const std::shared_ptr<const SharedFont> font = SharedFont::Create(L"Tahoma", L"", kSize);
    ASSERT_TRUE(font);
    const TextModes modes{.hint = Gdiplus::TextRenderingHintAntiAliasGridFit,
                          .compositing = Gdiplus::CompositingModeSourceOver,
                          .quality = Gdiplus::CompositingQualityGammaCorrected};
    constexpr long kWidth = 96, kHeight = 32;
    const Rect32 whole(0, 0, kWidth, kHeight);
    const Gdiplus::PointF origin(4.25f, 6.5f);
    constexpr Gdiplus::ARGB kFace = 0xFFDDDDDD, kColourBytes = 0xFFFFFF;
    const struct {
        const char* name;
        Gdiplus::ARGB ink, told;
        bool copies;
    } cases[] = {
        {"dark ink, told the face", 0xB3000000, kFace, true},
        {"light ink, told the face", 0x99FFFFFF, kFace, true},
        {"of varied channels, told the face", 0x5A3A7BE4, kFace, true},
        {"dark ink, told a face a level darker in red", 0xB3000000, 0xFFDCDDDD, false},
        {"light ink, told black", 0x99FFFFFF, 0xFF000000, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BITMAPINFO info{};
        info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = kWidth,
                          .biHeight = -kHeight,
                          .biPlanes = 1,
                          .biBitCount = 32,
                          .biCompression = BI_RGB};
        void* bits = nullptr;
        const utility::UniqueDC dc(CreateCompatibleDC(nullptr));
        const utility::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        ASSERT_TRUE(dc && bitmap && bits);
        const utility::ScSelectObject selected(dc.get(), bitmap.get());
        const std::span pixels(static_cast<Gdiplus::ARGB*>(bits), std::size_t{kWidth} * kHeight);
        OwnedGraphics graphics;
        OwnedSolidFill ink;
        ASSERT_EQ(GdipCreateFromHDC(dc.get(), graphics.Receive()), Gdiplus::Ok);
        ASSERT_EQ(GdipCreateSolidFill(test.ink, ink.Receive()), Gdiplus::Ok);
        ASSERT_EQ(GdipSetTextRenderingHint(graphics.Get(), modes.hint), Gdiplus::Ok);
        ASSERT_EQ(GdipSetTextContrast(graphics.Get(), modes.contrast), Gdiplus::Ok);
        ASSERT_EQ(GdipSetCompositingQuality(graphics.Get(), modes.quality), Gdiplus::Ok);
        const GdiOutput output(graphics.Get(), PixelRects({whole}));
        TextLayers::Clip clip;
        clip.rect = whole;

        GlyphStore glyphs;
        TextLayers layers(glyphs);
        // Past the lines whose blend the trust checks, a copy stands alone.
        for (int i = 0; i < SampledTrust::kCheckedAnswers + 8; ++i) {
            const UTF16String text = L"Item " + std::to_wstring(i);
            std::ranges::fill(pixels, kFace);
            ASSERT_TRUE(layers.Draw(output, clip, {*font, text, origin, whole}, test.ink, modes, {},
                                    [&](const Rect32&) { return std::optional(test.told); }));
            GdiFlush();
            const std::vector<Gdiplus::ARGB> fromLayers(pixels.begin(), pixels.end());
            std::ranges::fill(pixels, kFace);
            ASSERT_EQ(DrawLineAt(graphics.Get(), font->native.Get(), text, origin, ink.Get()), Gdiplus::Ok);
            GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync);
            GdiFlush();
            for (std::size_t at = 0; at < pixels.size(); ++at)
                ASSERT_EQ(fromLayers[at] & kColourBytes, pixels[at] & kColourBytes) << i << " at " << at;
        }
        EXPECT_EQ(layers.GetCopiedOverCount() > 0, test.copies);
    }
}

TEST_F(GdiPlusText, TheTextLayersKeepTheAnswerOfTheirComparisonForEachSetOfModes)
{
    // Asked in turn, under modes that were compared while the layers blended rightly and under others compared once
    // they slipped, each set of modes keeps its own answer.
    const std::shared_ptr<const SharedFont> font = SharedFont::Create(L"Tahoma", L"", kSize);
    ASSERT_TRUE(font);
    const TextModes sound{.hint = Gdiplus::TextRenderingHintAntiAliasGridFit,
                          .compositing = Gdiplus::CompositingModeSourceOver,
                          .quality = Gdiplus::CompositingQualityGammaCorrected};
    TextModes slipped = sound;
    slipped.hint = Gdiplus::TextRenderingHintAntiAlias;
    GlyphStore glyphs;
    LayersOfASlippedBox layers(glyphs, {});
    EXPECT_TRUE(layers.AgreesWithGdiPlus(*font, sound));
    layers.SetSlip({0, 0, -1, 0});
    EXPECT_FALSE(layers.AgreesWithGdiPlus(*font, slipped));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(layers.AgreesWithGdiPlus(*font, sound));
        EXPECT_TRUE(layers.AgreesWithGdiPlus(*font, sound));
        EXPECT_FALSE(layers.AgreesWithGdiPlus(*font, slipped));
        EXPECT_FALSE(layers.AgreesWithGdiPlus(*font, slipped));
    }
}

TEST_F(GdiPlusText, ATextOfAHundredThousandLinesPaintsTheLinesInSightAsAShortTextDoes)
{
    constexpr int kLines = 100000;
    constexpr int kShortLines = 200; // more than the probe shows, and few enough to be drawn in one piece
    constexpr int kFirstInSight = 50000;
    const auto makeLines = [](int first, int count) {
        UTF16String text;
        for (int line = first; line < first + count; ++line)
            text.append(line % 3 == 0 ? L"kHz\r\n" : line % 3 == 1 ? L"Hz\n" : L"\r\n");
        return text;
    };
    const UTF16String all = makeLines(0, kLines);
    const float lineHeight = mFont->MeasureMultiLineStringHeight(L"Hz", 0);

    // Well over a window of lines is in sight, on a probe far narrower than the lines are long together.
    PixelProbe probe(40, 2000);
    SurfaceInterface& surface = *probe.GetSurface();
    const auto pixelsOf = [&](const UTF16String& text, float top, bool wrapped) {
        probe.Clear();
        if (wrapped)
            surface.DrawMultiLineString(mBrush, mFont, text.c_str(), {2, top, 36, 1});
        else
            surface.DrawString(mBrush, mFont, text.c_str(), {2, top + mFont->GetAscent()});
        return probe.GetPixels();
    };
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "on lines of their own");
        const auto top = pixelsOf(makeLines(0, kShortLines), 0, wrapped);
        EXPECT_NE(probe.GetInkBounds(), Rect32());
        EXPECT_EQ(pixelsOf(all, 0, wrapped), top);

        // Lines far down the text stand where a short text of them stands, give or take a pixel of rounding.
        const float scrolled = -lineHeight * kFirstInSight;
        pixelsOf(makeLines(kFirstInSight, kShortLines), 0, wrapped);
        const Rect32 expected = probe.GetInkBounds();
        pixelsOf(all, scrolled, wrapped);
        const Rect32 ink = probe.GetInkBounds();
        EXPECT_NEAR(ink.y, expected.y, 1);
        EXPECT_EQ(ink.Bottom(), expected.Bottom());
        EXPECT_EQ(ink.x, expected.x);
    }
}

TEST_F(GdiPlusText, FontsFallBackToAGenericFamilyAndKnowTheirStyles)
{
    constexpr wchar_t kText[] = L"Some width";
    const auto width = [&](const wchar_t* family, const wchar_t* style) {
        return FontP(mSupplier, family, style, kSize)->MeasureStringWidth(kText);
    };
    EXPECT_GT(width(L"No Such Family", nullptr), 0);
    EXPECT_GT(width(L"Tahoma", L"Bold"), width(L"Tahoma", nullptr));
    EXPECT_EQ(width(L"Tahoma", L"bold"), width(L"Tahoma", nullptr));

    const FontP doubled(mSupplier, L"Tahoma", nullptr, 2 * kSize);
    EXPECT_EQ(doubled->GetSize(), 2 * kSize);
    EXPECT_GT(mFont->GetAscent(), mFont->GetDescent());
    EXPECT_FLOAT_EQ(doubled->GetAscent(), 2 * mFont->GetAscent());

    for (const float size : {-1.0f, NAN, INFINITY})
        EXPECT_THAT([&] { FontP(mSupplier, L"Tahoma", L"Bold", size); }, RaisesCode(DrawingError::UnableToCreateFont));
    EXPECT_THAT([&] { FontP(mSupplier, L"Tahoma", L"Bold", -1); },
                ::testing::ThrowsMessage<qelcore::config::Error>(::testing::HasSubstr("\"Tahoma\" \"Bold\"")));
}

TEST_F(GdiPlusText, FontsAskedForInTurnAreEachTheOneOfTheirFamilyStyleAndSize)
{
    struct Asked {
        const wchar_t* family;
        const wchar_t* style;
        float size;
    };
    constexpr Asked kAsked[] = {{L"Tahoma", nullptr, kSize},
                                {L"Tahoma", L"Bold", kSize},
                                {L"Tahoma", nullptr, 2 * kSize},
                                {L"Wingdings", nullptr, kSize},
                                {L"Tahoma", L"Bold", 2 * kSize}};
    constexpr RectF kCell(4, 4, 160, 40);
    const auto draw = [&](const Asked& asked) {
        mProbe.Clear();
        utils::DrawString(&mProbe.GetLimner(), asked.family, kBlack, L"Shown Wg", kCell, asked.size,
                          TextAlignment::Left, TextTruncation::EndEllipsis, /*showUnderline=*/false,
                          /*mnemonic=*/false, utils::kNoUnderline, asked.style);
        return mProbe.GetPixels();
    };
    const auto shared = [&](const Asked& asked) {
        return &BackEndCast<OSFontInterface>(FontP(mSupplier, asked.family, asked.style, asked.size).Get()).GetShared();
    };

    // Each font as a thread makes it the first time.
    std::vector<decltype(draw(kAsked[0]))> fresh;
    for (const Asked& asked : kAsked) {
        TextCaches::EmptyThisThread();
        fresh.push_back(draw(asked));
    }

    // Asked for again, in turns and twice in a row, each is the font of its own family, style and size.
    TextCaches::EmptyThisThread();
    constexpr std::size_t kTurns[] = {0, 1, 2, 2, 4, 3, 0, 0, 1, 4, 2, 3};
    for (const std::size_t order : kTurns) {
        SCOPED_TRACE(order);
        EXPECT_EQ(draw(kAsked[order]), fresh[order]);
        const SharedFont* const font = shared(kAsked[order]);
        EXPECT_EQ(font->size, kAsked[order].size);
        for (std::size_t other = 0; other < std::size(kAsked); ++other)
            EXPECT_EQ(shared(kAsked[other]) == font, other == order) << other;
        EXPECT_EQ(shared(kAsked[order]), font);
    }
}

TEST_F(GdiPlusText, ANewFontNeverInheritsTheWidthsOfADeadOne)
{
    // A font that outlives the caches' copy has its widths cached anew, and then frees its address for the next one.
    float lastWidth = 0;
    for (float size = 10; size < 60; size += 5) {
        const FontP font(mSupplier, L"Tahoma", nullptr, size);
        // The caches' copy of the font goes with them.
        TextCaches::EmptyThisThread();
        const float width = font->MeasureStringWidth(L"Hello");
        EXPECT_GT(width, lastWidth);
        lastWidth = width;
    }
}

TEST_F(GdiPlusText, InkWidthsDoNotDependOnTheLinesMeasuredBefore)
{
    // A thread keeps the bitmap on which it measures ink from one line to the next. What a larger, inkier or taller
    // line left there, and the reach of the bitmap beyond a small line's own, must not change the small line's width.
    const std::pair<float, const wchar_t*> lines[] = {
        {3 * kSize, L"WWWWWWWW"},
        {kSize, L"iiiiiiii"},
        {kSize, L"WWWWWWWW"},
        {kSize, L"i"},
        {2 * kSize, L"gjpqy"},
        {kSize, L"Ok  "},
        {25 * kSize, L"Huge"},
        {kSize, L"A line longer than the rest"},
        {kSize, L"."},
    };
    const auto measure = [&](float size, const wchar_t* text) {
        return FontP(mSupplier, L"Tahoma", nullptr, size)->MeasureStringWidth(text);
    };
    // The bitmap goes with this thread's caches.
    const auto dropCaches = [] { TextCaches::EmptyThisThread(); };

    std::vector<float> alone;
    for (const auto& [size, text] : lines) {
        dropCaches();
        alone.push_back(measure(size, text));
    }
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        dropCaches();
        std::vector<float> inTurn(std::size(lines));
        for (std::size_t index = 0; index < std::size(lines); ++index) {
            const std::size_t line = reversed ? std::size(lines) - 1 - index : index;
            inTurn[line] = measure(lines[line].first, lines[line].second);
        }
        EXPECT_EQ(inTurn, alone);
    }
}

TEST_F(GdiPlusText, WidthsToldByTheTableOfLettersAreTheInkWidthsAndCutLinesWhereTheInkDoes)
{
    // Each font's table answers alone once its first lines agreed; every width that it tells, and every cut of a line
    // to a width a pixel or less either side of the line's own, must be those of measuring by ink alone.
    struct Font {
        const wchar_t* family;
        const wchar_t* style;
        float size;
        bool wholePixels; ///< Whether the table is to answer alone: regular faces on whole pixels.
    };
    const Font fonts[] = {{L"Tahoma", nullptr, 11, true},        {L"Tahoma", nullptr, 12, true},
                          {L"Tahoma", L"Bold", 13.5f, false},    {L"Courier New", nullptr, 12, false},
                          {L"MS Sans Serif", nullptr, 9, false}, {L"Tahoma", L"Italic", 17.25f, false}};
    const wchar_t* const texts[] = {L"Row 4711",
                                    L"Size 174307",
                                    L"Kind 3",
                                    L"Wavy jig, fiery Ij",
                                    L"f",
                                    L"Tj",
                                    L"AVATAR",
                                    L"{quoted}",
                                    L"x_y",
                                    L" Indented",
                                    L"Item~",
                                    L"llll.",
                                    L"W/W\\W",
                                    L"Ends in r",
                                    L"a+b=c",
                                    L"Caf\u00E9 \u00C5ngstr\u00F6m",
                                    L"Gr\u00F6\u00DFe 9",
                                    L"Item \u4E2D\u6587"};
    constexpr float kNearEdge[] = {-1, -0.5f, 0, 0.5f, 1};
    for (const Font& font : fonts) {
        SCOPED_TRACE(::testing::Message() << UTF16to8(font.family) << " " << font.size);
        const FontP made(mSupplier, font.family, font.style, font.size);
        const SharedFont& shared = BackEndCast<OSFontInterface>(made.Get()).GetShared();
        for (int line = 0; line < LetterWidthTable::kCheckedLines; ++line)
            made->MeasureStringWidth((L"Item " + std::to_wstring(line)).c_str());
        const LetterWidthTable& table = TextCaches::OfThisThread().letters.Of(shared.serial, TextDisplayPolicy::System);
        if (font.wholePixels) {
            EXPECT_TRUE(table.AnswersAlone());
        }

        for (const wchar_t* text : texts) {
            SCOPED_TRACE(UTF16to8(text));
            const float told = made->MeasureStringWidth(text);
            float inked = 0;
            {
                const ScBackEndCachesOff byInk;
                inked = made->MeasureStringWidth(text);
            }
            EXPECT_EQ(told, inked);
            for (const float offset : kNearEdge) {
                const UTF16String cut = TruncateString(*made, text, TextTruncation::EndEllipsis, inked + offset);
                const ScBackEndCachesOff byInk;
                EXPECT_EQ(cut, TruncateString(*made, text, TextTruncation::EndEllipsis, inked + offset)) << offset;
            }
        }
        EXPECT_FALSE(table.MayHaveMisled());
    }
}

TEST_F(GdiPlusText, ALongLineIsToldByTheTableOfLettersAsItsInkMeasuresItAndCutAlike)
{
    // Long lines of words, letters beyond ASCII and kerning pairs, in fonts whose tables answer alone and in one whose
    // table does not; each width and each cut to a label's width is that of measuring by ink alone.
    const auto makeLine = [](std::size_t length, const wchar_t* among) {
        UTF16String line = L"Long";
        for (int word = 0; line.size() < length; ++word)
            line += (word % 7 == 3 ? among : L" word") + std::to_wstring(word);
        line.resize(length);
        return line;
    };
    struct Font {
        float size;
        const wchar_t* style;
        bool wholePixels; ///< Whether the table is to answer alone.
    };
    const Font fonts[] = {{11, nullptr, true}, {12, nullptr, true}, {13.5f, L"Bold", false}};
    for (const auto& [size, style, wholePixels] : fonts) {
        SCOPED_TRACE(::testing::Message() << size);
        const FontP font(mSupplier, L"Tahoma", style, size);
        for (int line = 0; line < LetterWidthTable::kCheckedLines; ++line)
            font->MeasureStringWidth((L"Item " + std::to_wstring(line)).c_str());
        const SharedFont& shared = BackEndCast<OSFontInterface>(font.Get()).GetShared();
        if (wholePixels) {
            EXPECT_TRUE(TextCaches::OfThisThread().letters.Of(shared.serial, TextDisplayPolicy::System).AnswersAlone());
        }
        for (const UTF16String& line : {makeLine(600, L" Caf\u00E9\u4E2D "), makeLine(3000, L" AVATAR To Wa ")}) {
            SCOPED_TRACE(line.size());
            const float told = font->MeasureStringWidth(line.c_str());
            const UTF16String cut = TruncateString(*font, line.c_str(), TextTruncation::EndEllipsis, 380);
            const ScBackEndCachesOff byInk;
            EXPECT_EQ(told, font->MeasureStringWidth(line.c_str()));
            EXPECT_EQ(cut, TruncateString(*font, line.c_str(), TextTruncation::EndEllipsis, 380));
        }
    }
}

TEST_F(GdiPlusText, ALongLabelIsCutAndDrawnAsMeasuringItWholeCutsIt)
{
    // A label's text far longer than it shows, with a pair and a cluster near its cut and further on, where a measure
    // of its start alone might stop: cut at its end and drawn in each alignment, it is cut where measuring the whole
    // line and then its prefixes one after another cuts it, and drawn with the pixels of that cut drawn alone. The
    // widths fall on the ink's edge of prefixes that end inside a word, a pair and a cluster.
    const UTF16String start = L"Caf\u00E9 de\u0301ja\u0300 \U0001F600 vu";
    UTF16String text = start;
    const auto wordsTo = [&text](std::size_t length) {
        for (int word = 0; text.size() < length; ++word)
            text += L" word" + std::to_wstring(word);
        text.resize(length);
    };
    wordsTo(255);
    text += L"\U0001F600";
    wordsTo(511);
    text += L"e\u0301";
    wordsTo(20'000);
    for (int line = 0; line < LetterWidthTable::kCheckedLines; ++line)
        mFont->MeasureStringWidth((L"Item " + std::to_wstring(line)).c_str());

    const auto wholeMeasureCut = [&](TextTruncation truncation, float width) {
        if (width >= mFont->MeasureStringWidth(text.c_str()))
            return text;
        const UTF16String suffix = truncation == TextTruncation::EndEllipsis ? L".." : L"";
        std::size_t count = 0;
        while (width > mFont->MeasureStringWidth((text.substr(0, count + 1) + suffix).c_str()))
            ++count;
        const std::size_t kept =
            truncation == TextTruncation::EndEllipsis ? std::max<std::size_t>(count, 1) - 1 : count;
        const bool halfPair = kept > 0 && qelcore::utility::IsHighSurrogate(text[kept - 1]);
        UTF16String cut = text.substr(0, halfPair ? kept - 1 : kept);
        if (truncation == TextTruncation::EndEllipsis)
            cut = count > 0 ? cut + UTF16String(kEllipsis) : UTF16String();
        return cut;
    };
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    constexpr float kNearEdge[] = {-0.5f, 0, 0.5f};
    constexpr int kProbeWidth = 300;
    constexpr float kMargin = 4;
    PixelProbe probe(kProbeWidth, 40);
    SurfaceInterface& surface = *probe.GetSurface();
    const std::size_t prefixes[] = {2, start.find(L'\u0301'), start.find(L"\U0001F600") + 1, start.size()};
    for (const std::size_t prefix : prefixes) {
        const float edge = mFont->MeasureStringWidth(text.substr(0, prefix).c_str());
        for (const float offset : kNearEdge) {
            for (const TextTruncation truncation : {TextTruncation::End, TextTruncation::EndEllipsis}) {
                const float width = edge + offset;
                SCOPED_TRACE(::testing::Message() << prefix << " " << width << " " << static_cast<int>(truncation));
                const UTF16String expected = wholeMeasureCut(truncation, width);
                ASSERT_EQ(TruncateString(*mFont, text.c_str(), truncation, width), expected);
                for (const TextAlignment alignment : alignments) {
                    const PointF anchor(kMargin + GetAnchorFraction(alignment) * (kProbeWidth - 2 * kMargin), 20);
                    probe.Clear();
                    surface.DrawString(mBrush, mFont, text.c_str(), anchor, alignment, truncation, width);
                    const std::vector<Pixel> cut = probe.GetPixels();
                    probe.Clear();
                    surface.DrawString(mBrush, mFont, expected.c_str(), anchor, alignment);
                    EXPECT_EQ(cut, probe.GetPixels()) << static_cast<int>(alignment);
                }
            }
        }
    }
}

TEST_F(GdiPlusText, OfALongLineOnlyThePartInSightIsDrawnWithThePixelsOfTheWholeLine)
{
    // Words, letters beyond ASCII and kerning pairs, drawn at places and under clips that show its start, a stretch
    // deep inside it and its end, in opaque and translucent colours. A font whose table was refused is drawn whole:
    // its letters were learnt wrongly, so that a part placed by them would show.
    UTF16String line = L"Long";
    for (int word = 0; line.size() < 2000; ++word)
        line += (word % 5 == 2 ? L" Caf\u00E9 \u4E2D AVATAR To Wa" : L" word") + std::to_wstring(word);
    struct Font {
        float size;
        const wchar_t* style;
        bool refused;
    };
    const Font fonts[] = {{11, nullptr, false}, {13.5f, L"Bold", false}, {12.25f, nullptr, true}};
    struct Place {
        float x, y;
        RectF clip;
    };
    const Place places[] = {{10, 20, {0, 0, 200, 40}},
                            {-3000.5f, 20.25f, {0, 0, 200, 40}},
                            {-5017.75f, 18, {37.5f, 5, 90.25f, 30}},
                            {250, 21, {0, 0, 200, 40}},     // right-aligned from here on: the line ends near sight
                            {150.5f, 21, {0, 0, 200, 40}}}; // and in sight
    BrushP translucent(mSupplier, ColorRGBA(0.2f, 0.1f, 0.6f, 0.5f));
    PixelProbe probe(200, 40);
    SurfaceInterface& surface = *probe.GetSurface();
    for (const Font& font : fonts) {
        SCOPED_TRACE(::testing::Message() << font.size);
        const FontP made(mSupplier, L"Tahoma", font.style, font.size);
        const SharedFont& shared = BackEndCast<OSFontInterface>(made.Get()).GetShared();
        LetterWidthTable& table = TextCaches::OfThisThread().letters.Of(shared.serial, TextDisplayPolicy::System);
        if (font.refused) {
            // Letters three units wide, learnt from a measure that then differs for the first line.
            table.Measure(L"Item", [](UTF16StringView text) {
                constexpr std::size_t kPair = 2;
                return 3.0f * static_cast<float>(text.size()) + (text.size() > kPair ? 1.0f : 0.0f);
            });
        }
        for (int warm = 0; warm < LetterWidthTable::kCheckedLines; ++warm)
            surface.MeasureStringWidth(made, (L"Item " + std::to_wstring(warm)).c_str());
        const float width = surface.MeasureStringWidth(made, line.c_str());
        EXPECT_EQ(table.AnswersAlone(), !font.refused);
        for (std::size_t place = 0; place < std::size(places); ++place) {
            const Place& at = places[place];
            SCOPED_TRACE(place);
            const TextAlignment alignment = place >= 3 ? TextAlignment::Right : TextAlignment::Left;
            const float left = alignment == TextAlignment::Right ? at.x - width : at.x;
            // Where the table answers, a stretch of the line stands for it.
            const auto stretch = table.FindStretch(line, at.clip.x - left, at.clip.Right() - left);
            EXPECT_EQ(stretch && (stretch->first > 0 || stretch->last < line.size()), !font.refused);
            for (const BrushP* brush : {&mBrush, &translucent}) {
                const auto draw = [&] {
                    probe.Clear();
                    // Labels draw smoothed, under the hint that their widths were measured with.
                    const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
                    surface.Clip(MakePath(at.clip));
                    surface.DrawString(*brush, made, line.c_str(), {at.x, at.y}, alignment);
                    return probe.GetPixels();
                };
                const std::vector<Pixel> cut = draw();
                EXPECT_NE(probe.GetInkBounds(), Rect32());
                const ScBackEndCachesOff whole;
                EXPECT_EQ(cut, draw());
            }
        }
    }
}

TEST_F(GdiPlusText, AnInkCanvasAnswersALineFromMemoryAsItWouldDrawItAnew)
{
    // The canvas remembers the ink of the lines it has drawn. Each line below differs from the first in one of the
    // things that its pixels depend on, and has ink elsewhere, so that a memory that overlooked one would answer it
    // with another line's column.
    struct Line {
        std::shared_ptr<const SharedFont> font;
        const wchar_t* text;
        float left;
        long width;
        long height;
    };
    const auto small = SharedFont::Create(L"Tahoma", {}, kSize);
    const auto large = SharedFont::Create(L"Tahoma", {}, 2 * kSize);
    constexpr auto kGridFit = Gdiplus::TextRenderingHintAntiAliasGridFit;
    // Where measuring puts the end of the text, and how far it looks for ink.
    constexpr float kLeft = -15;
    constexpr long kWidth = 19;
    constexpr long kHeight = 15;
    const Line lines[] = {
        {small, L"Hello     .", kLeft, kWidth, kHeight},     {large, L"Hello     .", kLeft, kWidth, kHeight},
        {small, L"Hell     .", kLeft, kWidth, kHeight},      {small, L"Hello     .", kLeft - 3, kWidth, kHeight},
        {small, L"Hello     .", kLeft, kWidth / 2, kHeight}, {small, L"Hello     .", kLeft, kWidth, kHeight / 3},
    };
    const auto draw = [](InkCanvas& canvas, const Line& line) {
        const InkCanvas::Ink ink = canvas.Draw(*line.font, line.text, line.left, line.width, line.height, kGridFit);
        EXPECT_EQ(ink.status, Gdiplus::Ok);
        return ink.lastColumn;
    };

    std::vector<long> anew;
    for (const Line& line : lines) {
        InkCanvas fresh;
        anew.push_back(draw(fresh, line));
    }
    for (std::size_t index = 1; index < anew.size(); ++index)
        ASSERT_NE(anew[index], anew[0]) << "line " << index << " does not tell its difference";

    InkCanvas canvas;
    for (const int round : {1, 2, 3}) {
        SCOPED_TRACE(round);
        std::vector<long> answered;
        for (const Line& line : lines)
            answered.push_back(draw(canvas, line));
        EXPECT_EQ(answered, anew);
        // Enough further lines that the canvas forgets some of those before.
        for (std::size_t other = 0; round == 2 && other <= InkCanvas::kMaxRememberedLines; ++other)
            draw(canvas, {small, L"x", static_cast<float>(other), 4, 4});
    }
}

TEST_F(GdiPlusText, AnInkCanvasPutsLinesTogetherFromKeptGlyphsWithTheVeryPixelsOfGdiPlus)
{
    // Many distinct lines of every printable character, each drawn whole by a canvas that may put it together from the
    // glyphs that it keeps and by one that has GDI+ draw it: every pixel must agree, in fonts that set their lines on
    // whole pixels and in those that do not, where the canvas must find that out and leave the line to GDI+.
    struct Font {
        const wchar_t* family;
        const wchar_t* style;
        float size;
        bool composes; ///< Whether many lines are to be put together: faces of the controls on whole pixels.
    };
    const Font fonts[] = {{L"Tahoma", nullptr, 11, true},        {L"Tahoma", nullptr, 12, true},
                          {L"Tahoma", L"Bold", 13.5f, true},     {L"Courier New", nullptr, 12, false},
                          {L"MS Sans Serif", nullptr, 9, false}, {L"Tahoma", L"Italic", 17.25f, false}};
    constexpr Gdiplus::TextRenderingHint kHints[] = {Gdiplus::TextRenderingHintAntiAlias,
                                                     Gdiplus::TextRenderingHintAntiAliasGridFit};
    constexpr int kLines = 300;
    constexpr long kLookedAt = 20;
    std::mt19937 random(7);
    const auto makeLine = [&](int index) {
        // Words of letters, figures and signs, some with glyphs that reach past their advance.
        static const UTF16StringView kWords[] = {L"Item", L"Row", L"Size", L"Kind", L"jaw", L"fiery", L"Wolf", L"cliff",
                                                 L"Tj",   L"{x}", L"a+b",  L"W/W",  L"~_~", L"$5",    L"100%", L"#@!"};
        UTF16String line =
            UTF16String(kWords[static_cast<std::size_t>(index) % std::size(kWords)]) + L' ' + std::to_wstring(index);
        const int words = static_cast<int>(random() % 4);
        for (int word = 0; word < words; ++word) {
            line += L' ';
            if (random() % 2 == 0) {
                line += kWords[random() % std::size(kWords)];
            } else {
                for (int letter = 0, letters = 1 + static_cast<int>(random() % 6); letter < letters; ++letter)
                    line += static_cast<wchar_t>(L'!' + random() % (L'~' - L'!' + 1));
            }
        }
        return *MakeInkMeasurableText(line);
    };
    const auto drawing = [](const InkCanvas& canvas) {
        const std::optional<InkCanvas::Drawing> drawn = canvas.GetLastDrawing();
        std::vector<Gdiplus::ARGB> pixels;
        for (long row = 0; drawn && row < drawn->height; ++row) {
            const Gdiplus::ARGB* const first = drawn->pixels + row * drawn->stride;
            pixels.insert(pixels.end(), first, first + drawn->width);
        }
        return pixels;
    };

    for (const Font& font : fonts) {
        for (const Gdiplus::TextRenderingHint hint : kHints) {
            SCOPED_TRACE(::testing::Message() << UTF16to8(font.family) << " " << font.size << " hint " << hint);
            const auto shared = SharedFont::Create(font.family, font.style ? font.style : L"", font.size);
            const long height = CeilToInt(shared->ascent + shared->descent);
            InkCanvas composing, byGdiPlus;
            for (int index = 0; index < kLines; ++index) {
                const UTF16String line = makeLine(index);
                SCOPED_TRACE(UTF16to8(line));
                const float lineWidth = static_cast<float>(line.size()) * font.size;
                const float left = -lineWidth / 2;
                const InkCanvas::Ink composed = composing.Draw(*shared, line, left, kLookedAt, height, hint,
                                                               /*remember=*/false, lineWidth, /*compose=*/true);
                const InkCanvas::Ink drawn = byGdiPlus.Draw(*shared, line, left, kLookedAt, height, hint,
                                                            /*remember=*/false, lineWidth, /*compose=*/false);
                ASSERT_EQ(composed.status, Gdiplus::Ok);
                ASSERT_EQ(composed.lastColumn, drawn.lastColumn);
                ASSERT_TRUE(composing.GetLastDrawing());
                ASSERT_EQ(drawing(composing), drawing(byGdiPlus));
            }
            EXPECT_EQ(byGdiPlus.GetComposedCount(), 0u);
            if (font.composes) {
                EXPECT_FALSE(composing.RefusesComposing(*shared, hint));
                EXPECT_GT(composing.GetComposedCount(), std::uint64_t{kLines / 4});
            }
        }
    }
}

TEST_F(GdiPlusText, FourThreadsMeasureWhileThisOneDraws)
{
    constexpr int kThreadCount = 4;
    constexpr int kTextCount = 2 * TextWidthCache::kPruneAbove;
    const auto label = [](int index) { return L"Label " + std::to_wstring(index * 37); };
    const auto measureAll = [&] {
        const FontP font(mSupplier, L"Tahoma", nullptr, kSize);
        std::vector<float> widths;
        for (int index = 0; index < kTextCount; ++index)
            widths.push_back(font->MeasureStringWidth(label(index).c_str()));
        return widths;
    };
    const std::vector<float> expected = measureAll();

    std::vector<std::future<std::vector<float>>> workers;
    for (int thread = 0; thread < kThreadCount; ++thread)
        workers.push_back(std::async(std::launch::async, measureAll));
    for (int index = 0; index < kTextCount; ++index)
        mSurface.DrawString(mBrush, mFont, label(index).c_str(), {5, 20});
    for (auto& worker : workers)
        EXPECT_EQ(worker.get(), expected);
}

/// Words of one to twelve letters, now and then one longer than a line, after one to three spaces: a paragraph of the
/// plain characters that are measured a window at a time once it is long.
UTF16String MakeParagraph(std::mt19937& random, std::size_t length)
{
    constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789.,;:!?()\u00E9\u00FC\u00DF";
    constexpr int kLongWordChance = 40, kLongestWord = 12, kLongWord = 90, kMostSpaces = 3;
    std::uniform_int_distribution<std::size_t> letter(0, std::size(kLetters) - 2);
    std::uniform_int_distribution<int> wordLength(1, kLongestWord), spaces(1, kMostSpaces), chance(0, kLongWordChance);
    UTF16String text;
    while (text.size() < length) {
        const int letters = chance(random) == 0 ? kLongWord : wordLength(random);
        for (int i = 0; i < letters; ++i)
            text.push_back(kLetters[letter(random)]);
        text.append(static_cast<std::size_t>(spaces(random)), L' ');
    }
    text.resize(length);
    return text;
}

TEST(WrappedHeight, ALongParagraphHasTheHeightOfOneLayoutOfItWhole)
{
    OwnedBitmap bitmap;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat24bppRGB, nullptr, bitmap.Receive()), Gdiplus::Ok);
    OwnedGraphics graphics;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap.Get(), graphics.Receive()), Gdiplus::Ok);
    const auto font = SharedFont::Create(L"Tahoma", {}, 12);
    ASSERT_NE(font, nullptr);
    const auto wholeHeight = [&](const UTF16String& text, float width) {
        const Gdiplus::RectF layout(0, 0, width, 0);
        Gdiplus::RectF bounds;
        EXPECT_EQ(GdipMeasureString(graphics.Get(), text.c_str(), static_cast<INT>(text.size()), font->native.Get(),
                                    &layout, nullptr, &bounds, nullptr, nullptr),
                  Gdiplus::Ok);
        return bounds.Height;
    };

    std::mt19937 random(7);
    for (const float width : {45.0f, 137.5f, 400.0f, 1500.0f}) {
        for (const std::size_t length : {4000, 4097, 6000, 9000}) {
            const UTF16String text = MakeParagraph(random, length);
            const Measurement height = MeasureWrappedHeight(graphics.Get(), *font, text, width);
            EXPECT_EQ(height.status, Gdiplus::Ok);
            EXPECT_EQ(height.extent, wholeHeight(text, width)) << "width " << width << ", length " << length;
        }
    }
    // Tabs, line breaks and characters beyond Latin-1 keep the one layout.
    for (const UTF16String& text : {MakeParagraph(random, 5000) + L"\tand a tab", L"\n\n" + MakeParagraph(random, 5000),
                                    MakeParagraph(random, 5000) + L"\u0416\u4E2D"})
        EXPECT_EQ(MeasureWrappedHeight(graphics.Get(), *font, text, 300).extent, wholeHeight(text, 300));
}

TEST(WidestLine, ALongTextOfManyLinesHasTheWidthOfOneLayoutOfItWhole)
{
    OwnedBitmap bitmap;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat24bppRGB, nullptr, bitmap.Receive()), Gdiplus::Ok);
    OwnedGraphics graphics;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap.Get(), graphics.Receive()), Gdiplus::Ok);
    const auto font = SharedFont::Create(L"Tahoma", {}, 12);
    ASSERT_NE(font, nullptr);
    const auto wholeWidth = [&](const UTF16String& text) {
        Gdiplus::RectF bounds;
        const Gdiplus::RectF layout(0, 0, 0, 0);
        EXPECT_EQ(GdipMeasureString(graphics.Get(), text.c_str(), static_cast<INT>(text.size()), font->native.Get(),
                                    &layout, GetTypographicFormat(), &bounds, nullptr, nullptr),
                  Gdiplus::Ok);
        return bounds.Width;
    };

    std::mt19937 random(11);
    for (const wchar_t* lineEnd : {L"\r\n", L"\n"}) {
        for (const std::size_t length : {4000, 4097, 6000, 9000}) {
            // The widest line stands first, in the middle or last, and one line runs past a window's end.
            UTF16String text = MakeParagraph(random, length);
            for (std::size_t at = 0; at < text.size(); at += 37 + at % 5)
                text.replace(at, 1, lineEnd);
            const std::size_t wide = text.find(lineEnd, random() % text.size());
            text.insert(wide == UTF16String::npos ? text.size() : wide, MakeParagraph(random, 300));
            const Measurement width = MeasureStringExtent(graphics.Get(), *font, text, TextDisplayPolicy::System,
                                                          /*precise=*/true);
            EXPECT_EQ(width.status, Gdiplus::Ok);
            EXPECT_EQ(width.extent, wholeWidth(text)) << "length " << length;
        }
    }
}

TEST_F(GdiPlusText, AThreadKeepsItsCachesUntilItsLastSupplierEnds)
{
    // What the caches of this thread hold once a line of translucent text has been measured and drawn twice.
    const auto fill = [&] {
        const BrushP translucent(mSupplier, kBlack.WithAlpha(0.5f));
        mFont->MeasureStringWidth(L"Kept through a moment");
        for (int round = 0; round < 2; ++round)
            mSurface.DrawString(translucent, mFont, L"Kept through a moment", {5, 20});
    };
    fill();
    const std::size_t widths = TextCaches::OfThisThread().widths.GetEntryCount();
    const int gdiObjects = testing::CountGdiObjects();
    ASSERT_GT(widths, 0U);
    // A supplier made for a moment, as a dialog makes one to load its face or a cursor its picture, while this thread's
    // own lives on: the caches, and the bitmaps and contexts that they hold, stay as they were.
    OSSupplier(); // NOLINT(bugprone-unused-raii)
    EXPECT_EQ(TextCaches::OfThisThread().widths.GetEntryCount(), widths);
    EXPECT_EQ(testing::CountGdiObjects(), gdiObjects);
    fill();
    EXPECT_EQ(testing::CountGdiObjects(), gdiObjects) << "the caches were not made again";

    // A thread whose only supplier ends lets go of its caches.
    const auto widthsOnAThread = [] {
        std::size_t whileDrawing = 0;
        {
            const OSSupplier supplier;
            FontP(&supplier, L"Tahoma", nullptr, kSize)->MeasureStringWidth(L"Measured on a thread of its own");
            whileDrawing = TextCaches::OfThisThread().widths.GetEntryCount();
        }
        return std::pair(whileDrawing, TextCaches::OfThisThread().widths.GetEntryCount());
    };
    const auto [whileDrawing, afterwards] = std::async(std::launch::async, widthsOnAThread).get();
    EXPECT_GT(whileDrawing, 0U);
    EXPECT_EQ(afterwards, 0U);
    EXPECT_EQ(TextCaches::OfThisThread().widths.GetEntryCount(), widths) << "another thread's end leaves these";
}

TEST_F(GdiPlusText, MeasuringAndDrawingLeakNoGdiObjects)
{
    int round = 0;
    const auto work = [&] {
        const OSSupplier supplier;
        const FontP font(&supplier, L"Tahoma", nullptr, kSize);
        mSurface.DrawString(mBrush, font, (L"Round " + std::to_wstring(++round)).c_str(), {5, 20});
        font->MeasureMultiLineStringHeight(L"two lines", 30);
    };
    EXPECT_EQ(testing::CountLeakedGdiObjects(work), 0);
}

} // namespace
} // namespace qelui::limner
