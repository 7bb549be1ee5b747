#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/scrolling/UI_SectionView.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>

namespace gallery {
namespace {

constexpr float kSplitterWidth = 260, kSplitterHeight = 160;
constexpr float kSectionWidth = 200, kSectionHeight = 110;
constexpr float kHeaderHeight = UI_SectionView::kDefaultHeaderHeight;
constexpr float kQuarter = 0.25f;

/// A pane that says which it is.
UI_SubViewPtr MakePane(const UTF16String& name)
{
    const auto pane = MakeRef<Canvas>([name](const UI_Node& node, Limner* limner) {
        const RectF bounds = node.UI_GetLocalRectF();
        limner->GetSurface()->PaintRect(Shade(node, kPanelShade), bounds);
        PaintText(node, limner, name, bounds, TextStyle::Caption, TextAlignment::Center);
    });
    return pane;
}

UI_SplitterViewPtr MakeSplitter(Page& page, UI_SplitterView::SplitDirection direction, const UTF16String& name)
{
    const auto splitter = MakeRef<UI_SplitterView>(direction, 0.5f, 6.0f);
    const bool vertical = direction == UI_SplitterView::SplitDirection::Vertical;
    splitter->SetTopLeftView(MakePane(vertical ? L"left" : L"top"));
    splitter->SetBottomRightView(MakePane(vertical ? L"right" : L"bottom"));
    splitter->NotifyWhenSplitChanged(page.Hold<void(float)>(
        [&page, name](float fraction) { page.Report(name + L": split at " + ToText(fraction)); }));
    return splitter;
}

void AddSplitters(Page& page)
{
    using Direction = UI_SplitterView::SplitDirection;
    page.BeginSection(L"Splitters", L"Drag a bar; Escape puts it back.");
    page.Add(L"Side by side", MakeSplitter(page, Direction::Vertical, L"Vertical splitter"), kSplitterWidth,
             kSplitterHeight);
    page.Add(L"One above the other", MakeSplitter(page, Direction::Horizontal, L"Horizontal splitter"), kSplitterWidth,
             kSplitterHeight);

    const auto quarter = MakeSplitter(page, Direction::Vertical, L"Splitter held at a quarter");
    quarter->SetSplitValidationFunction(MakeSharedFunction<float(float)>([](float) { return kQuarter; }));
    quarter->SetSplitPercentage(kQuarter);
    page.Add(L"Held at a quarter", quarter, kSplitterWidth, kSplitterHeight);

    // Splitters nest: the right pane is split again.
    const auto nested = MakeSplitter(page, Direction::Vertical, L"Outer splitter");
    nested->SetBottomRightView(MakeSplitter(page, Direction::Horizontal, L"Inner splitter"));
    page.Add(L"Nested", nested, kSplitterWidth, kSplitterHeight);
}

/// A section with two buttons in it; the host gives it the height that its state needs.
UI_SectionViewPtr MakeSection(Page& page, const UTF16String& label, bool opened)
{
    const auto section = MakeRef<UI_SectionView>(label, opened);
    for (const auto& [text, top] : {std::pair(L"First", 8.0f), std::pair(L"Second", 36.0f)}) {
        const auto button = MakeRef<UI_TextButton>();
        button->SetText(text);
        Place(*section->GetContentView(), Watch(page, button, label + L", " + text), {10, top, 90, 22});
    }
    section->AddOpenedStateChangedCallback(page.Hold<void(UI_SectionViewPtr)>([&page, label](UI_SectionViewPtr s) {
        const RectF frame = s->UI_GetLocalRectF(/*inParent=*/true);
        s->UI_SetLocalRectF({frame.x, frame.y, frame.width, s->GetOpened() ? kSectionHeight : kHeaderHeight + 1});
        page.Report(label + (s->GetOpened() ? L": opened" : L": closed"));
    }));
    return section;
}

void AddSections(Page& page)
{
    page.BeginSection(L"Sections", L"Click a triangle to open or close its section.");
    page.Add(L"Opened", MakeSection(page, L"Layers", true), kSectionWidth, kSectionHeight);
    const auto closed = page.Add(L"Closed", MakeSection(page, L"History", false), kSectionWidth, kSectionHeight);
    const RectF frame = closed->UI_GetLocalRectF(/*inParent=*/true);
    closed->UI_SetLocalRectF({frame.x, frame.y, kSectionWidth, kHeaderHeight + 1});

    const auto bare = MakeSection(page, L"Without a border", true);
    bare->SetShowBorder(false);
    page.Add(L"No border", bare, kSectionWidth, kSectionHeight);

    const auto gradient = MakeSection(page, L"Gradient header", true);
    gradient->SetDrawGradientHeader(true);
    // The label is always light: a host darkens the header through the section's colour changes.
    for (const UI_Color color : {kColorHeaderOuterStart, kColorHeaderOuterEnd, kColorHeaderInnerStart})
        gradient->ReplaceColor(color, kColorTextDisabled);
    gradient->SetContentFillColor({0.5f, 0.5f, 0.5f, 0.15f});
    page.Add(L"Gradient header and a fill", gradient, kSectionWidth, kSectionHeight);

    const auto fixed = MakeSection(page, L"Always open", true);
    fixed->SetUserOpenable(false);
    page.Add(L"Not user openable", fixed, kSectionWidth, kSectionHeight);
}

void Build(Page& page)
{
    AddSplitters(page);
    AddSections(page);
}

const PageEntry kEntry{PageEntry::Group::Layout, L"panels", L"Splitters and collapsible sections", Build};

} // namespace
} // namespace gallery
