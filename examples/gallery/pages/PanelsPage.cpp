#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/scrolling/UI_SectionView.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>
#include <qelui/controls/scrolling/UI_TabStop.h>

#include <vector>

namespace gallery {
namespace {

constexpr float kSplitterWidth = 260, kSplitterHeight = 160;
constexpr float kSectionWidth = 200, kSectionHeight = 110;
constexpr float kHeaderHeight = UI_SectionView::kDefaultHeaderHeight;
constexpr float kQuarter = 0.25f;
constexpr UI_Color kColorSectionHeader{301};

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
    // The label is always light and the triangle dark: a host darkens the header through the section's colour
    // changes, to a gradient that stays near the plain header's grey from its foot to its top.
    for (const UI_Color color : {kColorHeaderOuterStart, kColorHeaderOuterEnd, kColorHeaderInnerStart})
        gradient->ReplaceColor(color, kColorSectionHeader);
    gradient->ReplaceColor(kColorHeaderInnerEnd, kColorBevelTop);
    gradient->SetContentFillColor({0.5f, 0.5f, 0.5f, 0.15f});
    page.Add(L"Gradient header and a fill", gradient, kSectionWidth, kSectionHeight);

    const auto fixed = MakeSection(page, L"Always open", true);
    fixed->SetUserOpenable(false);
    page.Add(L"Not user openable", fixed, kSectionWidth, kSectionHeight);
}

/// The stops of a ruler, which report each change. The ruler's drag can outlast the page.
class RulerStops : public TabStopClientInterface {
public:
    RulerStops(Page& page, UTF16String name, float zoom) : mPage(page), mName(std::move(name)), mZoom(zoom) {}

    TabStopInfo GetTabStop(std::int32_t index) const override { return mStops.at(static_cast<std::size_t>(index)); }
    void SetTabStop(std::int32_t index, const TabStopInfo& stop) override
    {
        const auto at = static_cast<std::size_t>(index);
        if (at == mStops.size())
            mStops.push_back(stop);
        else
            mStops.at(at) = stop;
        Report();
    }
    void RemoveTabStop(std::int32_t index) override
    {
        mStops.erase(mStops.begin() + index);
        Report();
    }
    std::int32_t GetTabStopCount() const override { return static_cast<std::int32_t>(mStops.size()); }
    float GetZoom() const override { return mZoom; }

private:
    void Report() const
    {
        static constexpr const wchar_t* kNames[] = {L"left", L"centre", L"right"};
        UTF16String text = mName + L":";
        for (const TabStopInfo& stop : mStops)
            text += L" " + ToText(stop.position) + L" " + kNames[static_cast<int>(stop.justification)] + L",";
        if (!mStops.empty())
            text.pop_back();
        mPage.Report(mStops.empty() ? mName + L": no stops" : text);
    }

    PageLink mPage;
    UTF16String mName;
    float mZoom;
    std::vector<TabStopInfo> mStops{{TabStopInfo::JustificationType::Left, 60},
                                    {TabStopInfo::JustificationType::Center, 160},
                                    {TabStopInfo::JustificationType::Right, 280}};
};

void AddRulers(Page& page)
{
    constexpr float kRulerWidth = 420, kRulerHeight = 30;
    page.BeginSection(L"Tab-stop rulers", L"Click the top band to add a stop, click or rest on one to choose its "
                                          L"justification, drag one off to remove it.");
    const auto actual = MakeRef<UI_TabStop>(MakeRef<RulerStops>(page, L"Ruler at full size", 1.0f));
    page.Add(L"Full size, new stops left", actual, kRulerWidth, kRulerHeight);
    const auto half = MakeRef<UI_TabStop>(MakeRef<RulerStops>(page, L"Ruler at half size", 0.5f));
    half->SetJustificationTool(TabStopInfo::JustificationType::Right);
    page.Add(L"Half size, new stops right", half, kRulerWidth, kRulerHeight);
}

void Build(Page& page)
{
    AddSplitters(page);
    AddSections(page);
    AddRulers(page);
}

const PageEntry kEntry{PageEntry::Group::Layout, L"panels", L"Splitters, collapsible sections and tab-stop rulers",
                       Build};

} // namespace
} // namespace gallery
