/*
 * Fills one gallery page with tab containers, a panel container, tab wells and a modal dialog that
 * contains tabs. The containers manage their pages themselves and mostly just report to the page,
 * while a tab well sends actions to a WellHost, which reports them and then changes the well. Each
 * host is kept by the page and is made before its well, because the well's constructor needs the
 * callback; SetWell then closes the circle. Menus and the dialog run while the page could go away,
 * so the code checks a weak reference before using the page again.
 */
#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/tabs/UI_PanelContainer.h>
#include <qelui/controls/tabs/UI_TabContainer.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/controls/tabs/UI_TabWellFlyout.h>
#include <qelui/controls/tabs/UI_TablessDragger.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace gallery {
namespace {

using utility::OS_MenuPtr;

constexpr float kNarrowWidth = 250, kWideWidth = 230, kContainerHeight = 110;
constexpr float kWellWidth = 560, kFlatWidth = 240;
constexpr int kManyPages = 12;
constexpr PointF kDialogSize{360, 220};
constexpr float kDialogMargin = 12, kOkWidth = 80, kOkHeight = 22;

struct ActionLabel {
    TabItemAction action;
    const wchar_t* label;
};
constexpr ActionLabel kActionLabels[] = {
    {TabItemAction::TabClicked, L"clicked"},
    {TabItemAction::DragHoverFront, L"drag hover"},
    {TabItemAction::FlyoutClicked, L"flyout pressed"},
    {TabItemAction::CloseClicked, L"close"},
    {TabItemAction::MultitabPopup, L"panel list"},
    {TabItemAction::FlyoutMenu, L"panel menu"},
    {TabItemAction::BroughtToFront, L"brought to front"},
    {TabItemAction::SentToBack, L"sent to back"},
    {TabItemAction::LockClicked, L"lock"},
    {TabItemAction::ContextClick, L"context click"},
    {TabItemAction::WheelSelect, L"wheel"},
};

const wchar_t* ActionName(TabItemAction action)
{
    // A linear search by the action member. An action that is not in the table gets "?", so the
    // table may lag behind the enumeration without harm to the report.
    const auto found = std::ranges::find(kActionLabels, action, &ActionLabel::action);
    return found == std::end(kActionLabels) ? L"?" : found->label;
}

/// A page that shows its name on a shaded panel.
class NamedPage : public UI_TabView {
public:
    explicit NamedPage(const UTF16String& name) { SetName(name); }

    // The base class draws last, so whatever it paints lands on top of the shaded panel and the
    // name.
    void UI_Draw(Limner* limner) const override
    {
        const RectF bounds = UI_GetLocalRectF();
        limner->GetSurface()->PaintRect(Shade(*this, kPanelShade), bounds);
        PaintText(*this, limner, GetName(), bounds, TextStyle::Caption, TextAlignment::Center);
        UI_TabView::UI_Draw(limner);
    }
};

boost::intrusive_ptr<UI_TabContainer> MakeTabContainer(Page& page, const UTF16String& name, int pages)
{
    const auto container = MakeRef<UI_TabContainer>();
    // The page holds the callback, which outlives this function, so the name is copied into it. It
    // answers true for every index and so refuses no page.
    container->SetRequestTabClickedNotify(page.Hold<bool(const boost::intrusive_ptr<UI_TabContainer>&, std::uint64_t)>(
        [&page, name](const boost::intrusive_ptr<UI_TabContainer>&, std::uint64_t index) {
            page.Report(name + L": page " + ToText(static_cast<double>(index + 1)) + L" asked for");
            return true;
        }));
    // Names count from 1 and indexes from 0: index 0 is "Page 1", which is why the report above
    // adds one.
    for (int i = 1; i <= pages; ++i)
        container->AddTab(MakeRef<NamedPage>(L"Page " + std::to_wstring(i)));
    return container;
}

void AddContainers(Page& page)
{
    page.BeginSection(L"Tab and panel containers", L"Click a tab or a name to show its page; with many tabs the thin "
                                                   L"bar above them scrolls the row.");
    page.Add(L"Twelve pages", MakeTabContainer(page, L"Twelve pages", kManyPages), kNarrowWidth, kContainerHeight);
    const auto few = MakeTabContainer(page, L"Three pages", 3);
    // Puts the first page in front explicitly, whichever one the adding left there.
    few->BringTabToFront(0);
    page.Add(L"Three pages", few, kWideWidth, kContainerHeight);

    const auto panels = MakeRef<UI_PanelContainer>();
    for (const auto& [name, size] : {std::pair(L"General", PointF(160, 90)), std::pair(L"Colours", PointF(140, 110)),
                                     std::pair(L"Advanced", PointF(150, 80))}) {
        const auto panel = MakeRef<NamedPage>(name);
        panel->UI_SetLocalRectF({0, 0, size.x, size.y});
        panels->AddTab(panel);
    }
    panels->DisplayTab(0);
    // The capture is a counted reference, so the container lives at least as long as this held
    // callback. The selection is passed on before the report reads the index.
    panels->GetList()->SetItemSelectedCallback(page.Hold<void(ui::ModKeys)>([&page, panels](ui::ModKeys keys) {
        panels->HandleListSelection(keys);
        page.Report(L"Panel container: page " + ToText(static_cast<double>(panels->GetSelectedListItemIndex() + 1)));
    }));
    // The size is worked out from the pages, which have different sizes of their own, so it is
    // asked for once all three are in.
    const RectF size = panels->RecalculateSize();
    page.Add(L"Pages chosen from a list", panels, size.width, size.height);
}

/// Answers a well's reports as a panel group would, and shows each on the status line.
class WellHost {
public:
    WellHost(Page& page, UTF16String name) : mPage(page), mName(std::move(name)) {}

    // The callback captures this, so the host must stay at one address for as long as the callback
    // can run. That is why hosts are created through page.Keep and not as locals.
    TabItemActionCallback MakeCallback()
    {
        return mPage.Hold<void(TabItemAction, int, const Rect32*)>(
            [this](TabItemAction action, int index, const Rect32*) { Answer(action, index); });
    }

    // Until this is called there is no well to act on, and Answer drops whatever arrives without a
    // report.
    void SetWell(boost::intrusive_ptr<UI_TabWell> well) { mWell = std::move(well); }

private:
    void Answer(TabItemAction action, int index)
    {
        UI_TabWell* well = mWell.get();
        if (!well)
            return;
        mPage.Report(mName + L": " + ActionName(action) + L" " + ToText(index));
        const auto tab = static_cast<UI_TabWell::TabIndex>(index);
        // The sign is tested on the original int, so a negative index is refused whatever the cast
        // made of it. The report above still shows such an index; only the changes are skipped.
        const bool valid = index >= 0 && tab < well->GetTabCount();
        switch (action) {
        case TabItemAction::TabClicked:
        case TabItemAction::WheelSelect:
        case TabItemAction::DragHoverFront:
            // The well only says what was asked for; the tab comes to the front because the host
            // does it here.
            if (valid)
                well->SetFrontmost(index);
            break;
        case TabItemAction::CloseClicked:
            if (valid)
                well->RemoveTab(tab);
            break;
        case TabItemAction::LockClicked:
            if (valid)
                well->SetLocked(tab, !well->GetLocked(tab));
            break;
        case TabItemAction::FlyoutMenu:
            // This menu belongs to the whole well, so the index does not matter. It needs a well
            // that was made with showsFlyout set, since the flyout is dereferenced.
            ShowMenu(*well->GetFlyout()->GetTabWellFlyoutButton(), {L"Close panel", L"Close group", L"Undock"});
            break;
        case TabItemAction::MultitabPopup:
            if (valid)
                ShowMenu(*well->GetTabItem(tab)->ChildGet(3), {L"Layers", L"Channels", L"Paths"});
            break;
        // The remaining actions, such as "brought to front" or "context click", are only reported.
        default:
            break;
        }
    }

    void ShowMenu(const UI_Node& under, std::initializer_list<const wchar_t*> items)
    {
        const OS_MenuPtr menu = utility::CreateOSMenu();
        // Numbering starts at 1 because 0 is the result for a menu closed without a choice.
        unsigned long id = 1;
        for (const wchar_t* item : items)
            menu->AppendItem(item, id++);
        // The menu blocks until it is closed, and the page may be destroyed meanwhile, taking this
        // host with it. The check therefore guards mName as much as mPage, and Answer touches no
        // member after ShowMenu returns.
        const UI_WeakNodeRef pageRef(&mPage);
        const unsigned long chosen = UI_DoPopupMenu(*menu, under, under.UI_GetLocalRectF(), /*beside=*/false);
        if (pageRef.Get())
            mPage.Report(mName + L": " + (chosen ? menu->GetItemIDText(chosen) : UTF16String(L"menu dismissed")));
    }

    Page& mPage;
    UTF16String mName;
    boost::intrusive_ptr<UI_TabWell> mWell;
};

void AddWells(Page& page)
{
    page.BeginSection(L"Tab wells", L"Click, close, lock, turn the wheel over the tabs, open the panel menu at the "
                                    L"right or the panel list of the front multitab tab.");
    WellHost& host = page.Keep<WellHost>(page, L"Panel group");
    const auto well = MakeRef<UI_TabWell>(host.MakeCallback(), /*showsFlyout=*/true);
    // Comes before the first AddTab, so that any action raised during the set-up already finds its
    // well.
    host.SetWell(well);
    well->AddTab(0, L"Plain", false, true, false);
    well->AddTab(1, L"Coloured", true, true, false);
    well->UpdateTabColor(1, {0.85f, 0.35f, 0.2f, 1});
    well->AddTab(2, L"Locked", true, true, false);
    well->SetLockable(2, true);
    well->SetLocked(2, true);
    well->AddTab(3, L"Closable", true, true, false);
    well->AddTab(4, L"Multitab", true, true, false);
    well->SetMultitab(4, true);
    well->UpdateTabToolTip(4, L"Several panels share this tab");
    well->AddTab(5, L"Green", true, true, false);
    well->UpdateTabColor(5, {0.3f, 0.7f, 0.35f, 1});
    // Brings each of the six tabs to the front once; the count has to match the AddTab calls
    // above.
    for (int i = 0; i < 6; ++i)
        well->SetFrontmost(i);
    // Ends on the multitab tab, whose panel list is offered only while it is in front, so it can
    // be tried at once.
    well->SetFrontmost(4);
    // The owner gives the well the height that it asks for at its width.
    page.Add(L"With a flyout", well, kWellWidth, well->GetTabWellHeight(static_cast<long>(kWellWidth)));

    WellHost& flatHost = page.Keep<WellHost>(page, L"Flat well");
    const auto flat = MakeRef<UI_TabWell>(flatHost.MakeCallback(), /*showsFlyout=*/false);
    flatHost.SetWell(flat);
    flat->SetShowTabsOnly(true);
    for (const wchar_t* name : {L"Layout", L"Type", L"Colour"})
        flat->AddTab(flat->GetTabCount(), name, false, false, false);
    page.Add(L"Flat, as in a dialog", flat, kFlatWidth, UI_TabWell::GetTabWellItemHeight());

    page.BeginSection(L"Tabless forms", L"A well whose only tab allows it shows a grip alone; so does a dragger.");
    WellHost& sideHost = page.Keep<WellHost>(page, L"Vertical well");
    const auto side = MakeRef<UI_TabWell>(sideHost.MakeCallback(), /*showsFlyout=*/false);
    sideHost.SetWell(side);
    side->SetTabWellIsVertical(true);
    side->AddTab(0, L"Tools", false, true, /*allowsTabless=*/true);
    // The well is turned on its side, so its tabless height serves as the width.
    page.Add(L"Vertical, tabless", side, UI_TabWell::kTablessHeight, 60);

    WellHost& lowHost = page.Keep<WellHost>(page, L"Tabless well");
    const auto low = MakeRef<UI_TabWell>(lowHost.MakeCallback(), /*showsFlyout=*/false);
    lowHost.SetWell(low);
    low->AddTab(0, L"Navigator", false, true, /*allowsTabless=*/true);
    page.Add(L"Horizontal, tabless", low, 160, low->GetTabWellHeight(0));

    const auto dragger = MakeRef<UI_TablessDragger>(
        page.Hold<void(TabItemAction, int, const Rect32*)>([&page](TabItemAction action, int index, const Rect32*) {
            page.Report(UTF16String(L"Tabless dragger: ") + ActionName(action) + L" " + ToText(index));
        }));
    page.Add(L"Tabless dragger", dragger, 12, 40);
}

void OpenDialog(Page& page)
{
    const auto dialog = MakeRef<UI_Dialog>(page.UI_GetDrawSupplier(), L"Tabs in a dialog", PointF(), kDialogSize,
                                           /*resizable=*/false, &page, /*center=*/true);
    UI_Node& content = *dialog->GetDialogViewContainer();
    const auto tabs = MakeTabContainer(page, L"Dialog tabs", 3);
    // The tabs get 336 by 162: from 12 to 174 downwards, then a margin of 12, the button from 186
    // to 208, and a last margin of 12 to the dialog's 220.
    Place(content, tabs,
          {kDialogMargin, kDialogMargin, kDialogSize.x - 2 * kDialogMargin,
           kDialogSize.y - 3 * kDialogMargin - kOkHeight});
    const auto ok = Place(
        content, MakeRef<UI_TextButton>(),
        {kDialogSize.x - kDialogMargin - kOkWidth, kDialogSize.y - kDialogMargin - kOkHeight, kOkWidth, kOkHeight});
    ok->SetText(L"OK");
    dialog->SetButtons(ok, nullptr);
    // RunModal returns only when the dialog has closed, and by then the page may be gone, so it is
    // reached through the weak reference.
    const UI_WeakNodeRef pageRef(&page);
    dialog->RunModal();
    if (pageRef.Get())
        page.Report(L"Tabs in a dialog: closed");
}

void Build(Page& page)
{
    AddContainers(page);
    AddWells(page);
    page.BeginSection(L"Dialogs");
    page.AddAction(L"Open a dialog with tabs", [&page] { OpenDialog(page); });
}

const PageEntry kEntry{PageEntry::Group::Layout, L"tabs", L"Tab containers, panel containers and tab wells", Build};

} // namespace
} // namespace gallery
