#include "frame/Controls.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/toolbars/UI_ButtonBar.h>
#include <qelui/controls/toolbars/UI_ToolBar.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/transfer/OS_DropTarget.h>

namespace gallery {
namespace {

constexpr float kBarWidth = 330;
constexpr float kBarHeight = 29;
constexpr float kTwoRowHeight = 56;
constexpr float kPlainHeight = 25;
constexpr float kColumnGrid = 30;
constexpr float kWellHeight = 29;
constexpr float kWellWidth = 300;
constexpr float kToolWidth = 30;
constexpr float kToolHeight = 25;
constexpr float kZoomMinimum = 60, kZoomPreferred = 160;

enum Tool : std::uint32_t { kPencil = 1, kEraser, kCrop, kZoomTool, kPlay, kPause, kStop, kZoomField };

/// The gallery's own pictures; the library's are its "SP_" ones.
struct Icons {
    utility::OS_ResourceManager resources{GetModuleHandleW(nullptr)};
    utility::LimnerImageResourceCache images;
};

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

UTF16String ToolName(std::uint32_t tool)
{
    switch (tool) {
    case kPencil:
        return L"Pencil";
    case kEraser:
        return L"Eraser";
    case kCrop:
        return L"Crop";
    case kZoomTool:
        return L"Zoom";
    case kPlay:
        return L"Play";
    case kPause:
        return L"Pause";
    case kStop:
        return L"Stop";
    case kZoomField:
        return L"Zoom field";
    default:
        return L"tool " + ToText(static_cast<double>(tool));
    }
}

const wchar_t* IconOf(std::uint32_t tool)
{
    switch (tool) {
    case kPencil:
        return L"Pencil_N";
    case kEraser:
        return L"Eraser_N";
    case kCrop:
        return L"Crop_N";
    case kZoomTool:
        return L"Zoom_N";
    case kPlay:
        return L"SP_Play_Xs_N";
    case kPause:
        return L"SP_Pause_Xs_N";
    default:
        return L"SP_Close_Xs_N";
    }
}

/// A picture tool on the bar at `column`, or only in the palette; its palette cell is its id's.
ToolBarItemInfoPtr PictureTool(std::uint32_t tool, std::int32_t column, bool active = true)
{
    return ToolBarItemInfo::CreatePictureButton(tool, 0, column, 0, tool - 1, active, IconOf(tool), L"", ToolName(tool),
                                                /*springLoaded=*/tool != kPause, /*enabled=*/true,
                                                {0, 0, kToolWidth, kToolHeight});
}

ToolBarItemInfoPtr ZoomField(std::int32_t column)
{
    return ToolBarItemInfo::CreateCustomControl(kZoomField, 0, column, 1, 1, true, L"Zoom_N", L"", ToolName(kZoomField),
                                                true, {0, 0, kZoomMinimum, kToolHeight}, kZoomMinimum,
                                                /*variableWidth=*/true, kZoomPreferred, false);
}

/// Copies, for a bar's defaults: the bar changes its own records.
ToolBarItemInfoList Copies(const ToolBarItemInfoList& items)
{
    ToolBarItemInfoList copies;
    for (const auto& info : items)
        copies.push_back(MakeRef<ToolBarItemInfo>(*info));
    return copies;
}

/// One of the gallery's pictures, or of the library's "SP_" ones, in the form that suits the theme.
const limner::ImageInterface* ThemedPicture(const Page& page, const Icons& icons, const StdString& picture)
{
    if (picture.starts_with("SP_"))
        return GetThemedLibraryImage(page.UI_GetDrawSupplier(), picture);
    const StdString themed = GetIconType() == kIconTypeLight ? picture + "_D" : picture;
    return icons.images.GetImage(&icons.resources, page.UI_GetDrawSupplier(), themed, limner::ImageFileType::PNG).get();
}

/// A bar whose pictures come from the gallery or the library, and whose clicks and editor show in the status line.
UI_ToolBarPtr MakeBar(Page& page, Icons& icons, const UTF16String& name, const ToolBarItemInfoList& items)
{
    auto bar = MakeRef<UI_ToolBar>(name);
    bar->SetGetImageFunction(page.Hold<void(UI_PictureSupplyMessage*, const UTF16String&)>(
        [&page, &icons](UI_PictureSupplyMessage* request, const UTF16String& icon) {
            request->SetImage(ThemedPicture(page, icons, UTF16to8(icon)));
        }));
    bar->SetCreateCustomControlFunction(page.Hold<UI_CustomControlWrapperPtr(const std::uint32_t&)>(
        [](const std::uint32_t& id) { return id == kZoomField ? MakeRef<ZoomTool>() : UI_CustomControlWrapperPtr(); }));
    bar->SetButtonClickNotifier(page.Hold<void(unsigned long)>(
        [&page, name](unsigned long tool) { page.Report(name + L": " + ToolName(tool)); }));
    bar->SetButtonEditorClosedNotifier(page.Hold([&page, name, bar] {
        StdString layout;
        bar->SerializeOutToString(layout);
        page.Report(name + L": editor closed, layout of " + ToText(static_cast<double>(layout.size())) + L" bytes");
    }));
    bar->AddToolBarItems(items, /*replace=*/true);
    bar->AddDefaultToolBarItems(Copies(items));
    return bar;
}

/// Fills a button bar where it can measure its segments, and adds it to the page at the size they take.
template <class Fill>
boost::intrusive_ptr<UI_ButtonBar> AddButtonBar(Page& page, const UTF16String& caption, Fill fill)
{
    const auto bar = MakeRef<UI_ButtonBar>();
    bar->UI_SetNodeID(UTF16to8(caption));
    page.ChildPushBack(bar);
    fill(*bar);
    page.ChildRemove(bar);
    const float height = bar->GetButtonbarHeight();
    page.Add(caption, bar, bar->GetButtonbarWidth(), height);
    Watch(page, bar, caption, [](const UI_ButtonBar& sender) { return ToText(sender.GetValue()); });
    return bar;
}

/// The item well in editing mode, as the button editor leaves it, with records of its own.
struct WellData {
    UTF16String name = L"Edited well";
    ToolBarItemInfoList items;
    ToolBarItemWell::ChevronMap chevron;
};

void Build(Page& page)
{
    Icons& icons = page.Keep<Icons>();

    page.BeginSection(L"Tool bars",
                      L"Click the tools; the plus button opens the button editor, where tools are dragged "
                      L"between palette and bar; narrow the window for the chevron");
    const auto centred =
        MakeBar(page, icons, L"Centred",
                {PictureTool(kPencil, -2), PictureTool(kEraser, -1), PictureTool(kCrop, 0),
                 ToolBarItemInfo::CreateToolBarSpacer(0, 1), PictureTool(kPlay, 2), PictureTool(kPause, 3),
                 PictureTool(kStop, 4), PictureTool(kZoomTool, 0, false), ToolBarItemInfo::CreatePaletteSpacer(1, 0)});
    centred->SetDownState(kPause, true);
    centred->EnableTool(kStop, false);
    page.AddWide(L"Centred, with a spacer; Pause is down and Stop disabled", centred, kBarHeight);
    page.AddPopup(L"Button editor", [centred] { centred->ShowButtonEditor(); });

    const auto left = MakeBar(page, icons, L"Left-justified",
                              {PictureTool(kPlay, 0), PictureTool(kPause, 1), PictureTool(kStop, 2),
                               PictureTool(kPencil, 0, false), ToolBarItemInfo::CreatePaletteSpacer(1, 0)});
    left->SetLeftJustify(true);
    left->SetMaxRows(2);
    left->UpdatedToolBarItems();
    // The bar is as tall as its rows, so that its plus button stands beside the last one; the cell keeps room for
    // the second row that the editor offers.
    const auto leftCell = MakeRef<UI_SubView>();
    leftCell->ChildPushBack(left);
    left->UI_Show(true);
    const auto fitRows = [left] { left->UI_SetLocalRectF({0, 0, kBarWidth, std::max(kBarHeight, left->GetHeight())}); };
    fitRows();
    left->SetResizeNotifier(page.Hold(fitRows));
    page.Add(L"Left-justified; the editor offers a second row", leftCell, kBarWidth, kTwoRowHeight);

    const auto plain = MakeBar(page, icons, L"Plain",
                               {PictureTool(kPencil, 0), PictureTool(kEraser, 1), PictureTool(kCrop, 2),
                                ToolBarItemInfo::CreateToolBarSpacer(0, 3), PictureTool(kPlay, 4)});
    plain->SetLeftJustify(true);
    plain->SetDrawPictureButtonsPlain(true);
    plain->SetGridSize(kPlainHeight, kColumnGrid);
    plain->SetDownState(kEraser, true);
    // A plain bar shows a down tool by its background alone; the library's track fill lies too near the page's own
    // colour for that, so the host gives a colour that stands out in each theme.
    const auto showDown = [plain] { plain->SetDownColor(kEraser, GetColor(kColorPanelOutlineInactive)); };
    showDown();
    InstallThemeChangedFunction(page.Hold(showDown));
    page.Add(L"Plain, on a column grid; Eraser is down", plain, kBarWidth, kPlainHeight);

    page.NewRow();
    const auto zoom =
        MakeBar(page, icons, L"Variable width", {PictureTool(kPlay, 0), ZoomField(1), PictureTool(kStop, 2)});
    zoom->SetLeftJustify(true);
    page.AddWide(L"A custom field that takes the room to spare", zoom, kBarHeight);

    const auto disabled =
        MakeBar(page, icons, L"Disabled", {PictureTool(kPlay, -1), PictureTool(kPause, 0), PictureTool(kStop, 1)});
    disabled->DisableAllTools(true);
    disabled->EnableToolbarCustomization(false);
    page.Add(L"All tools disabled, not customisable", disabled, kBarWidth, kBarHeight);

    WellData& data = page.Keep<WellData>();
    data.items = {PictureTool(kPlay, -1), PictureTool(kPause, 0), ToolBarItemInfo::CreateToolBarSpacer(0, 1),
                  PictureTool(kStop, 2)};
    auto well = MakeRef<ToolBarItemWell>(data.name, ControlListener(), UI_PicturePopupPtr(), data.chevron, data.items);
    well->SetGetImageFunction(page.Hold<void(UI_PictureSupplyMessage*, const UTF16String&)>(
        [&page](UI_PictureSupplyMessage* request, const UTF16String& name) {
            request->SetImage(GetThemedLibraryImage(page.UI_GetDrawSupplier(), UTF16to8(name)));
        }));
    page.Add(L"An item well being edited", well, kWellWidth, kWellHeight);
    well->UpdatedToolBarItems();
    well->SetDownState(kPause, true);
    well->SetEditingMode(true);

    page.BeginSection(L"Button bars", L"Click a segment; the first bar takes the focus, then Left and Right move it");
    const auto texts = AddButtonBar(page, L"Period", [](UI_ButtonBar& bar) {
        for (const auto& [text, value] :
             {std::pair(L"Day", 1.0), std::pair(L"Week", 2.0), std::pair(L"Month", 3.0), std::pair(L"Year", 4.0)})
            bar.AddTextButton(text, value);
        bar.SetValue(2);
        bar.UI_SetButtonEnabled(3, false);
    });
    texts->SetWantsKeyboardFocus(true);
    AddButtonBar(page, L"Tools", [&page, &icons](UI_ButtonBar& bar) {
        double value = 1;
        for (const char* picture : {"Pencil_N", "Eraser_N", "Crop_N", "Zoom_N"})
            bar.AddImageButton(
                HoldListener<UI_PictureSupplyMessage>(page.GetHeldFunctions(),
                                                      [&page, &icons, picture](UI_PictureSupplyMessage* request) {
                                                          request->SetImage(ThemedPicture(page, icons, picture));
                                                      }),
                value++);
        bar.SetValue(1);
        bar.UI_SetButtonEnabled(4, false);
    });
    AddButtonBar(page, L"Disabled", [](UI_ButtonBar& bar) {
        bar.AddTextButton(L"On", 1);
        bar.AddTextButton(L"Off", 0);
        bar.SetValue(1);
        bar.UI_SetEnabled(false);
    });

    // The window takes the tools dropped on a bar while the page shows.
    if (auto* window = dynamic_cast<OS_Window*>(page.UI_GetRootNode()))
        page.Keep<datatransfer::OS_DropTarget>().RegisterWindow(window);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"toolbars", L"Tool bars, their button editor and button bars",
                       Build};

} // namespace
} // namespace gallery
