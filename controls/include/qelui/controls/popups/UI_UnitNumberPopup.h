#pragma once

#include <qelui/controls/popups/UI_Popup.h>

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace qelui::controls {

/// A small popup button that a host sets beside a number field to choose its unit, or any other choice, from a
/// native menu of plain texts. Just before the menu opens the host is asked where it goes; the chosen entry's command
/// goes back to the host, which changes the field itself (with SetUnits, say). The popup holds no selection and sends
/// no control message of its own; the mouse wheel does nothing to it.
///
/// The command of the entry at list position i is i + 1; an empty text is a separator, which takes a position and a
/// command too. Command 0 means that nothing was chosen.
class QELUI_API UI_UnitNumberPopup : public UI_Popup {
public:
    using PopupCallback = boost::function<void(unsigned long command)>;
    using PrePopupCallback = boost::function<void()>;
    /// Sets the node and the rectangle, in that node's coordinates, below which the menu opens; no node, no menu.
    using PopupMenuParamCallback = boost::function<void(ui::UI_Node*& node, RectF& rect)>;

    static constexpr char kNodeID[] = "UI_UnitNumberPopup";

    /// The two sizes are kept for the host; the popup does not use them.
    UI_UnitNumberPopup(int popupWidth, int popupHeight);
    ~UI_UnitNumberPopup() override;

    /// The menu's texts, in order; the host may change them, also from the pre-popup callback.
    std::vector<UTF16String>& GetListItems() { return mListItems; }
    /// The same on a constant popup.
    const std::vector<UTF16String>& GetListItems() const { return mListItems; }

    /// The width given at construction, kept for the host.
    int GetPopupWidth() const { return mPopupWidth; }
    /// Stored only.
    void SetPopupWidth(int width) { mPopupWidth = width; }
    /// The height given at construction, kept for the host.
    int GetPopupHeight() const { return mPopupHeight; }
    /// Stored only.
    void SetPopupHeight(int height) { mPopupHeight = height; }

    /// Called with the chosen command after each menu, 0 when it was dismissed. An empty function clears it.
    void SetPopupCallback(const PopupCallback& callback) { mPopupCallback = callback; }
    /// Called first whenever the menu is about to open.
    void SetPrePopupCallback(const PrePopupCallback& callback) { mPrePopupCallback = callback; }
    /// Replaces the function asked where the menu opens; without one no menu opens.
    void SetGetPopupMenuParamCallback(const PopupMenuParamCallback& callback) { mParamCallback = callback; }

    /// Not handled for other nodes, when disabled, and for a turn of the wheel.
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

protected:
    /// Builds the menu from the list, shows it where the host says and hands the command to the host.
    void DoPopupMenu(ui::ModKeys modKeys) override;

private:
    std::vector<UTF16String> mListItems;
    int mPopupWidth;
    int mPopupHeight;
    PopupCallback mPopupCallback;
    PrePopupCallback mPrePopupCallback;
    PopupMenuParamCallback mParamCallback;
};

using UI_UnitNumberPopupPtr = boost::intrusive_ptr<UI_UnitNumberPopup>;

} // namespace qelui::controls
