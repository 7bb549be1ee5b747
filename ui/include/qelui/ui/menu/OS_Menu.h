#pragma once

#include <qelui/ui/input/KeyboardCode.h>
#include <qelui/ui/input/ModKeys.h>

#include <boost/core/noncopyable.hpp>

namespace qelui::utility {

class OS_Menu;
using OS_MenuPtr = boost::intrusive_ptr<OS_Menu>;

inline constexpr char kInvalidMenuOperationKey[] =
    "$$$/qelui/utility/Error/MenuUtils/InvalidMenuOperation=Invalid menu operation.";

/// A native menu; ui::UI_DoContextMenu() and ui::UI_DoPopupMenu() show one. Main thread only.
///
/// An item is addressed by its position, from 0, or in the "ID" operations by its command id, which is also looked for
/// in the submenus. For a missing item, marks and the enabled state are left alone and read as none and disabled, a
/// text reads as empty, and the other operations raise kInvalidMenuOperationKey.
///
/// An "&" in a text is shown as it is, and texts are read without their shortcut; see ScAllowAccelerators and
/// ScAllowShortcuts.
class QELUI_API OS_Menu : public RefCountedObject, private boost::noncopyable {
public:
    /// The mark beside an item's text: none, a check, a radio dot or a dash.
    enum class ItemMark { None = 0, Check = 1, Radio = 2, Dash = 3 };

    ~OS_Menu() override;

    /// The number of items at the top level, separators included.
    virtual long Size() const = 0;

    // Adding and removing items. An item without an id has the id 0. Appending answers the new position.

    /// Appends an item of that text and command id, with a submenu that the menu then owns, or none.
    virtual long AppendItem(const UTF16String& text, unsigned long id, OS_MenuPtr subMenu = nullptr);
    /// Appends an item without an id.
    virtual long AppendItem(const UTF16Char* text, OS_MenuPtr subMenu = nullptr);
    /// Appends a separator, with an id if one is given.
    virtual long AppendSeparator(unsigned long id = 0);

    /// Inserts an item without an id before `position`; the end, for the size.
    virtual void InsertItem(long position, const UTF16Char* text, OS_MenuPtr subMenu = nullptr) = 0;
    /// Inserts an item before the item of id `beforeID`.
    virtual void InsertItemID(unsigned long beforeID, const UTF16String& text, unsigned long id,
                              OS_MenuPtr subMenu = nullptr) = 0;
    /// Inserts a separator before `position`.
    virtual void InsertSeparator(long position, unsigned long id = 0) = 0;
    /// Inserts a separator before the item of id `beforeID`.
    virtual void InsertSeparatorID(unsigned long beforeID, unsigned long id = 0) = 0;

    /// The item's submenu is destroyed with it.
    virtual void RemoveItem(long position) = 0;
    /// The same for the item of that id.
    virtual void RemoveItemID(unsigned long id) = 0;

    // States

    /// @name Enabled state
    /// Whether an item can be chosen, by position or by id. A missing item reads as disabled.
    ///@{
    virtual void SetItemEnabled(long position, bool enabled) = 0;
    virtual void SetItemIDEnabled(unsigned long id, bool enabled) = 0;
    virtual bool GetItemEnabled(long position) const = 0;
    virtual bool GetItemIDEnabled(unsigned long id) const = 0;
    ///@}

    /// A radio mark changes no other item.
    virtual void SetItemMark(long position, ItemMark mark) = 0;
    /// The same for the item of that id.
    virtual void SetItemIDMark(unsigned long id, ItemMark mark) = 0;
    /// @name Reading the mark
    /// The item's mark, by position or by id; None for a missing item.
    ///@{
    virtual ItemMark GetItemMark(long position) const = 0;
    virtual ItemMark GetItemIDMark(unsigned long id) const = 0;
    ///@}

    /// False removes a mark of any kind.
    virtual void SetItemChecked(long position, bool checked) = 0;
    /// The same for the item of that id.
    virtual void SetItemIDChecked(unsigned long id, bool checked) = 0;
    /// Gives the item a radio dot, or removes its mark.
    virtual void SetItemRadioChecked(long position, bool checked) = 0;
    /// The same for the item of that id.
    virtual void SetItemIDRadioChecked(unsigned long id, bool checked) = 0;
    /// Whether the item has a mark of any kind.
    virtual bool GetItemChecked(long position) const = 0;
    /// The same for the item of that id.
    virtual bool GetItemIDChecked(unsigned long id) const = 0;

    // Texts

    /// Replaces the shortcut too.
    virtual void SetItemText(long position, const UTF16Char* text) = 0;
    /// The same for the item of that id.
    virtual void SetItemIDText(unsigned long id, const UTF16String& text) = 0;
    /// An item that has nothing but a shortcut gives a tab and that shortcut.
    virtual UTF16String GetItemText(long position) const = 0;
    /// The same for the item of that id.
    virtual UTF16String GetItemIDText(unsigned long id) const = 0;

    // Submenus. An attached submenu belongs to its parent, so its OS_Menu is good only while the parent's lives.

    /// Destroys the item's earlier submenu. Null leaves it without one.
    virtual void SetItemSubMenu(long position, OS_MenuPtr subMenu) = 0;
    /// The same for the item of that id.
    virtual void SetItemIDSubMenu(unsigned long id, OS_MenuPtr subMenu) = 0;
    /// A new view of the submenu each time, or null.
    virtual OS_MenuPtr GetItemSubMenu(long position) const = 0;
    /// The same for the item of that id.
    virtual OS_MenuPtr GetItemIDSubMenu(unsigned long id) const = 0;
    /// Removes the whole item and hands its submenu to the caller. Null, and no change, for an item without one.
    virtual OS_MenuPtr DetachItemSubMenu(long position) = 0;
    /// The same for the item of that id.
    virtual OS_MenuPtr DetachItemIDSubMenu(unsigned long id) = 0;

    // Identity

    /// @name Item ids
    /// An item's command id, by position; 0 for an item without one.
    ///@{
    virtual void SetItemID(long position, unsigned long id) = 0;
    virtual unsigned long GetItemID(long position) const = 0;
    ///@}
    /// An id for the menu as a whole; 0 at first.
    virtual void SetID(unsigned long id) = 0;
    /// The id of the menu as a whole.
    virtual unsigned long GetID() const = 0;
    /// Whether the item at `position` is a separator.
    virtual bool IsItemSeparator(long position) const = 0;

    // Shortcuts. They are only shown; acting on the keys is the host's business.

    /// @name Shortcuts
    /// Show, read or clear the shortcut beside an item, by position or by id; they are only shown, and acting on the
    /// keys is the host's business.
    ///@{
    virtual bool HasItemShortcutKey(long position) = 0;
    virtual bool HasItemIDShortcutKey(unsigned long id) = 0;
    virtual void SetItemShortcutKey(long position, const ui::KeyboardCode& key, const ui::ModKeys& modKeys) = 0;
    virtual void SetItemIDShortcutKey(unsigned long id, const ui::KeyboardCode& key, const ui::ModKeys& modKeys) = 0;
    virtual void ClearItemShortcutKey(long position) = 0;
    virtual void ClearItemIDShortcutKey(unsigned long id) = 0;
    ///@}

    /// @name Host flags
    /// Two flags that are kept for the host; no operation reads them.
    ///@{
    void SetUsePopupUnderMouse(bool use) { mUsePopupUnderMouse = use; }
    bool GetUsePopupUnderMouse() const { return mUsePopupUnderMouse; }
    void SetUseMainMenuCallbacks(bool use) { mUseMainMenuCallbacks = use; }
    bool GetUseMainMenuCallbacks() const { return mUseMainMenuCallbacks; }
    ///@}

protected:
    /// An empty menu; CreateOSMenu makes one.
    OS_Menu();

    /// Raises kInvalidMenuOperationKey.
    [[noreturn]] static void ThrowGenericMenuError();

private:
    bool mUsePopupUnderMouse = false;
    bool mUseMainMenuCallbacks = false;
};

/// A new, empty popup menu.
QELUI_API OS_MenuPtr CreateOSMenu();
/// A view of somebody else's menu, which it never destroys; null for a null handle.
QELUI_API OS_MenuPtr CreateOSMenuFromPlatformMenu(HMENU menu);
/// The native handle of the menu, which stays the menu's; null for a menu without one.
QELUI_API HMENU GetPlatformMenu(const OS_Menu& menu);

/// Switches one of a menu's two text modes for a scope. A view of a submenu does not inherit the modes.
template <class Mode>
class [[nodiscard]] ScMenuModeT {
public:
    /// Switches `menu` to `allow` until the scope ends; the mode it had comes back then.
    ScMenuModeT(OS_MenuPtr menu, bool allow)
        : mMenu(std::move(menu)), mPrevious(Mode::Allow(mMenu, allow)), mRequested(allow)
    {}
    ScMenuModeT(const ScMenuModeT&) = default;
    ScMenuModeT& operator=(const ScMenuModeT&) = default;
    ~ScMenuModeT()
    {
        if (mPrevious != mRequested)
            Mode::Allow(mMenu, mPrevious);
    }

private:
    OS_MenuPtr mMenu;
    bool mPrevious;
    bool mRequested;
};

/// Texts are written and read as they stand, so that an "&" marks the mnemonic letter.
class ScAllowAccelerators : public ScMenuModeT<ScAllowAccelerators> {
public:
    /// Switches the mode for the scope; see ScMenuModeT.
    using ScMenuModeT::ScMenuModeT;

    /// Switches for good, and answers the previous state.
    QELUI_API static bool Allow(const OS_MenuPtr& menu, bool allow);
};

/// Texts are read with their tab and shortcut.
class ScAllowShortcuts : public ScMenuModeT<ScAllowShortcuts> {
public:
    /// Switches the mode for the scope; see ScMenuModeT.
    using ScMenuModeT::ScMenuModeT;

    /// Switches for good, and answers the previous state.
    QELUI_API static bool Allow(const OS_MenuPtr& menu, bool allow);
};

} // namespace qelui::utility
