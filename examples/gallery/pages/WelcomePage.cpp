/*
 * Shows the library's shared dialogs on a gallery page: an about box, a welcome screen in two
 * layouts and a document chooser. Build places some of their parts directly on the page and wires
 * buttons to ShowAbout, ShowWelcome and ShowChooser, which set up a dialog, run it and then report
 * its outcome through page.Report. Pictures are looked up by name in the resources that
 * GalleryResources returns. The about box and the welcome screen get a fixed light theme to suit
 * their pictures, while the chooser picks its picture to suit the current theme.
 */
#include "frame/Page.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/sharedviews/about/PNGBackground.h>
#include <qelui/sharedviews/about/QELAboutDlog.h>
#include <qelui/sharedviews/documents/UI_DocumentChooserDialog.h>
#include <qelui/sharedviews/welcome/ButtonArea.h>
#include <qelui/sharedviews/welcome/MRUHotTextBtn.h>
#include <qelui/sharedviews/welcome/QELWelcomeDlog.h>

#include <boost/smart_ptr/make_shared.hpp>

namespace gallery {
namespace {

using namespace qelui::sharedui;
using qelui::dialogs::UI_DocumentChooserDialog;
using qelui::dialogs::UI_DocumentChooserItem;
using qelui::dialogs::UI_DocumentChooserItemPtr;

constexpr wchar_t kAboutFace[] = L"GalleryAbout";
constexpr wchar_t kAboutContent[] = L"GalleryAboutContent";
constexpr wchar_t kUpperPicture[] = L"GalleryWelcomeUpper";
/// The same band without the box of the recent rows, which the Columns layout has no room for: they would lie over
/// its columns.
constexpr wchar_t kColumnsUpperPicture[] = L"GalleryWelcomeColumns";
constexpr wchar_t kLowerPicture[] = L"GalleryWelcomeLower";
constexpr wchar_t kChooserFace[] = L"GalleryChooser";
constexpr PointF kAboutFaceSize{420, 260};
// The order is x, y, width, height, so the list covers 14 to 266 across and 40 to 204 down.
constexpr RectF kChooserList{14, 40, 252, 164};
constexpr PointF kDocumentIconOffset{4, 2};

// The ids start at 1, so that 0 is no action; ActionName names 0 or any other unlisted value
// "closed".
enum Action : std::int32_t { kNewPage = 1, kOpenPage, kTour, kRecentPage, kLeave, kRefresh };

const qelui::utility::ResourceManager& GalleryResources()
{
    // Made on the first call and kept until the process ends, so the dialogs can be given its
    // address. A null module name means the executable itself, so the pictures have to be linked
    // into that and not into a DLL.
    static const qelui::utility::OS_ResourceManager resources(GetModuleHandleW(nullptr));
    return resources;
}

// Names the id and not the button. Ids are shared in the Columns layout: "Pinned page" uses
// kNewPage and is reported as "New page", and "Options" uses kTour and is reported as "Take the
// tour".
const wchar_t* ActionName(std::int32_t id)
{
    switch (id) {
    case kNewPage:
        return L"New page";
    case kOpenPage:
        return L"Open a page";
    case kTour:
        return L"Take the tour";
    case kRecentPage:
        return L"a recent page";
    case kLeave:
        return L"Leave";
    case kRefresh:
        return L"F5";
    default:
        return L"closed";
    }
}

/// A supplier of the default theme, for the faces that are light in either theme.
ThemeSupplier LightThemeSupplier()
{
    // The lambda holds a counted reference, so the theme lives as long as the supplier, and every
    // call answers the same object.
    ThemePtr light = MakeRef<Theme>();
    return boost::make_shared<boost::function<ThemePtr()>>([light] { return light; });
}

// Listeners and themes are set before RunModal, since that call returns only when the box has
// closed.
void ShowAbout(Page& page)
{
    const auto about = MakeRef<QELAboutDlog>(&GalleryResources(), kAboutFace, PointF(), kAboutContent,
                                             page.UI_GetDrawSupplier(), &page, QELAboutDlog::NodeFactory(),
                                             /*offsetFromArchive=*/true);
    // The cast gives null when the face has no node with this id or when that node is another kind
    // of control; the listener is then left out.
    if (auto* close = dynamic_cast<qelui::controls::UI_TextButton*>(about->GetNodeForID("close").get()))
        close->NotifyWhenChanged(
            page.Hold<void(UI_NodeMessage*)>([box = about.get()](UI_NodeMessage*) { box->PostClose(); }));
    // The face is light in either theme, so its text and button take the light palette, as the welcome screen's do:
    // in the dark one the version line would be light grey on the light snow.
    const auto lightTheme = LightThemeSupplier();
    about->UI_SetThemeSupplier(lightTheme);
    // The inner dialog gets the same supplier as the box, so that both draw from one theme object;
    // it may be null.
    if (const auto& inner = about->GetInnerDialog())
        inner->UI_SetThemeSupplier(lightTheme);
    about->RunModal();
    page.Report(L"About box: closed");
}

// Builds the screen anew for each call, in the given layout. The layout decides the upper picture,
// the icon names, the extra buttons and whether there is a list of recent pages, so a change to
// one layout has to be checked against the `columns` tests below.
void ShowWelcome(Page& page, WelcomeDlgVersion version)
{
    // The screen needs a real window as its parent. When the page's parent is not an OS_Window,
    // the function returns without showing or reporting anything.
    auto* window = dynamic_cast<OS_Window*>(page.UI_GetParentEventRecipientNode());
    if (!window)
        return;
    const bool columns = version == WelcomeDlgVersion::Columns;
    QELWelcomeDlog welcome(&GalleryResources(), window, L"Welcome", columns ? kColumnsUpperPicture : kUpperPicture,
                           kLowerPicture, L"Leave", L"Start", version, L"Learn", L"Help", /*brightness=*/-1,
                           columns ? L"Favourites" : L"");
    // The two layouts use different pictures for the same commands: GalleryCmd names for the rows
    // and GalleryTile names for the tiles.
    const UTF16String newIcon = columns ? L"GalleryCmdNew" : L"GalleryTileNew";
    const UTF16String openIcon = columns ? L"GalleryCmdOpen" : L"GalleryTileOpen";
    welcome.AddActionBtn(L"New page", newIcon, kNewPage, L"Starts an empty page", WelcomeDlgBtnPlace::LeftColumn);
    welcome.AddActionBtn(L"Open a page", openIcon, kOpenPage, L"Opens a page of the gallery",
                         WelcomeDlgBtnPlace::LeftColumn);
    if (columns) {
        welcome.AddActionBtn(L"Take the tour", L"GalleryCmdOpen", kTour, L"", WelcomeDlgBtnPlace::RightUpper);
        // This button gets a listener where the others get an action id, so it reports "Hello"
        // itself and has no id for ExecDlog to answer with.
        welcome.AddActionBtn(L"Say hello", L"GalleryCmdNew",
                             page.Hold<void(UI_NodeMessage*)>([&page](UI_NodeMessage*) { page.Report(L"Hello"); }),
                             L"Leaves the screen open", WelcomeDlgBtnPlace::RightLower);
        welcome.AddActionBtn(L"Pinned page", L"GalleryCmdNew", kNewPage, L"", WelcomeDlgBtnPlace::ExtraGroup);
        welcome.AddActionBtn(L"Options", L"", kTour, L"", WelcomeDlgBtnPlace::BesideCheckboxes);
    }
    if (!columns)
        welcome.SetMRUList(QELWelcomeDlog::MRUItems{{L"buttons", L"Buttons"},
                                                    {L"colour", L"Colour"},
                                                    {L"dialogs", L"Dialogs"},
                                                    {L"lists", L"Lists"},
                                                    {L"welcome", L"Welcome"}},
                           kRecentPage, qelui::limner::TextTruncation::EndEllipsis);
    const bool shown = true;
    welcome.AddCheckbox(L"Show at start-up", shown,
                        page.Hold<void(UI_NodeMessage*)>([&page](UI_NodeMessage*) { page.Report(L"Start-up choice"); }),
                        L"");
    // Gives the exit its own id, so that leaving is reported as "Leave" and can be told from the
    // default "closed".
    welcome.SetExitActionId(kLeave);
    // The screen's face is light in either theme: its pictures and white areas are, and so are the black labels that
    // the library paints on them. Its links and headings take the library's own light palette, so as to read on it.
    welcome.GetWindow()->UI_SetThemeSupplier(LightThemeSupplier());
    // The key gets an id like a button, so F5 comes back from ExecDlog as kRefresh.
    welcome.AddKeyCommand(kRefresh, KeyboardCodeValue::F5, KeyboardEvent::Action::KeyDown, 0);
    // Everything above has to be in place by now, because this call runs the screen and answers
    // only with the final id.
    const std::int32_t chosen = welcome.ExecDlog();
    // Starts empty and is filled only if there is a chosen recent page, so the report below adds
    // the dash and the name just in that case; with kLeave it reads "Welcome screen: Leave".
    UTF16String item;
    welcome.GetSelectedMRUItem(item);
    page.Report(L"Welcome screen: " + UTF16String(ActionName(chosen)) + (item.empty() ? L"" : L" \u2013 " + item));
}

// Offers six made-up documents and reports the name of the one accepted.
void ShowChooser(Page& page)
{
    const auto& resources = GalleryResources();
    const auto* supplier = page.UI_GetDrawSupplier();
    const qelui::utility::LimnerImageResourceCache icons;
    // Both icons are fetched once, before the loop, and shared by all the items.
    const auto plain = icons.GetImage(&resources, supplier, "GalleryDocument", qelui::limner::ImageFileType::PNG);
    const auto selected =
        icons.GetImage(&resources, supplier, "GalleryDocumentSelected", qelui::limner::ImageFileType::PNG);
    std::vector<UI_DocumentChooserItemPtr> documents;
    // Incremented before use, so the ids run from 1 for "Buttons" to 6 for "Welcome", and 0 is
    // never given out.
    std::int64_t id = 0;
    for (const wchar_t* name : {L"Buttons", L"Colour", L"Dialogs", L"Lists", L"Tree", L"Welcome"})
        documents.push_back(MakeRef<UI_DocumentChooserItem>(name, ++id, plain, selected, kDocumentIconOffset));
    // The list's rows take the default theme's colours, so a theme of light marks has the face of light marks too.
    const UTF16String face = qelui::ui::GetIconType() == qelui::ui::kIconTypeLight ? UTF16String(kChooserFace) + L"_D"
                                                                                   : UTF16String(kChooserFace);
    const auto chooser = MakeRef<UI_DocumentChooserDialog>(&resources, face, PointF(), kChooserList, documents,
                                                           supplier, &page, UI_DocumentChooserDialog::NodeFactory());
    chooser->RunModal();
    const UI_DocumentChooserItemPtr item = chooser->GetSelectedItem();
    // A selected item alone does not mean consent, as one may be selected when the dialog is
    // cancelled. The report therefore needs both the Ok response and an item; otherwise it says
    // "cancelled".
    const bool accepted = chooser->GetDialogViewContainer()->GetResponse() == UI_Dialog::Response::Ok;
    page.Report(L"Document chooser: " + (accepted && item ? item->GetName() : UTF16String(L"cancelled")));
}

// Lays out the parts first and the action buttons last. The listeners capture the page by
// reference, so they must not outlive it.
void Build(Page& page)
{
    const auto& resources = GalleryResources();
    page.BeginSection(L"About box", L"The face floats centred on the screen; a click beside its button closes it.");
    page.Add(L"Its face, with partial alpha",
             MakeRef<PNGBackground>(kAboutFace, UI_NodeManager::GetConst()->GetOSDrawSupplier(), &resources),
             kAboutFaceSize.x, kAboutFaceSize.y);
    // On a panel of the theme's own, so that the links read in both themes.
    const auto rows = MakeRef<Canvas>(PaintPanel);
    // The rows stand at y = 8 and y = 32, each 20 high, so the second ends at 52, inside the
    // panel's 60. The second label is too long for the row's 300 on purpose, to show the ellipsis.
    for (int i = 0; i < 2; ++i) {
        const auto row = MakeRef<MRUHotTextBtn>();
        row->SetLabel(i == 0 ? L"Recent: buttons" : L"Recent: a page whose name is too long for its row");
        row->SetValue(row->GetLabel());
        row->SetTruncation(qelui::limner::TextTruncation::EndEllipsis);
        row->UI_SetLocalRectF({12, 8 + 24.0f * float(i), 300, 20});
        row->UI_Show(true);
        // Captures a copy of the value and not the row, which owns this listener; a counted
        // pointer to the row would keep it alive for good.
        row->NotifyWhenChanged(page.Hold<void(UI_NodeMessage*)>(
            [&page, value = row->GetValue()](UI_NodeMessage*) { page.Report(L"Chose " + value); }));
        rows->ChildPushBack(row);
    }
    page.Add(L"Recent rows: hot over their text only", rows, 320, 60);

    page.BeginSection(L"Welcome screen", L"Command buttons in both layouts; each opens the screen it belongs to.");
    const auto columns = MakeRef<ButtonArea>(/*whiteBackground=*/true);
    const auto tiles = MakeRef<ButtonArea>(/*whiteBackground=*/true);
    const WelcomeDlgVersion columnsVersion = WelcomeDlgVersion::Columns, tilesVersion = WelcomeDlgVersion::Tiles;
    // Each entry feeds both areas: the small picture goes to the rows and the large one to the
    // tiles. A click opens the layout of its area, whichever label was clicked.
    for (const auto& [label, small, large] : {std::tuple(L"New page", L"GalleryCmdNew", L"GalleryTileNew"),
                                              std::tuple(L"Open a page", L"GalleryCmdOpen", L"GalleryTileOpen")}) {
        columns->AddButton(label, small, 0, &resources, L"", columnsVersion)
            ->NotifyWhenChanged(page.Hold<void(UI_NodeMessage*)>(
                [&page](UI_NodeMessage*) { ShowWelcome(page, WelcomeDlgVersion::Columns); }));
        tiles->AddButton(label, large, 0, &resources, L"", tilesVersion)
            ->NotifyWhenChanged(page.Hold<void(UI_NodeMessage*)>(
                [&page](UI_NodeMessage*) { ShowWelcome(page, WelcomeDlgVersion::Tiles); }));
    }
    // The size is read after the buttons have been added, so that it takes them into account.
    page.Add(L"Columns: rows of 23 pixels", columns, columns->GetAreaWidth(), columns->GetAreaHeight());
    // A screen's first tile stands past the start of its area, below the title and the recent rows; the page shows the
    // tiles without that empty start.
    const auto tilesShown = MakeRef<UI_SubView>();
    tilesShown->UI_SetClipToSelfEnabled(true);
    // Shifts the tiles left by the empty start, and the clipping of the parent hides what then
    // lies outside. If the start were 100 and the area 400 wide, the tiles would stand at -100 and
    // show their part from 100 to 400 in a view 300 wide.
    tiles->UI_SetLocalRectF({-ButtonArea::kInitialWidth, 0, tiles->GetAreaWidth(), tiles->GetAreaHeight()});
    tiles->UI_Show(true);
    tilesShown->ChildPushBack(tiles);
    page.Add(L"Tiles of 145 x 115", tilesShown, tiles->GetAreaWidth() - ButtonArea::kInitialWidth,
             tiles->GetAreaHeight());
    page.NewRow();
    page.AddAction(L"About box\u2026", [&page] { ShowAbout(page); });
    page.AddAction(L"Welcome screen, tiles\u2026", [&page] { ShowWelcome(page, WelcomeDlgVersion::Tiles); });
    page.AddAction(L"Welcome screen, columns\u2026", [&page] { ShowWelcome(page, WelcomeDlgVersion::Columns); });
    page.AddAction(L"Document chooser\u2026", [&page] { ShowChooser(page); });
}

const PageEntry kEntry{PageEntry::Group::Controls, L"welcome",
                       L"The about box, the welcome screen in both layouts and the document chooser", Build};

} // namespace
} // namespace gallery
