#include "frame/Controls.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/popups/UI_PathAtomButton.h>
#include <qelui/controls/popups/UI_PathBar.h>
#include <qelui/controls/popups/UI_PicturePopupListBox.h>
#include <qelui/controls/popups/UI_PopupListBox.h>

namespace gallery {
namespace {

constexpr float kBarHeight = 24;
constexpr float kNarrowBarWidth = 300;
constexpr float kShortBarWidth = 420;
constexpr float kPopupWidth = 140, kPopupHeight = 22;
constexpr int kListWidth = 160, kListHeight = 200;
constexpr float kPicturePopupWidth = 40;
const wchar_t* const kColours[] = {L"Red", L"Orange", L"Yellow", L"", L"Green", L"Blue", L"Violet"};
const wchar_t* const kRecentSearches[] = {L"garden plans", L"north beds", L"tomatoes", L"compost", L"seed catalogue"};

struct Folder {
    const wchar_t* name;
    bool hasSubfolders;
};

const std::vector<Folder> kLongPath = {{L"This PC", false}, {L"Local Disk (C:)", false}, {L"Users", false},
                                       {L"Ann", false},     {L"Pictures", false},        {L"Holidays", false},
                                       {L"2026", false},    {L"Coast", false},           {L"Best of the week", false}};
const std::vector<Folder> kPathWithArrows = {
    {L"Projects", true}, {L"Garden", true}, {L"Plans", true}, {L"Beds", false}, {L"North", false}};

/// The flyout of an atom's own arrow, kept until a zero-second timer after its answer.
struct OpenFolders {
    UI_IconFlyoutMenuPtr menu;
    UI_PathBarPtr bar;
    long releaseTimer = 0;
};

UI_PathBarPtr AddBar(Page& page, OpenFolders& open, const UTF16String& caption, const std::vector<Folder>& path,
                     std::size_t depressed, float width, std::function<void(UI_PathBar&)> setUp = nullptr)
{
    auto bar = MakeRef<UI_PathBar>();
    // The library's own tip only tells a host to give the atoms tips of its own; the page's folders need none.
    bar->SetAtomToolTips(false);
    if (setUp)
        setUp(*bar);
    const UI_PathBarPtr held = bar;
    const auto answer = page.Hold<void(UI_NodeMessage*)>([&page, &open, caption](UI_NodeMessage* message) {
        const auto* const changed = dynamic_cast<IconFlyoutMenuChangedMessage*>(message);
        page.Report(caption + L": " +
                    (changed && changed->GetItemIndex() >= 0 ? L"subfolder " + ToText(changed->GetItemIndex())
                                                             : UTF16String(L"no subfolder")));
        if (open.bar)
            open.bar->PopupWindowClosing();
        page.UI_InstallTimer(0, open.releaseTimer);
    });
    // The names are the page's: the function outlives no page.
    const auto act =
        page.Hold<bool(const UI_PathBarAction&)>([&page, &open, caption, path, answer](const UI_PathBarAction& action) {
            const auto* const folder = static_cast<const Folder*>(action.GetData());
            if (action.GetAction() == PathBarAction::AtomClicked) {
                page.Report(caption + L": " + folder->name + L" (atom " + ToText(action.GetPathAtomIndex()) + L")");
                return false;
            }
            const limner::SupplierInterface* const supplier = page.UI_GetDrawSupplier();
            if (!supplier || (open.menu && open.menu->IsFlyoutShown()))
                return false;
            const auto menu = MakeRef<UI_IconFlyoutMenu>(answer, supplier, UI_NodePtr(&page), /*useScrollBar=*/false);
            std::vector<BasicFlyoutMenuItemPtr> rows;
            for (const wchar_t* name : {L"Drafts", L"Photos", L"Receipts"}) {
                auto model = MakeRef<BasicMenuItem>(static_cast<long>(rows.size()), name, L"");
                rows.push_back(MakeRef<TextFlyoutMenuItem>(model, false, *UI_NodeManager::Get()->GetResourceManager(),
                                                           *UI_NodeManager::Get()->GetLimnerImageResourceCache()));
            }
            menu->AddButtons(rows);
            open.menu = menu;
            open.bar = UI_PathBarPtr(const_cast<UI_PathBar*>(action.GetContainer()));
            page.Report(caption + L": subfolders of " + folder->name);
            menu->DoFlyout(*action.GetPopupRect());
            return true;
        });
    bar->SetActionFunc(act);
    {
        // The bar hands the folders back as the atoms' data.
        const auto& folders = page.Keep<std::vector<Folder>>(path);
        const UI_ScUpdatePathBar batch(bar.get());
        for (std::size_t i = 0; i < folders.size(); ++i)
            bar->AddPathAtom(nullptr, folders[i].name, const_cast<Folder*>(&folders[i]), nullptr,
                             folders[i].hasSubfolders, i == depressed);
    }
    page.Add(caption, bar, width, kBarHeight);
    return held;
}

UI_PopupListBoxPtr MakeListPopup(Page& page, PopupType type)
{
    const auto popup = MakeRef<UI_PopupListBox>(kListWidth, kListHeight);
    popup->SetPopupType(type);
    for (const wchar_t* colour : kColours)
        popup->AddItem(colour);
    popup->SetValue(1);
    popup->SyncListBoxFromPopup();
    return Watch(page, popup, L"List popup", [](const UI_PopupListBox& shown) { return shown.GetValueString(); });
}

UI_PicturePopupListBoxPtr MakePictureList(Page& page)
{
    const auto popup = MakeRef<UI_PicturePopupListBox>();
    // Picture requests carry no supplier: the page's draws the library's picture.
    popup->SetImageSupplyFunction(
        HoldListener<UI_PictureSupplyMessage>(page.GetHeldFunctions(), [&page](UI_PictureSupplyMessage* request) {
            request->SetImage(GetThemedLibraryImage(page.UI_GetDrawSupplier(), "SP_Info_Sm_N"));
        }));
    popup->SetDrawDivider(true);
    popup->SetUseRecommendedPopupSize(true);
    popup->SetPopupWidth(kListWidth);
    for (const wchar_t* search : kRecentSearches)
        popup->GetPopupList()->AppendItem(search);
    return Watch(page, popup, L"Recent searches", [](const UI_PicturePopupListBox& shown) {
        const auto& selected = shown.GetPopupList()->GetSelectedItems();
        return selected.empty() ? UTF16String(L"none") : UTF16String(kRecentSearches[*selected.begin()]);
    });
}

void AddListPopups(Page& page)
{
    page.BeginSection(L"Popup list boxes",
                      L"Open one, move with the arrows or the mouse; Return or a click chooses, Escape cancels");
    page.Add(L"Plain", MakeListPopup(page, PopupType::Plain), kPopupWidth, kPopupHeight);
    page.Add(L"Completing", MakeListPopup(page, PopupType::Completing), kPopupWidth, kPopupHeight);
    page.Add(L"disabled", MakeListPopup(page, PopupType::Plain), kPopupWidth, kPopupHeight)->SetDisabled(true);
    page.Add(L"unknown", MakeListPopup(page, PopupType::Plain), kPopupWidth, kPopupHeight)->SetValueUnknown();
    page.NewRow();
    const UI_PicturePopupListBoxPtr pictures =
        page.Add(L"Picture, recent searches", MakePictureList(page), kPicturePopupWidth, kPopupHeight);
    const auto above = page.Add(L"Opens above", MakePictureList(page), kPicturePopupWidth, kPopupHeight);
    above->SetShowPopupAbove(true);
    page.Add(L"disabled", MakePictureList(page), kPicturePopupWidth, kPopupHeight)->SetDisabled(true);
    page.AddAction(L"Show for 3 seconds", [&page, pictures] {
        // A list that a host has taken off the page has no window to open over, and showing it would raise.
        if (pictures->UI_GetRootNode() == page.UI_GetRootNode())
            pictures->ShowPopup(/*autoClose=*/true, /*forceUpdate=*/false);
    });
}

void Build(Page& page)
{
    auto& open = page.Keep<OpenFolders>();
    open.releaseTimer = UI_NodeManager::Get()->GetUniqueTimerID();
    page.UI_InstallTimerNotifyFunction(page.Hold<bool(long)>([&page, &open](long id) {
        if (id != open.releaseTimer)
            return false;
        page.UI_RemoveTimer(id);
        if (open.menu && !open.menu->IsFlyoutShown()) {
            open.menu.reset();
            open.bar.reset();
        }
        return true;
    }));

    page.BeginSection(L"Path bars",
                      L"Click an atom, drag or turn the wheel to scroll, click \"...\" for the whole path");
    AddBar(page, open, L"Downstream on the left, the last depressed", kLongPath, kLongPath.size() - 1, kNarrowBarWidth);
    AddBar(page, open, L"Downstream on the right", kLongPath, 2, kNarrowBarWidth,
           [](UI_PathBar& bar) { bar.SetDownstreamOnLeft(false); });
    page.NewRow();
    AddBar(page, open, L"Atoms with arrows of their own", kPathWithArrows, 3, kShortBarWidth);
    AddBar(page, open, L"Without dimming or divider", kPathWithArrows, 1, kNarrowBarWidth, [](UI_PathBar& bar) {
        bar.SetDownstreamDimmed(false);
        bar.SetHasBottomDivider(false);
    });
    page.NewRow();
    const UI_PathBarPtr disabled = AddBar(page, open, L"Disabled", kPathWithArrows, 4, kNarrowBarWidth);
    disabled->UI_SetDisabled(true);
    AddBar(page, open, L"Nothing depressed", kPathWithArrows, kPathWithArrows.size(), kShortBarWidth);

    AddListPopups(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"paths", L"Path bars and popup list boxes", Build};

} // namespace
} // namespace gallery
