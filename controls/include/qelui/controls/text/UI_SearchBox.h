#pragma once

#include <qelui/controls/popups/UI_PicturePopupListBox.h>
#include <qelui/controls/text/UI_ClearButtonTextEdit.h>

#include <list>
#include <memory>
#include <set>
#include <string>

namespace qelui::controls {

/// A one-line search field: a clear-button text edit with a magnifying glass at its left that can drop down a list of
/// recent and saved search terms.
///
/// The terms belong to the host, which hands the box shared containers, so that several boxes can share one history.
/// Each committed edit records its text, trimmed, at the front of the history. The list shows the recent terms that
/// contain what is typed, a divider and the saved terms. Choosing a term puts it into the field and sends
/// UI_ControlChangedMessage; Shift-click saves a recent term, Alt-click removes a saved one (when deleting is
/// allowed), and Backspace or Delete removes the highlighted one.
///
/// The ghost text shows, in the disabled text colour, while the field is empty and has no focus. It is never the value.
class QELUI_API UI_SearchBox : public UI_ClearButtonTextEdit {
public:
    using SearchHistory = std::list<UTF16String>;
    using SavedSearches = std::set<UTF16String>;

    static constexpr long kDefaultSearchHistoryMaxSize = 300;
    static constexpr long kDefaultSavedSearchMaxSize = 10;
    static constexpr long kDefaultSearchHistoryDisplayMaxSize = 6;
    /// A drop-down width that follows the box's.
    static constexpr int kBoxWidth = -1;

    /// @param hasDropDown the magnifier opens the list of terms
    /// @param keepsHistory committed texts are recorded, and the list offers them
    UI_SearchBox(EditTextFlags options, EditTextAlignment alignment, bool hasDropDown, bool keepsHistory);
    /// Tab passes on from the field; the text is left-aligned.
    UI_SearchBox(bool hasDropDown, bool keepsHistory);
    /// A box without drop-down or history.
    UI_SearchBox() : UI_SearchBox(false, false) {}
    ~UI_SearchBox() override;

    /// The magnifier and its drop-down list.
    const UI_PicturePopupListBoxPtr& GetPopup() const { return mPopup; }

    // Terms. An empty reference switches that part of the list off.

    /// The recent terms, newest first; shared with the host and other boxes.
    void SetSearchHistory(std::shared_ptr<SearchHistory> history) { mSearchHistory = std::move(history); }
    /// Null when the box keeps no history.
    const std::shared_ptr<SearchHistory>& GetSearchHistory() const { return mSearchHistory; }
    /// The saved terms; shared with the host and other boxes.
    void SetSavedSearch(std::shared_ptr<SavedSearches> saved) { mSavedSearches = std::move(saved); }
    /// Null when the box lists no saved terms.
    const std::shared_ptr<SavedSearches>& GetSavedSearch() const { return mSavedSearches; }
    /// Trims at once; a maximum below 0 trims as 0.
    void SetSearchHistoryMaxSize(long size);
    /// 300 at first.
    long GetSearchHistoryMaxSize() const { return mSearchHistoryMaxSize; }
    /// Trims at once, as SetSearchHistoryMaxSize does.
    void SetSavedSearchMaxSize(long size);
    /// 10 at first.
    long GetSavedSearchMaxSize() const { return mSavedSearchMaxSize; }
    /// The most recent terms listed.
    void SetSearchHistoryDisplayMaxSize(long size) { mSearchHistoryDisplayMaxSize = size; }
    /// 6 at first.
    long GetSearchHistoryDisplayMaxSize() const { return mSearchHistoryDisplayMaxSize; }
    /// Whether Alt-click and Delete may remove saved terms; off at first.
    void SetAllowDeleteSearches(bool allow) { mAllowDeleteSearches = allow; }
    /// See SetAllowDeleteSearches.
    bool GetAllowDeleteSearches() const { return mAllowDeleteSearches; }
    /// The hints on saving and removing are listed even where they do not apply.
    void SetShowAddDeleteInfoAlways(bool always) { mShowAddDeleteInfoAlways = always; }
    /// See SetShowAddDeleteInfoAlways.
    bool GetShowAddDeleteInfoAlways() const { return mShowAddDeleteInfoAlways; }

    // The drop-down

    /// The list window's height, in pixels.
    void SetPopupHeight(int height) { mPopup->SetPopupHeight(height); }
    /// See SetPopupHeight.
    int GetPopupHeight() const { return mPopup->GetPopupHeight(); }
    /// The list window's width from the next size change on; kBoxWidth for the box's width.
    void SetPopupWidth(int width) { mPopupWidth = width; }
    /// kBoxWidth at first.
    int GetPopupWidth() const { return mPopupWidth; }
    /// The magnifier's tip: the localised text of the key, such as "$$$/App/Search=Search".
    void SetMagnifyingGlassToolTip(const char* key);
    /// Does nothing: the box's tip is the text edit's.
    void SetSearchToolTip() {}

    /// The hint shown while the field is empty and has no focus; repaints.
    virtual void SetGhostText(const UTF16String& text);
    /// See SetGhostText.
    const UTF16String& GetGhostText() const { return mGhostText; }

    /// The text edit's painter.
    static void Draw(DrawTextEditParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;
    /// Sets a rectangle a pixel narrower first, so that the layout always runs.
    void UI_SetLocalRectF(const RectF& rect) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_ThemeUpdated(ui::ThemeUpdateFlags flags) override;

    /// The box's own interactive listener: fills the list as the user types, and records the committed text.
    void EditTextChangedInteractively(UI_InteractiveControlChangedMessage* message);

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    void UI_FocusChanged(ui::FocusChangeReason reason) override;
    void ButtonChanged(UI_ButtonChangedMessage* message) override;
    void GetClearButtonImage(UI_PictureSupplyMessage* request) override;

    /// Answers the picture request with the named library picture, in its "_D" form when pressed, under the pointer
    /// or on a theme with light marks.
    void GetSearchImage(const std::string& name, UI_PictureSupplyMessage* request) const;
    /// Answers with the magnifier, with or without the drop-down arrow as the list has items.
    void GetMagnifyingGlassImage(UI_PictureSupplyMessage* request) const;

    /// Cuts the history and the saved terms to their maxima.
    void ManageHistoryList();
    /// Fills the list from the terms that contain the field's text.
    void PopulateMRUPopup();
    /// Whether the list's item at the index is a recent term, that is, no divider stands at or before it.
    bool ItemInMRU(std::size_t index) const;
    /// The list's item-selected callback.
    void CB_SearchPopupClicked(ui::ModKeys modKeys);
    /// The list's item-handled-mouse-event callback.
    void CB_SearchPopupMouseEvent(const ui::MouseEvent& event);

private:
    void InitializeShared();
    /// Shows the drop-down, unless there are no terms to list at all.
    void ShowDropDown(bool refresh);
    bool HasNoTermsToList() const;
    bool IsInWindow() const;
    void ClearListSelection();
    /// The text of the list's first selected item; empty for none or a divider.
    UTF16String GetSelectedItemText() const;
    /// Removes the term from the history (letter case of A to Z aside) or from the saved terms (exactly).
    void RemoveTerm(const UTF16String& term, bool recent);
    void UpdateGhostText();

    UI_PicturePopupListBoxPtr mPopup;
    UTF16String mGhostText;
    bool mHasDropDown;
    int mPopupWidth = kBoxWidth;
    std::shared_ptr<SearchHistory> mSearchHistory;
    std::shared_ptr<SavedSearches> mSavedSearches;
    bool mKeepsHistory;
    bool mRepopulateOnNextMouseEvent = false;
    long mSearchHistoryMaxSize = kDefaultSearchHistoryMaxSize;
    long mSavedSearchMaxSize = kDefaultSavedSearchMaxSize;
    long mSearchHistoryDisplayMaxSize = kDefaultSearchHistoryDisplayMaxSize;
    int mChoiceDepth = 0;
    bool mCloseListAfterChoice = true;
    bool mChoiceArmed = false;
    bool mAllowDeleteSearches = false;
    bool mShowAddDeleteInfoAlways = false;
    /// The callbacks on the popup and its list, which a host may hold longer than the box.
    HeldFunctions mPopupCallbacks;
};

using UI_SearchBoxPtr = boost::intrusive_ptr<UI_SearchBox>;

} // namespace qelui::controls
