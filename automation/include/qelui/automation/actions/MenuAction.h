#pragma once

#include <qelui/automation/actions/Action.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MenuItemId.h>

#include <vector>

namespace qelui::automateui {

/// Key strokes in the order they are played; the player gets copies, so the list may be changed after use.
using KeyStrokeList = std::vector<boost::intrusive_ptr<KeyboardAction>>;

/// The choice of a menu item, replayed by the keys that walk the native menu to it, one every 0.1 seconds through
/// the player. Keys make play independent of where the menu opens.
class QELUI_API MenuAction : public Action {
public:
    /// The spacing of the key strokes that pick an item, in seconds.
    static constexpr double kKeyStrokeInterval = 0.1;

    /// The item that the action picks, as the titles from the top menu down.
    MultiMenuItemId GetMenuIdentifier() const { return mMenuIdentifier; }
    /// Only titles are stored in a script; steps of another kind are dropped when the action is written.
    void SetMenuIdentifier(const MultiMenuItemId& id) { mMenuIdentifier = id; }

    /// The path names `node` (none for null).
    bool RecordInto(double timestamp, ui::UI_NodePtr node, const MultiMenuItemId& id);

    // Queries on the final item of `id` below `topMenu`; each is false when that item is not found, and then
    // leaves its out value alone.

    /// True when every step of `id` names an item of the menu reached by the steps before it.
    static bool Exists(const utility::OS_Menu& topMenu, const MultiMenuItemId& id);
    /// Sets `isMenu` to true for an item with a submenu, and leaves it for one without.
    static bool IsAMenu(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, bool& isMenu);
    /// The final item's position in its menu.
    static bool GetIndex(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, std::int32_t& index);
    /// The final item's text, ampersands included.
    static bool GetString(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, UTF16String& text);
    /// The final item's command id.
    static bool GetCommandId(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, std::uint32_t& command);
    /// Sets `enabled` to whether the final item can be chosen.
    static bool IsEnabled(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, bool& enabled);
    /// Sets `checked` to whether the final item shows a check mark.
    static bool IsChecked(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, bool& checked);

    /// The menu bar of a window node, or without a node the context menu that is open now.
    static bool GetMenuFromNode(ui::UI_NodePtr node, utility::OS_MenuPtr& menu, bool& isMenuBar);
    /// Queues the strokes that pick the item in the player, and starts it; false, queueing nothing, when the menu
    /// or the item cannot be found.
    static bool PickMenu(ui::UI_NodePtr node, const MultiMenuItemId& id);
    /// The same on a menu already found; `isMenuBar` tells whether the walk starts at a window's menu bar (Alt,
    /// Space, Right) or in an open popup menu (Down).
    static bool PickMenu(const utility::OS_Menu& menu, const MultiMenuItemId& id, bool isMenuBar);
    /// The whole key sequence: the first item selected, then the walk to the item and Enter.
    static bool GetKeyStrokesToPickMenuItem(const utility::OS_Menu& menu, const MultiMenuItemId& id,
                                            KeyStrokeList& keyStrokes, bool isMenuBar);

protected:
    /// Queues copies of the strokes, kKeyStrokeInterval apart from now, and starts the player when it is idle.
    static bool PickMenu(const KeyStrokeList& keyStrokes);
    /// Replaces `keyStrokes` by those that open the menu and select its first item.
    static bool GetKeyStrokesToSelectFirstMenuItem(const utility::OS_Menu& menu, KeyStrokeList& keyStrokes,
                                                   bool isMenuBar);
    /// Appends the arrow keys down each step of `id` and the Enter that picks the final item; false for an empty
    /// path or a step that matches nothing.
    static bool AppendKeyStrokesToPickMenuItem(const utility::OS_Menu& menu, const MultiMenuItemId& id,
                                               KeyStrokeList& keyStrokes, bool isMenuBar);

    /// Writes timestamp, path and the item's titles under the kind `kindKey`; false when a sub-list cannot be made.
    bool SerializeMenu(qelcore::proplist::PropList& event, const StdString& kindKey) const;
    /// Replaces `location` by a "MenuItem" entry a step; a step that is no title leaves its number out.
    bool SerializeMenuIdentifier(qelcore::proplist::PropList& location) const;
    /// Reads what SerializeMenu wrote under the kind `kindKey`; false when the kind, path or item list is missing.
    bool DeserializeMenu(const qelcore::proplist::PropList& event, const StdString& kindKey);
    /// Reads titles from the first entry up to the first missing one; always true.
    bool DeserializeMenuIdentifier(const qelcore::proplist::PropList& location);

private:
    MultiMenuItemId mMenuIdentifier;
};

/// A pick in the menu bar of the window that the path names.
class QELUI_API MenuItemAction : public MenuAction {
public:
    bool Play() override;
    bool Serialize(qelcore::proplist::PropList& event) const override;
    bool Deserialize(const qelcore::proplist::PropList& event) override;
    /// Releases the left button and Alt first, so that neither disturbs the menu loop.
    virtual bool PlayAgainstNode(ui::UI_NodePtr node);
};

/// A pick in the context or popup menu that is open when the action plays.
class QELUI_API ContextMenuItemAction : public MenuAction {
public:
    bool Play() override;
    bool Serialize(qelcore::proplist::PropList& event) const override;
    bool Deserialize(const qelcore::proplist::PropList& event) override;
};

} // namespace qelui::automateui
