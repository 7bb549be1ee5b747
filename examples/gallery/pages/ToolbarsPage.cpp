#include "frame/Controls.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/toolbars/ToolBarItemWell.h>

namespace gallery {
namespace {

constexpr float kWellWidth = 360;
constexpr float kWellHeight = 29;
constexpr float kPlainHeight = 25;
constexpr float kColumnGrid = 30;
constexpr std::uint32_t kPlay = 1, kPause = 2, kStop = 3, kZoom = 4;
constexpr float kZoomMinimum = 60, kZoomPreferred = 120;

/// A host's custom tool: a slider that takes what room its row has to spare.
class ZoomTool : public UI_CustomControlWrapper {
public:
    ZoomTool()
    {
        mSlider->SetValue(50);
        mSlider->UI_Show(true);
        ChildPushBack(mSlider);
    }

    void PlaceControls() override
    {
        const RectF bounds = UI_GetLocalRectF();
        mSlider->UI_SetLocalRectF({bounds.x + 4, bounds.y + 4, std::max(bounds.width - 8, 0.0f), bounds.height - 8});
    }

private:
    boost::intrusive_ptr<UI_Slider> mSlider = MakeRef<UI_Slider>(SliderDirection::X_POINTER_UP, /*hasBorder=*/false);
};

/// What a well needs to outlive it: its name, the records and the chevron's map.
struct WellData {
    UTF16String name;
    ToolBarItemInfoList items;
    ToolBarItemWell::ChevronMap chevron;
};

ToolBarItemInfoPtr Tool(std::uint32_t id, std::int32_t column, const wchar_t* icon, const wchar_t* tip,
                        bool springLoaded = true)
{
    return ToolBarItemInfo::CreatePictureButton(id, 0, column, 0, static_cast<std::uint32_t>(id), /*active=*/true, icon,
                                                L"", tip, springLoaded, /*enabled=*/true, {0, 0, 30, 25});
}

ToolBarItemInfoList Transport()
{
    return {Tool(kPlay, -1, L"SP_Play_Xs_N", L"Play"), Tool(kPause, 0, L"SP_Pause_Xs_N", L"Pause", false),
            Tool(kStop, 1, L"SP_Close_Xs_N", L"Stop")};
}

/// The same tools from column 0 on, for wells whose anchor is the left edge.
ToolBarItemInfoList TransportFromLeft()
{
    auto items = Transport();
    for (const auto& info : items)
        info->SetColumn(info->GetColumn() + 1);
    return items;
}

ToolBarItemWellPtr AddWell(Page& page, const UTF16String& caption, ToolBarItemInfoList items,
                           std::function<void(ToolBarItemWell&)> setUp = nullptr, float height = kWellHeight,
                           bool editing = false)
{
    WellData& data = page.Keep<WellData>(WellData{caption, std::move(items), {}});
    const auto clicked = HoldListener(page.GetHeldFunctions(), [&page, caption](UI_NodeMessage* message) {
        const auto* change = dynamic_cast<UI_ButtonChangedMessage*>(message);
        const UI_Node* button = change ? change->GetControl() : nullptr;
        if (const auto* item = button ? dynamic_cast<const ToolBarItem*>(button->UI_GetParentNode()) : nullptr)
            page.Report(caption + L": tool " + ToText(static_cast<long>(item->GetToolID())));
    });
    auto well = MakeRef<ToolBarItemWell>(data.name, clicked, UI_PicturePopupPtr(), data.chevron, data.items);
    // The tools' pictures are the library's, in the form that suits the theme.
    well->SetGetImageFunction(page.Hold<void(UI_PictureSupplyMessage*, const UTF16String&)>(
        [&page](UI_PictureSupplyMessage* request, const UTF16String& name) {
            request->SetImage(GetThemedLibraryImage(page.UI_GetDrawSupplier(), UTF16to8(name)));
        }));
    well->SetCreateCustomControlFunction(page.Hold<UI_CustomControlWrapperPtr(const std::uint32_t&)>(
        [](const std::uint32_t& id) { return id == kZoom ? MakeRef<ZoomTool>() : UI_CustomControlWrapperPtr(); }));
    if (setUp)
        setUp(*well);
    page.Add(caption, well, kWellWidth, height);
    well->UpdatedToolBarItems();
    // The items are made afresh outside editing mode.
    well->SetEditingMode(editing);
    return well;
}

void Build(Page& page)
{
    page.BeginSection(L"Item wells", L"Click the tools; the left pair latches, the right one springs back");
    AddWell(page, L"Centred on column 0", Transport(), [](ToolBarItemWell& well) { well.SetDownState(kPause, true); });
    AddWell(
        page, L"Left-justified, with a spacer",
        [] {
            auto items = TransportFromLeft();
            items.push_back(ToolBarItemInfo::CreateToolBarSpacer(0, 3));
            items.push_back(Tool(5, 4, L"SP_Play_Xs_N", L"Play again"));
            return items;
        }(),
        [](ToolBarItemWell& well) { well.SetLeftJustify(true); });
    page.NewRow();
    AddWell(page, L"Enabled, disabled and down", Transport(), [](ToolBarItemWell& well) {
        well.EnableTool(kStop, false);
        well.SetDownState(kPause, true);
    });
    AddWell(
        page, L"Plain, on a column grid", Transport(),
        [](ToolBarItemWell& well) {
            well.SetDrawPictureButtonsPlain(true);
            well.SetGridSize(kPlainHeight, kColumnGrid);
            well.SetDownState(kPause, true);
        },
        kPlainHeight);

    page.BeginSection(L"Custom tools and editing",
                      L"Drag the tools of the edited well to move them, off it to remove them");
    AddWell(
        page, L"A variable-width custom tool",
        [] {
            auto items = TransportFromLeft();
            items.push_back(ToolBarItemInfo::CreateCustomControl(kZoom, 0, 3, 0, kZoom, true, L"SP_Play_Xs_N", L"",
                                                                 L"Zoom", true, {0, 0, kZoomMinimum, 25}, kZoomMinimum,
                                                                 /*variableWidth=*/true, kZoomPreferred, false));
            return items;
        }(),
        [](ToolBarItemWell& well) { well.SetLeftJustify(true); });
    AddWell(
        page, L"Being edited",
        [] {
            auto items = Transport();
            items.push_back(ToolBarItemInfo::CreateToolBarSpacer(0, 2));
            return items;
        }(),
        [](ToolBarItemWell& well) { well.SetDownState(kPause, true); }, kWellHeight, /*editing=*/true);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"toolbars", L"Tool bars and their item wells", Build};

} // namespace
} // namespace gallery
