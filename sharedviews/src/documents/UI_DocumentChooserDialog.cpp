/*
 * Shows a list of documents as a one-column tree inside a dialog and lets the user settle on one
 * by mouse or keyboard. The constructor fills the tree and a map from row to document; cell
 * drawing and GetSelectedItem go back through that map. The tree offers keyboard events to the
 * dialog first, which turns Tab into a selection step and the release of Control into an OK. A
 * selection change reported by the tree also closes with OK, so the dialog makes its own selection
 * calls silent. Losing activation cancels.
 */
#include <qelui/sharedviews/documents/UI_DocumentChooserDialog.h>

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/limner/TextTruncation.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::dialogs {

using namespace limner;
using RowPtr = controls::UI_MultiColumnTree::RowPtr;

namespace {

constexpr unsigned long kColumnCount = 1;
constexpr std::size_t kNameFont = 0;
constexpr wchar_t kSelectedStyle[] = L"Bold";

} // namespace

UI_DocumentTree::UI_DocumentTree(unsigned long columnCount, float rowHeight, UI_DocumentChooserDialog* owner)
    : UI_MultiColumnTree(columnCount, rowHeight), mOwner(owner)
{}

UI_DocumentTree::~UI_DocumentTree() = default;

bool UI_DocumentTree::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    // The dialog may close while it handles the event, so the tree holds on to itself until both
    // calls are done.
    const KeepAlive alive(this);
    // The dialog comes first, so Tab and Control are taken before the tree can use them. The tree
    // gets an event only when the dialog and its base class leave it unhandled.
    return mOwner->UI_DoKeyboardEvent(target, event) || UI_MultiColumnTree::UI_DoKeyboardEvent(target, event);
}

UI_DocumentChooserDialog::UI_DocumentChooserDialog(const utility::ResourceManager* resources,
                                                   const UTF16String& imageName, PointF contentOffset,
                                                   const RectF& listRect,
                                                   const std::vector<UI_DocumentChooserItemPtr>& documents,
                                                   const SupplierInterface* supplier, ui::UI_Node* parent,
                                                   const NodeFactory& factory)
    : QELAboutDlog(resources, imageName, contentOffset, UTF16String(), supplier, parent, factory,
                   /*offsetFromArchive=*/false)
{
    UI_SetDisabled(false);
    // Without documents no tree is made and mTree stays null; GetSelectedItem then returns null
    // and Tab goes to the base class.
    if (documents.empty())
        return;

    const auto tree = MakeRef<UI_DocumentTree>(kColumnCount, kRowHeight, this);
    tree->UI_SetLocalRectF(listRect);
    tree->SetWantsKeyboardFocus(true);
    tree->Init({});
    tree->UI_Show(true);
    tree->SetSupportMultipleSelections(false);
    tree->SetColumnWidth(0, listRect.width - kColumnInset);
    // The callbacks capture a plain pointer to this dialog, which is why the destructor takes them
    // back.
    tree->SetDrawTreeBackgroundCallback(
        MakeSharedFunction<void(Limner*, RectF)>([this](Limner* limner, RectF rect) { DrawBackground(limner, rect); }));
    tree->SetDrawCellOfRowCallback(MakeSharedFunction<void(Limner*, RowPtr, unsigned long, RectF)>(
        [this](Limner* limner, RowPtr row, unsigned long, RectF cell) { DrawCell(limner, row, cell); }));
    tree->SetRowsSelectionChangedCallback(
        MakeSharedFunction<void(const controls::TreeRowList&)>([this](const controls::TreeRowList&) {
            // mTree is assigned last in the constructor, so a change reported while the rows are
            // being set up closes nothing. Neither does a change that leaves no row selected.
            if (mTree && FirstSelectedRow())
                DefaultCloseOk();
        }));
    // The row is the key, so a document listed twice gets two rows that lead to the same item.
    for (const UI_DocumentChooserItemPtr& document : documents)
        mRows.emplace(tree->CreateAndAppendRow(nullptr, /*noLayout=*/true), document);
    tree->SortTree();
    // Comes after sorting, so the row selected at the start is the first in sort order, not
    // necessarily the first of the host's list.
    tree->SelectRow(tree->GetOpenedRow(0), /*exclusive=*/true, /*silent=*/true, /*clearCell=*/true);
    SetCustomChildNode(tree);
    mTree = tree;
}

UI_DocumentChooserDialog::~UI_DocumentChooserDialog()
{
    if (!mTree)
        return;
    // A host may keep the tree; its callbacks must not reach this dialog any more.
    mTree->SetDrawTreeBackgroundCallback({});
    mTree->SetDrawCellOfRowCallback({});
    mTree->SetRowsSelectionChangedCallback({});
}

UI_DocumentChooserItemPtr UI_DocumentChooserDialog::ItemForRow(const RowPtr& row) const
{
    // A row that isn't in the map and a row made for a null document both give null.
    const auto found = mRows.find(row);
    return found == mRows.end() ? nullptr : found->second;
}

RowPtr UI_DocumentChooserDialog::FirstSelectedRow() const
{
    // Needs mTree to be set; GetSelectedItem tests it before calling.
    controls::TreeRowList rows;
    mTree->GetSelectedRows(rows);
    return rows.empty() ? nullptr : rows.front();
}

UI_DocumentChooserItemPtr UI_DocumentChooserDialog::GetSelectedItem() const
{
    return mTree ? ItemForRow(FirstSelectedRow()) : nullptr;
}

void UI_DocumentChooserDialog::StepSelection(bool backwards)
{
    // Steps wrap at both ends. With three rows, forward from row 2 finds no next one and goes to
    // row 0, and backwards from row 0 goes to row 3 - 1 = 2. With nothing selected the step starts
    // from row 0, so forward lands on row 1.
    RowPtr current = FirstSelectedRow();
    if (!current)
        current = mTree->GetOpenedRow(0);
    RowPtr next;
    if (!backwards) {
        next = mTree->GetNextOpenedRow(current);
        if (!next)
            next = mTree->GetOpenedRow(0);
    } else {
        next = mTree->GetPreviousOpenedRow(current);
        if (!next)
            next = mTree->GetOpenedRow(mTree->CountRows(/*withChildren=*/false) - 1);
    }
    if (!next)
        return;
    mTree->ScrollRowIntoView(next, /*alignTop=*/false, /*column=*/0);
    // Silent, because the selection callback would otherwise close the dialog on the first Tab.
    mTree->SelectRow(next, /*exclusive=*/true, /*silent=*/true, /*clearCell=*/true);
}

bool UI_DocumentChooserDialog::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    // Together with Tab below this works like a task switcher: while Control is held, Tab moves
    // the selection, and letting go confirms it. mTree isn't tested here, so a dialog without
    // documents closes with OK too.
    if (event.IsActionKeyUp() && event.CompareCode(ui::KeyboardCodeValue::Control)) {
        DefaultCloseOk();
        return true;
    }
    if (mTree && event.IsActionKeyDown() && event.CompareCode(ui::KeyboardCodeValue::Tab)) {
        const KeepAlive alive(this);
        StepSelection(/*backwards=*/event.HasModKey(ui::kShiftKey));
        return true;
    }
    return QELAboutDlog::UI_DoKeyboardEvent(target, event);
}

bool UI_DocumentChooserDialog::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent&)
{
    return false;
}

void UI_DocumentChooserDialog::ActivationChanged(WindowActivation activation)
{
    // Any activation value other than Deactivated takes the second branch and hands keyboard focus
    // to the tree, if there is one.
    if (activation == WindowActivation::Deactivated)
        DefaultCloseCancel();
    else if (mTree) {
        // The system's focus stays with this window: moving it into the inner one would activate that, and its
        // deactivation would cancel the chooser as soon as this window is active again.
        const ui::UI_NodeManager::SuspendOSFocusUpdates ownFocus(ui::UI_NodeManager::Get(/*required=*/true));
        mTree->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
    }
}

void UI_DocumentChooserDialog::DrawBackground(Limner* limner, const RectF& rect) const
{
    ColorRGBA color = ui::GetColor(ui::kColorListBackground);
    // Replaces the theme colour's own alpha instead of scaling it.
    color.alpha = kBackgroundAlpha;
    PathP path(limner->GetSupplier());
    utils::FormRect(path, rect);
    limner->GetSurface()->FillPath(BrushP(limner->GetSupplier(), color), path, FillType::Winding);
}

void UI_DocumentChooserDialog::DrawCell(Limner* limner, const RowPtr& row, const RectF& cell) const
{
    // A null entry of the host's list has a row, but nothing to draw.
    const UI_DocumentChooserItemPtr item = ItemForRow(row);
    if (!item)
        return;
    SurfaceInterface* const surface = limner->GetSurface();
    // Has to come before the clip and the anti-alias setting, which are meant to last only for
    // this cell.
    const ScSurfaceState state(*surface);
    ui::UI_Node::UI_ClipToRect(cell, limner);
    surface->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);

    const bool selected = mTree->IsRowSelected(row);
    const PointF offset = item->GetIconOffset();
    const ImageInterfacePtr& image = selected ? item->GetIconSelected() : item->GetIcon();
    PointF anchor(cell.x, cell.y + cell.height - kNameBaselineFromBottom);
    if (image) {
        surface->DrawImage(*image, PointF(cell.x + offset.x, cell.y + offset.y), /*opacity=*/1.0f);
        // Leaves the same gap on both sides of the icon. With cell.x 10, offset.x 4 and an icon 16
        // wide, the icon covers 14 to 30 and the name starts at 10 + 16 + 8 = 34. In a cell 200
        // wide, 200 - 24 = 176 then remain for the name.
        anchor.x += float(image->GetWidth()) + 2 * offset.x;
    }
    const SupplierInterface* const supplier = limner->GetSupplier();
    // Chosen before truncating, since the name is measured with this font and the bold one of a
    // selected row can need more room.
    const FontP font(supplier, ui::GetFontName(kNameFont).c_str(), selected ? kSelectedStyle : nullptr, kNameFontSize);
    const UTF16String name = item->GetName();
    const UTF16String shown =
        TruncateString(*font, name.c_str(), TextTruncation::EndEllipsis, cell.width - (anchor.x - cell.x));
    surface->DrawString(BrushP(supplier, ui::GetColor(ui::kColorText)), font, shown.c_str(), anchor,
                        TextAlignment::Left, TextTruncation::None);
}

} // namespace qelui::dialogs
