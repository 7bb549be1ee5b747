#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/layout/smart/SmartLayoutBuilder.h>
#include <qelui/layout/views/UI_Composite.h>

#include <algorithm>
#include <array>

namespace gallery {
namespace {

using layout::SmartLayoutBuilder;
using Attributes = tamix::layout_attributes_t;

constexpr float kPanelHeight = 60;
constexpr float kFormMargin = 12;
constexpr float kGap = 6;
constexpr float kLabelWidth = 44;
constexpr float kFieldWidth = 100;
constexpr float kButtonWidth = 72;
constexpr float kControlHeight = 22;
constexpr float kLabelHeight = 16;

UI_StaticTextPtr MakeText(const UTF16String& text)
{
    const auto label = MakeRef<UI_StaticText>();
    label->SetValue(text);
    return label;
}

UI_TextEditPtr MakeField(Page& page, const UTF16String& text, const UTF16String& name)
{
    const auto field = MakeRef<UI_TextEdit>();
    // A field measures as the size it has.
    field->UI_SetLocalRectF({0, 0, kFieldWidth, kControlHeight});
    field->SetValue(text);
    return Watch(page, field, name, [](const UI_TextEdit& edit) { return edit.GetValue(); });
}

UI_TextButtonPtr MakeButton(Page& page, const UTF16String& text)
{
    const auto button = MakeRef<UI_TextButton>();
    button->SetText(text);
    return Watch(page, button, text);
}

/// Runs `layout` whenever the panel changes size, and once now.
void FollowSize(Page& page, const UI_SubViewPtr& panel, std::function<void(const RectF&)> layout)
{
    const UI_Node* const node = panel.get();
    const auto apply = page.Hold([node, layout] { layout(node->UI_GetLocalRectF()); });
    panel->UI_InstallSizeChangedNotifyFunction(apply);
    layout(node->UI_GetLocalRectF());
}

void AddSmartLayout(Page& page)
{
    page.BeginSection(L"Smart layout",
                      L"Resize the window: the two fields share the extra room, the buttons keep theirs.");
    const auto panel = page.AddWide({}, MakePanel(), kPanelHeight);
    panel->UI_SetClipToSelfEnabled(true);

    SmartLayoutBuilder builder;
    const auto add = [&](const UI_SubViewPtr& node, float width, float height, bool share) {
        Place(*panel, node, {0, 0, width, height});
        builder.AddUINode_Right(node, {width, height}, share, SmartLayoutBuilder::LayoutSpacing_Center);
    };
    add(MakeText(L"Name:"), kLabelWidth, kLabelHeight, false);
    builder.AddSpacer_Right(kGap, false);
    add(MakeField(page, L"Ada", L"First name"), kFieldWidth, kControlHeight, true);
    builder.AddSpacer_Right(kGap, false);
    add(MakeField(page, L"Lovelace", L"Last name"), kFieldWidth, kControlHeight, true);
    builder.AddSpacer_Right(2 * kGap, false);
    add(MakeButton(page, L"Save"), kButtonWidth, kControlHeight, false);
    builder.AddSpacer_Right(kGap, false);
    add(MakeButton(page, L"Cancel"), kButtonWidth, kControlHeight, false);
    builder.AddSpacer_AllSides(kFormMargin);

    // A smart layout squeezes from the inside out what does not fit, down to nothing: the label first, then the first
    // field. Below its initial width the form keeps that width instead, and the panel cuts its right end.
    const layout::SmartLayoutPtr layout = builder.GetLayout();
    FollowSize(page, panel, [layout](const RectF& bounds) {
        RectF location = bounds;
        location.width = std::max(location.width, layout->GetInitialSize().x);
        layout->SetLocation(location);
    });
}

Attributes Aligned(Attributes::alignment_t horizontal)
{
    Attributes attributes;
    attributes.horizontal().alignment = horizontal;
    attributes.vertical().alignment = Attributes::align_leading;
    return attributes;
}

void AddComposite(Page& page)
{
    page.BeginSection(L"Composite", L"Labels and fields on one baseline; the fields share the extra room.");
    const auto panel = page.AddWide({}, MakePanel(), kPanelHeight);
    const auto composite = Place(*panel, MakeRef<UI_Composite>(), {});

    composite->add_view(MakeText(L"Width:"), Aligned(Attributes::align_leading));
    const UI_SubViewPtr widthField = MakeField(page, L"640", L"Width");
    composite->add_view(widthField, Aligned(Attributes::align_fill_leading));
    const UI_SubViewPtr heightNodes[] = {MakeText(L"Height:"), MakeField(page, L"480", L"Height")};
    const auto heightLabel = composite->add_view(heightNodes[0], Aligned(Attributes::align_leading));
    const auto heightField = composite->add_view(heightNodes[1], Aligned(Attributes::align_fill_leading));
    composite->add_view(MakeText(L"pixels"), Aligned(Attributes::align_leading));

    const auto place = [composite = UI_CompositePtr(composite),
                        fields = std::array{widthField, heightNodes[1]}](const RectF& bounds) {
        // A field measures as the size it has, which the last placing stretched: without its own width back, the
        // form could grow with the panel but never shrink again.
        for (const UI_SubViewPtr& field : fields)
            field->UI_SetLocalRectF({field->UI_GetLocalRectF().Origin(), PointF(kFieldWidth, kControlHeight)});
        tamix::extents_t extents;
        composite->measure(extents);
        tamix::place_data_t placement;
        placement.horizontal() = {RoundToInt(bounds.width - 2 * kFormMargin), RoundToInt(kFormMargin)};
        placement.vertical() = {extents.vertical().length,
                                RoundToInt((bounds.height - static_cast<float>(extents.vertical().length)) / 2)};
        composite->place(placement);
    };
    FollowSize(page, panel, place);

    page.NewRow();
    auto& shown = page.Keep<bool>(true);
    page.AddAction(L"Hide or show the height", [&page, &shown, composite = UI_CompositePtr(composite), heightLabel,
                                                heightField, heightNodes, place, panel = UI_SubViewPtr(panel)] {
        shown = !shown;
        composite->set_visible(heightLabel, shown);
        composite->set_visible(heightField, shown);
        for (const UI_SubViewPtr& node : heightNodes)
            node->UI_Show(shown);
        place(panel->UI_GetLocalRectF());
        page.Report(shown ? L"Height shown" : L"Height hidden: it takes no room");
    });
}

void Build(Page& page)
{
    AddSmartLayout(page);
    AddComposite(page);
}

const PageEntry kEntry{PageEntry::Group::Layout, L"forms", L"Forms laid out by smart layouts and by the solver", Build};

} // namespace
} // namespace gallery
