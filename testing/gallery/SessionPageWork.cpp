// What the session does beyond the controls that every page is searched for: each page's own controls, and more of a
// page's controls than the search reaches, tried as a new user tries them, so that the page ends with a value or a look
// of the user's making.

#include "GallerySession.h"

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/pickers/UI_PinSelector.h>
#include <qelui/controls/popups/UI_PopupListBox.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>
#include <qelui/controls/tabs/UI_TabItem.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/controls/toolbars/UI_ToolBoxItemT.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/sharedviews/colorpicker/ColorPickerFieldView.h>
#include <qelui/sharedviews/welcome/MRUHotTextBtn.h>
#include <qelui/testing/FindNodes.h>
#include <qelui/testing/MenuKeys.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

namespace qelui::controls::session {

using namespace qelui::testing;

namespace {

/// How far the session drags a splitter's bar or a box that follows the pointer.
constexpr float kDragDistance = 40;

/// Where a click on a pin selector lands, as fractions of its width and height: its top right pin.
constexpr float kPinAcross = 0.8f;
constexpr float kPinDown = 0.2f;

/// Where a click into the colour square of the picker's dialog lands, as fractions of its width and height.
constexpr float kSquareAcross = 0.7f;
constexpr float kSquareDown = 0.3f;

/// How far into a recent row's text, from its left, the session clicks.
constexpr float kIntoText = 20;
/// How long the user looks at the progress page's rows before folding one away: its views show the workers' reports a
/// frame at a time, and a replay by a slower build has its rows in place by then as well.
constexpr Milliseconds kLookAtTheRows{500};

bool IsShownUpToWindow(const ui::UI_Node& node)
{
    for (const ui::UI_Node* each = &node; each; each = each->UI_GetParentNode()) {
        if (!each->UI_IsShown())
            return false;
    }
    return true;
}

RectF GlobalRectOf(const ui::UI_Node& node)
{
    return node.UI_LocalToGlobalF(node.UI_GetLocalRectF());
}

/// The room that shows the page: what lies outside it needs scrolling first.
RectF RoomOf(gallery::GalleryWindow& window)
{
    ui::UI_Node* each = window.GetPage().UI_GetParentNode();
    while (each && !dynamic_cast<UI_ScrollView*>(each))
        each = each->UI_GetParentNode();
    ExpectStep(each != nullptr);
    return GlobalRectOf(*each);
}

/// The first node of the class on the page that the user can reach without scrolling, under the caption when one is
/// given. Raises the contract error when there is none, since the page's work was written for what the page shows.
template <class Node>
Node& Find(gallery::GalleryWindow& window, std::wstring_view caption = {})
{
    std::vector<Node*> nodes;
    CollectNodes(window.GetPage(), nodes);
    const RectF room = RoomOf(window);
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const Node* node) {
        const RectF rect = GlobalRectOf(*node);
        return !node->UI_IsDisabled() && IsShownUpToWindow(*node) && rect.x >= room.x && rect.y >= room.y &&
               rect.Right() <= room.Right() && rect.Bottom() <= room.Bottom() &&
               (caption.empty() || window.GetPage().CaptionOf(*node) == caption);
    });
    ExpectStep(found != nodes.end());
    return **found;
}

/// Clicks the page's own button of that label.
void ClickAction(InputDriver& user, gallery::GalleryWindow& window, std::wstring_view label)
{
    std::vector<gallery::Action*> actions;
    CollectNodes(window.GetPage(), actions);
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](const gallery::Action* action) { return action->GetLabel() == label; });
    ExpectStep(found != actions.end());
    user.Click(**found);
    PumpUntilSettled();
}

/// Drags a splitter's bar across its split.
void DragSplitter(InputDriver& user, const UI_SplitterView& splitter)
{
    const PointF bar = splitter.GetSplitArea().Center();
    const bool sideBySide = splitter.GetSplitDirection() == UI_SplitterView::SplitDirection::Vertical;
    user.Drag(splitter, bar, bar + (sideBySide ? PointF(kDragDistance, 0) : PointF(0, kDragDistance)));
}

/// Clicks the first cell of the tree's row at that index among the rows shown.
void ClickRow(InputDriver& user, const UI_MultiColumnTree& tree, unsigned long index)
{
    ExpectStep(index < tree.CountRows(/*withChildren=*/false));
    const ui::UI_SubViewPtr content = tree.GetContentView();
    user.Click(*content, tree.GetRow(index)->GetCellRect(0).Center());
    PumpUntilSettled();
}

/// Clicks the title of the tree's column at that place in the header, which sorts the rows by it.
void ClickTitle(InputDriver& user, const UI_MultiColumnTree& tree, unsigned long index)
{
    const UI_MultiColumnTreeHeaderRowPtr header = tree.GetHeaderRow();
    ExpectStep(header != nullptr);
    float left = 0;
    for (unsigned long before = 0; before < index; ++before)
        left += header->GetColumnWidth(header->GetColumnAt(before));
    const float width = header->GetColumnWidth(header->GetColumnAt(index));
    user.Click(*header, {left + width / 2, header->UI_GetLocalRectF().Center().y});
    PumpUntilSettled();
}

/// Sorts the project tree by size, and selects rows in the two trees below it by clicks and a key.
void WorkTrees(InputDriver& user, gallery::GalleryWindow& window)
{
    constexpr unsigned long kSizeColumn = 2;
    ClickTitle(user,
               Find<UI_MultiColumnTree>(window, L"Three columns, grid lines, custom backgrounds and a custom area"),
               kSizeColumn);
    const UI_MultiColumnTree& several = Find<UI_MultiColumnTree>(window, L"Multiple selection, with titles");
    ClickRow(user, several, 1);
    const UI_MultiColumnTree& single = Find<UI_MultiColumnTree>(window, L"Single selection, no grid");
    ClickRow(user, single, 2);
    user.PressKey(ui::Key::Down);
}

/// Waits until the page has answered in the status line with a text that starts so; the session stops when the work
/// did not take.
void AwaitStatus(const gallery::GalleryWindow& window, std::wstring_view start)
{
    ExpectStep(PumpUntil([&] { return window.GetStatus().starts_with(start); }));
}

/// Opens a flyout and chooses a row by the keys, then opens another and dismisses it.
void WorkFlyouts(InputDriver& user, gallery::GalleryWindow& window)
{
    ClickAction(user, window, L"Text with shortcuts");
    user.PressKey(ui::Key::Down);
    user.PressKey(ui::Key::Down);
    user.PressKey(ui::Key::Return);
    AwaitStatus(window, L"Text with shortcuts: row ");
    ClickAction(user, window, L"Colours");
    user.PressKey(ui::Key::Escape);
    AwaitStatus(window, L"Colours: dismissed");
}

/// Puts out the clip indicator of the meter that no signal feeds, and gives the bar of unknown progress a value.
void WorkMeters(InputDriver& user, gallery::GalleryWindow& window)
{
    user.Click(Find<UI_LevelMeter>(window, L"Clipped"));
    ClickAction(user, window, L"Make it known");
}

/// Right-clicks the card of the menu defined in XML and picks View, then Details in its submenu, by keys: down past
/// Refresh and the separator to View, right into the submenu, down from Icons past List to Details.
void PickFromContextMenu(InputDriver& user, gallery::GalleryWindow& window)
{
    const ui::UI_Node& card = Find<ui::UI_Node>(window, L"From XML");
    const MenuKeys keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});
    user.Click(card, card.UI_GetLocalRectF().Center(), ui::MouseButton::Right);
    ExpectStep(PumpUntil([&] { return window.GetStatus().starts_with(L"Context menu: view.details"); }));
}

/// Opens the plain popup, whose entries a native menu shows, and takes its second entry by keys.
void PickFromPlainPopup(InputDriver& user, gallery::GalleryWindow& window)
{
    MenuKeys keys({VK_DOWN, VK_DOWN, VK_RETURN});
    user.Click(Find<UI_Popup>(window, L"Plain"));
    keys.Wait();
    ExpectStep(PumpUntil([&] { return window.GetStatus().ends_with(L", Centre"); }));
}

using DialogWork = std::function<void(ui::UI_Dialog&, InputDriver&)>;

/// Works the dialog that `open` opens, from inside the dialog's own loop, as a user does once it shows; `work` closes
/// it. The session stops when no dialog opened over the one before, or when it stayed open.
void WorkDialog(const std::function<void()>& open, const DialogWork& work)
{
    ui::UI_NodeManager& manager = *ui::UI_NodeManager::Get(/*required=*/true);
    const ui::OS_Window* const below = manager.GetModalWindow();
    bool worked = false;
    const DelayedCall inside(
        [&] {
            auto* dialog = dynamic_cast<ui::UI_Dialog*>(manager.GetModalWindow());
            if (!dialog || dialog == below)
                return;
            PumpUntilSettled();
            InputDriver inDialog(*dialog, InputRoute::System);
            work(*dialog, inDialog);
            worked = true;
        },
        Milliseconds(100));
    open();
    ExpectStep(PumpUntil([&] { return inside.HasRun() && manager.GetModalWindow() == below; }));
    ExpectStep(worked);
}

/// Works the dialog that the page's button of that label opens.
void WorkDialog(InputDriver& user, gallery::GalleryWindow& window, std::wstring_view label, const DialogWork& work)
{
    WorkDialog([&] { ClickAction(user, window, label); }, work);
}

/// The dialog's node of the class whose text, mnemonic aside, is that one.
template <class Node>
Node& FindInDialog(ui::UI_Dialog& dialog, std::wstring_view text)
{
    std::vector<Node*> nodes;
    CollectNodes(dialog, nodes);
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const Node* node) {
        UTF16String label = node->GetText();
        std::erase(label, L'&');
        return label == text;
    });
    ExpectStep(found != nodes.end());
    return **found;
}

/// The first of the dialog's nodes of the class, or the one at that place among them.
template <class Node>
Node& FindInDialog(ui::UI_Dialog& dialog, std::size_t place = 0)
{
    std::vector<Node*> nodes;
    CollectNodes(dialog, nodes);
    std::erase_if(nodes, [](const Node* node) { return !IsShownUpToWindow(*node); });
    ExpectStep(place < nodes.size());
    return *nodes[place];
}

/// The dialogs of the page: each is worked inside and closed by a button or by a key, the way a user closes it.
void WorkDialogs(InputDriver& user, gallery::GalleryWindow& window)
{
    WorkDialog(user, window, L"Settings\x2026", [](ui::UI_Dialog& dialog, InputDriver& inDialog) {
        inDialog.Click(FindInDialog<UI_Checkbox>(dialog), {8, 8});
        inDialog.Click(FindInDialog<UI_TextButton>(dialog, L"OK"));
    });
    WorkDialog(user, window, L"A question\x2026",
               [](ui::UI_Dialog&, InputDriver& inDialog) { inDialog.PressKey(ui::Key::Escape); });
    // Both dialogs have the id of every dialog of the page: the click must reach the inner one.
    WorkDialog(user, window, L"One over another\x2026", [](ui::UI_Dialog& outer, InputDriver& inOuter) {
        WorkDialog([&] { inOuter.Click(FindInDialog<UI_TextButton>(outer, L"Open another")); },
                   [](ui::UI_Dialog& inner, InputDriver& inInner) {
                       inInner.Click(FindInDialog<UI_TextButton>(inner, L"OK"));
                   });
        inOuter.PressKey(ui::Key::F4, ui::kAltKey);
    });
    WorkDialog(user, window, L"Paged settings\x2026", [](ui::UI_Dialog& dialog, InputDriver& inDialog) {
        inDialog.Click(FindInDialog<UI_Checkbox>(dialog, 1), {8, 8});
        inDialog.PressKey(ui::Key::Return);
    });
    WorkDialog(user, window, L"Tab stops\x2026", [](ui::UI_Dialog& dialog, InputDriver& inDialog) {
        inDialog.Click(FindInDialog<UI_TextButton>(dialog, L"OK"));
    });
}

/// Asks the question with a check box in a message box, turns the box and cancels; then gives a new name in the box
/// that asks for one.
void WorkMessageBoxes(InputDriver& user, gallery::GalleryWindow& window)
{
    WorkDialog(user, window, L"Save question\x2026", [](ui::UI_Dialog& box, InputDriver& inBox) {
        inBox.Click(FindInDialog<UI_Checkbox>(box), {8, 8});
        inBox.Click(FindInDialog<UI_TextButton>(box, L"Cancel"));
    });
    WorkDialog(user, window, L"Name below\x2026", [](ui::UI_Dialog& box, InputDriver& inBox) {
        inBox.Click(FindInDialog<UI_TextEdit>(box));
        inBox.Type(L"Ada");
        inBox.PressKey(ui::Key::Return);
    });
}

/// Picks a colour in the picker's dialog by a click into its square, and takes it.
void WorkColourDialog(InputDriver& user, gallery::GalleryWindow& window)
{
    WorkDialog(user, window, L"Colour picker dialog\x2026", [](ui::UI_Dialog& dialog, InputDriver& inDialog) {
        const auto& square = FindInDialog<sharedui::ColorPickerSquareView>(dialog);
        const RectF bounds = square.UI_GetLocalRectF();
        inDialog.Click(square, {bounds.x + bounds.width * kSquareAcross, bounds.y + bounds.height * kSquareDown});
        inDialog.Click(FindInDialog<UI_TextButton>(dialog, L"OK"));
    });
}

/// Opens the dialog of tabs, goes to its second tab and closes it.
void WorkTabsDialog(InputDriver& user, gallery::GalleryWindow& window)
{
    WorkDialog(user, window, L"Open a dialog with tabs", [](ui::UI_Dialog& dialog, InputDriver& inDialog) {
        inDialog.Click(FindInDialog<UI_TabItemBase>(dialog, 1));
        inDialog.Click(FindInDialog<UI_TextButton>(dialog, L"OK"));
    });
}

using PageWork = std::function<void(InputDriver&, gallery::GalleryWindow&)>;

const std::map<std::wstring_view, PageWork>& GetPageWork()
{
    static const std::map<std::wstring_view, PageWork> work{
        {L"arrange",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             ClickAction(user, window, L"Next kind");
             ClickAction(user, window, L"Hide or show tile 3");
         }},
        {L"colour", WorkColourDialog},
        {L"dialogs", WorkDialogs},
        {L"flyouts", WorkFlyouts},
        {L"grid",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             ClickAction(user, window, L"Add a label");
             ClickAction(user, window, L"Cell borders");
         }},
        {L"messages", WorkMessageBoxes},
        {L"meters", WorkMeters},
        {L"nodes",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             // The box that follows the pointer while it is held fills the middle of its cell, which is all that
             // the page lets a caller find of it.
             const ui::UI_Node& box = Find<ui::UI_Node>(window, L"Capture: drag it; Escape cancels");
             const PointF centre = box.UI_GetLocalRectF().Center();
             user.Drag(box, centre, centre + PointF(-kDragDistance, kDragDistance / 2));
         }},
        {L"opengl", [](InputDriver& user,
                       gallery::GalleryWindow& window) { ClickAction(user, window, L"Move it to the other parent"); }},
        {L"panels",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             DragSplitter(user, Find<UI_SplitterView>(window, L"Side by side"));
             DragSplitter(user, Find<UI_SplitterView>(window, L"One above the other"));
         }},
        {L"paths",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             // The list opens under the box; the arrow key moves to the next entry and Return takes it.
             user.Click(Find<UI_PopupListBox>(window, L"Plain"));
             PumpUntilSettled();
             user.PressKey(ui::Key::Down);
             user.PressKey(ui::Key::Return);
         }},
        {L"popups",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             PickFromPlainPopup(user, window);
             // A popup with pictures opens a drawn flyout, which the arrow key and Return work.
             user.Click(Find<UI_Popup>(window, L"Icons"));
             PumpUntilSettled();
             user.PressKey(ui::Key::Down);
             user.PressKey(ui::Key::Return);
             PumpUntilSettled();
             user.MoveTo(Find<UI_Popup>(window, L"Colours"));
             user.Wheel(-1);
         }},
        {L"rulers",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             const UI_PinSelector& pins = Find<UI_PinSelector>(window, L"Nine pins");
             const RectF bounds = pins.UI_GetLocalRectF();
             user.Click(pins, {bounds.x + bounds.width * kPinAcross, bounds.y + bounds.height * kPinDown});
         }},
        {L"scrolling",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             // A step down by the arrow at the end of the bar, then a drag of the thumb of a bar across.
             const UI_ScrollBar& upright = Find<UI_ScrollBar>(window, L"Arrows apart");
             const RectF bounds = upright.UI_GetLocalRectF();
             user.Click(upright, {bounds.x + bounds.width / 2, bounds.Bottom() - bounds.width / 2});
             const UI_ScrollThumb& thumb = Find<UI_ScrollThumb>(window, L"Horizontal, apart");
             const PointF centre = thumb.UI_GetLocalRectF().Center();
             user.Drag(thumb, centre, centre + PointF(kDragDistance, 0));
         }},
        {L"themes",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             std::vector<gallery::Action*> actions;
             CollectNodes(window.GetPage(), actions);
             ExpectStep(!actions.empty());
             user.Click(*actions.front());
         }},
        {L"toolboxes",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             std::vector<UI_ToolBoxItemT<short>*> items;
             CollectNodes(window.GetPage(), items);
             ExpectStep(items.size() > 2);
             user.Click(*items[2]);
         }},
        {L"tabs", WorkTabsDialog},
        {L"tree", WorkTrees},
        {L"transfer",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             ClickAction(user, window, L"Copy text");
             ClickAction(user, window, L"Paste");
             PickFromContextMenu(user, window);
         }},
        {L"welcome",
         [](InputDriver& user, gallery::GalleryWindow& window) {
             // The first of the recent rows, which the host answers by naming the page. The row takes clicks over its
             // text only, which starts at its left.
             const sharedui::MRUHotTextBtn& row = Find<sharedui::MRUHotTextBtn>(window);
             const RectF bounds = row.UI_GetLocalRectF();
             user.Click(row, {bounds.x + kIntoText, bounds.Center().y});
             AwaitStatus(window, L"Chose Recent: buttons");
         }},
    };
    return work;
}

/// Folds the first category of the progress tree away, once its rows are in place, and waits until the triangle has
/// twirled and the rows have gone.
void FoldFirstCategory(InputDriver& user, gallery::GalleryWindow& window)
{
    PumpUntilSettled();
    PumpFor(kLookAtTheRows);
    const UI_DisclosureTriangleButtonPtr triangle(&Find<UI_DisclosureTriangleButton>(window));
    const UI_MultiColumnTree& categories = Find<UI_MultiColumnTree>(window);
    const UI_MultiColumnTree::RowPtr first = categories.GetRow(0);
    ExpectStep(first != nullptr && first->IsOpen());
    user.Click(*triangle);
    ExpectStep(PumpUntil([&] { return !triangle->IsTwirling() && !first->IsOpen(); }));
}

const std::map<std::wstring_view, PageWork>& GetLastPageWork()
{
    static const std::map<std::wstring_view, PageWork> work{{L"progress", FoldFirstCategory}};
    return work;
}

} // namespace

void FinishPageControls(InputDriver& user, gallery::GalleryWindow& window, const gallery::PageEntry& entry)
{
    const auto found = GetLastPageWork().find(entry.name);
    if (found == GetLastPageWork().end())
        return;
    found->second(user, window);
    PumpUntilSettled();
}

void WorkPageControls(InputDriver& user, gallery::GalleryWindow& window, const gallery::PageEntry& entry)
{
    const auto found = GetPageWork().find(entry.name);
    if (found == GetPageWork().end())
        return;
    found->second(user, window);
    PumpUntilSettled();
}

} // namespace qelui::controls::session
