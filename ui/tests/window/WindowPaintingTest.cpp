#include "window/ProbeView.h"

#include <qelui/core/utility/ScExit.h>
#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/SurfaceInterface.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/PixelProbe.h>

#include <string>

namespace qelui::ui::window_tests {
namespace {

class SegmentedWindow : public TestWindow {
public:
    void UI_GetDrawSegments(std::vector<Rect32>& list) const override { list = segments; }
    void UI_Draw(limner::Limner* limner) const override
    {
        clips.push_back(limner->GetSurface()->GetClipBounds());
        limner->GetSurface()->GetOutputClipRects(&clipRects.emplace_back());
    }

    std::vector<Rect32> segments;
    mutable std::vector<Rect32> clips;
    mutable std::vector<std::vector<Rect32>> clipRects; ///< Of each paint, on the device.
};

class WindowPainting : public WindowTest {
protected:
    /// Gives the invalidations that wait to the system first, as the end of the turn would.
    bool NeedsPaint() const
    {
        mWindow->UI_UpdateNow(UpdateFlags());
        return GetUpdateRect(mWindow->GetPlatformWindow(), nullptr, FALSE);
    }

    /// What the window shows on the screen, row by row.
    std::vector<Pixel> Shot() const
    {
        const HWND handle = mWindow->GetPlatformWindow();
        const Rect32 client = mWindow->UI_GetLocalRect();
        const PixelProbe probe(static_cast<int>(client.width), static_cast<int>(client.height));
        const HDC dc = GetDCEx(handle, nullptr, DCX_CACHE);
        const qelcore::utility::ScExit release([&] { ReleaseDC(handle, dc); });
        BitBlt(probe.GetDC(), 0, 0, static_cast<int>(client.width), static_cast<int>(client.height), dc, 0, 0, SRCCOPY);
        return probe.GetPixels();
    }

    boost::intrusive_ptr<ProbeView> mView = mWindow->Add<ProbeView>({10, 10, 20, 20});
};

TEST_F(WindowPainting, AHiddenWindowIsPaintedWholeWhenItIsShown)
{
    const auto window = MakeRef<SegmentedWindow>();
    window->UI_Show(false);
    const Rect32 area(10, 10, 50, 50);
    window->UI_Invalidate(&area);
    window->clips.clear();
    window->UI_Show(true);
    window->UI_UpdateNow();
    EXPECT_THAT(window->clips, ElementsAre(window->UI_GetLocalRect(/*inParent=*/false)));
}

TEST_F(WindowPainting, FollowsTheNodesAndTheWindowsSize)
{
    EXPECT_EQ(mWindow->ReadPixel({15, 15}), kRedPixel);

    mWindow->UI_SetLocalRect({100, 100, 500, 300});
    mView->UI_SetLocalRect({450, 10, 20, 20});
    EXPECT_EQ(mWindow->ReadPixel({15, 15}), kWhitePixel);
    EXPECT_EQ(mWindow->ReadPixel({455, 15}), kRedPixel);
    EXPECT_EQ(mWindow->ReadPixel({490, 15}), kWhitePixel);
}

TEST_F(WindowPainting, AWindowShownAgainPaintsWhatChangedWhileHidden)
{
    mWindow->UI_UpdateNow();
    mWindow->UI_Show(false);
    mView->UI_SetLocalRect({40, 10, 20, 20});
    mView->UI_Invalidate();
    mWindow->UI_Show(true);
    EXPECT_TRUE(NeedsPaint());
    EXPECT_EQ(mWindow->ReadPixel({45, 15}), kRedPixel);
    EXPECT_EQ(mWindow->ReadPixel({15, 15}), kWhitePixel);
}

TEST_F(WindowPainting, CoversOnlyTheUpdateRegionSegmentBySegment)
{
    const auto window = MakeRef<SegmentedWindow>();
    const auto paint = [&] {
        const Rect32 area(10, 10, 50, 50);
        window->clips.clear();
        window->UI_Invalidate(&area);
        window->UI_UpdateNow();
        return window->clips;
    };
    EXPECT_THAT(paint(), ElementsAre(Rect32(10, 10, 50, 50)));

    window->segments = {{40, 0, 100, 100}, {200, 200, 10, 10}, {30, 30, -10, -10}, {0, 0, 20, 20}};
    EXPECT_THAT(paint(), ElementsAre(Rect32(40, 10, 20, 50), Rect32(10, 10, 10, 10)));
}

TEST_F(WindowPainting, TheInvalidationsOfATurnReachTheSystemTogetherAsTheirUnion)
{
    const HWND handle = mWindow->GetPlatformWindow();
    mWindow->UI_UpdateNow();
    const Rect32 client = mWindow->UI_GetLocalRect(/*inParent=*/false);
    // Overlapping, touching, empty and beyond the client area; one that holds the one before, and one within the one
    // before and the same again; then rectangles wider than a word of columns, across its edges and whole, and squares
    // all over the window, as a turn of many invalidations brings.
    std::vector<Rect32> areas = {{10, 10, 30, 20},  {30, 20, 40, 40},  {10, 10, 5, 5},     {100, 5, 0, 10},
                                 {50, 100, 10, 10}, {35, 25, 10, 10},  {-20, -10, 40, 30}, {380, 280, 50, 50},
                                 {200, 60, 5, 5},   {195, 55, 20, 20}, {300, 100, 20, 20}, {305, 105, 5, 5},
                                 {305, 105, 5, 5},  {0, 150, 400, 3},  {70, 200, 200, 5},  {63, 160, 66, 2},
                                 {64, 170, 64, 4},  {128, 162, 1, 20}, {-5, 240, 500, 1},  {390, -40, 30, 500},
                                 {200, 290, 10, 30}};
    constexpr int kSquares = 600;
    constexpr long kStrideX = 37, kStrideY = 53, kSide = 7;
    for (int index = 0; index < kSquares; ++index)
        areas.emplace_back(index * kStrideX % client.width, index * kStrideY % client.height, kSide + index % 3, kSide);
    const utility::UniqueRegion expected(CreateRectRgn(0, 0, 0, 0));
    for (const Rect32& area : areas) {
        mWindow->UI_Invalidate(&area);
        const utility::UniqueRegion piece(CreateRectRgn(area.Left(), area.Top(), area.Right(), area.Bottom()));
        CombineRgn(expected.get(), expected.get(), piece.get(), RGN_OR);
    }
    const utility::UniqueRegion clientArea(CreateRectRgn(0, 0, client.width, client.height));
    CombineRgn(expected.get(), expected.get(), clientArea.get(), RGN_AND);
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));

    mWindow->UI_UpdateNow(UpdateFlags());
    const utility::UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(handle, update.get(), FALSE);
    EXPECT_TRUE(EqualRgn(update.get(), expected.get()));
    constexpr std::size_t kManyRects = 32;
    EXPECT_GT(utility::GetRegionData(update.get()).size(), kManyRects)
        << "the squares leave a region of many rectangles";

    // A whole window swallows the rectangles, and the end of the turn brings it on its own.
    mWindow->UI_UpdateNow();
    mWindow->UI_Invalidate(&areas[0]);
    mWindow->UI_Invalidate();
    testing::PumpMessages();
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE)); // Painted in that turn.
    mWindow->UI_Invalidate();
    mWindow->UI_Invalidate(&areas[1]);
    mWindow->UI_UpdateNow(UpdateFlags());
    RECT whole{};
    GetUpdateRect(handle, &whole, FALSE);
    EXPECT_EQ(utility::WINtoQEL(whole), mWindow->UI_GetLocalRect(/*inParent=*/false));
}

TEST_F(WindowPainting, ATurnPostsOneMessageForItsInvalidationsThoughTheHostUpdatesBetween)
{
    const HWND handle = mWindow->GetPlatformWindow();
    testing::PumpMessages();
    mWindow->UI_UpdateNow();
    // The messages posted to the window that the library keeps for itself, taken off the queue and handled.
    const auto handlePosted = [handle] {
        int count = 0;
        for (MSG message{}; PeekMessageW(&message, handle, WM_APP, WM_APP + 0x3FFF, PM_REMOVE); ++count)
            DispatchMessageW(&message);
        return count;
    };
    ASSERT_EQ(handlePosted(), 0);
    const Rect32 first(10, 10, 20, 20), second(200, 100, 30, 10);
    mWindow->UI_Invalidate(&first);
    mWindow->UI_UpdateNow();
    mWindow->UI_Invalidate(&second);
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE)) << "the second waits for the end of the turn";
    EXPECT_EQ(handlePosted(), 1);
    RECT update{};
    GetUpdateRect(handle, &update, FALSE);
    EXPECT_EQ(utility::WINtoQEL(update), second) << "the message that came first flushes the second too";

    // The next turn posts anew.
    mWindow->UI_UpdateNow();
    mWindow->UI_Invalidate(&first);
    EXPECT_EQ(handlePosted(), 1);
    GetUpdateRect(handle, &update, FALSE);
    EXPECT_EQ(utility::WINtoQEL(update), first);
}

TEST_F(WindowPainting, PixelsMoveWhereHalfOfTheAreaStaysAndWhatComesIntoViewReachesTheSystemAtOnce)
{
    const Rect32 area(100, 50, 200, 100);
    const auto content = mWindow->Add<ProbeView>(RectF(area));
    struct Case {
        const char* name;
        Point32 offset;
        std::vector<Rect32> exposed; ///< Empty where the pixels stay and the caller paints the area.
        Rect32 stale{};              ///< Still to be painted before the move.
        bool moves = !exposed.empty();
    };
    const Case cases[] = {
        {"a row up", {0, -10}, {{100, 140, 200, 10}}},
        {"half of it up", {0, -50}, {{100, 100, 200, 50}}},
        {"half of it left", {-100, 0}, {{200, 50, 100, 100}}},
        {"more than half of it down", {0, 51}, {}},
        {"more than half of it right", {101, 0}, {}},
        // What was still to be painted goes with the pixels, and is painted where they went.
        {"a row up with a strip still to be painted",
         {0, -10},
         {{100, 110, 200, 10}, {100, 140, 200, 10}},
         {100, 120, 200, 10}},
        // A move of pixels that are all still to be painted keeps none of them, as after scrolls with no paint between.
        {"a row up with all of it still to be painted", {0, -10}, {area}, area, /*moves=*/false},
    };
    const HWND handle = mWindow->GetPlatformWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mWindow->UI_UpdateNow();
        ASSERT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
        if (!c.stale.IsEmpty()) {
            const RECT stale = utility::QELtoWIN(c.stale);
            InvalidateRect(handle, &stale, /*bErase=*/FALSE);
        }
        EXPECT_EQ(mWindow->UI_MoveChildPixels(*content, area, c.offset), c.moves);
        // Without the turn's flush, which a move needs for nothing of its own.
        const utility::UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(handle, update.get(), FALSE);
        // All that is exposed is to be painted, and nothing more but where the strip was before the move, which the
        // system may keep or move with the pixels.
        const utility::UniqueRegion expected(CreateRectRgn(0, 0, 0, 0));
        for (const Rect32& rect : c.exposed) {
            const utility::UniqueRegion piece(CreateRectRgn(rect.Left(), rect.Top(), rect.Right(), rect.Bottom()));
            CombineRgn(expected.get(), expected.get(), piece.get(), RGN_OR);
        }
        const utility::UniqueRegion missed(CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(CombineRgn(missed.get(), expected.get(), update.get(), RGN_DIFF), NULLREGION);
        const utility::UniqueRegion beyond(CreateRectRgn(0, 0, 0, 0));
        const utility::UniqueRegion before(
            CreateRectRgn(c.stale.Left(), c.stale.Top(), c.stale.Right(), c.stale.Bottom()));
        CombineRgn(beyond.get(), update.get(), expected.get(), RGN_DIFF);
        EXPECT_EQ(CombineRgn(beyond.get(), beyond.get(), before.get(), RGN_DIFF), NULLREGION);
    }
    mWindow->ChildRemove(content);
}

TEST_F(WindowPainting, AnUpdateRegionIsPaintedByItsRectanglesOneByOneOrAsItsBoundingBox)
{
    // As after many controls moved at once: squares apart from each other, ten to a row.
    constexpr Point32 kPitch{30, 30};
    constexpr Point32 kSquare{10, 10};
    constexpr long kPerRow = 10;
    enum class Painted { OneByOne, AsBox };
    const auto window = MakeRef<SegmentedWindow>();
    const HWND handle = window->GetPlatformWindow();
    window->UI_UpdateNow();
    for (const auto& [count, painted] : {std::pair{3L, Painted::OneByOne}, std::pair{32L, Painted::OneByOne},
                                         std::pair{33L, Painted::AsBox}, std::pair{100L, Painted::AsBox}}) {
        SCOPED_TRACE(count);
        Rect32 box;
        std::vector<Rect32> squares;
        for (long i = 0; i < count; ++i) {
            squares.emplace_back(Point32(i % kPerRow * kPitch.x, i / kPerRow * kPitch.y), kSquare);
            window->UI_Invalidate(&squares.back());
            box = box.IsEmpty() ? squares.back() : box.Union(squares.back());
        }
        window->clipRects.clear();
        window->UI_UpdateNow();
        std::ranges::sort(squares, {}, [](const Rect32& r) { return std::pair(r.y, r.x); });
        std::vector<std::vector<Rect32>> expected;
        if (painted == Painted::OneByOne)
            for (const Rect32& square : squares)
                expected.push_back({square});
        else
            expected.push_back({box});
        EXPECT_EQ(window->clipRects, expected);
        EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
    }
}

/// A flat fill of a colour that the test changes behind the library's back.
class Swatch : public UI_SubView {
public:
    explicit Swatch(const limner::ColorRGBA& color) : mColor(color) {}
    void UI_Draw(limner::Limner* limner) const override { limner->GetSurface()->PaintRect(mColor, UI_GetLocalRectF()); }

private:
    const limner::ColorRGBA& mColor;
};

TEST_F(WindowPainting, ARegionThatTheSystemMarkedIsWidenedAndPaintedWhole)
{
    // As a window that uncovers this one marks it: nothing that the library handed over, so the paint itself finds
    // out that the region is to be widened, and begins anew with all of it.
    struct Case {
        const char* name;
        std::vector<Rect32> marked;
    };
    std::vector<Rect32> squares;
    constexpr long kSquares = 40, kPitch = 15, kSide = 5, kPerRow = 8;
    for (long i = 0; i < kSquares; ++i)
        squares.emplace_back(i % kPerRow * kPitch, i / kPerRow * kPitch, kSide, kSide);
    const Case cases[] = {
        {"an L painted as one box", {{10, 10, 60, 30}, {10, 40, 30, 30}}},
        {"squares too many to paint one by one", squares},
    };
    constexpr limner::ColorRGBA kBefore{0, 0, 1, 1}, kAfter{0, 1, 0, 1};
    limner::ColorRGBA color = kBefore;
    const HWND handle = mWindow->GetPlatformWindow();
    mWindow->Add<Swatch>(RectF(mWindow->UI_GetLocalRect()), color);
    const long width = mWindow->UI_GetLocalRect().width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        color = kBefore;
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        color = kAfter;
        for (const Rect32& rect : c.marked) {
            const RECT marked = utility::QELtoWIN(rect);
            InvalidateRect(handle, &marked, /*bErase=*/FALSE);
        }
        mWindow->UI_UpdateNow();
        EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
        const std::vector<Pixel> shown = Shot();
        long stale = 0;
        for (const Rect32& rect : c.marked)
            for (long y = rect.y; y < rect.Bottom(); ++y)
                for (long x = rect.x; x < rect.Right(); ++x)
                    stale += shown[static_cast<std::size_t>(y * width + x)] != Pixel(kAfter);
        EXPECT_EQ(stale, 0) << "pixels of the marked region left as they were";
    }
}

TEST_F(WindowPainting, BoxesThatOverlapPaintNoPixelTwice)
{
    // An L whose two rectangles cover most of their bounds, so that they are painted as one box, and a strip that
    // reaches into that box where the L leaves it empty.
    const std::vector<Rect32> areas{{10, 10, 60, 30}, {10, 40, 30, 30}, {50, 60, 160, 4}};
    constexpr Rect32 kBoxOfTheL{10, 10, 60, 60};
    const auto window = MakeRef<SegmentedWindow>();
    window->UI_UpdateNow();
    for (const Rect32& area : areas)
        window->UI_Invalidate(&area);
    window->clipRects.clear();
    window->UI_UpdateNow();

    const auto regionOf = [](const std::vector<Rect32>& rects) {
        utility::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
        for (const Rect32& rect : rects) {
            const utility::UniqueRegion piece(CreateRectRgn(rect.Left(), rect.Top(), rect.Right(), rect.Bottom()));
            CombineRgn(region.get(), region.get(), piece.get(), RGN_OR);
        }
        return region;
    };
    ASSERT_EQ(window->clipRects.size(), 2U) << "the L and the strip are painted apart";
    EXPECT_THAT(window->clipRects.front(), ElementsAre(kBoxOfTheL));
    const utility::UniqueRegion first = regionOf(window->clipRects[0]);
    const utility::UniqueRegion second = regionOf(window->clipRects[1]);
    const utility::UniqueRegion common(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(common.get(), first.get(), second.get(), RGN_AND), NULLREGION)
        << "a see-through paint would blend twice where the strip meets the box";
    // And every marked pixel is painted.
    const utility::UniqueRegion painted(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(painted.get(), first.get(), second.get(), RGN_OR);
    const utility::UniqueRegion marked = regionOf(areas);
    const utility::UniqueRegion missed(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(missed.get(), marked.get(), painted.get(), RGN_DIFF), NULLREGION);
}

TEST_F(WindowPainting, TheSystemIsHandedTheBoxesThatThePaintWillPaint)
{
    // An L whose two rectangles cover most of their bounds, so that it is painted as one box; a window painted by
    // segments paints the region as it is.
    const std::vector<Rect32> theL{{10, 10, 60, 30}, {10, 40, 30, 30}};
    constexpr Rect32 kBoxOfTheL{10, 10, 60, 60};
    const auto regionOf = [](const std::vector<Rect32>& rects) {
        utility::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
        for (const Rect32& rect : rects) {
            const utility::UniqueRegion piece(CreateRectRgn(rect.Left(), rect.Top(), rect.Right(), rect.Bottom()));
            CombineRgn(region.get(), region.get(), piece.get(), RGN_OR);
        }
        return region;
    };
    struct Case {
        const char* name;
        std::vector<Rect32> segments;
        std::vector<Rect32> handedOver;
    };
    const Case cases[] = {
        {"painted in boxes", {}, {kBoxOfTheL}},
        {"painted by segments", {{0, 0, 100, 100}}, theL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = MakeRef<SegmentedWindow>();
        window->segments = c.segments;
        window->UI_UpdateNow();
        const HWND handle = window->GetPlatformWindow();
        ASSERT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
        for (const Rect32& area : theL)
            window->UI_Invalidate(&area);
        window->UI_UpdateNow(UpdateFlags());
        const utility::UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(handle, update.get(), FALSE);
        EXPECT_TRUE(EqualRgn(update.get(), regionOf(c.handedOver).get()));

        window->clips.clear();
        window->UI_UpdateNow();
        EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
        const Rect32 painted = c.segments.empty() ? kBoxOfTheL : kBoxOfTheL.Intersection(c.segments.front());
        EXPECT_THAT(window->clips, ElementsAre(painted));
    }
}

/// A tile of what windows paint: a gradient with round corners, text and a slanting line, which look otherwise after
/// each change of `look`; or, as a veil, a see-through fill, which would show darker where a pixel was painted twice.
class Tile : public UI_SubView {
public:
    Tile(const int& look, int index, bool veil) : mLook(look), mIndex(index), mVeil(veil) {}

    void UI_Draw(limner::Limner* limner) const override
    {
        constexpr float kRadius = 6, kMidStop = 0.5f, kFontSize = 13, kLineWidth = 1.5f, kShades = 10;
        const RectF bounds = UI_GetLocalRectF();
        if (mVeil) {
            limner->GetSurface()->PaintRect({0, 0.5f, 0, 0.3f}, bounds.Deflated(static_cast<float>(mLook), 0));
            return;
        }
        const float shade = static_cast<float>((mIndex * 7 + mLook * 3) % static_cast<int>(kShades)) / kShades;
        const RectF tile = bounds.Deflated(1.5f, 1);
        utils::DrawRoundedGradient(limner, tile, kRadius, {shade, 0.3f, 1 - shade, 1}, {1, shade, 0.2f, 1}, kMidStop,
                                   utils::kGradientTopToBottom);
        utils::DrawString(limner, L"Tahoma", {0, 0, 0, 1}, std::to_wstring(mIndex + mLook).c_str(), tile, kFontSize,
                          limner::TextAlignment::Center, limner::TextTruncation::EndEllipsis);
        limner::PathP line(limner->GetSupplier());
        line->MoveTo(PointF(tile.x, tile.Bottom()));
        line->LineTo(PointF(tile.Right(), tile.y + shade * tile.height));
        limner->GetSurface()->StrokePath(limner::PenP(limner->GetSupplier(), {0, 0, 0.5f, 1}, kLineWidth), line);
    }

private:
    const int& mLook;
    int mIndex;
    bool mVeil;
};

TEST_F(WindowPainting, StripsRepaintedShowWhatAFullRepaintShows)
{
    struct Case {
        const char* name;
        std::vector<Rect32> strips;
    };
    // Strips below each other, at three places across and of four widths.
    const auto rows = [](int count, long x, long width, long height, long pitch) {
        std::vector<Rect32> strips;
        for (int i = 0; i < count; ++i)
            strips.emplace_back(x + 23 * (i % 3), 7 + pitch * i, width - 11 * (i % 4), height);
        return strips;
    };
    const std::vector<Case> cases{
        {"two strips far apart", {{5, 5, 40, 9}, {150, 170, 60, 7}}},
        {"thin strips along the edges of tiles", {{0, 35, 200, 3}, {74, 100, 3, 100}}},
        {"bars in rows below each other", rows(9, 60, 140, 12, 19)},
        {"strips side by side", {{20, 40, 30, 30}, {50, 40, 30, 30}, {80, 45, 25, 20}}},
        {"touching strips", rows(12, 10, 170, 13, 13)},
        {"more than are painted one by one", rows(40, 3, 60, 3, 5)},
    };
    // Tiles off whole pixels, in a view of their own, under a veil.
    constexpr PointF kTile{37.5f, 36.25f};
    constexpr int kAcross = 7, kDown = 6;
    int look = 0;
    const auto view = mWindow->Add(RectF(0.5f, 0, kTile.x * kAcross, kTile.y * kDown));
    for (int i = 0; i < kAcross * kDown; ++i)
        AddChild<Tile>(*view,
                       RectF(kTile.x * static_cast<float>(i % kAcross), kTile.y * static_cast<float>(i / kAcross),
                             kTile.x, kTile.y),
                       look, i, /*veil=*/false);
    mWindow->Add<Tile>(RectF(10.5f, 20, 120, 170), look, 0, /*veil=*/true);
    const HWND handle = mWindow->GetPlatformWindow();
    const auto shot = [this] { return Shot(); };
    const auto repaintWhole = [&] {
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return shot();
    };
    const long width = mWindow->UI_GetLocalRect().width;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        repaintWhole();
        // The tiles look otherwise, but only the strips are marked: each of their pixels must be the new one.
        ++look;
        for (const Rect32& strip : test.strips)
            mWindow->UI_Invalidate(&strip);
        mWindow->UI_UpdateNow();
        EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
        const std::vector<Pixel> painted = shot();
        const std::vector<Pixel> whole = repaintWhole();
        // The first few places that differ, as "x,y".
        constexpr std::size_t kMostReported = 8;
        std::vector<std::string> differences;
        for (const Rect32& strip : test.strips)
            for (long y = strip.y; y < strip.Bottom(); ++y)
                for (long x = strip.x; x < strip.Right(); ++x)
                    if (const auto i = static_cast<std::size_t>(y * width + x);
                        !(painted[i] == whole[i]) && differences.size() < kMostReported)
                        differences.push_back(std::to_string(x) + "," + std::to_string(y));
        EXPECT_THAT(differences, IsEmpty());
    }
}

TEST_F(WindowPainting, TheDebugFlashShowsWhatIsPainted)
{
    const auto window = MakeRef<SegmentedWindow>();
    const Rect32 area(10, 10, 50, 50);
    window->UI_Invalidate(&area);
    limner::SetRedrawDebugFlashDelay(1);
    EXPECT_EQ(window->ReadPixel({20, 20}), RGB(0, 255, 0));
    limner::SetRedrawDebugFlashDelay(0);
    EXPECT_EQ(window->ReadPixel({70, 70}), kWhitePixel);
}

/// Fills itself with a colour; the GDI code that one of its paints lends the device context to leaves it clipped to
/// a corner, as a host's careless drawing may.
class CarelessWindow : public TestWindow {
public:
    void UI_Draw(limner::Limner* limner) const override
    {
        limner->GetSurface()->PaintRect(color, UI_GetLocalRectF());
        if (!std::exchange(leavesClip, false))
            return;
        const limner::ScAcquireSurfaceHDC dc(limner->GetSurface());
        const utility::UniqueRegion corner(CreateRectRgn(0, 0, 1, 1));
        SelectClipRgn(dc, corner.get());
    }

    limner::ColorRGBA color{1, 1, 1, 1};
    mutable bool leavesClip = false;
};

TEST_F(WindowPainting, WhatAPaintLeavesInTheDeviceContextDoesNotReachTheNext)
{
    const auto window = MakeRef<CarelessWindow>();
    window->leavesClip = true;
    window->UI_Invalidate();
    window->UI_UpdateNow();
    ASSERT_FALSE(window->leavesClip) << "the careless paint ran";

    window->color = {1, 0, 0, 1};
    window->UI_Invalidate();
    const std::vector<Pixel> pixels = window->ReadPixels();
    EXPECT_EQ(std::ranges::count(pixels, Pixel(window->color)), std::ssize(pixels))
        << "the paint after it reached the whole window";
}

TEST_F(WindowPainting, WhatAPrintLeavesInTheCallersDeviceContextIsPutBack)
{
    const auto window = MakeRef<CarelessWindow>();
    window->UI_UpdateNow();
    window->leavesClip = true;
    const PixelProbe probe(1, 1);
    Send(*window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(probe.GetDC()), PRF_CLIENT);
    ASSERT_FALSE(window->leavesClip) << "the careless print ran";

    const utility::UniqueRegion clip(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetClipRgn(probe.GetDC(), clip.get()), 0) << "the device context is clipped as the print left it";
}

TEST_F(WindowPainting, WithoutASupplierTheWindowIsStillValidated)
{
    mWindow->SetDrawSupplier(nullptr);
    ASSERT_TRUE(NeedsPaint());
    mWindow->UI_UpdateNow();
    EXPECT_FALSE(NeedsPaint());

    const utility::ScWindowDC dc(mWindow->GetPlatformWindow());
    Send(*mWindow, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()));
    EXPECT_THAT(mErrors.Take(), IsEmpty());
}

TEST_F(WindowPainting, ErrorsOfHooksAreReportedAndTheWindowGoesOn)
{
    mView->onDraw = [] { throw std::runtime_error("in paint"); };
    mView->onMouse = [](const MouseEvent&) { throw std::runtime_error("in click"); };
    mWindow->UI_UpdateNow();
    EXPECT_FALSE(NeedsPaint());
    EXPECT_EQ(Send(*mWindow, WM_LBUTTONDOWN, 0, Pack({15, 15})), 0);
    EXPECT_THAT(mErrors.TakeTexts(), ElementsAre("in paint", "in click"));

    mView->onDraw = nullptr;
    mView->onMouse = nullptr;
    mView->UI_Invalidate();
    Send(*mWindow, WM_LBUTTONUP, 0, Pack({15, 15}));
    EXPECT_EQ(mWindow->ReadPixel({15, 15}), kRedPixel);
    EXPECT_TRUE(mView->mouseEvents.back().IsRelease());
}

TEST_F(WindowPainting, APaintThatRaisesLeavesNoGdiObjects)
{
    mView->onDraw = [] { throw std::runtime_error("in paint"); };
    const auto paint = [&] {
        mView->UI_Invalidate();
        mWindow->UI_UpdateNow();
    };
    EXPECT_EQ(CountLeakedGdiObjects(paint), 0);
    EXPECT_FALSE(mErrors.Take().empty());
}

TEST_F(WindowPainting, PrintsIntoAnyDeviceContext)
{
    const utility::ScWindowDC screen;
    const utility::UniqueDC dc(CreateCompatibleDC(screen.Get()));
    const utility::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), 50, 50));
    const utility::ScSelectObject selected(dc.get(), bitmap.get());
    Send(*mWindow, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    EXPECT_EQ(GetPixel(dc.get(), 15, 15), kRedPixel);
    EXPECT_EQ(GetPixel(dc.get(), 45, 45), kWhitePixel);
}

} // namespace
} // namespace qelui::ui::window_tests
