#include "frame/Controls.h"

#include <qelui/controls/toolbars/UI_ToolBoxT.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>

#include <boost/smart_ptr/shared_ptr.hpp>

namespace gallery {
namespace {

/// The gallery's own tool pictures, read from its program; the tool records point to both without owning them.
struct Icons {
    utility::OS_ResourceManager resources{GetModuleHandleW(nullptr)};
    utility::LimnerImageResourceCache images;
};

enum Tools : short { kPencil = 1, kEraser, kZoom, kCrop, kPlay, kPause, kStop, kCircle, kSquare, kTriangle };

/// A tool with the gallery's own pictures: each has a rollover form, and both have dark forms.
ToolBoxItemInfo OwnTool(Icons& icons, short value, const wchar_t* name, const wchar_t* shortcut)
{
    ToolBoxItemInfo info;
    info.mToolValue = value;
    info.mDescription = name;
    info.mShortcut = shortcut;
    info.mToolTip = UTF16String(name) + L" (" + shortcut + L")";
    info.mNormalImage = UTF16String(name) + L"_N";
    info.mRolloverImage = UTF16String(name) + L"_R";
    info.mDarkNormalImage = info.mNormalImage + L"_D";
    info.mDarkRolloverImage = info.mRolloverImage + L"_D";
    const auto notOwned = [](const void*) {};
    info.mResourceManager.reset(&icons.resources, notOwned);
    info.mImageCache.reset(&icons.images, notOwned);
    return info;
}

/// A tool with a picture of its own name, from the gallery or, for the library's, without a rollover form.
ToolBoxItemInfo PictureTool(Icons* icons, short value, const wchar_t* name, const UTF16String& picture)
{
    ToolBoxItemInfo info;
    info.mToolValue = value;
    info.mDescription = name;
    info.mToolTip = name;
    info.mNormalImage = info.mRolloverImage = picture;
    info.mDarkNormalImage = info.mDarkRolloverImage = picture + L"_D";
    if (icons) {
        const auto notOwned = [](const void*) {};
        info.mResourceManager.reset(&icons->resources, notOwned);
        info.mImageCache.reset(&icons->images, notOwned);
    }
    return info;
}

UTF16String ToolName(const UI_ToolBox& box, short tool)
{
    const auto& tools = box.EnumerateTools();
    const auto it = tools.find(tool);
    return it == tools.end() ? UTF16String(L"none") : it->second->GetToolInfo(tool).mDescription;
}

void Watch(Page& page, UI_ToolBox& box, const UTF16String& name)
{
    box.NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), [&page, &box, name] {
        page.Report(name + L": " + ToolName(box, box.GetSelectedTool()));
    }));
    box.SetDoubleClickNotifier(page.Hold<void(short)>(
        [&page, &box, name](short tool) { page.Report(name + L": double click on " + ToolName(box, tool)); }));
}

void AddBox(Page& page, const UTF16String& caption, const UI_ToolBoxPtr& box)
{
    const RectF size = box->UI_GetLocalRectF();
    page.Add(caption, box, size.width, size.height);
}

void Build(Page& page)
{
    auto& icons = page.Keep<Icons>();

    page.BeginSection(L"Tool boxes",
                      L"Click a tool; hold a tool with a corner triangle for its flyout; Alt-click takes the next one");
    // Two groups in two columns: drawing tools, and the library's media pictures.
    const auto drawing = MakeRef<UI_ToolBox>();
    Watch(page, *drawing, L"Drawing");
    drawing->SetColumns(2);
    drawing->AddToolGroup({{OwnTool(icons, kPencil, L"Pencil", L"P")},
                           {OwnTool(icons, kEraser, L"Eraser", L"E")},
                           {OwnTool(icons, kZoom, L"Zoom", L"Z"), OwnTool(icons, kCrop, L"Crop", L"C")}});
    drawing->AddToolGroup({{PictureTool(nullptr, kPlay, L"Play", L"SP_Play_Xs_N"),
                            PictureTool(nullptr, kPause, L"Pause", L"SP_Pause_Xs_N")},
                           {PictureTool(nullptr, kStop, L"Stop", L"SP_Close_Xs_N")}});
    drawing->SetSelectedTool(kPencil);
    AddBox(page, L"Two groups, torn off into a window", drawing);
    // The torn-off window belongs to the window that shows the page.
    drawing->SetTopLevelParentWindow(&page);

    // A group whose tear-off goes to the host, and a tool that is disabled.
    const auto shapes = MakeRef<UI_ToolBox>();
    Watch(page, *shapes, L"Shapes");
    shapes->SetTearOffButtonClickNotifier(page.Hold<void(short, RectF)>([&page](short group, RectF rect) {
        page.Report(L"Shapes: torn off group " + ToText(group) + L" at " + ToText(static_cast<int>(rect.x)) + L", " +
                    ToText(static_cast<int>(rect.y)));
    }));
    shapes->AddToolGroup({{PictureTool(&icons, kCircle, L"Circle", L"GalleryShape_Circle_N"),
                           PictureTool(&icons, kSquare, L"Square", L"GalleryShape_Square_N"),
                           PictureTool(&icons, kTriangle, L"Triangle", L"GalleryShape_Triangle_N")},
                          {PictureTool(nullptr, kStop + 20, L"Disabled", L"SP_Close_Xs_N")}});
    shapes->EnumerateTools().at(kStop + 20)->SetDisabled(true);
    shapes->SetSelectedTool(kSquare);
    AddBox(page, L"Tear-off to the host, one disabled", shapes);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"toolboxes", L"Tool boxes, their flyouts and torn-off windows",
                       Build};

} // namespace
} // namespace gallery
