#pragma once

#include <qelui/controls/base/PopupToggler.h>
#include <qelui/controls/base/UI_TextControlBase.h>
#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/controls/numbers/UI_NumberData.h>
#include <qelui/controls/popups/BasicMenuItem.h>
#include <qelui/controls/popups/DrawPopup.h>
#include <qelui/ui/edit/OS_EditText.h>

#include <boost/function.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qelui::utility {
class ResourceManager;
class LimnerImageResourceCache;
class OS_Menu;
} // namespace qelui::utility

namespace qelui::controls {

class DrawPopupParameters;
class IconFlyoutMenuChangedMessage;
class UI_IconFlyoutMenu;
class UI_NumberEdit;
class UI_TextEdit;

/// One entry of a popup. An empty text makes it a separator, which is never chosen.
struct QELUI_API PopupItemDescriptor {
    /// A text item without icon or colour.
    explicit PopupItemDescriptor(const UTF16String& text) : mText(text) {}
    /// A text item with the icon of the image resource `iconName`.
    PopupItemDescriptor(const UTF16String& text, const UTF16String& iconName) : mText(text), mIconName(iconName) {}
    /// A text item with a colour swatch of `color`.
    PopupItemDescriptor(const UTF16String& text, const limner::ColorRGBA& color)
        : mText(text), mColor(color), mHasColor(true)
    {}

    UTF16String mText;
    /// The image resource of its icon, shown in the drawn menu and on the face.
    UTF16String mIconName;
    limner::ColorRGBA mColor{0, 0, 0, 1};
    /// The font style of its text in the drawn menu.
    UTF16String mFontStyleName;
    /// Shows a swatch of mColor.
    bool mHasColor = false;
    /// Its icon comes from the popup's custom icon function.
    bool mHasCustomIcon = false;
};

/// How a popup takes typed text.
enum class PopupType : int {
    Plain = 0,      ///< Not editable: the whole face opens the menu.
    Editable = 1,   ///< Typed text chooses the item with exactly that text, or else stays as free text.
    Completing = 2, ///< As Editable, but what is typed is completed from the items.
};

/// The settings of the drawn menu that SetIconMenuParameter takes; the comment gives what the value points to.
enum class PopupIconMenuParameter : int {
    SelectionColumnWidth = 0,   ///< A 32-bit integer; 18 at first.
    IconColumnWidth = 1,        ///< A 32-bit integer; 18 at first.
    ItemHeight = 2,             ///< A 32-bit integer; 22 at first.
    TextIndent = 3,             ///< A 32-bit integer; 12 at first. Kept for subclasses; the popup reads it nowhere.
    CheckMarkImageName = 4,     ///< A UTF16String.
    DarkCheckMarkImageName = 5, ///< A UTF16String.
    VerticalSeparator = 6,      ///< A bool; true at first.
};

/// The drop-down control: a face that shows the chosen one of a list of items and, when clicked or activated from the
/// keyboard, opens a menu of them all. The value is the chosen item's index, -1 for none; it may also be unknown.
///
/// The menu is a native one, or the library's drawn flyout when items have icons, colour swatches or custom icons (or
/// SetShouldUseCustomDrawnMenu asks for it). An editable popup lays a text field over its face for typing. Arrow keys,
/// Home, End and the wheel step the value; a searchable popup chooses by the first letter.
///
/// Each change that the user makes sends UI_ControlChangedMessage, framed by Begin, Continue (with the modifier keys
/// of a native menu's opening) and Finish, or Cancel when the menu closes without a change. Programmatic calls send
/// nothing. The popup sends no button messages.
class QELUI_API UI_Popup : public UI_Button, public UI_TextControlBase {
public:
    using MenuCallback = boost::function<void(UI_Popup& popup)>;
    using CustomIconFunction = CustomIconMenuItem::ImageFunction;
    /// Answers the field to use, or null for the popup's own; the client places it where UI_ChildGetFromID finds it.
    using CreateInPlaceEditFunction = SharedFunction<UI_TextEdit*(UI_Popup* popup)>;
    using RemoveInPlaceEditFunction = SharedFunction<void(UI_Popup* popup, UI_TextEdit* field)>;
    using ItemIndex = std::int64_t;
    using IndexSet = std::set<ItemIndex>;

    /// The node id of the in-place text field.
    static constexpr char kTextEditNodeID[] = "UI_PopupTextEdit";

    /// A plain popup.
    UI_Popup();
    /// @param numeric typed text is a number, edited in a number field
    UI_Popup(PopupType type, bool numeric);
    ~UI_Popup() override;

    // Drawing and size

    /// Paints the face of the record through DrawPopup.
    static void Draw(const DrawPopupParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;
    /// The face's text area and arrow area, in that order, for a face rectangle.
    static std::pair<RectF, RectF> GetPopupRectPair(const RectF& face) { return controls::GetPopupRectPair(face); }

    /// The icon of the chosen item for the face, from the resources or the custom icon function; may be null.
    const limner::ImageInterface* GetItemSelectedImage() const;
    /// Answers a picture request with that icon. Swallows every error, and then supplies nothing.
    void SelectedImageMessageFunction(UI_PictureSupplyMessage* message) const;

    /// Without a supplier, or a font from it, the texts count as width 0. The sixth and eighth arguments are unused.
    static PointF UI_GetRecommendedSize(const limner::SupplierInterface* supplier,
                                        const std::vector<PopupItemDescriptor>& items, float fontSize,
                                        float minimumWidth, float maximumWidth, float unusedHeight,
                                        long iconColumnWidth, PointF unusedSize, bool withItemColumns, bool editable);
    /// The widest text and the arrow; never lower than the popup is now.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;
    void measure(tamix::extents_t& extents) override;
    void UI_SizeChanged(const RectF& bounds) override;

    // Items. Indexes are signed; the operations that add raise std::exception for an index below -1, or at or past
    // the count while there are items, and then change nothing. -1 appends. Adding moves no mark and no value.

    /// Answers the count before the call.
    long AddItem(const UTF16String& text, int index = -1);
    /// The same with an item icon; see AddItem.
    long AddItem(const UTF16String& text, const UTF16String& iconName, int index = -1);
    /// The same with a colour swatch; see AddItem.
    long AddItem(const UTF16String& text, const limner::ColorRGBA& color, int index = -1);
    /// Answers the new item's index.
    long AddItemWithCustomIcon(const UTF16String& text, int index = -1);
    /// Replaces the items when some text or the count differs; leaves the marks, the value and whether items have
    /// pictures alone.
    void SetItems(const std::vector<PopupItemDescriptor>& items);
    /// The items in their order.
    const std::vector<PopupItemDescriptor>& GetItems() const { return mItems; }
    /// The items' texts in their order; separators give empty texts.
    std::vector<UTF16String> GetTextItems() const;
    /// Moves the marks of later items down with them; a value at or after the index becomes -1. False out of range.
    bool RemoveItem(ItemIndex index);
    /// The same as RemoveItem, without the answer.
    void DeleteItem(const ItemIndex& index) { RemoveItem(index); }
    /// Leaves the value known, at -1.
    void DeleteAllItems();
    /// The number of items, separators included.
    std::size_t Size() const { return mItems.size(); }
    /// Whether the popup has no items.
    bool Empty() const { return mItems.empty(); }

    /// Empty out of range.
    UTF16String GetItemString(ItemIndex index) const;
    /// Replaces the text of the item; false out of range.
    bool SetItemString(ItemIndex index, const UTF16String& text);
    /// An empty name changes nothing, and answers true in range.
    bool SetItemIconName(int index, const UTF16String& name);
    /// Sets the style that the item's text is drawn in; nothing out of range.
    void SetItemFontStyle(int index, const UTF16String& styleName);
    /// The item's style name; empty out of range or for the regular style.
    UTF16String GetItemFontStyle(int index) const;

    /// -1 when no text is equal.
    ItemIndex FindStringExact(const UTF16String& text) const;
    /// The first eligible item whose text shares the longest prefix with `text`, folding A to Z only; -1 when none
    /// shares a character. `matchLength` gets the prefix's length.
    ItemIndex FindStringCaseInsensitive(const UTF16String& text, std::size_t& matchLength) const;
    /// The same, going round from the item after the chosen one, and never offering the chosen one.
    ItemIndex FindNextStringCaseInsensitive(const UTF16String& text, std::size_t& matchLength) const;

    // Marks, kept by index whether or not an item is there. None repaints.

    /// A disabled item shows but cannot be chosen; `disable` false enables it again.
    void DisableItem(ItemIndex index, bool disable);
    /// Enables every item.
    void EnableAllItems() { mDisabled.clear(); }
    /// Also true for a separator and out of range.
    bool IsItemDisabled(ItemIndex index) const;
    /// Sets or clears the item's check mark.
    void CheckItem(ItemIndex index, bool check);
    /// Clears every check mark.
    void UncheckAllItems() { mChecked.clear(); }
    /// Whether the item at the index has its check mark.
    bool IsItemChecked(ItemIndex index) const { return mChecked.contains(index); }
    /// Items that are not incrementable are skipped by stepping and searching.
    void SetItemIncrementable(ItemIndex index, bool incrementable);
    /// Makes every item incrementable again.
    void AllowIncrementingAllItems() { mNonIncrementable.clear(); }
    /// False for the items set so with SetItemIncrementable.
    virtual bool IsItemIncrementable(ItemIndex index) const;

    // Value

    /// The chosen item's index; -1 for none, or for free text.
    ItemIndex GetValue() const { return mValue; }
    /// Stores any index, makes the value known and clears the value string. Sends nothing.
    void SetValue(ItemIndex index);
    /// The free text, or else the chosen item's text.
    UTF16String GetValueString() const;
    /// @param matchItems take the text as typed: an item of that text, or else free text (unknown when empty)
    void SetValueString(const UTF16String& text, bool matchItems);
    /// The chosen item's icon name; empty when there is none.
    UTF16String GetValueIcon() const;
    /// False without a chosen item. Else `name` gets the icon's resource name, with "_D" for dark icons, unless the
    /// item's icon is custom, and the answer tells whether it is.
    bool GetValueIcon(std::string& name) const;
    /// False without a chosen item; else copies its colour and answers whether it has one.
    bool GetValueColor(limner::ColorRGBA& color) const;

    // Settings

    /// Called with the popup before each menu shows; it may change the items.
    void SetPreShowMenuCallback(const MenuCallback& callback) { mPreShowCallback = callback; }
    /// Called with the popup last in each DoPopupMenu.
    void SetPostShowMenuCallback(const MenuCallback& callback) { mPostShowCallback = callback; }
    /// A scroll bar, rather than scroller buttons, in a drawn menu that is cut to the screen.
    void SetUseScrollBarsInCustomFlyout(bool use) { mUseScrollBarsInCustomFlyout = use; }
    /// On by default.
    bool GetUseScrollBarsInCustomFlyout() const { return mUseScrollBarsInCustomFlyout; }

    /// Plain, editable or completing; see PopupType.
    PopupType GetPopupType() const { return mPopupType; }
    /// Takes effect at the next edit; an editable popup shows a field over its text.
    void SetPopupType(PopupType type) { mPopupType = type; }
    /// Whether the popup shows a field for typing.
    virtual bool IsEditable() const { return mPopupType != PopupType::Plain; }
    /// Whether the popup edits a number; fixed at construction.
    bool IsNumeric() const { return mNumeric; }
    /// Null unless numeric. An editing field works on a copy.
    boost::intrusive_ptr<UI_NumberData> GetNumberData() const;
    /// Given to a number field while editing; on other popups only kept.
    void SetDecimalPlaces(std::uint64_t places) { mDecimalPlaces = places; }
    /// 0 unless set.
    std::uint64_t GetDecimalPlaces() const { return mDecimalPlaces; }
    /// Given to the in-place field; 0 for no limit.
    void SetMaximumCharacters(std::uint32_t count) { SetAndInvalidate(mMaximumCharacters, count); }
    /// 0 for no limit.
    std::uint32_t GetMaximumCharacters() const { return mMaximumCharacters; }
    /// The flags that the in-place field gets when it is made.
    void SetEditTextFlags(EditTextFlags flags) { mEditTextFlags = flags; }
    /// The flags given last.
    EditTextFlags GetEditTextFlags() const { return mEditTextFlags; }
    /// Control-drag scrubs the number in the field. Only numeric popups take it.
    void SetModifiedScrubbing(bool on) { mModifiedScrubbing = on && mNumeric; }
    /// See SetModifiedScrubbing; off by default.
    bool GetModifiedScrubbing() const { return mModifiedScrubbing; }
    /// Typed text stays the value string and is never matched against the items.
    void SetClientManagedEdit(bool managed) { mClientManagedEdit = managed; }
    /// See SetClientManagedEdit; off by default.
    bool GetClientManagedEdit() const { return mClientManagedEdit; }

    /// The line between the text and the arrow; repaints when it changes.
    virtual void SetDrawDivider(bool draw) { SetAndInvalidate(mDrawDivider, draw); }
    /// On by default.
    bool GetDrawDivider() const { return mDrawDivider; }
    /// Narrower margins around the text; repaints when it changes.
    virtual void SetTightMargins(bool tight) { SetAndInvalidate(mTightMargins, tight); }
    /// Off by default.
    bool GetTightMargins() const { return mTightMargins; }
    /// True: the arrow points right; false, at first: down. Does not repaint.
    void SetArrowDirectionRight(bool right) { mArrowRight = right; }
    /// See SetArrowDirectionRight.
    bool GetArrowDirectionRight() const { return mArrowRight; }
    /// The text size of the face and the field.
    virtual void SetCustomFontSize(float size);
    using ThemeClient::SetCustomFontSize;

    /// Announce every choice, also of the chosen item, and every step, also one that moves nothing.
    void SetAlwaysNotify(bool always) { mAlwaysNotify = always; }
    /// See SetAlwaysNotify; off by default.
    bool GetAlwaysNotify() const { return mAlwaysNotify; }
    /// The widest that measure makes the popup; 0 for no limit.
    void SetPopupMaximumWidth(std::uint64_t width) { mPopupMaximumWidth = width; }
    /// 0 for no limit.
    std::uint64_t GetPopupMaximumWidth() const { return mPopupMaximumWidth; }
    /// Whether the wheel steps through the items while the pointer is over the popup.
    void SetAllowMouseScroll(bool allow) { mAllowMouseScroll = allow; }
    /// On by default.
    bool GetAllowMouseScroll() const { return mAllowMouseScroll; }
    /// When the value is unknown, stepping starts before the first item. On at first.
    void SetScrollFromStartAfterUnknown(bool fromStart) { mScrollFromStartAfterUnknown = fromStart; }
    /// See SetScrollFromStartAfterUnknown.
    bool GetScrollFromStartAfterUnknown() const { return mScrollFromStartAfterUnknown; }
    /// Typing chooses items by their first letters in a plain popup. The custom setting
    /// settings::kPopupSearchableWhenNotEditable gives the start.
    void SetKeyboardSearchableWhenNotEditable(bool searchable) { mKeyboardSearchable = searchable; }
    /// See SetKeyboardSearchableWhenNotEditable.
    bool GetKeyboardSearchableWhenNotEditable() const { return mKeyboardSearchable; }

    /// True: radio marks in the native menu; false: check marks. Each popup starts with the default.
    void SetItemCheckStyle(bool radio) { mItemCheckStyle = radio; }
    /// See SetItemCheckStyle.
    bool GetItemCheckStyle() const { return mItemCheckStyle; }
    /// The style that popups made from now on start with; true for radio marks.
    static void SetDefaultItemCheckStyle(bool radio);
    /// The style that new popups start with.
    static bool GetDefaultItemCheckStyle();

    // The drawn menu

    /// A menu that the library draws (with icons, colours and scrolling), in place of the native one.
    void SetShouldUseCustomDrawnMenu(bool use) { mShouldUseCustomDrawnMenu = use; }
    /// Off by default.
    bool GetShouldUseCustomDrawnMenu() const { return mShouldUseCustomDrawnMenu; }
    /// The drawn menu while it shows, and until a moment after it has answered; else null.
    UI_IconFlyoutMenu* GetFlyoutMenu() const { return mFlyout.get(); }
    /// Opens the drawn menu with the chosen item over the face.
    void ShouldPositionSelectedItemOnPopup(bool position) { mPositionSelectedItemOnPopup = position; }
    /// The tallest the drawn menu may be; 0 for the screen.
    void SetMaxFlyoutMenuHeight(short height) { mMaxFlyoutMenuHeight = height; }
    /// In pixels; 0 for the screen's height.
    short GetMaxFlyoutMenuHeight() const { return mMaxFlyoutMenuHeight; }
    /// Takes the focus back when the drawn menu closes; else its parent takes it. On at first.
    void SetWantsFocusOnFlyoutDismiss(bool wants) { mWantsFocusOnFlyoutDismiss = wants; }
    /// See SetWantsFocusOnFlyoutDismiss.
    bool GetWantsFocusOnFlyoutDismiss() const { return mWantsFocusOnFlyoutDismiss; }
    /// Reads the value as the parameter's comment says; other parameters are ignored. The pointer must not be null.
    void SetIconMenuParameter(PopupIconMenuParameter which, void* value);
    /// The column of item icons, in the menu and on the face.
    void SetIconColumnWidth(long width) { mIconColumnWidth = static_cast<std::int32_t>(width); }
    /// In pixels; 0 unless set.
    long GetIconColumnWidth() const { return mIconColumnWidth; }
    /// Supplies the icons of the items added with AddItemWithCustomIcon, by item index.
    void SetCustomIconMenuItemImageFunction(const CustomIconFunction& function) { mCustomIconFunction = function; }
    /// Where item icons come from. Both must outlive the popup; a null one raises std::invalid_argument.
    void BindResourceManager(const utility::ResourceManager* resources,
                             const utility::LimnerImageResourceCache* images);

    // Editing in place

    /// Lays a field over the text area and gives it the focus; nothing for a plain popup.
    void BeginInPlaceEdit(ui::FocusChangeReason reason);
    /// Whether the field is there and shown.
    virtual bool IsEditingInPlace() const;
    /// Selects the whole text of the field; nothing unless editing.
    void EditSelectAll();
    /// Replaces the field's selection, and takes its text as typed. Nothing unless editing.
    void ReplaceTextSelection(const wchar_t* text);
    /// Selects from the first to the second index of the field's text; nothing unless editing.
    void SetTextSelection(std::pair<std::size_t, std::size_t> selection);
    /// (0, 0) unless editing.
    std::pair<std::size_t, std::size_t> GetTextSelection() const;
    /// The field's text while editing, else the value string.
    UTF16String GetEditString() const;
    /// Replaces the function that makes the in-place field; without one the popup makes its own.
    void InstallCreateInPlaceEditFunction(const CreateInPlaceEditFunction& function) { mCreateEdit = function; }
    /// Replaces the function that takes the in-place field away.
    void InstallRemoveInPlaceEditFunction(const RemoveInPlaceEditFunction& function) { mRemoveEdit = function; }
    /// Whether a press elsewhere ends the edit before the press is handled.
    void SetLoseFocusOnPreMouseForEditControl(bool lose) { mLoseFocusOnPreMouseForEdit = lose; }
    /// Off by default.
    bool GetLoseFocusOnPreMouseForEditControl() const { return mLoseFocusOnPreMouseForEdit; }

    // Input

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;
    bool UI_DoTimerNotify(long id) override;
    bool UI_AllowsSingleKeyMnemonic() override;

    /// A popup opens from its own mouse and key handling, so these do nothing.
    void PerformAction() {}
    void PerformAction(bool down, ui::ModKeys modKeys, bool interactive) override {}

    // As a text control

    UTF16String GetLabelText() const override { return GetValueString(); }
    RectF GetLabelTextRect() const override { return UI_GetLocalRectF(); }
    float GetFontSize() const override { return GetThemeFontSize(GetFontSizeId()); }
    void SetTextTruncation(limner::TextTruncation truncation) override { SetAndInvalidate(mTruncation, truncation); }
    limner::TextTruncation GetTextTruncation() const override { return mTruncation; }
    void SetTextAlignment(limner::TextAlignment alignment) override { SetAndInvalidate(mAlignment, alignment); }
    limner::TextAlignment GetTextAlignment() const override { return mAlignment; }
    void TextControlPropertyChanged() override;

protected:
    friend class DrawPopupParameters;

    /// Shows the menu; `modKeys` are those of the event that opened it. Subclasses show other things.
    virtual void DoPopupMenu(ui::ModKeys modKeys);
    /// Shows the native menu below `rect`, in the popup's coordinates, and answers the chosen command: an item's index
    /// plus one, or 0. Tests answer for the menu here.
    virtual unsigned long TrackNativeMenu(const utility::OS_Menu& menu, const RectF& rect);
    /// Moves the value over `steps` eligible items, never wrapping, and announces the change.
    void IncrementValue(std::int64_t steps);

    void SendButtonChangedMessage(ui::ModKeys modKeys) override {}
    void UI_NodeChanged(NodeChange change) override;

    /// The in-place field, or null when `orNull` and there is none; without `orNull` that raises.
    UI_TextEdit* GetTextControl(bool orNull);
    /// The same on a constant popup.
    const UI_TextEdit* GetTextControl(bool orNull) const;
    /// After a choice while editing: all of a typed text, or the caret at the start of a completed one.
    void SelectText();
    /// Puts the value string into the in-place field, if there is one.
    void UpdateEditFromValue();
    /// Takes the field's text as the value: the item of that text, or free text; completes it in a completing popup.
    /// Nothing for a client-managed edit.
    void UpdateValueFromEdit();
    /// Takes `text` as the value: the enabled item of that text, or else free text; a client-managed edit keeps it as
    /// the value string.
    void UpdateValueFromString(const UTF16String& text);
    /// Completes a typed prefix from the items.
    void SearchFromEdit(const UTF16String& prefix);
    /// Follows the in-place field's change steps as the popup's own, and ends the edit at Finish or Cancel.
    void TextEditChanged(UI_InteractiveControlChangedMessage* message);
    /// Removes a field at once; `removeTimerAnyway` also stops the removal timer when there is none.
    void RemovePreviousInPlaceEdit(bool removeTimerAnyway);

    /// Opens and closes the menu when the face is pressed again while it shows.
    PopupToggler& GetPopupToggler() { return mToggler; }
    /// The function given to SetPreShowMenuCallback; null when none.
    const MenuCallback& GetPreShowMenuCallback() const { return mPreShowCallback; }
    /// The function given to SetPostShowMenuCallback; null when none.
    const MenuCallback& GetPostShowMenuCallback() const { return mPostShowCallback; }
    /// Calls the callback, if there is one, on a copy that outlives a callback that replaces itself.
    void CallMenuCallback(const MenuCallback& callback);
    /// The resources of the item icons; null until BindResourceManager.
    const utility::ResourceManager* GetResourceManager() const { return mResources; }
    /// The image cache of the item icons; null until BindResourceManager.
    const utility::LimnerImageResourceCache* GetImageCache() const { return mImages; }
    /// Whether any item has an icon, a colour or a custom icon.
    bool HasItemImages() const { return mHasItemImages; }
    /// The size of the chosen item's icon and swatch on the face.
    PointF GetItemIconSize() const { return mItemIconSize; }

private:
    void InitializeDefaultIconMenuParameters();
    long InsertItem(PopupItemDescriptor item, int index);
    void ItemsChanged();
    bool IsItemEligible(ItemIndex index) const;
    /// Visits `visits` items from `start` on, going round at `count`.
    ItemIndex FindPrefix(const UTF16String& text, std::size_t& matchLength, ItemIndex start, ItemIndex visits,
                         ItemIndex count) const;

    /// Whether the popup is in a window, which a menu or a list can drop from. The host's callbacks that a press
    /// reaches on its way (hover, focus) may have taken it out.
    bool IsInWindow() const;
    void DoCustomDrawnFlyoutMenu();
    void FlyoutMenuChanged(IconFlyoutMenuChangedMessage* message);
    void ReleaseFlyout();
    void ShowNativeMenu(ui::ModKeys modKeys);
    /// What the native menu's answer chooses; nullopt for a dismissal.
    std::optional<ItemIndex> ChosenByCommand(unsigned long command) const;
    void AnnounceChoice(ui::ModKeys modKeys);

    UI_TextEdit* MakeInPlaceEdit();
    void RemoveInPlaceEdit(UI_TextEdit* field);
    float MeasureWidestText(const limner::SupplierInterface* supplier, limner::SurfaceInterface* surface,
                            const UTF16String& fontName, float fontSize) const;

    MenuCallback mPreShowCallback;
    MenuCallback mPostShowCallback;
    PopupToggler mToggler;
    bool mUseScrollBarsInCustomFlyout = true;
    bool mNumeric;
    std::uint64_t mDecimalPlaces = 0;
    UTF16String mValueString;
    std::uint32_t mMaximumCharacters = 0;
    ItemIndex mValue = -1;
    std::vector<PopupItemDescriptor> mItems;
    PopupType mPopupType;
    bool mDrawDivider = true;
    bool mAlwaysNotify = false;
    std::uint64_t mPopupMaximumWidth = 0;
    bool mTightMargins = false;
    bool mModifiedScrubbing = false;
    boost::intrusive_ptr<UI_NumberData> mNumberData;
    EditTextFlags mEditTextFlags;
    bool mAllowMouseScroll = true;
    IndexSet mDisabled;
    IndexSet mChecked;
    IndexSet mNonIncrementable;
    bool mItemCheckStyle;
    std::uint32_t mReentrancy = 0;
    long mEditRemovalTimerID;
    long mFlyoutReleaseTimerID;
    bool mClientManagedEdit = false;
    bool mKeyboardSearchable = false;
    bool mHasItemImages = false;
    bool mShouldUseCustomDrawnMenu = false;
    bool mPositionSelectedItemOnPopup = false;
    const utility::ResourceManager* mResources = nullptr;
    const utility::LimnerImageResourceCache* mImages = nullptr;
    boost::intrusive_ptr<UI_IconFlyoutMenu> mFlyout;
    std::int32_t mSelectionColumnWidth = 0;
    std::int32_t mIconColumnWidth = 0;
    std::int32_t mItemHeight = 0;
    std::int32_t mTextIndent = 0;
    UTF16String mCheckMarkImageName;
    UTF16String mDarkCheckMarkImageName;
    bool mVerticalSeparator = true;
    bool mArrowRight = false;
    PointF mItemIconSize{12, 12};
    CustomIconFunction mCustomIconFunction;
    bool mWantsFocusOnFlyoutDismiss = true;
    bool mLoseFocusOnPreMouseForEdit = false;
    CreateInPlaceEditFunction mCreateEdit;
    RemoveInPlaceEditFunction mRemoveEdit;
    short mMaxFlyoutMenuHeight = 0;
    bool mScrollFromStartAfterUnknown = true;

    limner::TextAlignment mAlignment = limner::TextAlignment::Left;
    limner::TextTruncation mTruncation = limner::TextTruncation::EndEllipsis;
    /// The widest item text, kept until the items or the font change.
    struct WidestText {
        const limner::SupplierInterface* supplier;
        UTF16String fontName;
        float fontSize;
        float width;
    };
    mutable std::optional<WidestText> mWidestText;
    /// The handler on the present flyout, and the listener on a field that the host made: emptied when the popup dies.
    HeldFunctions mFlyoutHeld;
    HeldFunctions mHeld;
};

using UI_PopupPtr = boost::intrusive_ptr<UI_Popup>;

/// What UI_Popup::Draw paints.
class QELUI_API DrawPopupParameters : public DrawButtonParameters, public DrawTextControlBaseParameters {
public:
    /// A face with a divider, editable, in the defaults of the base records.
    DrawPopupParameters();
    /// As the popup is now, which must not be null.
    explicit DrawPopupParameters(const UI_Popup* popup);
    DrawPopupParameters(const DrawPopupParameters&) = default;
    DrawPopupParameters& operator=(const DrawPopupParameters&) = default;
    ~DrawPopupParameters() override;

    /// Resets what this record adds.
    void SetDefaults() override;

    /// Whether the line between the text and the arrow is painted.
    bool GetDrawDivider() const { return mDrawDivider; }
    /// See GetDrawDivider.
    void SetDrawDivider(bool draw) { mDrawDivider = draw; }
    /// Not owned; may be null.
    const limner::ImageInterface* GetImage() const { return mImage; }
    /// Not owned; must outlive the drawing.
    void SetImage(const limner::ImageInterface* image) { mImage = image; }
    /// The text shown on the face.
    const UTF16String& GetString() const { return mString; }
    /// See GetString.
    void SetString(const UTF16String& text) { mString = text; }
    /// Whether the face is drawn as an editable popup's.
    bool GetEditable() const { return mEditable; }
    /// See GetEditable.
    void SetEditable(bool editable) { mEditable = editable; }
    /// In pixels; the room left of the text for the chosen item's icon.
    long GetIconColumnWidth() const { return mIconColumnWidth; }
    /// See GetIconColumnWidth.
    void SetIconColumnWidth(long width) { mIconColumnWidth = static_cast<std::int32_t>(width); }
    /// True: the arrow points right.
    bool GetArrowDirection() const { return mArrowRight; }
    /// See GetArrowDirection.
    void SetArrowDirection(bool right) { mArrowRight = right; }
    /// Whether the face shows the chosen item's colour swatch.
    bool GetItemHasColor() const { return mItemHasColor; }
    /// See GetItemHasColor.
    void SetItemHasColor(bool hasColor) { mItemHasColor = hasColor; }
    /// The swatch's colour.
    const limner::ColorRGBA& GetItemColor() const { return mItemColor; }
    /// See GetItemColor.
    void SetItemColor(const limner::ColorRGBA& color) { mItemColor = color; }
    /// The swatch's size in pixels; 12 x 12 by default.
    const PointF& GetItemColorSwatchSize() const { return mSwatchSize; }
    /// See GetItemColorSwatchSize.
    void SetItemColorSwatchSize(const PointF& size) { mSwatchSize = size; }
    /// Narrower margins around the text.
    bool GetTightMargins() const { return mTightMargins; }
    /// See GetTightMargins.
    void SetTightMargins(bool tight) { mTightMargins = tight; }

private:
    static constexpr float kDefaultSwatchSide = 12;

    bool mDrawDivider = true;
    const limner::ImageInterface* mImage = nullptr;
    UTF16String mString;
    bool mEditable = true;
    std::int32_t mIconColumnWidth = 0;
    bool mArrowRight = false;
    bool mItemHasColor = false;
    limner::ColorRGBA mItemColor{0, 0, 0, 1};
    PointF mSwatchSize{kDefaultSwatchSide, kDefaultSwatchSide};
    bool mTightMargins = false;
};

} // namespace qelui::controls
