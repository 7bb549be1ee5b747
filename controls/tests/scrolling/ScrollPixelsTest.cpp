#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/lists/UI_GridControl.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using RowPtr = UI_MultiColumnTree::RowPtr;

constexpr RectF kFrame{0, 0, 400, 300};
constexpr int kRows = 200;
constexpr unsigned long kColumns = 3;
constexpr float kRowPitch = UI_MultiColumnTree::kDefaultRowHeight + 1;
/// Not a whole number of rows, so that rows come into view cut.
constexpr float kPartialStep = 7;

/// A step of scrolling, in viewable units, and whether the window moves the pixels that stay in view.
struct Step {
    const char* name;
    std::function<float(const UI_ScrollView&)> distance;
    bool moves;
};

float Page(const UI_ScrollView& view)
{
    return std::floor(view.GetViewableRectF().height / kRowPitch) * kRowPitch;
}

const std::vector<Step> kSteps{
    {"one row down", [](const UI_ScrollView&) { return -kRowPitch; }, true},
    {"a part of a row down", [](const UI_ScrollView&) { return -kPartialStep; }, true},
    {"one page down", [](const UI_ScrollView& view) { return -Page(view); }, true},
    {"one row up", [](const UI_ScrollView&) { return kRowPitch; }, true},
    {"a part of a row up", [](const UI_ScrollView&) { return kPartialStep; }, true},
    // Nothing in view stays in view: all of it is painted.
    {"two pages down", [](const UI_ScrollView& view) { return -2 * view.GetViewableRectF().height; }, false},
};

class ScrollPixelsTest : public WindowTest {
protected:
    /// The client area's pixels as they are now, whatever is still to be painted.
    std::vector<Pixel> Shot() const
    {
        const HWND window = mWindow->GetPlatformWindow();
        const Rect32 client = mWindow->UI_GetLocalRect();
        const PixelProbe shot(static_cast<int>(client.width), static_cast<int>(client.height));
        const HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
        const qelcore::utility::ScExit release([&] { ReleaseDC(window, dc); });
        BitBlt(shot.GetDC(), 0, 0, static_cast<int>(client.width), static_cast<int>(client.height), dc, 0, 0, SRCCOPY);
        return shot.GetPixels();
    }

    /// What a step is compared with: a full repaint as the window paints, or one that GDI+ paints whole, with none of
    /// the back end's caches and shortcuts.
    enum class Reference { Repaint, PaintedByGdiPlus };

    /// The pixels of a full repaint at the present position.
    std::vector<Pixel> Repainted(Reference reference = Reference::Repaint) const
    {
        std::optional<limner::ScBackEndCachesOff> off;
        if (reference == Reference::PaintedByGdiPlus)
            off.emplace();
        RedrawWindow(mWindow->GetPlatformWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return Shot();
    }

    /// How much of the viewable area a step leaves to paint, from 0 to 1.
    double ShareLeftToPaint(UI_ScrollView& view, float distance) const
    {
        view.OffsetScroll({0, distance}, nullptr, nullptr, /*updateNow=*/false);
        mWindow->UI_UpdateNow(ui::UpdateFlags{});
        const utility::UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(mWindow->GetPlatformWindow(), update.get(), /*erase=*/FALSE);
        const RectF viewable = view.GetViewableRectF();
        const Rect32 area = limner::RoundToIntegerRect(
            RectF(view.UI_LocalToGlobalF(viewable.Origin()) - mWindow->UI_LocalToGlobalF(PointF()), viewable.Size()));
        const utility::UniqueRegion inArea(CreateRectRgn(area.Left(), area.Top(), area.Right(), area.Bottom()));
        CombineRgn(update.get(), update.get(), inArea.get(), RGN_AND);
        double painted = 0;
        for (const Rect32& rect : utility::GetRegionData(update.get()))
            painted += static_cast<double>(rect.width) * static_cast<double>(rect.height);
        return painted / (static_cast<double>(area.width) * static_cast<double>(area.height));
    }

    /// Scrolls by each step in turn, and compares what the window shows with a full repaint there.
    void ExpectStepsShowWhatARepaintShows(UI_ScrollView& view, bool moves, Reference reference = Reference::Repaint)
    {
        // What the first paint marked, as the items that a list places then, is painted before the first step.
        for (int paint = 0; paint < 2; ++paint)
            mWindow->UI_UpdateNow();
        for (const Step& step : kSteps) {
            SCOPED_TRACE(step.name);
            const float distance = step.distance(view);
            const double left = ShareLeftToPaint(view, distance);
            // What came into view, and the thumb of the bar.
            constexpr double kThumbShare = 0.1;
            if (moves && step.moves)
                EXPECT_LT(left, std::abs(distance) / view.GetViewableRectF().height + kThumbShare);
            else
                EXPECT_EQ(left, 1);
            mWindow->UI_UpdateNow();
            const std::vector<Pixel> stepped = Shot();
            EXPECT_THAT(Differences(stepped, Repainted(reference)), ::testing::IsEmpty());
        }
    }

    /// Where two shots of the client area differ, as "x,y".
    std::vector<std::string> Differences(const std::vector<Pixel>& shot, const std::vector<Pixel>& expected) const
    {
        constexpr std::size_t kMostReported = 8;
        const long width = mWindow->UI_GetLocalRect().width;
        std::vector<std::string> places;
        for (std::size_t i = 0; i < shot.size() && places.size() < kMostReported; ++i)
            if (!(shot[i] == expected[i]))
                places.push_back(std::to_string(static_cast<long>(i) % width) + "," +
                                 std::to_string(static_cast<long>(i) / width));
        return places;
    }
};

TEST_F(ScrollPixelsTest, ATreeShowsAfterEachStepWhatARepaintShows)
{
    const auto tree = mWindow->Add<UI_MultiColumnTree>(kFrame, kColumns, UI_MultiColumnTree::kDefaultRowHeight);
    tree->Init();
    MakeRef<UI_MultiColumnTreeHeaderRow>(tree.get());
    std::unordered_map<const UI_MultiColumnTreeRow*, int> numbers;
    UI_MultiColumnTree* const raw = tree.get();
    tree->SetDrawCellOfRowCallback(MakeSharedFunction<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
        [&numbers, raw](limner::Limner* limner, const RowPtr& row, unsigned long column, RectF cell) {
            const std::wstring text =
                L"Cell " + std::to_wstring(numbers.at(row.get())) + L"." + std::to_wstring(column);
            UI_MultiColumnTree::DrawCellString(limner, raw->UI_GetCurrentTheme(), cell, text, ui::kColorText, {});
        }));
    RowPtr last;
    for (int i = 0; i < kRows; ++i) {
        last = tree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
        numbers.emplace(last.get(), i);
        // Rows of their own colour show whether the backgrounds came along.
        if (i % 3 == 0)
            last->SetBackgroundColor({0.8f, 0.9f, 1, 1});
    }
    tree->LayoutAfterAppendRow(last);
    tree->ScrollToTop();
    ExpectStepsShowWhatARepaintShows(*tree->GetScrollView(), /*moves=*/true);
}

TEST_F(ScrollPixelsTest, AListBoxShowsAfterEachStepWhatARepaintShows)
{
    const auto list = mWindow->Add<UI_ListBox>(kFrame);
    list->Init();
    for (int i = 0; i < kRows; ++i)
        list->AppendItem(L"Item " + std::to_wstring(i));
    const UI_ScrollView::Range top{0, list->GetScrollView()->GetViewableRectF().height};
    list->GetScrollView()->OffsetScroll({0, 0}, nullptr, &top, /*updateNow=*/false);
    ExpectStepsShowWhatARepaintShows(*list->GetScrollView(), /*moves=*/true);
}

TEST_F(ScrollPixelsTest, AListBoxInEachStateShowsAfterEachStepWhatGdiPlusPaintsAlone)
{
    // Its rows' dividers are found again in the cache of blends wherever a step moves them; each step is compared with
    // all painted by GDI+ with no cache.
    struct Case {
        const char* name;
        bool checkboxes;
        std::function<void(UI_ListBox&)> set;
    };
    constexpr std::size_t kSelected = 2, kLit = 4;
    const Case cases[] = {
        {"plain", false, [](UI_ListBox&) {}},
        {"an item selected", false, [](UI_ListBox& list) { list.SelectItem(kSelected, /*exclusive=*/true, true); }},
        {"an item lit", false, [](UI_ListBox& list) { list.HighlightItem(kLit); }},
        {"focused", false,
         [](UI_ListBox& list) {
             list.SetIndicateFocus(true);
             list.UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
         }},
        {"with checkboxes", true, [](UI_ListBox&) {}},
        {"without dividers", false, [](UI_ListBox& list) { list.SetDisplaysDivider(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = mWindow->Add<UI_ListBox>(kFrame, /*horizontal=*/false, c.checkboxes,
                                                   /*highlightOnHover=*/false, /*wrap=*/false);
        list->Init();
        for (int i = 0; i < kRows; ++i)
            list->AppendItem(L"Entry " + std::to_wstring(i));
        c.set(*list);
        const UI_ScrollView::Range top{0, list->GetScrollView()->GetViewableRectF().height};
        list->GetScrollView()->OffsetScroll({0, 0}, nullptr, &top, /*updateNow=*/false);
        ExpectStepsShowWhatARepaintShows(*list->GetScrollView(), /*moves=*/true, Reference::PaintedByGdiPlus);
        mWindow->ChildRemove(list);
    }
}

TEST_F(ScrollPixelsTest, ABarDrawnWholeShowsWhatGdiPlusPaintsAloneAfterEachChangeOfItsLook)
{
    // Drawn whole, as beside a page of content, a bar's track, resting arrows and thumb are given back from their
    // pixels of the paint before where nothing that they show has changed. The pixels below stay the window's, so that
    // only what the bar itself draws tells a change from the paint before.
    const ui::ThemePtr theme = ui::Theme::GetTheme(ui::GetDefaultThemeName())->Clone();
    const auto bar =
        mWindow->Add<UI_ScrollBar>(RectF(20, 20, UI_ScrollBar::GetDefaultSize(), 200), UI_ScrollBar::kVertical);
    bar->SetExtent({0, 1000});
    bar->SetValue({300, 400});
    SetTheme(*bar, theme);
    const auto recolor = [&](ui::UI_Color id) {
        return [&theme, id] {
            constexpr limner::ColorRGBA kChanged{0.1f, 0.6f, 0.3f, 0.7f};
            theme->SetColor(id, kChanged);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the track's face", recolor(kScrollTrackFace)},
        {"the track's frame", recolor(kScrollTrackFrame)},
        {"the track's left edge", recolor(kScrollTrackLeftEdge)},
        {"the track's right edge", recolor(kScrollTrackRightEdge)},
        {"the track's top edge", recolor(kScrollTrackTopEdge)},
        {"the track's bottom edge", recolor(kScrollTrackBottomEdge)},
        {"an arrow's tip", recolor(ui::kColorArrowTip)},
        {"an arrow's base", recolor(ui::kColorArrowBase)},
        {"an arrow's shadow", recolor(ui::kColorArrowShadow)},
        {"disabled", [&] { bar->UI_SetEnabled(false); }},
        {"the dimmed track's frame", recolor(kScrollTrackFrameDimmed)},
        {"the dimmed track's face", recolor(kScrollTrackFaceDimmed)},
        {"a dimmed arrow's tip", recolor(ui::kColorArrowTipPressed)},
        {"enabled again", [&] { bar->UI_SetEnabled(true); }},
        {"an arrow hovered",
         [&] {
             mInput.MoveTo(*bar, bar->GetScrollButton(/*first=*/true)->UI_GetLocalRectF(/*inParent=*/true).Center());
         }},
        {"the arrow left", [&] { mInput.MoveTo(*mWindow, {-1, -1}); }},
        {"the thumb's edge", recolor(kScrollThumbEdge)},
        {"the thumb's top", recolor(kScrollThumbTop)},
        {"the thumb's bottom", recolor(kScrollThumbBottom)},
        {"the thumb's face", recolor(kScrollThumbFace)},
        {"the thumb hovered",
         [&] { mInput.MoveTo(*bar, bar->GetScrollThumb()->UI_GetLocalRectF(/*inParent=*/true).Center()); }},
        {"the thumb's hovered face", recolor(kScrollThumbFaceHover)},
        {"the thumb left", [&] { mInput.MoveTo(*mWindow, {-1, -1}); }},
        {"longer", [&] { bar->UI_SetLocalRectF(RectF(20, 20, UI_ScrollBar::GetDefaultSize(), 240)); }},
    };
    // Past the first copies, which the back end checks against the drawing itself.
    constexpr int kPaintsBefore = 3;
    for (int paint = 0; paint < kPaintsBefore; ++paint)
        Repainted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const std::vector<Pixel> painted = Repainted();
        EXPECT_THAT(Differences(painted, Repainted(Reference::PaintedByGdiPlus)), ::testing::IsEmpty());
        Repainted();
    }
}

TEST_F(ScrollPixelsTest, ABarsThumbStepsShowWhatGdiPlusPaintsAlone)
{
    // Each step paints the thumb's old and new places alone: the track's part there, its see-through frame and edge
    // lines over pixels that the back end has not kept at that place, in both directions and on and off whole pixels.
    struct Case {
        const char* name;
        RectF frame;
        UI_ScrollBar::Flags flags;
    };
    const Case cases[] = {
        {"upright", RectF(20, 20, UI_ScrollBar::GetDefaultSize(), 200), UI_ScrollBar::kVertical},
        {"lying", RectF(20, 20, 200, UI_ScrollBar::GetDefaultSize()), UI_ScrollBar::kHorizontal},
        {"off whole pixels", RectF(20.5f, 20.25f, UI_ScrollBar::GetDefaultSize(), 200), UI_ScrollBar::kVertical},
    };
    constexpr double kExtent = 1000, kThumb = 100;
    constexpr std::array kValues{300.0, 310.0, 340.0, 345.0, 600.0, 590.0, 0.0, 900.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bar = mWindow->Add<UI_ScrollBar>(c.frame, c.flags);
        bar->SetExtent({0, kExtent});
        bar->SetValue({0, kThumb});
        Repainted();
        for (const double value : kValues) {
            SCOPED_TRACE(value);
            bar->SetValue({value, value + kThumb});
            mWindow->UI_UpdateNow();
            const std::vector<Pixel> stepped = Shot();
            EXPECT_THAT(Differences(stepped, Repainted(Reference::PaintedByGdiPlus)), ::testing::IsEmpty());
        }
        mWindow->ChildRemove(bar);
    }
}

/// Paints a tree's background, the backgrounds of its rows, its row lines and its see-through frame, the lines and the
/// frame as whole strokes and the rows clipped half a pixel inside the frame's edge, as GDI+ paints them without the
/// tree's shortcuts.
class StrokedTree : public ui::UI_SubView {
public:
    StrokedTree(const UI_MultiColumnTree& tree, std::vector<float> lines) : mTree(tree), mLines(std::move(lines)) {}

    void UI_Draw(limner::Limner* limner) const override
    {
        constexpr float kHalf = 0.5f;
        limner::SurfaceInterface& surface = *limner->GetSurface();
        const RectF r = UI_GetLocalRectF();
        surface.PaintRect(mTree.GetThemeColor(kTreeBackground), r);
        const auto stroke = [&](const limner::PathP& path, ui::UI_Color color) {
            surface.StrokePath(limner::PenP(limner->GetSupplier(), mTree.GetThemeColor(color)), path);
        };
        {
            const limner::ScSurfaceState state(surface);
            utils::ClipToRect({r.x + kHalf, r.y + kHalf, r.width - 1, r.height - 1}, limner);
            for (std::size_t row = 0; row + 1 < mLines.size(); ++row)
                surface.PaintRect(kRowBackground,
                                  {r.x, mLines[row] + 1, r.width, UI_MultiColumnTree::kDefaultRowHeight});
            for (const float y : mLines) {
                limner::PathP line(limner->GetSupplier());
                line->MoveTo(PointF(r.x + kHalf, y + kHalf));
                line->LineTo(PointF(r.Right() - kHalf, y + kHalf));
                stroke(line, kTreeRowGridLine);
            }
        }
        limner::PathP frame(limner->GetSupplier());
        frame->AddRect(r.Deflated(kHalf, kHalf));
        stroke(frame, kTreeFrame);
    }

    static constexpr limner::ColorRGBA kRowBackground{0.8f, 0.9f, 1, 1};

private:
    const UI_MultiColumnTree& mTree;
    std::vector<float> mLines;
};

TEST_F(ScrollPixelsTest, ATreesRowLinesAndFrameShowWhatWholeStrokesShow)
{
    // Rows with no text in a colour of their own: the backgrounds, the lines, their ends and the frame over them show.
    constexpr RectF kTreeFrame{10, 10, 200, 100};
    constexpr int kFewRows = 3;
    const auto tree = mWindow->Add<UI_MultiColumnTree>(kTreeFrame, kColumns, UI_MultiColumnTree::kDefaultRowHeight);
    tree->Init();
    tree->SetDrawGridLines(/*rows=*/true, /*columns=*/false);
    // Columns narrower than the tree, so that the lines end at its edges and no bar shows.
    constexpr float kNarrowColumn = 50;
    for (unsigned long column = 0; column < kColumns; ++column)
        tree->SetColumnWidth(column, kNarrowColumn);
    std::vector<float> lines;
    RowPtr last;
    for (int i = 0; i < kFewRows; ++i) {
        last = tree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
        last->SetBackgroundColor(StrokedTree::kRowBackground);
        // The content starts a pixel below the frame's top; a line lies above each row and below the last.
        lines.push_back(static_cast<float>(i) * kRowPitch);
    }
    lines.push_back(kFewRows * kRowPitch);
    tree->LayoutAfterAppendRow(last);
    const std::vector<Pixel> painted = Repainted();
    mWindow->ChildRemove(tree);
    mWindow->Add<StrokedTree>(kTreeFrame, *tree, lines);
    EXPECT_THAT(Differences(painted, Repainted()), ::testing::IsEmpty());
}

/// Stripes a tall view, so that anything left where it was shows.
class Stripes : public ui::UI_SubView {
public:
    void UI_Draw(limner::Limner* limner) const override
    {
        const RectF bounds = UI_GetLocalRectF();
        for (float y = 0; y < bounds.height; y += kStripe)
            limner->GetSurface()->PaintRect(static_cast<int>(y / kStripe) % 2 ? kDark : kLight,
                                            {0, y, bounds.width, kStripe});
    }

private:
    static constexpr float kStripe = 5;
    static constexpr limner::ColorRGBA kDark{0.2f, 0.3f, 0.4f, 1};
    static constexpr limner::ColorRGBA kLight{0.9f, 0.8f, 0.7f, 1};
};

TEST_F(ScrollPixelsTest, AViewThatCannotMoveItsPixelsPaintsAllInView)
{
    struct Case {
        const char* name;
        bool opaque;
        bool covered;
    };
    for (const Case& c :
         {Case{"content not said to be opaque", false, false}, Case{"a view laid over the content", true, true}}) {
        SCOPED_TRACE(c.name);
        const auto view = mWindow->Add<UI_ScrollView>(kFrame, UI_ScrollView::Flags(), MakeRef<Stripes>());
        view->SetContentOpaque(c.opaque);
        view->SetContentRectF({0, 0, kFrame.width, kFrame.height * kRows});
        view->Update();
        const auto cover = c.covered ? mWindow->Add<Stripes>({kFrame.width / 2, 0, 10, 10}) : nullptr;
        ExpectStepsShowWhatARepaintShows(*view, /*moves=*/false);
        if (cover)
            mWindow->ChildRemove(cover);
        mWindow->ChildRemove(view);
    }
}

/// Tiles whose host paints each face a little inside its cell, in colours of its own, with its number: the grid's own
/// background is the window's, of one colour, between them and beside the last row.
class NumberedTiles : public UI_GridControl {
public:
    explicit NumberedTiles(int count) : UI_GridControl(kTile, kTile, /*reorder=*/false), mNumbers(count)
    {
        for (int& number : mNumbers)
            AddItem(&number);
        GetScrollView()->SetContentOpaque(true);
    }

    void DrawCell(limner::Limner* limner, const RectF& cell, int index) override
    {
        const RectF face = cell.Deflated(kInset, kInset);
        limner->GetSurface()->PaintRect(index % 2 ? kOdd : kEven, face);
        utils::DrawString(limner, L"Tahoma", kInk, std::to_wstring(index).c_str(), face, kFontSize,
                          limner::TextAlignment::Center, limner::TextTruncation::None);
    }

private:
    static constexpr int kTile = 48;
    static constexpr float kInset = 3;
    static constexpr float kFontSize = 11;
    static constexpr limner::ColorRGBA kOdd{0.9f, 0.8f, 0.6f, 1};
    // See-through, over the window's background.
    static constexpr limner::ColorRGBA kEven{0.2f, 0.4f, 0.8f, 0.5f};
    static constexpr limner::ColorRGBA kInk{0, 0, 0, 1};

    std::vector<int> mNumbers;
};

TEST_F(ScrollPixelsTest, AGridOfTilesShowsAfterEachStepWhatARepaintShows)
{
    // Seven tiles a row and a last row of three, so that the blank beside them comes into view too.
    constexpr int kTiles = kRows * 7 + 3;
    const auto grid = mWindow->Add<NumberedTiles>(kFrame, kTiles);
    ExpectStepsShowWhatARepaintShows(*grid->GetScrollView(), /*moves=*/true);
}

/// A chart of squares, every other one shaded in a see-through colour, with a button on some of them: content that
/// leaves the background of one colour below it to show, and has controls of its own.
class Chart : public ui::UI_SubView {
public:
    static constexpr float kSquare = 50;

    void UI_Draw(limner::Limner* limner) const override
    {
        const RectF bounds = UI_GetLocalRectF();
        for (float y = 0; y < bounds.height; y += kSquare)
            for (float x = 0; x < bounds.width; x += kSquare)
                if (static_cast<int>(x / kSquare + y / kSquare) % 2 == 0)
                    limner->GetSurface()->PaintRect(kShade, {x, y, kSquare, kSquare});
        UI_SubView::UI_Draw(limner);
    }

private:
    static constexpr limner::ColorRGBA kShade{0, 0, 0, 0.1f};
};

TEST_F(ScrollPixelsTest, AViewOfControlsShowsAfterEachStepWhatARepaintShows)
{
    constexpr int kSquaresDown = 60, kSquaresAcross = 8, kButtonEvery = 5;
    constexpr float kButtonInset = 5, kButtonHeight = 22;
    const auto chart = MakeRef<Chart>();
    const PointF size(Chart::kSquare * kSquaresAcross, Chart::kSquare * kSquaresDown);
    chart->UI_SetLocalRectF({{}, size});
    for (int square = 0; square < kSquaresDown * kSquaresAcross; square += kButtonEvery) {
        const auto button = MakeRef<UI_TextButton>();
        button->SetText(L"#" + std::to_wstring(square));
        chart->ChildPushBack(button);
        button->UI_SetLocalRectF({static_cast<float>(square % kSquaresAcross) * Chart::kSquare + kButtonInset,
                                  static_cast<float>(square / kSquaresAcross) * Chart::kSquare + kButtonInset,
                                  Chart::kSquare - 2 * kButtonInset, kButtonHeight});
        button->UI_Show(true);
    }
    const auto view = mWindow->Add<UI_ScrollView>(kFrame, UI_ScrollView::Flags(), chart);
    view->SetContentOpaque(true);
    view->SetContentRectF({{}, size});
    view->Update();
    ExpectStepsShowWhatARepaintShows(*view, /*moves=*/true);
}

TEST_F(ScrollPixelsTest, OpaqueContentMovesItsPixels)
{
    const auto view = mWindow->Add<UI_ScrollView>(kFrame, UI_ScrollView::Flags(), MakeRef<Stripes>());
    view->SetContentOpaque(true);
    view->SetContentRectF({0, 0, kFrame.width, kFrame.height * kRows});
    view->Update();
    ExpectStepsShowWhatARepaintShows(*view, /*moves=*/true);
}

/// Stripes with a mark that moves, and marks as still to be painted where it was and where it goes.
class MarkedStripes : public Stripes {
public:
    void UI_Draw(limner::Limner* limner) const override
    {
        Stripes::UI_Draw(limner);
        limner->GetSurface()->PaintRect(kMark, mMark);
    }

    void MoveMark(const RectF& to)
    {
        for (const RectF& part : {mMark, to}) {
            const Rect32 pixels = limner::RoundToIntegerRect(part);
            UI_Invalidate(&pixels);
        }
        mMark = to;
    }

private:
    static constexpr limner::ColorRGBA kMark{0.8f, 0.1f, 0.2f, 1};
    RectF mMark;
};

TEST_F(ScrollPixelsTest, WhatWasStillToBePaintedBeforeAStepIsPaintedWhereItsPixelsWent)
{
    const auto content = MakeRef<MarkedStripes>();
    const auto view = mWindow->Add<UI_ScrollView>(kFrame, UI_ScrollView::Flags(), content);
    view->SetContentOpaque(true);
    view->SetContentRectF({0, 0, kFrame.width, kFrame.height * kRows});
    view->Update();
    struct Case {
        const char* name;
        float fromViewTop; ///< where the mark goes, down from the top of what the view shows
        float distance;
    };
    const float viewHeight = view->GetViewableRectF().height;
    const Case cases[] = {
        {"in what stays in view", 100, -kRowPitch},
        {"in what leaves the view", 0, -kRowPitch},
        {"across the edge of what comes into view", viewHeight - kRowPitch - 5, -kRowPitch},
        {"in what stays in view, going up", 100, kPartialStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int paint = 0; paint < 2; ++paint)
            mWindow->UI_UpdateNow();
        const auto top = static_cast<float>(view->GetViewedContentOrigin().y);
        content->MoveMark({20, top + c.fromViewTop, 60, 2 * kRowPitch});
        view->OffsetScroll({0, c.distance}, nullptr, nullptr, /*updateNow=*/false);
        mWindow->UI_UpdateNow();
        EXPECT_THAT(Differences(Shot(), Repainted()), ::testing::IsEmpty());
    }
}

TEST_F(ScrollPixelsTest, AZoomedViewShowsAfterAPaintOfAPartWhatAPaintOfAllShows)
{
    // A button on a chart in a view that zooms: a paint of a part of the window that cuts its label, at each column
    // across it, gives the pixels of a paint of the whole window, whose layer begins elsewhere.
    mWindow = MakeRef<LayeredTestWindow>();
    constexpr float kButtonInset = 5, kButtonTop = 22, kButtonHeight = 22;
    const auto chart = MakeRef<Chart>();
    const PointF size(Chart::kSquare * 8, Chart::kSquare * 6);
    chart->UI_SetLocalRectF({{}, size});
    const auto button = MakeRef<UI_TextButton>();
    button->SetText(L"#3");
    chart->ChildPushBack(button);
    button->UI_SetLocalRectF(
        {Chart::kSquare * 2 + kButtonInset, kButtonTop, Chart::kSquare - 2 * kButtonInset, kButtonHeight});
    button->UI_Show(true);
    const auto view = mWindow->Add<UI_ScrollView>(kFrame, UI_ScrollView::Flags(), chart);
    view->SetContentOpaque(true);
    view->SetContentRectF({{}, size});
    view->Update();

    struct Case {
        const char* name;
        float scale;
        PointF scroll;
    };
    for (const Case& c :
         {Case{"zoomed in twice", 1.2f, {}}, Case{"zoomed in twice, scrolled", 1.2f, {-13.37f, -5.21f}},
          Case{"zoomed in twice, scrolled further", 1.2f, {-7.5f, -3.3f}}, Case{"zoomed in once", 1.1f, {-3.3f, -1.7f}},
          Case{"a scale that is not whole", 1.5f, {-2.25f, -3.75f}},
          Case{"scrolled by parts of pixels", 1, {-0.5f, -0.3f}}}) {
        SCOPED_TRACE(c.name);
        view->SetScale({c.scale, c.scale});
        view->Update();
        view->OffsetScroll(c.scroll, nullptr, nullptr, /*updateNow=*/false);
        view->Update();
        const std::vector<Pixel> whole = Repainted();
        const PointF origin = mWindow->UI_LocalToGlobalF(PointF());
        const Rect32 face = limner::RoundToIntegerRect(
            RectF::FromCorners(button->UI_LocalToGlobalF(PointF()) - origin,
                               button->UI_LocalToGlobalF(button->UI_GetLocalRectF().Size()) - origin));
        const long middle = face.y + face.height / 2;
        std::vector<std::string> differing;
        for (long x = face.x; x < face.Right(); ++x) {
            for (const long y : {0L, middle}) {
                const RECT cut{x, y, static_cast<long>(kFrame.Right()), static_cast<long>(kFrame.Bottom())};
                RedrawWindow(mWindow->GetPlatformWindow(), &cut, nullptr,
                             RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                if (const std::vector<std::string> places = Differences(Shot(), whole); !places.empty())
                    differing.push_back("cut at " + std::to_string(x) + "," + std::to_string(y) + ": " + places[0]);
            }
        }
        EXPECT_THAT(differing, ::testing::IsEmpty());
    }
}

TEST_F(ScrollPixelsTest, AViewZoomedByTheWheelShowsAfterEachTurnWhatARepaintShows)
{
    // A chart with buttons, off the window's origin, zoomed in about the pointer and then scrolled by the wheel: the
    // update region of each turn, the view and the thumbs that moved, shows what a paint of the whole window shows.
    // Where the pixels of scaled edges fall depends on the float error of adding the view's place in the window.
    constexpr RectF kViewFrame{174, 515, 190, 140};
    mWindow = MakeRef<LayeredTestWindow>(Rect32(0, 0, 400, 680));
    constexpr int kSquaresDown = 10, kSquaresAcross = 12, kButtonEvery = 5, kFirstButton = 2;
    constexpr float kButtonInset = 5, kButtonTop = 22, kButtonHeight = 22;
    const auto chart = MakeRef<Chart>();
    const PointF size(Chart::kSquare * kSquaresAcross, Chart::kSquare * kSquaresDown);
    chart->UI_SetLocalRectF({{}, size});
    for (int square = kFirstButton; square < kSquaresDown * kSquaresAcross; square += kButtonEvery) {
        const auto button = MakeRef<UI_TextButton>();
        button->SetText(L"#" + std::to_wstring(square + 1));
        chart->ChildPushBack(button);
        button->UI_SetLocalRectF({static_cast<float>(square % kSquaresAcross) * Chart::kSquare + kButtonInset,
                                  static_cast<float>(square / kSquaresAcross) * Chart::kSquare + kButtonTop,
                                  Chart::kSquare - 2 * kButtonInset, kButtonHeight});
        button->UI_Show(true);
    }
    const auto view = mWindow->Add<UI_ScrollView>(kViewFrame, UI_ScrollView::kZoomWithWheel, chart);
    view->SetContentOpaque(true);
    view->SetContentRectF({{}, size});
    view->Update();
    for (int paint = 0; paint < 2; ++paint)
        mWindow->UI_UpdateNow();

    InputDriver driver(*mWindow);
    struct Turn {
        const char* name;
        ui::ModKeys modKeys;
        int notches;
        InputDriver::WheelAxis axis;
    };
    using Axis = InputDriver::WheelAxis;
    const Turn turns[] = {
        {"zoomed in", ui::kControlKey, 1, Axis::Vertical},
        {"down a notch", ui::kNoModKeys, -1, Axis::Vertical},
        {"down again", ui::kNoModKeys, -1, Axis::Vertical},
        {"across a notch", ui::kNoModKeys, -1, Axis::Horizontal},
        {"zoomed in again", ui::kControlKey, 1, Axis::Vertical},
        {"up a notch", ui::kNoModKeys, 1, Axis::Vertical},
    };
    constexpr float kZoomStep = 0.1f;
    float expectedScale = 1;
    constexpr PointF kPointer{86, 65};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        driver.MoveTo(*view, kPointer);
        driver.HoldModKeys(turn.modKeys);
        driver.Wheel(turn.notches, turn.axis);
        if (turn.modKeys == ui::kControlKey)
            expectedScale += kZoomStep;
        driver.HoldModKeys(ui::kNoModKeys);
        mWindow->UI_UpdateNow();
        EXPECT_EQ(view->GetScale().x, expectedScale);
        const std::vector<Pixel> turned = Shot();
        EXPECT_THAT(Differences(turned, Repainted()), ::testing::IsEmpty());
    }
}

} // namespace
} // namespace qelui::controls
