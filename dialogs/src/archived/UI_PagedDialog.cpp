/*
 * Shows one of several pages at a time, chosen from a list beside the page area. AddPage appends
 * to the list and to mPages together, so a row's index is also the page's index, and selection
 * relies on that. Pages are added first; UpdateDialogSizes then measures them and makes their
 * roots children of the page area. Every change of page ends in SetActivePage with a page, whether
 * it starts from the list or from an ID. After the modal run each page is told whether the dialog
 * was accepted.
 */
#include <qelui/dialogs/archived/UI_PagedDialog.h>

#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

#include <algorithm>
#include <cmath>

namespace qelui::dialogs {

using namespace controls;
using ui::UI_NodeManager;

namespace {

constexpr char kOKButtonID[] = "OKButton";
constexpr char kCancelButtonID[] = "CancelButton";
constexpr char kPageListID[] = "PageChooserList";
constexpr char kPageAreaID[] = "PageSubView";
/// What a row of the list needs beside its name.
constexpr float kPageNamePadding = 10;
constexpr std::size_t kListFontID = 0;

// The caller's resources count only together with an archive name; one without the other falls
// back to the library's pair. ChooseArchive tests the same condition, so that a name is never
// looked up in the wrong resources.
const utility::ResourceManager* ChooseResources(const utility::ResourceManager* resources, const StdString* name)
{
    if (resources && name)
        return resources;
    const UI_NodeManager* manager = UI_NodeManager::GetConst();
    return manager ? manager->GetResourceManager() : nullptr;
}

StdString ChooseArchive(const utility::ResourceManager* resources, const StdString* name)
{
    return resources && name ? *name : StdString(UI_PagedDialog::kArchiveName);
}

/// Whole points away from zero, as a change of size is rounded.
float RoundHalfUp(float value)
{
    // Halves go to the larger value: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(value + 0.5f);
}

} // namespace

UI_PagedDialog::UI_PagedDialog(const limner::SupplierInterface* supplier, const UTF16String& title, ui::UI_Node* parent,
                               const utility::ResourceManager* resources, const StdString* archiveName)
    : UI_ArchivedDialog(supplier, ChooseResources(resources, archiveName), ChooseArchive(resources, archiveName), title,
                        parent, /*center=*/true, /*resizable=*/false, PointF(), {}, /*frameless=*/false,
                        ui::kDialogStandard)
{
    Initialize();
}

UI_PagedDialog::UI_PagedDialog(const limner::SupplierInterface* supplier, const UTF16String& title, HWND parent,
                               const utility::ResourceManager* resources, const StdString* archiveName)
    : UI_ArchivedDialog(supplier, ChooseResources(resources, archiveName), ChooseArchive(resources, archiveName), title,
                        parent, /*center=*/true, /*resizable=*/false, PointF(), {}, /*frameless=*/false,
                        ui::kDialogStandard)
{
    Initialize();
}

UI_PagedDialog::~UI_PagedDialog()
{
    // Somebody else may hold the list.
    if (mPageList)
        mPageList->SetItemSelectedCallback(nullptr);
    mActivePage.reset();
    mPages.clear();
    mPageArea.reset();
    mPageList.reset();
    mCancelButton.reset();
    mOKButton.reset();
}

void UI_PagedDialog::Initialize()
{
    mOKButton = GetControl<UI_TextButton>(kOKButtonID);
    mCancelButton = GetControl<UI_TextButton>(kCancelButtonID);
    SetButtons(mOKButton, mCancelButton);
    mPageList = GetControl<UI_ListBox>(kPageListID);
    mPageList->Init();
    // The callback holds a bare pointer to the dialog, so the destructor has to take it off the
    // list.
    mPageList->SetItemSelectedCallback(
        MakeSharedFunction<void(ui::ModKeys)>([this](ui::ModKeys) { OnPageListItemSelected(); }));
    mPageArea = GetControl<ui::UI_SubView>(kPageAreaID);
}

void UI_PagedDialog::AddPage(UI_PageBasePtr page)
{
    // Both checks come before the page is stored, to keep the rows and mPages in step.
    Require(page != nullptr);
    const ui::UI_NodePtr root = page->GetRoot();
    Require(root != nullptr);
    mPages.push_back(page);
    root->UI_Show(false);
    mPageList->AppendItem(page->GetName());
}

// Belongs after the last AddPage, since it is what gives the roots their parent.
void UI_PagedDialog::UpdateDialogSizes()
{
    RectF listFrame = mPageList->UI_GetLocalRectF(/*inParent=*/true);
    float neededListWidth = listFrame.width;

    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
    const limner::FontP font(supplier, ui::GetFontName(kListFontID).c_str(), nullptr,
                             GetThemeFontSize(UI_ControlView::DefaultTextSizeId()));
    PointF largestPage;
    for (const UI_PageBasePtr& page : mPages) {
        const RectF rootFrame = page->GetRoot()->UI_GetLocalRectF();
        // Width and height are taken separately: pages of 300 by 200 and 250 by 400 give 300 by
        // 400.
        largestPage.x = std::max(largestPage.x, rootFrame.width);
        largestPage.y = std::max(largestPage.y, rootFrame.height);
        if (const UTF16String name = page->GetName(); !name.empty())
            neededListWidth = std::max(neededListWidth, font->MeasureStringWidth(name.c_str()) + kPageNamePadding);
    }

    // The list grows to the right, and the page area gives up as much on its left.
    RectF areaFrame = mPageArea->UI_GetLocalRectF(/*inParent=*/true);
    // With a list 120 wide and a name that needs 145.5, growth is 25.5 and the list becomes 146. A
    // page area at x 130 with width 400 moves to 156 and keeps 375. A list that is wide enough is
    // left alone.
    if (const float growth = neededListWidth - listFrame.width; growth > 0) {
        listFrame.width = std::ceil(listFrame.width + growth);
        mPageList->UI_SetLocalRectF(listFrame);
        areaFrame.x = std::ceil(areaFrame.x + growth);
        areaFrame.width = std::ceil(areaFrame.width - growth);
        mPageArea->UI_SetLocalRectF(areaFrame);
    }

    // The archive's bindings then stretch the page area and move the buttons.
    const PointF change(largestPage.x - areaFrame.width, largestPage.y - areaFrame.height);
    // The change was measured against the narrowed area, so the window also makes up for what the
    // list took: a 400 wide page and an area of 375 add 25. A negative change shrinks the window.
    Rect32 window = UI_GetGlobalStructureRect();
    window.width += static_cast<std::int32_t>(RoundHalfUp(change.x));
    window.height += static_cast<std::int32_t>(RoundHalfUp(change.y));
    UI_SetGlobalStructureRect(window);

    for (const UI_PageBasePtr& page : mPages) {
        const ui::UI_NodePtr root = page->GetRoot();
        // The roots lie on top of each other at one size; visibility alone decides which is seen.
        root->UI_SetLocalRectF(RectF(0, 0, largestPage.x, largestPage.y));
        mPageArea->ChildPushBack(root);
    }
}

void UI_PagedDialog::SetActivePage(UI_PageBasePtr page)
{
    // Choosing the active page again must not run its hooks a second time.
    if (!page || page == mActivePage)
        return;
    // The old page is told while it is still shown. mActivePage changes before OnPageActivated, so
    // a hook that asks for the same page again returns at once.
    if (const UI_PageBasePtr previous = mActivePage) {
        previous->OnPageWillBeDeactivated();
        previous->GetRoot()->UI_Show(false);
    }
    mActivePage = page;
    page->GetRoot()->UI_Show(true);
    page->OnPageActivated();
}

void UI_PagedDialog::SetActivePage(unsigned long pageID)
{
    // The first page with the ID wins; an unknown ID changes nothing.
    const auto found =
        std::ranges::find_if(mPages, [&](const UI_PageBasePtr& page) { return page->GetPageID() == pageID; });
    if (found == mPages.end())
        return;
    SetActivePage(*found);
    // The page is already active here, so a selection reported back through OnPageListItemSelected
    // has no further effect.
    mPageList->SelectItem(static_cast<std::size_t>(found - mPages.begin()), /*exclusive=*/true, /*select=*/true);
}

void UI_PagedDialog::OnPageListItemSelected()
{
    const std::set<std::size_t>& selected = mPageList->GetSelectedItems();
    // The set is ordered, so the lowest selected row counts. An empty selection keeps the current
    // page.
    if (!selected.empty() && *selected.begin() < mPages.size())
        SetActivePage(mPages[*selected.begin()]);
}

void UI_PagedDialog::RunModalAndProcessResponse(bool focusPageList)
{
    // Members are still used after the modal run, so the dialog must outlive it.
    const KeepAlive alive(this);
    if (focusPageList)
        mPageList->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
    RunModal();
    const bool accepted = GetDialogViewContainer()->GetResponse() == Response::Ok;
    // Goes through a copy, so a page's handler may change mPages without upsetting the loop.
    for (const std::vector<UI_PageBasePtr> pages = mPages; const UI_PageBasePtr& page : pages) {
        if (accepted)
            page->OnDialogOK();
        else
            page->OnDialogCancel();
    }
}

} // namespace qelui::dialogs
