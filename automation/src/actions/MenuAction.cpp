/*
 * Plays a recorded choice from a menu as keyboard strokes, and stores the path to the chosen item
 * as a list of titles. Playback finds the menu from a node or from the open context menu, checks
 * that the path still leads to an item, works out the strokes, and queues timed copies of them in
 * the ActionPlayer. The queries about an item share one lookup, which resolves the path against
 * the menu as it is now, so nothing found is kept between calls. The two action kinds differ in
 * how they reach the menu and in the key they are stored under.
 */
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/ui/node/UI_Node.h>
#include <qelui/ui/window/OS_Window.h>

#include <string>

namespace qelui::automateui {

using qelcore::proplist::PropList;
using qelcore::utility::MakeRef;
using ui::UI_NodePtr;
using utility::OS_Menu;
using utility::OS_MenuPtr;

namespace {

constexpr char kMenuLocationKey[] = "MenuLocation";
constexpr char kMenuItemKeyPrefix[] = "MenuItemID";

constexpr short kAltKey = VK_MENU;
constexpr short kSpaceKey = VK_SPACE;
constexpr short kEnterKey = VK_RETURN;
constexpr short kRightKey = -VK_RIGHT;
constexpr short kDownKey = -VK_DOWN;

// Steps count from 1 and are not padded: step 1 gives "MenuItemID1", step 12 "MenuItemID12".
// Writing and reading both go through here, so a change of format makes stored scripts unreadable.
StdString MenuItemKey(std::size_t step)
{
    return kMenuItemKeyPrefix + std::to_string(step);
}

void Append(KeyStrokeList& strokes, KeyboardAction::ActionType type, short key)
{
    strokes.push_back(MakeRef<KeyboardAction>(type, key));
}

/// The menu that holds the final item and the item's position there, or false.
bool FindFinalItem(const OS_Menu& topMenu, const MultiMenuItemId& id, OS_MenuPtr& menu, std::int32_t& index)
{
    const MenuItemIdPtr final = id.GetFinalItemId();
    if (!final)
        return false;
    // From here on `menu` can be set although the result is false: the parent menu was reached but
    // the item is not in it. GetIndex relies on telling these two failures apart.
    menu = id.GetNestedParentMenu(topMenu);
    if (!menu)
        return false;
    index = final->GetIndex(*menu);
    return index != MenuItemId::kNoItem;
}

/// The strokes from a menu's first item to the item at `index`. Separators, which have no text, are passed over
/// by the menu's own navigation and take no stroke.
bool AppendStrokesToItem(const OS_MenuPtr& menu, std::int32_t index, KeyStrokeList& strokes, bool atMenuBar)
{
    if (!menu || index < 0 || index >= menu->Size())
        return false;
    const short step = atMenuBar ? kRightKey : kDownKey;
    // The item at `index` itself adds no stroke, because the first item is already highlighted.
    // With a separator at position 1, reaching item 3 takes two strokes, for items 0 and 2.
    for (long item = 0; item < index; ++item) {
        if (menu->GetItemText(item).empty())
            continue;
        Append(strokes, KeyboardAction::kKeyStroke, step);
        if (!atMenuBar)
            continue;
        // In a dropped-down menu whose highlighted first item opens a submenu, Right opens that submenu instead of
        // moving on along the bar: one more Right for each such level.
        OS_MenuPtr below = menu->GetItemSubMenu(item);
        // Example: if the passed bar item's menu starts with an entry that opens a submenu, and
        // that submenu starts with a plain entry, the loop adds one Right and ends, so passing
        // this bar item takes two.
        while (below && below->Size() > 0) {
            below = below->GetItemSubMenu(0);
            if (!below)
                break;
            Append(strokes, KeyboardAction::kKeyStroke, kRightKey);
        }
    }
    return true;
}

} // namespace

// The null stop node makes the stored path run from the node all the way up to its top level
// window. A null node leaves the path empty.
bool MenuAction::RecordInto(double timestamp, UI_NodePtr node, const MultiMenuItemId& id)
{
    SetTimestamp(timestamp);
    SetNodeIdentifier(ParentToChildIdContainer(std::move(node), nullptr));
    mMenuIdentifier = id;
    return true;
}

bool MenuAction::Exists(const OS_Menu& topMenu, const MultiMenuItemId& id)
{
    OS_MenuPtr menu;
    std::int32_t index = 0;
    return FindFinalItem(topMenu, id, menu, index);
}

// The return value tells only whether the item was found. For an item without a submenu `isMenu`
// keeps the value the caller gave it, so set it to false before the call.
bool MenuAction::IsAMenu(const OS_Menu& topMenu, const MultiMenuItemId& id, bool& isMenu)
{
    OS_MenuPtr menu;
    std::int32_t index = 0;
    if (!FindFinalItem(topMenu, id, menu, index))
        return false;
    if (menu->GetItemSubMenu(index))
        isMenu = true;
    return true;
}

bool MenuAction::GetIndex(const OS_Menu& topMenu, const MultiMenuItemId& id, std::int32_t& index)
{
    OS_MenuPtr menu;
    std::int32_t found = MenuItemId::kNoItem;
    const bool exists = FindFinalItem(topMenu, id, menu, found);
    // If the parent menu was reached but lacks the item, the caller gets kNoItem along with false.
    // If the path broke off earlier, `index` is left untouched.
    if (menu && id.GetFinalItemId())
        index = found;
    return exists;
}

bool MenuAction::GetString(const OS_Menu& topMenu, const MultiMenuItemId& id, UTF16String& text)
{
    OS_MenuPtr menu;
    std::int32_t index = 0;
    if (!FindFinalItem(topMenu, id, menu, index))
        return false;
    text = menu->GetItemText(index);
    return true;
}

bool MenuAction::GetCommandId(const OS_Menu& topMenu, const MultiMenuItemId& id, std::uint32_t& command)
{
    OS_MenuPtr menu;
    std::int32_t index = 0;
    if (!FindFinalItem(topMenu, id, menu, index))
        return false;
    command = static_cast<std::uint32_t>(menu->GetItemID(index));
    return true;
}

bool MenuAction::IsEnabled(const OS_Menu& topMenu, const MultiMenuItemId& id, bool& enabled)
{
    OS_MenuPtr menu;
    std::int32_t index = 0;
    if (!FindFinalItem(topMenu, id, menu, index))
        return false;
    enabled = menu->GetItemEnabled(index);
    return true;
}

bool MenuAction::IsChecked(const OS_Menu& topMenu, const MultiMenuItemId& id, bool& checked)
{
    OS_MenuPtr menu;
    std::int32_t index = 0;
    if (!FindFinalItem(topMenu, id, menu, index))
        return false;
    checked = menu->GetItemChecked(index);
    return true;
}

// A null node stands for the context menu that is open now, any other node for the menu bar of its
// window. Both outputs are written only on success.
bool MenuAction::GetMenuFromNode(UI_NodePtr node, OS_MenuPtr& menu, bool& isMenuBar)
{
    if (node) {
        const auto* window = dynamic_cast<const ui::OS_Window*>(node.get());
        // A node that is no OS_Window has no menu bar to offer; it fails here and does not fall
        // back to the context menu.
        if (!window)
            return false;
        OS_MenuPtr bar = utility::CreateOSMenuFromPlatformMenu(window->GetPlatformMenu());
        if (!bar)
            return false;
        menu = std::move(bar);
        isMenuBar = true;
        return true;
    }
    OS_MenuPtr open = utility::CreateOSMenuFromPlatformMenu(ActionPlayer::GetCurrentContextMenu());
    if (!open)
        return false;
    menu = std::move(open);
    isMenuBar = false;
    return true;
}

bool MenuAction::PickMenu(UI_NodePtr node, const MultiMenuItemId& id)
{
    OS_MenuPtr menu;
    bool isMenuBar = false;
    return GetMenuFromNode(std::move(node), menu, isMenuBar) && PickMenu(*menu, id, isMenuBar);
}

bool MenuAction::PickMenu(const OS_Menu& menu, const MultiMenuItemId& id, bool isMenuBar)
{
    KeyStrokeList strokes;
    // The order matters: strokes are queued only once the item is known to exist and the whole
    // sequence has been built, so a path that no longer fits sends no keys at all.
    return Exists(menu, id) && GetKeyStrokesToPickMenuItem(menu, id, strokes, isMenuBar) && PickMenu(strokes);
}

// True means that the strokes are queued, not that the item has been chosen, since the player
// performs them later.
bool MenuAction::PickMenu(const KeyStrokeList& keyStrokes)
{
    ActionList copies;
    for (const auto& stroke : keyStrokes) {
        // Copies are queued because each needs a timestamp of its own, and the caller's strokes
        // stay as they were.
        auto copy = MakeRef<KeyboardAction>(stroke->GetActionType(), stroke->GetKeyboardCode());
        copy->SetKeyboardChar(stroke->GetKeyboardChar());
        // The size is read before the copy is added, so the first stroke is due after one interval
        // and the third after three.
        copy->SetTimestamp(kKeyStrokeInterval * static_cast<double>(copies.size() + 1));
        copies.push_back(std::move(copy));
    }
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.InsertActions(copies);
    // A menu action is often played by the player itself, which is then running already and takes
    // up the inserted strokes without a new start.
    if (!ActionPlayer::IsPlaying())
        player.StartPlaying();
    return true;
}

// On false, `keyStrokes` can hold the beginning of a sequence, so use it only after true.
bool MenuAction::GetKeyStrokesToPickMenuItem(const OS_Menu& menu, const MultiMenuItemId& id, KeyStrokeList& keyStrokes,
                                             bool isMenuBar)
{
    keyStrokes.clear();
    GetKeyStrokesToSelectFirstMenuItem(menu, keyStrokes, isMenuBar);
    return AppendKeyStrokesToPickMenuItem(menu, id, keyStrokes, isMenuBar);
}

bool MenuAction::GetKeyStrokesToSelectFirstMenuItem(const OS_Menu&, KeyStrokeList& keyStrokes, bool isMenuBar)
{
    keyStrokes.clear();
    if (isMenuBar) {
        // Alt and space open the system menu; Right moves on to the first menu of the bar, dropped down.
        Append(keyStrokes, KeyboardAction::kKeyDown, kAltKey);
        Append(keyStrokes, KeyboardAction::kKeyStroke, kSpaceKey);
        // Alt has to be released before the arrow keys, or they would arrive as Alt combinations.
        Append(keyStrokes, KeyboardAction::kKeyUp, kAltKey);
        Append(keyStrokes, KeyboardAction::kKeyStroke, kRightKey);
    } else {
        // A context menu opens with nothing highlighted, so one Down brings the highlight to the
        // first item, where AppendStrokesToItem starts counting.
        Append(keyStrokes, KeyboardAction::kKeyStroke, kDownKey);
    }
    return true;
}

// Expects the first item of `menu` to be highlighted already. Example without separators: in a
// context menu, the path to item 2 and then item 0 of its submenu adds Down, Down, Right, Enter.
// From a menu bar, item 1 and then item 2 adds Right, Down, Down, Enter, if the first bar menu
// does not start with a submenu.
bool MenuAction::AppendKeyStrokesToPickMenuItem(const OS_Menu& menu, const MultiMenuItemId& id,
                                                KeyStrokeList& keyStrokes, bool isMenuBar)
{
    const MenuItemIdList& steps = id.GetMenuItemIdList();
    if (steps.empty())
        return false;
    OS_MenuPtr current(const_cast<OS_Menu*>(&menu));
    bool atMenuBar = isMenuBar;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        // Each step is looked up in the menu reached so far, not in the top menu. A null step
        // counts as not found.
        const std::int32_t index = current && steps[step] ? steps[step]->GetIndex(*current) : MenuItemId::kNoItem;
        if (index == MenuItemId::kNoItem || !AppendStrokesToItem(current, index, keyStrokes, atMenuBar))
            return false;
        if (step + 1 == steps.size()) {
            Append(keyStrokes, KeyboardAction::kKeyStroke, kEnterKey);
            return true;
        }
        current = current->GetItemSubMenu(index);
        if (!current)
            return false;
        // A bar item's menu is dropped down already; deeper, Right opens the submenu.
        if (!atMenuBar)
            Append(keyStrokes, KeyboardAction::kKeyStroke, kRightKey);
        // Only the first step can lie on the bar; all deeper menus are vertical and are walked
        // with Down.
        atMenuBar = false;
    }
    return false;
}

// Shared by both action kinds, with `kindKey` telling them apart. The path goes into a sublist of
// its own, because SerializeMenuIdentifier clears the list it is given.
bool MenuAction::SerializeMenu(PropList& event, const StdString& kindKey) const
{
    PropList* values = BeginSerialize(event, kindKey);
    if (!values)
        return false;
    PropList* location = values->NewSubList(kMenuLocationKey);
    if (!location || !SerializeMenuIdentifier(*location))
        return false;
    return EndSerialize(event);
}

bool MenuAction::SerializeMenuIdentifier(PropList& location) const
{
    location.Clear();
    std::size_t step = 0;
    for (const MenuItemIdPtr& item : mMenuIdentifier.GetMenuItemIdList()) {
        ++step; // a step that is no title keeps its number, so reading stops before it
        // Only titles are stored. A path of title, index, title writes MenuItemID1 and
        // MenuItemID3, and reading it back gives the first title alone.
        if (const auto* title = dynamic_cast<const MenuItemStringId*>(item.get()))
            location.SetValue(MenuItemKey(step), title->GetValue());
    }
    return true;
}

bool MenuAction::DeserializeMenu(const PropList& event, const StdString& kindKey)
{
    const PropList* values = BeginDeserialize(event, kindKey);
    if (!values)
        return false;
    const PropList* location = values->GetSubList(kMenuLocationKey);
    return location && DeserializeMenuIdentifier(*location);
}

// Reads titles until the first missing number and replaces the old path. An empty location also
// succeeds, but the resulting action picks nothing, because AppendKeyStrokesToPickMenuItem refuses
// an empty path.
bool MenuAction::DeserializeMenuIdentifier(const PropList& location)
{
    MenuItemIdList steps;
    UTF16String title;
    for (std::size_t step = 1; location.GetValue(MenuItemKey(step), title); ++step)
        steps.push_back(MakeRef<MenuItemStringId>(title));
    mMenuIdentifier.Initialize(std::move(steps));
    return true;
}

bool MenuItemAction::Play()
{
    return PlayAgainstNode(GetNodeIdentifier().GetNodeToPlay());
}

bool MenuItemAction::PlayAgainstNode(UI_NodePtr node)
{
    // A left button or Alt key still held from earlier steps would interfere with the strokes, so
    // both are released first. The results are ignored, as playback goes on either way.
    MouseAction::PerformMouseButtonUp(MouseAction::kLeft);
    KeyboardAction::PerformKeyUp(kAltKey);
    return PickMenu(std::move(node), GetMenuIdentifier());
}

bool MenuItemAction::Serialize(PropList& event) const
{
    return SerializeMenu(event, scriptkeys::kMenuItemAction);
}

bool MenuItemAction::Deserialize(const PropList& event)
{
    return DeserializeMenu(event, scriptkeys::kMenuItemAction);
}

bool ContextMenuItemAction::Play()
{
    // The null node selects the open context menu, so the recorded node plays no part here.
    return PickMenu(nullptr, GetMenuIdentifier());
}

bool ContextMenuItemAction::Serialize(PropList& event) const
{
    return SerializeMenu(event, scriptkeys::kContextMenuItemAction);
}

bool ContextMenuItemAction::Deserialize(const PropList& event)
{
    return DeserializeMenu(event, scriptkeys::kContextMenuItemAction);
}

} // namespace qelui::automateui
