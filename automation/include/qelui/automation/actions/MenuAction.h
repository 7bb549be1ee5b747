#pragma once

#include <qelui/automation/actions/Action.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MenuItemId.h>

#include <vector>

namespace qelui::automateui {

using KeyStrokeList = std::vector<boost::intrusive_ptr<KeyboardAction>>;

/// The choice of a menu item, replayed by the keys that walk the native menu to it, one every 0.1 seconds through
/// the player. Keys make play independent of where the menu opens.
class QELUI_API MenuAction : public Action {
public:
    /// The spacing of the key strokes that pick an item, in seconds.
    static constexpr double kKeyStrokeInterval = 0.1;

    MultiMenuItemId GetMenuIdentifier() const { return mMenuIdentifier; }
    void SetMenuIdentifier(const MultiMenuItemId& id) { mMenuIdentifier = id; }

    /// The path names `node` (none for null).
    bool RecordInto(double timestamp, ui::UI_NodePtr node, const MultiMenuItemId& id);

    // Queries on the final item of `id` below `topMenu`; each is false when that item is not found, and then
    // leaves its out value alone.

    static bool Exists(const utility::OS_Menu& topMenu, const MultiMenuItemId& id);
    /// Sets `isMenu` to true for an item with a submenu, and leaves it for one without.
    static bool IsAMenu(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, bool& isMenu);
    static bool GetIndex(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, std::int32_t& index);
    static bool GetString(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, UTF16String& text);
    static bool GetCommandId(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, std::uint32_t& command);
    static bool IsEnabled(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, bool& enabled);
    static bool IsChecked(const utility::OS_Menu& topMenu, const MultiMenuItemId& id, bool& checked);

    /// The menu bar of a window node, or without a node the context menu that is open now.
    static bool GetMenuFromNode(ui::UI_NodePtr node, utility::OS_MenuPtr& menu, bool& isMenuBar);
    /// Queues the strokes that pick the item in the player, and starts it; false, queueing nothing, when the menu
    /// or the item cannot be found.
    static bool PickMenu(ui::UI_NodePtr node, const MultiMenuItemId& id);
    static bool PickMenu(const utility::OS_Menu& menu, const MultiMenuItemId& id, bool isMenuBar);
    /// The whole key sequence: the first item selected, then the walk to the item and Enter.
    static bool GetKeyStrokesToPickMenuItem(const utility::OS_Menu& menu, const MultiMenuItemId& id,
                                            KeyStrokeList& keyStrokes, bool isMenuBar);

protected:
    static bool PickMenu(const KeyStrokeList& keyStrokes);
    static bool GetKeyStrokesToSelectFirstMenuItem(const utility::OS_Menu& menu, KeyStrokeList& keyStrokes,
                                                   bool isMenuBar);
    static bool AppendKeyStrokesToPickMenuItem(const utility::OS_Menu& menu, const MultiMenuItemId& id,
                                               KeyStrokeList& keyStrokes, bool isMenuBar);

    bool SerializeMenu(qelcore::proplist::PropList& event, const StdString& kindKey) const;
    bool SerializeMenuIdentifier(qelcore::proplist::PropList& location) const;
    bool DeserializeMenu(const qelcore::proplist::PropList& event, const StdString& kindKey);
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
