/*
 * Fills one gallery page with working scroll bars, scroll views, placards and tab sliders. kEntry
 * carries Build, which adds the three groups in the order they appear, and each group calls
 * BeginSection before it adds anything. The Make helpers configure a control, pass it through
 * Watch with a function that turns its state into text, and return it, so a caller can still
 * adjust it around page.Add, which takes the caption and the cell's size. Callbacks that must
 * outlast the building code are held by the page.
 */
#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/scrolling/UI_PlacardView.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/scrolling/UI_TabSlider.h>

namespace gallery {
namespace {

constexpr float kBarLength = 140;
constexpr float kViewWidth = 190, kViewHeight = 140;
/// The content of the scroll views: a chart of numbered squares, with buttons on some of them.
constexpr float kSquare = 50;
constexpr int kColumns = 12, kRows = 10;
// 12 columns and 10 rows of 50 give 600 by 500, larger than the 190 by 140 view both ways, so
// there is something to scroll on either axis. The small chart, 150 by 100, is smaller than the
// view both ways.
constexpr PointF kChartSize{kSquare * kColumns, kSquare* kRows};
constexpr PointF kSmallChartSize{kSquare * 3, kSquare * 2};

UTF16String DescribeRange(const UI_ScrollBar& bar)
{
    // The value is a pair of end points, not a start and a length: the {20, 45} set by MakeBar
    // reads as "20 to 45".
    const auto [first, last] = bar.GetValue();
    return ToText(first) + L" to " + ToText(last);
}

UTF16String DescribePosition(const UI_ScrollView& view)
{
    const RectF viewed = view.GetViewedContentRectF();
    return L"at " + ToText(viewed.x) + L", " + ToText(viewed.y) + L", scale " + ToText(view.GetScale().x);
}

UI_ScrollBarPtr MakeBar(Page& page, UI_ScrollBar::Flags flags, bool together, const UTF16String& name)
{
    const auto bar = MakeRef<UI_ScrollBar>(flags);
    bar->SetScrollButtonsTogether(together);
    bar->SetExtent({0, 100});
    // The span covers 25 of the extent's 100, so a quarter counts as being in view, with room to
    // scroll towards both ends.
    bar->SetValue({20, 45});
    return Watch(page, bar, name, DescribeRange);
}

void AddBars(Page& page)
{
    page.BeginSection(L"Scroll bars", L"Drag the thumb, hold the track or an arrow, or turn the wheel over a bar.");
    using Bar = UI_ScrollBar;
    // Taken from the control, so the cells follow its own default; it is the width of the vertical
    // bars and the height of the horizontal ones.
    const float thickness = Bar::GetDefaultSize();
    page.Add(L"Arrows apart", MakeBar(page, Bar::kVertical, false, L"Vertical bar"), thickness, kBarLength);
    page.Add(L"Together", MakeBar(page, Bar::kVertical, true, L"Vertical bar, arrows together"), thickness, kBarLength);
    page.Add(L"Horizontal, apart", MakeBar(page, Bar::kHorizontal, false, L"Horizontal bar"), kBarLength, thickness);
    page.Add(L"Horizontal, together", MakeBar(page, Bar::kHorizontal, true, L"Horizontal bar, arrows together"),
             kBarLength, thickness);

    const auto whole = MakeBar(page, Bar::kHorizontal, false, L"Bar that cannot scroll");
    // Replaces MakeBar's 20 to 45 with a span equal to the extent, which leaves nothing to scroll.
    whole->SetValue({0, 100});
    page.Add(L"All in view", whole, kBarLength, thickness);
    // Add returns the control that it placed, so the state can be set in the same statement.
    page.Add(L"Disabled", MakeBar(page, Bar::kHorizontal, false, L"Disabled bar"), kBarLength, thickness)
        ->SetDisabled(true);
    page.Add(L"Value unknown", MakeBar(page, Bar::kHorizontal, false, L"Bar of unknown value"), kBarLength, thickness)
        ->SetValueUnknown();
}

/// A chart of squares, each with its row and column, and a button on every fifth one.
UI_SubViewPtr MakeChart(Page& page, const PointF& size, const UTF16String& name)
{
    // The scroll view makes the chart cover what it shows; only the squares of the chart's own size are drawn.
    const auto chart = MakeRef<Canvas>([size](const UI_Node& node, Limner* limner) {
        // This runs at each drawing, long after MakeChart has returned, which is why size is
        // captured by value. The loops visit the chart's own squares whatever part is in view: 120
        // for the large chart, 6 for the small one.
        for (float y = 0; y < size.y; y += kSquare) {
            for (float x = 0; x < size.x; x += kSquare) {
                const int column = static_cast<int>(x / kSquare), row = static_cast<int>(y / kSquare);
                const RectF square(x, y, kSquare, kSquare);
                if ((column + row) % 2 == 0)
                    limner->GetSurface()->PaintRect(Shade(node, kHoverShade), square);
                PaintText(node, limner, ToText(row + 1) + L"." + ToText(column + 1), square.Deflated(4, 0, 0, 30),
                          TextStyle::Caption);
            }
        }
    });
    chart->UI_SetLocalRectF({{}, size});
    for (float y = 0; y < size.y; y += kSquare) {
        for (float x = 0; x < size.x; x += kSquare) {
            // Rows are counted as kColumns wide even in the narrower chart. Its two rows of three
            // therefore have the indexes 0 to 2 and 12 to 14, and the test below puts buttons on 2
            // and 12, labelled #3 and #13.
            const int index = static_cast<int>(y / kSquare) * kColumns + static_cast<int>(x / kSquare);
            if (index % 5 != 2)
                continue;
            const auto button = MakeRef<UI_TextButton>();
            button->SetText(L"#" + ToText(index + 1));
            // The button takes 40 by 22 of its square, starting 22 down, so the square's number
            // stays readable above it.
            Place(*chart, Watch(page, button, name + L", button " + ToText(index + 1)),
                  {x + 5, y + 22, kSquare - 10, 22});
        }
    }
    return chart;
}

UI_ScrollViewPtr MakeScroller(Page& page, UI_ScrollView::Flags flags, const PointF& contentSize,
                              const UTF16String& name)
{
    const auto view = MakeRef<UI_ScrollView>(flags, MakeChart(page, contentSize, name));
    // The chart's squares and buttons, and the page's background of one colour under them, move as it scrolls.
    view->SetContentOpaque(true);
    // Since the view may stretch the chart over what it shows, the area to scroll is given here as
    // the chart's own size and not left to the chart's current rectangle.
    view->SetContentRectF({{}, contentSize});
    view->Update();
    return Watch(page, view, name, DescribePosition);
}

void AddViews(Page& page)
{
    page.BeginSection(L"Scroll views", L"Turn the wheel, drag the bars, or drag with the middle button; "
                                       L"Escape puts a pan back.");
    using View = UI_ScrollView;
    page.Add(L"Bars as needed", MakeScroller(page, {}, kChartSize, L"Scroll view"), kViewWidth, kViewHeight);
    page.Add(L"Bars always, content fits",
             MakeScroller(page, View::kAlwaysShowScrollBars, kSmallChartSize, L"Scroll view with both bars"),
             kViewWidth, kViewHeight);
    page.Add(L"Pan mode: drag with the left button", MakeScroller(page, View::kPanMode, kChartSize, L"Panning view"),
             kViewWidth, kViewHeight);
    page.Add(L"Ctrl and the wheel zoom", MakeScroller(page, View::kZoomWithWheel, kChartSize, L"Zooming view"),
             kViewWidth, kViewHeight);

    const auto coasting = MakeScroller(page, {}, kChartSize, L"Coasting view");
    coasting->SetAnimationEnabled(true);
    page.Add(L"Coasting after a fling", coasting, kViewWidth, kViewHeight);

    const auto inlined = MakeScroller(page, View::kNoHorizontalScrollBar, kChartSize, L"View with an inline button");
    const auto reset = MakeRef<UI_TextButton>();
    reset->SetText(L"Top");
    // As high as a scroll bar is thick, so that it fits the strip where a horizontal bar would
    // lie.
    reset->UI_SetLocalRectF({0, 0, 40, UI_ScrollBar::GetDefaultSize()});
    reset->UI_Show(true);
    // The page holds the listener. It captures the view as a plain pointer and so does not keep it
    // alive; the button that fires it sits inside that same view.
    reset->NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), [&page, view = inlined.get()] {
        // A shift by the whole chart height, 500, covers the distance to the top from any
        // position; it relies on the view stopping at its edge. The x position is left alone.
        view->OffsetScroll({0, kChartSize.y}, nullptr, nullptr, /*updateNow=*/false);
        page.Report(L"View with an inline button: back to the top");
    }));
    inlined->SetHorizInlineView(reset);
    page.Add(L"An inline button beside the bar", inlined, kViewWidth, kViewHeight);
}

void AddPlacardAndTabSlider(Page& page)
{
    page.BeginSection(L"Placards and tab sliders", L"A placard lines up its nodes on a strip.");
    const auto placard =
        MakeRef<UI_PlacardView>(UI_PlacardView::PlacardOrientation::Horizontal, 4.0f, kColorFieldBackground, 22.0f);
    for (const wchar_t* label : {L"One", L"Two", L"Three"}) {
        const auto button = MakeRef<UI_TextButton>();
        button->SetText(label);
        placard->AddChildToPlacard(Watch(page, button, UTF16String(L"Placard button ") + label), 60);
    }
    placard->AddGapToPlacard(20);
    placard->AddChildToPlacard(MakeLabel(L"after a gap"), 80);
    // Read after the last item has been added, because the items determine the length: they ask
    // for 3 * 60 + 20 + 80 = 280, and whatever the placard adds itself is included in the
    // rectangle.
    const RectF strip = placard->UI_GetLocalRectF();
    page.Add(L"Buttons on a placard", placard, strip.width, strip.height);

    const auto vertical = MakeRef<UI_PlacardView>(UI_PlacardView::PlacardOrientation::Vertical, 2.0f,
                                                  UI_PlacardView::kNoBackground, 60.0f);
    for (const wchar_t* label : {L"Up", L"Down"}) {
        const auto button = MakeRef<UI_TextButton>();
        button->SetText(label);
        // The number is the item's length along the strip, so here it is a height, where the
        // horizontal placard's 60 is a width.
        vertical->AddChildToPlacard(Watch(page, button, UTF16String(L"Vertical placard button ") + label), 22);
    }
    const RectF column = vertical->UI_GetLocalRectF();
    page.Add(L"Vertical, no background", vertical, column.width, column.height);

    const auto slider = MakeRef<UI_TabSlider>();
    slider->SetExtent({0, 600});
    // 200 of 600 are in view, so the thumb stands for a third of the row and starts a sixth of the
    // way along.
    slider->SetValue({100, 300});
    page.Add(L"Tab slider", Watch(page, slider, L"Tab slider", DescribeRange), 200, 8);
    const auto full = MakeRef<UI_TabSlider>();
    full->SetExtent({0, 600});
    full->SetValue({0, 600});
    page.Add(L"All tabs in view", Watch(page, full, L"Full tab slider", DescribeRange), 200, 8);
}

void Build(Page& page)
{
    AddBars(page);
    AddViews(page);
    AddPlacardAndTabSlider(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"scrolling",
                       L"Scroll bars, scroll views, placards and the tab slider", Build};

} // namespace
} // namespace gallery
