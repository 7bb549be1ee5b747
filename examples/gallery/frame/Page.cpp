#include "frame/Page.h"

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
    if (mPen.y > 0)
        mPen.y += kSectionGap;
    AddWide({}, MakeRef<Canvas>(Heading(title, hint)), kHeadingHeight);
    NewRow();
}

void Page::NewRow()
{
    if (mRowHeight > 0)
        mPen = {0, mPen.y + std::exchange(mRowHeight, 0) + kRowGap};
}

void Page::AddAction(const UTF16String& label, std::function<void()> action)
{
    Add({}, MakeRef<Action>(label, Hold(std::move(action))), TextWidth(label) + 2 * kActionPadding, kActionHeight);
}

RectF Page::NextCell(const UTF16String& caption, const PointF& size)
{
    const float width = std::max(size.x, TextWidth(caption, TextStyle::Caption));
    if (mPen.x + width > kWidth)
        NewRow();

    const float captionHeight = caption.empty() ? 0 : kCaptionHeight;
    if (!caption.empty())
        Place(*this, MakeLabel(caption, TextStyle::Caption), {mPen.x, mPen.y - 2, width, captionHeight});

    const RectF cell(mPen + PointF(0, captionHeight), size);
    mPen.x += width + kColumnGap;
    mRowHeight = std::max(mRowHeight, captionHeight + size.y);
    return cell;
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
