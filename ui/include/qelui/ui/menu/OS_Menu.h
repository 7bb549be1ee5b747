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
    enum class ItemMark { None = 0, Check = 1, Radio = 2, Dash = 3 };

    ~OS_Menu() override;

    virtual long Size() const = 0;

    // Adding and removing items. An item without an id has the id 0. Appending answers the new position.

    virtual long AppendItem(const UTF16String& text, unsigned long id, OS_MenuPtr subMenu = nullptr);
    virtual long AppendItem(const UTF16Char* text, OS_MenuPtr subMenu = nullptr);
    virtual long AppendSeparator(unsigned long id = 0);

    virtual void InsertItem(long position, const UTF16Char* text, OS_MenuPtr subMenu = nullptr) = 0;
    virtual void InsertItemID(unsigned long beforeID, const UTF16String& text, unsigned long id,
                              OS_MenuPtr subMenu = nullptr) = 0;
    virtual void InsertSeparator(long position, unsigned long id = 0) = 0;
    virtual void InsertSeparatorID(unsigned long beforeID, unsigned long id = 0) = 0;

    /// The item's submenu is destroyed with it.
    virtual void RemoveItem(long position) = 0;
    virtual void RemoveItemID(unsigned long id) = 0;

    // States

    virtual void SetItemEnabled(long position, bool enabled) = 0;
    virtual void SetItemIDEnabled(unsigned long id, bool enabled) = 0;
    virtual bool GetItemEnabled(long position) const = 0;
    virtual bool GetItemIDEnabled(unsigned long id) const = 0;

    /// A radio mark changes no other item.
    virtual void SetItemMark(long position, ItemMark mark) = 0;
    virtual void SetItemIDMark(unsigned long id, ItemMark mark) = 0;
    virtual ItemMark GetItemMark(long position) const = 0;
    virtual ItemMark GetItemIDMark(unsigned long id) const = 0;

    /// False removes a mark of any kind.
    virtual void SetItemChecked(long position, bool checked) = 0;
    virtual void SetItemIDChecked(unsigned long id, bool checked) = 0;
    virtual void SetItemRadioChecked(long position, bool checked) = 0;
    virtual void SetItemIDRadioChecked(unsigned long id, bool checked) = 0;
    /// Whether the item has a mark of any kind.
    virtual bool GetItemChecked(long position) const = 0;
    virtual bool GetItemIDChecked(unsigned long id) const = 0;

    // Texts

    /// Replaces the shortcut too.
    virtual void SetItemText(long position, const UTF16Char* text) = 0;
    virtual void SetItemIDText(unsigned long id, const UTF16String& text) = 0;
    /// An item that has nothing but a shortcut gives a tab and that shortcut.
    virtual UTF16String GetItemText(long position) const = 0;
    virtual UTF16String GetItemIDText(unsigned long id) const = 0;

    // Submenus. An attached submenu belongs to its parent, so its OS_Menu is good only while the parent's lives.

    /// Destroys the item's earlier submenu. Null leaves it without one.
    virtual void SetItemSubMenu(long position, OS_MenuPtr subMenu) = 0;
    virtual void SetItemIDSubMenu(unsigned long id, OS_MenuPtr subMenu) = 0;
    /// A new view of the submenu each time, or null.
    virtual OS_MenuPtr GetItemSubMenu(long position) const = 0;
    virtual OS_MenuPtr GetItemIDSubMenu(unsigned long id) const = 0;
    /// Removes the whole item and hands its submenu to the caller. Null, and no change, for an item without one.
    virtual OS_MenuPtr DetachItemSubMenu(long position) = 0;
    virtual OS_MenuPtr DetachItemIDSubMenu(unsigned long id) = 0;

    // Identity

    virtual void SetItemID(long position, unsigned long id) = 0;
    virtual unsigned long GetItemID(long position) const = 0;
    /// An id for the menu as a whole; 0 at first.
    virtual void SetID(unsigned long id) = 0;
    virtual unsigned long GetID() const = 0;
    virtual bool IsItemSeparator(long position) const = 0;

    // Shortcuts. They are only shown; acting on the keys is the host's business.

    virtual bool HasItemShortcutKey(long position) = 0;
    virtual bool HasItemIDShortcutKey(unsigned long id) = 0;
    virtual void SetItemShortcutKey(long position, const ui::KeyboardCode& key, const ui::ModKeys& modKeys) = 0;
    virtual void SetItemIDShortcutKey(unsigned long id, const ui::KeyboardCode& key, const ui::ModKeys& modKeys) = 0;
    virtual void ClearItemShortcutKey(long position) = 0;
    virtual void ClearItemIDShortcutKey(unsigned long id) = 0;

    // Two flags that are kept for the host; no operation reads them.

    void SetUsePopupUnderMouse(bool use) { mUsePopupUnderMouse = use; }
    bool GetUsePopupUnderMouse() const { return mUsePopupUnderMouse; }
    void SetUseMainMenuCallbacks(bool use) { mUseMainMenuCallbacks = use; }
    bool GetUseMainMenuCallbacks() const { return mUseMainMenuCallbacks; }

protected:
    OS_Menu();

    [[noreturn]] static void ThrowGenericMenuError();

private:
    bool mUsePopupUnderMouse = false;
    bool mUseMainMenuCallbacks = false;
};

/// A new, empty popup menu.
QELUI_API OS_MenuPtr CreateOSMenu();
/// A view of somebody else's menu, which it never destroys; null for a null handle.
QELUI_API OS_MenuPtr CreateOSMenuFromPlatformMenu(HMENU menu);
QELUI_API HMENU GetPlatformMenu(const OS_Menu& menu);

/// Switches one of a menu's two text modes for a scope. A view of a submenu does not inherit the modes.
template <class Mode>
class [[nodiscard]] ScMenuModeT {
public:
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
    using ScMenuModeT::ScMenuModeT;

    /// Switches for good, and answers the previous state.
    QELUI_API static bool Allow(const OS_MenuPtr& menu, bool allow);
};

/// Texts are read with their tab and shortcut.
class ScAllowShortcuts : public ScMenuModeT<ScAllowShortcuts> {
public:
    using ScMenuModeT::ScMenuModeT;

    /// Switches for good, and answers the previous state.
    QELUI_API static bool Allow(const OS_MenuPtr& menu, bool allow);
};

} // namespace qelui::utility
