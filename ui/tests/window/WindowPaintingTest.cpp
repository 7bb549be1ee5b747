#include "window/ProbeView.h"

#include <qelui/drawing/limner/SurfaceInterface.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/GdiObjectCount.h>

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
    // Overlapping, touching, empty and beyond the client area; then rectangles wider than a word of columns, across
    // its edges and whole, and squares all over the window, as a turn of many invalidations brings.
    std::vector<Rect32> areas = {{10, 10, 30, 20},  {30, 20, 40, 40},  {10, 10, 5, 5},      {100, 5, 0, 10},
                                 {50, 100, 10, 10}, {35, 25, 10, 10},  {-20, -10, 40, 30},  {380, 280, 50, 50},
                                 {0, 150, 400, 3},  {70, 200, 200, 5}, {63, 160, 66, 2},    {64, 170, 64, 4},
                                 {128, 162, 1, 20}, {-5, 240, 500, 1}, {390, -40, 30, 500}, {200, 290, 10, 30}};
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

TEST_F(WindowPainting, AnUpdateRegionIsPaintedByItsRectanglesTogetherOrOneByOneOrAsItsBoundingBox)
{
    // As after many controls moved at once: squares apart from each other, ten to a row.
    constexpr Point32 kPitch{30, 25};
    constexpr Point32 kSquare{10, 10};
    constexpr long kPerRow = 10;
    enum class Painted { OneByOne, Together, AsBox };
    const auto window = MakeRef<SegmentedWindow>();
    const HWND handle = window->GetPlatformWindow();
    window->UI_UpdateNow();
    for (const auto& [count, painted] :
         {std::pair{3L, Painted::OneByOne}, std::pair{32L, Painted::Together}, std::pair{100L, Painted::AsBox}}) {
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
            expected.push_back(painted == Painted::AsBox ? std::vector{box} : squares);
        EXPECT_EQ(window->clipRects, expected);
        EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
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
