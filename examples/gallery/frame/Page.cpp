#include "frame/Page.h"

#include <qelui/core/utility/Scoped.h>

#include <algorithm>
#include <tuple>

namespace gallery {
namespace {

constexpr float kColumnGap = 20;
constexpr float kRowGap = 10;
constexpr float kSectionGap = 8;
constexpr float kHeadingHeight = 22;
constexpr float kCaptionHeight = 18;
constexpr float kActionHeight = 22;
constexpr float kActionPadding = 12;
/// A caption's text sits this much above the middle of its line, nearer to its exhibit.
constexpr float kCaptionLift = 2;
/// The least height that a filling exhibit keeps when the page is full.
constexpr float kMinFillingHeight = 140;

std::vector<const PageEntry*>& Entries()
{
    static std::vector<const PageEntry*> entries;
    return entries;
}

NodePainter Heading(const UTF16String& title, const UTF16String& hint)
{
    return [title, hint](const UI_Node& node, Limner* limner) {
        const RectF line = node.UI_GetLocalRectF().Deflated(0, 0, 0, 2);
        PaintText(node, limner, title, line, TextStyle::Heading);
        PaintText(node, limner, hint, line.Deflated(TextWidth(title, TextStyle::Heading) + kColumnGap, 0, 0, 0),
                  TextStyle::Caption);
        limner->GetSurface()->PaintRect(Shade(node, kLineShade), {0, line.Bottom() + 1, line.width, 1});
    };
}

} // namespace

Page::Page(std::function<void(const UTF16String&)> report) : mReport(std::move(report))
{
    UI_SetLayoutsChildren(true);
    UI_SetLocalRectF({0, 0, kWidth, kHeight});
}

void Page::BeginSection(const UTF16String& title, const UTF16String& hint)
{
    NewRow();
    mMinimumCellWidth = 0;
    mPendingGap = mBands.empty() ? 0 : kSectionGap;
    AddWide({}, MakeRef<Canvas>(Heading(title, hint)), kHeadingHeight);
}

void Page::NewRow()
{
    mRowClosed = true;
}

void Page::AddAction(const UTF16String& label, std::function<void()> action)
{
    constexpr wchar_t kEllipsis = L'\u2026';
    const SharedFunction<void()> held = Hold(std::move(action));
    if (label.ends_with(kEllipsis))
        mDialogActions.push_back({label, held, {}});
    Add({}, MakeRef<Action>(label, held), TextWidth(label) + 2 * kActionPadding, kActionHeight);
}

void Page::AddPopup(const UTF16String& label, std::function<void()> toggle)
{
    const SharedFunction<void()> held = Hold(std::move(toggle));
    mDialogActions.push_back({label, held, held});
}

UI_SubViewPtr Page::MakeCaption(const UTF16String& caption)
{
    return caption.empty() ? nullptr : MakeLabel(caption, TextStyle::Caption);
}

void Page::AddCell(const UTF16String& caption, const UI_SubViewPtr& node, const PointF& size)
{
    if (mRowClosed) {
        const auto row = MakeRef<UI_ArrangementView>();
        row->SetArrangementType(arrange::GroupArrangementType::HorizontalWrapping);
        row->SetHorizontalSpacing(kColumnGap);
        row->SetVerticalSpacing(kRowGap);
        Place(*this, row, {});
        mBands.push_back({.node = row, .isRow = true, .extraGap = std::exchange(mPendingGap, 0)});
        mRowClosed = false;
    }

    // A cell is as wide as the wider of its caption and its exhibit, which hang from its top left corner.
    const float width = std::max({size.x, TextWidth(caption, TextStyle::Caption), mMinimumCellWidth});
    const float captionHeight = caption.empty() ? 0 : kCaptionHeight;
    const auto cell = MakeRef<UI_SubView>();
    cell->UI_SetLocalRectF({0, 0, width, captionHeight + size.y});
    if (const auto label = MakeCaption(caption))
        Place(*cell, label, {0, 0, width, captionHeight - kCaptionLift});
    Place(*cell, node, {{0, captionHeight}, size});
    mCellWidths[cell.get()] = {width, size.x, node.get()};
    if (!caption.empty())
        mCaptions[node.get()] = caption;
    Place(*mBands.back().node, cell, cell->UI_GetLocalRectF(/*inParent=*/true));
    Rearrange();
}

void Page::AddBand(const UTF16String& caption, const UI_SubViewPtr& node, float height, bool filling)
{
    NewRow();
    const auto label = MakeCaption(caption);
    if (label)
        Place(*this, label, {});
    Place(*this, node, {});
    if (!caption.empty())
        mCaptions[node.get()] = caption;
    mBands.push_back({label, node, height, /*isRow=*/false, filling, std::exchange(mPendingGap, 0)});
    Rearrange();
}

UTF16String Page::CaptionOf(const UI_Node& node) const
{
    for (const UI_Node* holder = &node; holder && holder != this; holder = holder->UI_GetParentNode())
        if (const auto found = mCaptions.find(holder); found != mCaptions.end())
            return found->second;
    return {};
}

void Page::Rearrange()
{
    if (mArranged)
        Arrange();
}

float Page::ArrangeRow(UI_ArrangementView& row, float top, float width)
{
    // Counted: arranging calls out, and the stress test removes and releases nodes from callbacks.
    std::vector<boost::intrusive_ptr<UI_SubView>> cells;
    for (const UI_NodePtr& child : row.Children())
        if (auto* const cell = dynamic_cast<UI_SubView*>(child.get()); cell && cell->UI_IsShown())
            cells.emplace_back(cell);
    // Nothing reaches past the page, which stands beside the scroll bar while the window is shorter than the page.
    for (const auto& cell : cells)
        FitCell(*cell, width);
    if (cells.empty()) {
        row.UI_SetLocalRectF({0, top, width, 0});
        return 0;
    }

    // The view picks the wrapping that suits the proportions of its frame, so the row grows from the height of one
    // line until its cells fit in the page's width: that is the wrapping with the fewest lines.
    const auto cellHeight = [](const auto& cell) { return cell->UI_GetLocalRectF().height; };
    const float lineStep = std::ranges::min(cells, {}, cellHeight)->UI_GetLocalRectF().height + kRowGap;
    float height = cellHeight(std::ranges::max(cells, {}, cellHeight));
    PointF extent;
    for (std::size_t attempt = 0; attempt <= cells.size(); ++attempt) {
        // The view arranges itself when its frame changes; cells added or resized in the same frame need a word.
        const RectF frame(0, top, width, height);
        if (frame == row.UI_GetLocalRectF(/*inParent=*/true))
            row.Rearrange();
        else
            row.UI_SetLocalRectF(frame);
        extent = {};
        for (const auto& cell : cells) {
            if (cell->UI_GetParentNode() != &row)
                continue;
            const RectF place = cell->UI_GetLocalRectF(/*inParent=*/true);
            extent = {std::max(extent.x, place.Right()), std::max(extent.y, place.Bottom())};
        }
        if (extent.x <= width && extent.y <= height)
            break;
        // Not the height of the overflowing choice, which may be a column of them all.
        height += lineStep;
    }
    row.UI_SetLocalRectF({0, top, width, extent.y});
    return extent.y;
}

void Page::Arrange()
{
    // Arranging a row may call back into the page, through the nodes' own changes of size.
    if (mArranging)
        return;
    const KeepAlive keepAlive(this);
    {
        const ScValue arranging(mArranging, true);
        ArrangeBands();
    }
    if (mArrangedFunction)
        mArrangedFunction();
}

void Page::FitCell(UI_SubView& cell, float width) const
{
    const auto found = mCellWidths.find(&cell);
    if (found == mCellWidths.end())
        return;
    const CellWidths& given = found->second;
    RectF frame = cell.UI_GetLocalRectF(/*inParent=*/true);
    const float fitted = std::min(given.cell, width);
    if (frame.width == fitted)
        return;
    frame.width = fitted;
    cell.UI_SetLocalRectF(frame);
    for (const UI_NodePtr& child : cell.Children()) {
        auto* const exhibit = dynamic_cast<UI_SubView*>(child.get());
        if (!exhibit || exhibit != given.node)
            continue;
        RectF place = exhibit->UI_GetLocalRectF(/*inParent=*/true);
        place.width = std::min(given.exhibit, fitted);
        exhibit->UI_SetLocalRectF(place);
    }
}

void Page::ArrangeBands()
{
    mArranged = true;
    const RectF page = UI_GetLocalRectF();
    float top = 0;
    bool first = true;
    for (std::size_t index = 0; index < mBands.size(); ++index) {
        const Band band = mBands[index];
        // The stress test removes nodes at random; what has left the page takes no room.
        if (band.node->UI_GetParentNode() != this)
            continue;
        if (!std::exchange(first, false))
            top += kRowGap + band.extraGap;
        if (band.isRow) {
            top += ArrangeRow(static_cast<UI_ArrangementView&>(*band.node), top, page.width);
            continue;
        }
        if (band.caption && band.caption->UI_GetParentNode() == this) {
            band.caption->UI_SetLocalRectF({0, top, page.width, kCaptionHeight - kCaptionLift});
            top += kCaptionHeight;
        }
        const float height = band.filling ? std::max(kMinFillingHeight, page.height - top) : band.height;
        band.node->UI_SetLocalRectF({0, top, page.width, height});
        top += height;
    }
    mContentHeight = top;
}

void Page::UI_LayoutChildren(PointF, PointF)
{
    Arrange();
}

PageEntry::PageEntry(Group group, std::wstring_view name, std::wstring_view summary, void (*build)(Page&))
    : group(group), name(name), summary(summary), build(build)
{
    Entries().push_back(this);
    std::ranges::sort(Entries(), {}, [](const PageEntry* entry) { return std::tie(entry->group, entry->name); });
}

const std::vector<const PageEntry*>& PageEntry::All()
{
    return Entries();
}

const PageEntry* PageEntry::Find(std::wstring_view name)
{
    const auto found = std::ranges::find(Entries(), name, &PageEntry::name);
    return found == Entries().end() ? nullptr : *found;
}

} // namespace gallery
