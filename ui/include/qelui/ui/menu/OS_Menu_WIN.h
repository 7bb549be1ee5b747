/*
 * Presents a native menu through the OS_Menu interface: items are addressed either by position or,
 * in the members with ID in their name, by command id. The object itself holds just the handle, an
 * ownership flag and two text modes, so objects that share a handle see the same items but keep
 * their own flag and modes. Texts have a native form, and two private conversions stand between it
 * and the caller's form.
 */
#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>
#include <qelui/ui/menu/OS_Menu.h>

namespace qelui::utility {

/// An OS_Menu over a Windows menu handle. It keeps nothing of the items itself, so several may share one handle.
class QELUI_API OS_Menu_WIN : public OS_Menu, public qelcore::utility::SmallBlockAllocator::Allocated<OS_Menu_WIN> {
public:
    /// Creates and owns an empty popup menu.
    OS_Menu_WIN();
    /// Does not own the handle.
    explicit OS_Menu_WIN(HMENU menu);
    // Of several objects on one handle, at most one may have mDestroyMenu set, and it must go
    // last; the others would be left with a dead handle.
    ~OS_Menu_WIN() override;

    /// The native handle, which stays the menu's unless SetDestroyMenu(false) says otherwise.
    HMENU GetHMenu() const { return mMenu; }
    /// Whether the destructor destroys the handle.
    void SetDestroyMenu(bool destroy) { mDestroyMenu = destroy; }

    /// The modes of ScAllowShortcuts and ScAllowAccelerators. Both answer the previous state.
    bool AllowGetShortcuts(bool allow) { return std::exchange(mAllowGetShortcuts, allow); }
    /// Switches whether texts keep their "&", and answers the previous state; see ScAllowAccelerators.
    bool AllowMnemonics(bool allow) { return std::exchange(mAllowMnemonics, allow); }

    long Size() const override;

    // Takes no id, unlike InsertItemID; a caller that needs a certain one sets it with SetItemID.
    void InsertItem(long position, const UTF16Char* text, OS_MenuPtr subMenu = nullptr) override;
    void InsertItemID(unsigned long beforeID, const UTF16String& text, unsigned long id,
                      OS_MenuPtr subMenu = nullptr) override;
    void InsertSeparator(long position, unsigned long id = 0) override;
    // Both parameters have the same type, so swapped arguments compile: the existing item comes
    // first, the new separator's id second.
    void InsertSeparatorID(unsigned long beforeID, unsigned long id = 0) override;
    // Later items move up by one. To remove positions 1 and 3, take 3 first, since after removing
    // 1 the old 3 is at 2.
    void RemoveItem(long position) override;
    void RemoveItemID(unsigned long id) override;

    void SetItemEnabled(long position, bool enabled) override;
    void SetItemIDEnabled(unsigned long id, bool enabled) override;
    bool GetItemEnabled(long position) const override;
    bool GetItemIDEnabled(unsigned long id) const override;

    void SetItemMark(long position, ItemMark mark) override;
    void SetItemIDMark(unsigned long id, ItemMark mark) override;
    ItemMark GetItemMark(long position) const override;
    ItemMark GetItemIDMark(unsigned long id) const override;
    void SetItemChecked(long position, bool checked) override;
    void SetItemIDChecked(unsigned long id, bool checked) override;
    void SetItemRadioChecked(long position, bool checked) override;
    void SetItemIDRadioChecked(unsigned long id, bool checked) override;
    bool GetItemChecked(long position) const override;
    bool GetItemIDChecked(unsigned long id) const override;

    void SetItemText(long position, const UTF16Char* text) override;
    void SetItemIDText(unsigned long id, const UTF16String& text) override;
    UTF16String GetItemText(long position) const override;
    UTF16String GetItemIDText(unsigned long id) const override;

    // Windows destroys attached submenus along with their parent, so a submenu's own object must
    // not destroy the handle as well.
    void SetItemSubMenu(long position, OS_MenuPtr subMenu) override;
    void SetItemIDSubMenu(unsigned long id, OS_MenuPtr subMenu) override;
    OS_MenuPtr GetItemSubMenu(long position) const override;
    OS_MenuPtr GetItemIDSubMenu(unsigned long id) const override;
    OS_MenuPtr DetachItemSubMenu(long position) override;
    OS_MenuPtr DetachItemIDSubMenu(unsigned long id) override;

    void SetItemID(long position, unsigned long id) override;
    unsigned long GetItemID(long position) const override;
    void SetID(unsigned long id) override;
    unsigned long GetID() const override;
    bool IsItemSeparator(long position) const override;

    bool HasItemShortcutKey(long position) override;
    bool HasItemIDShortcutKey(unsigned long id) override;
    void SetItemShortcutKey(long position, const ui::KeyboardCode& key, const ui::ModKeys& modKeys) override;
    void SetItemIDShortcutKey(unsigned long id, const ui::KeyboardCode& key, const ui::ModKeys& modKeys) override;
    void ClearItemShortcutKey(long position) override;
    void ClearItemIDShortcutKey(unsigned long id) override;

private:
    friend class NativeMenuItem;

    // In Windows menu text a single "&" underlines the next character, so "R&D" must be "R&&D" to
    // read as written.
    UTF16String ToNativeText(UTF16String text) const;
    UTF16String FromNativeText(UTF16String text) const;

    // Has no initialiser, unlike the flags, so every constructor must set it.
    HMENU mMenu;
    bool mDestroyMenu = false;
    bool mAllowGetShortcuts = false;
    bool mAllowMnemonics = false;
};

} // namespace qelui::utility
