#include <qelui/layout/views/UI_GridView.h>

#include "ScLayoutsChildren.h"

#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/layout/geometry/Bounded.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace qelui::ui {
namespace {

constexpr limner::ColorRGBA kCellBorderColor{0.2f, 0.2f, 0.5f, 1.0f};
constexpr float kCellBorderWidth = 1;
constexpr float kSelectedCellBorderWidth = 3;
/// How far outside the grid area the outlines may reach.
constexpr float kBorderClipOutset = 1;
/// A row's line is hit from the line down to this far below it.
constexpr float kRowGuideReach = 4;
/// A column's line is hit this far on either side of it.
constexpr float kColumnGuideReach = 2;

/// One line for each pitch of `length`, plus one; a length that is not a positive number gives one line.
unsigned long long LinesForLength(float length, float pitch)
{
    if (!(length > 0))
        return 1;
    const float lines = std::min(length / pitch + 1, static_cast<float>(UI_GridView::kMaxLinesFromSize));
    return static_cast<unsigned long long>(lines);
}

/// The most characters of a length written in the stream's default notation: six significant digits, with sign,
/// point and exponent.
constexpr std::size_t kMaxLengthText = 16;
/// The significant digits of that notation.
constexpr int kLengthDigits = 6;

// Lengths are written and read without the standard streams: under the C runtime's locales each number that a stream
// converts sets the process's locale twice, and so allocates, which in a heap that earlier work left in pieces took
// minutes for the million lengths of a large grid.

UTF16String JoinLengths(std::size_t count, const auto& length)
{
    UTF16String text;
    char digits[kMaxLengthText];
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += UI_GridView::kListSeparator;
        // As a stream writes a float by default: printf's %g with six digits.
        const auto written =
            std::to_chars(std::begin(digits), std::end(digits), length(i), std::chars_format::general, kLengthDigits);
        text.append(std::begin(digits), written.ptr);
    }
    return text;
}

bool IsBlank(UTF16Char unit)
{
    return unit == L' ' || (unit >= L'\t' && unit <= L'\r');
}

/// The number that a piece starts with, as a stream reads a float from it: blanks, a sign, digits with at most one
/// point, and an exponent whose mark must have digits; what follows is not read. None when no number starts it or the
/// number is too large for a float; one too small is 0.
std::optional<float> ReadLength(UTF16StringView piece)
{
    std::size_t at = 0;
    while (at < piece.size() && IsBlank(piece[at]))
        ++at;
    StdString number;
    const auto take = [&](char unit) {
        number += unit;
        ++at;
    };
    const auto next = [&] { return at < piece.size() ? piece[at] : UTF16Char(0); };
    bool negative = false;
    if (next() == L'+' || next() == L'-') {
        negative = next() == L'-';
        ++at;
    }
    bool mantissa = false, point = false;
    for (;; take(static_cast<char>(next()))) {
        if (qelcore::utility::IsAsciiDigit(next()))
            mantissa = true;
        else if (next() != L'.' || point)
            break;
        else
            point = true;
    }
    if (!mantissa)
        return std::nullopt;
    if (next() == L'e' || next() == L'E') {
        take('e');
        if (next() == L'+' || next() == L'-')
            take(static_cast<char>(next()));
        if (!qelcore::utility::IsAsciiDigit(next()))
            return std::nullopt;
        while (qelcore::utility::IsAsciiDigit(next()))
            take(static_cast<char>(next()));
    }
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small for a float reads as 0, too large as nothing, as the stream has it.
        double wide = 0;
        const bool small = std::from_chars(number.data(), number.data() + number.size(), wide).ec == std::errc()
                               ? std::abs(wide) <= std::numeric_limits<float>::max()
                               : number.find("e-") != StdString::npos;
        if (!small)
            return std::nullopt;
        value = static_cast<float>(wide);
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

/// Hands each comma-separated piece that reads as a finite number to `store`, up to `count` pieces.
void SplitLengths(const UTF16String& text, std::size_t count, const auto& store)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = text.find(UI_GridView::kListSeparator, start);
        if (const std::optional<float> value = ReadLength(UTF16StringView(text).substr(start, end - start));
            value && std::isfinite(*value))
            store(i, *value);
        if (end == UTF16String::npos)
            return;
        start = end + 1;
    }
}

} // namespace

bool UI_GridView::sDrawCellBorders = false;

UI_GridView::UI_GridView(const PointF& size) : mFormatter(std::make_unique<layout::UI_SimpleLayoutFormatter>())
{
    UI_SetNodeID("UI_GridView");
    mGrid.SetGridSize(LinesForLength(size.y, kRowPitch), LinesForLength(size.x, kColumnPitch));
}

UI_GridView::~UI_GridView() = default;

void UI_GridView::UpdateGrid(const limner::SupplierInterface* supplier)
{
    const KeepAlive alive(this);
    mGrid.FetchAllNodes(*this);
    RecalcLayout(supplier);
}

void UI_GridView::RecalcLayout(const limner::SupplierInterface* supplier)
{
    if (mFormatter)
        mFormatter->RecalcLayout(supplier, *this);
}

void UI_GridView::SetLayoutFormatter(layout::UI_LayoutFormatter* formatter)
{
    if (formatter != mFormatter.get())
        mFormatter.reset(formatter);
}

RectF UI_GridView::GetGridRectF() const
{
    const RectF bounds = UI_GetLocalRectF();
    const auto x = static_cast<float>(mHorizontalMargin), y = static_cast<float>(mVerticalMargin);
    return {x, y, bounds.width - 2 * x, bounds.height - 2 * y};
}

void UI_GridView::GetMargins(long& horizontal, long& vertical) const
{
    horizontal = mHorizontalMargin;
    vertical = mVerticalMargin;
}

void UI_GridView::SetMargins(long horizontal, long vertical)
{
    mHorizontalMargin = horizontal;
    mVerticalMargin = vertical;
}

void UI_GridView::AddNodeToSelectedCell(UI_NodePtr node)
{
    const UI_CellPtr cell = mGrid.GetSelectedCell();
    if (!cell || !node)
        return;
    const PointF size = node->UI_GetLocalRectF().Size();
    node->UI_SetLocalRectF({cell->GetLocalRectF().Origin() + PointF(kNodeInset, kNodeInset), size});
    cell->AddNode(std::move(node));
}

void UI_GridView::MoveNode(UI_CellPtr from, UI_CellPtr to, UI_NodePtr node)
{
    Require(to != nullptr && node != nullptr);
    if (from && from != to)
        from->RemoveNode(node);

    const RectF frame = node->UI_GetLocalRectF(/*inParent=*/true);
    const PointF origin = to->GetLocalRectF().Origin();
    PointF offset = frame.Origin() - origin;
    if (offset.x < 0)
        offset.x = kNodeInset;
    if (offset.y < 0)
        offset.y = kNodeInset;
    node->UI_SetLocalRectF(layout::Bounded(RectF(origin + offset, frame.Size())));

    if (from != to)
        to->AddNode(node);
}

void UI_GridView::UI_SetLocalRectF(const RectF& frame)
{
    const KeepAlive alive(this);
    if (!mEditMode) {
        UI_SubView::UI_SetLocalRectF(frame);
        return;
    }
    const ScLayoutsChildren still(*this, false);
    UI_SubView::UI_SetLocalRectF(frame);
}

void UI_GridView::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    UI_SubView::UI_SizeChanged(bounds);
    if (mInitialized && !mEditMode)
        return;
    mGrid.SetGridSize(LinesForLength(bounds.height, kRowPitch), LinesForLength(bounds.width, kColumnPitch));
    RecalcLayout(UI_GetDrawSupplier());
    mInitialized = true;
}

int UI_GridView::GetRowGuideForPosition(PointF point) const
{
    const RectF area = GetGridRectF();
    if (!(area.width > 0) || !(point.x >= area.x - kColumnGuideReach) ||
        !(point.x < area.x - kColumnGuideReach + area.width))
        return -1;
    // Lines summed in double, as the layout sums the rows' tops.
    double line = area.y;
    for (unsigned long long row = 0; row < mGrid.GetNumberOfRows(); ++row) {
        line += mGrid.GetRowHeight(row);
        if (point.y >= line && point.y < line + kRowGuideReach)
            return static_cast<int>(row);
    }
    return -1;
}

int UI_GridView::GetColumnGuideForPosition(PointF point) const
{
    const RectF area = GetGridRectF();
    if (!(area.height > 0) || !(point.y >= area.y) || !(point.y < area.y + area.height))
        return -1;
    double line = area.x;
    for (unsigned long long column = 0; column < mGrid.GetNumberOfColumns(); ++column) {
        line += mGrid.GetColumnWidth(column);
        if (point.x >= line - kColumnGuideReach && point.x < line + kColumnGuideReach)
            return static_cast<int>(column);
    }
    return -1;
}

UTF16String UI_GridView::GetRowHeightsAsString() const
{
    return JoinLengths(mGrid.GetNumberOfRows(), [this](std::size_t row) { return mGrid.GetRowHeight(row); });
}

UTF16String UI_GridView::GetColumnWidthsAsString() const
{
    return JoinLengths(mGrid.GetNumberOfColumns(), [this](std::size_t column) { return mGrid.GetColumnWidth(column); });
}

void UI_GridView::SetRowHeightsFromString(const UTF16String& text)
{
    SplitLengths(text, mGrid.GetNumberOfRows(),
                 [this](std::size_t row, float height) { mGrid.SetRowHeight(row, height); });
}

void UI_GridView::SetColumnWidthsFromString(const UTF16String& text)
{
    SplitLengths(text, mGrid.GetNumberOfColumns(),
                 [this](std::size_t column, float width) { mGrid.SetColumnWidth(column, width); });
}

void UI_GridView::UI_Draw(limner::Limner* limner) const
{
    if (sDrawCellBorders) {
        const RectF area = GetGridRectF();
        UI_ClipToRect(area.Inflated(kBorderClipOutset, kBorderClipOutset), limner);
        Draw(area, mGrid, limner);
    }
    UI_Node::UI_Draw(limner);
}

void UI_GridView::Draw(const RectF& gridArea, const UI_Grid& grid, limner::Limner* limner)
{
    limner::SurfaceInterface* surface = limner->GetSurface();
    const limner::SupplierInterface* supplier = limner->GetSupplier();
    const limner::ScSurfaceState state(surface, limner::AntiAliasPolicy::None);

    const auto round = [](float edge) { return SaturatingCast<std::int32_t>(std::floor(edge + 0.5f)); };
    for (unsigned long long row = 0; row < grid.GetNumberOfRows(); ++row)
        for (unsigned long long column = 0; column < grid.GetNumberOfColumns(); ++column) {
            const UI_CellPtr cell = grid.GetCell(row, column);
            if (!cell || !cell->IsVisible())
                continue;
            const RectF frame = cell->GetLocalRectF();
            limner::PathP path(supplier);
            path->AddRect(Rect32::FromEdges(round(frame.Left()), round(frame.Top()), round(frame.Right()),
                                            round(frame.Bottom())));
            surface->StrokePath(limner::PenP(supplier, kCellBorderColor,
                                             cell->IsSelected() ? kSelectedCellBorderWidth : kCellBorderWidth),
                                path);
        }

    limner::PathP outline(supplier);
    outline->AddRect(gridArea);
    surface->StrokePath(limner::PenP(supplier, kCellBorderColor, kCellBorderWidth), outline);
}

} // namespace qelui::ui
