/*
 * Stores the items, marks and value of a popup control and answers lookups and prefix searches
 * over them. Disabled, checked and non-incrementable marks are sets of item indexes kept beside
 * the item vector, so removing an item has to renumber them. The value is an index, with -1 for
 * none; a separate string, when not empty, takes precedence over the chosen item's text, and the
 * button base can mark the whole value unknown. Changes of item texts go through ItemsChanged,
 * which drops the cached widest text. Two timers drive the removal of the in-place edit field and
 * the release of the flyout.
 */
#include <qelui/controls/popups/UI_Popup.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/numbers/UI_NumberData.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/theme/Theme.h>

#include <qelui/core/utility/ReleaseLastFirst.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace qelui::controls {

using namespace ui;
using qelcore::utility::ReleaseLastFirst;

namespace {

constexpr char kNodeID[] = "UI_Popup";
constexpr char kDarkIconSuffix[] = "_D";

// The drawn menu's layout at first.
constexpr std::int32_t kDefaultSelectionColumnWidth = 18;
constexpr std::int32_t kDefaultIconColumnWidth = 18;
constexpr std::int32_t kDefaultItemHeight = 22;
constexpr std::int32_t kDefaultTextIndent = 12;
constexpr wchar_t kDefaultCheckMarkImage[] = L"SP_SelectedToolFlyout_Xs_N";
constexpr wchar_t kDefaultDarkCheckMarkImage[] = L"SP_SelectedToolFlyout_Xs_N_D";

/// Process-wide, as every popup copies it when it is made.
bool gDefaultItemCheckStyle = false;

/// Removes `index` from a set of item indexes and moves the later ones down by one.
void DeleteValueFromSet(UI_Popup::IndexSet& set, UI_Popup::ItemIndex index)
{
    // With {1, 3, 5} and index 3, the 3 is erased and the 5 comes back as 4, giving {1, 4}. An
    // index that is not in the set still shifts the later ones: 2 gives {1, 2, 4}.
    set.erase(index);
    // Lowering each later index keeps the order, so the nodes can be taken out and put back from the end.
    auto later = set.upper_bound(index);
    std::vector<UI_Popup::IndexSet::node_type> moved;
    while (later != set.end())
        moved.push_back(set.extract(later++));
    for (auto& node : moved) {
        --node.value();
        set.insert(set.end(), std::move(node));
    }
}

} // namespace

UI_Popup::UI_Popup() : UI_Popup(PopupType::Plain, /*numeric=*/false) {}

UI_Popup::UI_Popup(PopupType type, bool numeric)
    : mNumeric(numeric),
      mPopupType(type),
      mItemCheckStyle(gDefaultItemCheckStyle),
      mEditRemovalTimerID(UI_NodeManager::Get()->GetUniqueTimerID()),
      mFlyoutReleaseTimerID(UI_NodeManager::Get()->GetUniqueTimerID()),
      mKeyboardSearchable(GetControlSetting(settings::kPopupSearchableWhenNotEditable, false))
{
    if (numeric) {
        mNumberData = MakeRef<UI_NumberData>();
        // A negative number of places becomes 0 before the cast, as -1 would turn into a huge
        // unsigned value.
        mDecimalPlaces = static_cast<std::uint64_t>(std::max(mNumberData->GetDecimalPlaces(), 0));
    }
    const auto* manager = UI_NodeManager::GetConst();
    mResources = manager->GetResourceManager();
    mImages = manager->GetLimnerImageResourceCache();
    InitializeDefaultIconMenuParameters();
    UI_SetNodeID(kNodeID);
    // The button base starts known and off; a popup has chosen nothing yet.
    SetValueUnknown();
}

UI_Popup::~UI_Popup()
{
    // Neither the flyout nor a field that the host keeps may call a dead popup.
    mFlyoutHeld.Clear();
    mHeld.Clear();
    ReleaseLastFirst(mItems);
}

void UI_Popup::InitializeDefaultIconMenuParameters()
{
    mSelectionColumnWidth = kDefaultSelectionColumnWidth;
    mIconColumnWidth = kDefaultIconColumnWidth;
    mItemHeight = kDefaultItemHeight;
    mTextIndent = kDefaultTextIndent;
    mCheckMarkImageName = kDefaultCheckMarkImage;
    mDarkCheckMarkImageName = kDefaultDarkCheckMarkImage;
    mVerticalSeparator = true;
}

// The type behind `value` must match `which`: std::int32_t for the widths, the height and the
// indent, UTF16String for the image names, bool for the separator. The casts cannot check this,
// and a mismatch is undefined behaviour. The pointee is copied during the call, so the address of
// a local is enough.
void UI_Popup::SetIconMenuParameter(PopupIconMenuParameter which, void* value)
{
    qelcore::config::Require(value != nullptr);
    switch (which) {
    case PopupIconMenuParameter::SelectionColumnWidth:
        mSelectionColumnWidth = *static_cast<const std::int32_t*>(value);
        break;
    case PopupIconMenuParameter::IconColumnWidth:
        mIconColumnWidth = *static_cast<const std::int32_t*>(value);
        break;
    case PopupIconMenuParameter::ItemHeight:
        mItemHeight = *static_cast<const std::int32_t*>(value);
        break;
    case PopupIconMenuParameter::TextIndent:
        mTextIndent = *static_cast<const std::int32_t*>(value);
        break;
    case PopupIconMenuParameter::CheckMarkImageName:
        mCheckMarkImageName = *static_cast<const UTF16String*>(value);
        break;
    case PopupIconMenuParameter::DarkCheckMarkImageName:
        mDarkCheckMarkImageName = *static_cast<const UTF16String*>(value);
        break;
    case PopupIconMenuParameter::VerticalSeparator:
        mVerticalSeparator = *static_cast<const bool*>(value);
        break;
    }
}

void UI_Popup::SetDefaultItemCheckStyle(bool radio)
{
    gDefaultItemCheckStyle = radio;
}

bool UI_Popup::GetDefaultItemCheckStyle()
{
    return gDefaultItemCheckStyle;
}

void UI_Popup::BindResourceManager(const utility::ResourceManager* resources,
                                   const utility::LimnerImageResourceCache* images)
{
    // Both are checked before either is stored, so a throw leaves the earlier pair in place.
    if (!resources || !images)
        throw std::invalid_argument("Invalid Arguments");
    mResources = resources;
    mImages = images;
}

boost::intrusive_ptr<UI_NumberData> UI_Popup::GetNumberData() const
{
    return mNumeric ? mNumberData : nullptr;
}

void UI_Popup::SetCustomFontSize(float size)
{
    SetCustomFontSize(GetFontSizeId(), size);
    mWidestText.reset();
}

void UI_Popup::TextControlPropertyChanged()
{
    mWidestText.reset();
    UI_Invalidate();
}

void UI_Popup::CallMenuCallback(const MenuCallback& callback)
{
    if (!callback)
        return;
    // The copy keeps the function alive for the whole call, as the callback may replace the very
    // member that `callback` refers to.
    const MenuCallback call = callback;
    call(*this);
}

// Items

long UI_Popup::InsertItem(PopupItemDescriptor item, int index)
{
    // With three items, -1 appends and 0 to 2 insert before that item, while 3 throws; an empty
    // list accepts 0 as well as -1. A bad index throws before anything is changed. The result is
    // the count before the insertion, which for an append is the new item's index.
    const auto count = static_cast<ItemIndex>(mItems.size());
    const bool appends = index == -1;
    const bool inserts = index >= 0 && (index < count || (index == 0 && count == 0));
    if (!appends && !inserts)
        throw std::out_of_range(std::string());
    if (!item.mIconName.empty() || item.mHasColor || item.mHasCustomIcon)
        mHasItemImages = true;
    mItems.insert(appends ? mItems.end() : mItems.begin() + index, std::move(item));
    ItemsChanged();
    return static_cast<long>(count);
}

long UI_Popup::AddItem(const UTF16String& text, int index)
{
    return InsertItem(PopupItemDescriptor(text), index);
}

long UI_Popup::AddItem(const UTF16String& text, const UTF16String& iconName, int index)
{
    return InsertItem(PopupItemDescriptor(text, iconName), index);
}

long UI_Popup::AddItem(const UTF16String& text, const limner::ColorRGBA& color, int index)
{
    return InsertItem(PopupItemDescriptor(text, color), index);
}

// Unlike the AddItem overloads, this returns the new item's own index in both cases: with three
// items, -1 gives 3 and 1 gives 1.
long UI_Popup::AddItemWithCustomIcon(const UTF16String& text, int index)
{
    PopupItemDescriptor item(text);
    item.mHasCustomIcon = true;
    const long count = InsertItem(std::move(item), index);
    return index == -1 ? count : index;
}

void UI_Popup::SetItems(const std::vector<PopupItemDescriptor>& items)
{
    const bool same = std::ranges::equal(
        items, mItems, [](const PopupItemDescriptor& a, const PopupItemDescriptor& b) { return a.mText == b.mText; });
    if (same)
        return;
    std::vector<PopupItemDescriptor> earlier = std::exchange(mItems, items);
    ReleaseLastFirst(earlier);
    ItemsChanged();
    UI_Invalidate();
}

std::vector<UTF16String> UI_Popup::GetTextItems() const
{
    std::vector<UTF16String> texts;
    texts.reserve(mItems.size());
    std::ranges::transform(mItems, std::back_inserter(texts), &PopupItemDescriptor::mText);
    return texts;
}

// The mark sets are renumbered along with the vector, or the marks would slide onto neighbouring
// items. A value before the removed index stays, and one at or after it is reset: with value 2,
// removing item 3 keeps 2, while removing item 0 or 2 gives -1.
bool UI_Popup::RemoveItem(ItemIndex index)
{
    if (index < 0 || index >= static_cast<ItemIndex>(mItems.size()))
        return false;
    mItems.erase(mItems.begin() + index);
    DeleteValueFromSet(mDisabled, index);
    DeleteValueFromSet(mChecked, index);
    DeleteValueFromSet(mNonIncrementable, index);
    ItemsChanged();
    if (mValue >= index)
        SetValue(-1);
    return true;
}

void UI_Popup::DeleteAllItems()
{
    ReleaseLastFirst(mItems);
    mDisabled.clear();
    mChecked.clear();
    mNonIncrementable.clear();
    mHasItemImages = false;
    mValueString.clear();
    ItemsChanged();
    // Unknown comes first, so that SetValue makes the value known again and repaints even if it
    // was -1 already.
    SetValueUnknown();
    SetValue(-1);
}

void UI_Popup::ItemsChanged()
{
    mWidestText.reset();
}

UTF16String UI_Popup::GetItemString(ItemIndex index) const
{
    return index >= 0 && index < static_cast<ItemIndex>(mItems.size()) ? mItems[index].mText : UTF16String();
}

bool UI_Popup::SetItemString(ItemIndex index, const UTF16String& text)
{
    if (index < 0 || index >= static_cast<ItemIndex>(mItems.size()))
        return false;
    mItems[index].mText = text;
    ItemsChanged();
    return true;
}

// An empty name leaves the earlier icon in place and still returns true; false means that the
// index is out of range.
bool UI_Popup::SetItemIconName(int index, const UTF16String& name)
{
    if (index < 0 || index >= static_cast<int>(mItems.size()))
        return false;
    if (!name.empty()) {
        mItems[index].mIconName = name;
        mHasItemImages = true;
    }
    return true;
}

void UI_Popup::SetItemFontStyle(int index, const UTF16String& styleName)
{
    if (index >= 0 && index < static_cast<int>(mItems.size()))
        mItems[index].mFontStyleName = styleName;
}

UTF16String UI_Popup::GetItemFontStyle(int index) const
{
    return index >= 0 && index < static_cast<int>(mItems.size()) ? mItems[index].mFontStyleName : UTF16String();
}

// Marks

void UI_Popup::DisableItem(ItemIndex index, bool disable)
{
    if (disable)
        mDisabled.insert(index);
    else
        mDisabled.erase(index);
}

// An item without text counts as disabled, as does an index out of range. The range test has to
// stay ahead of the read from mItems.
bool UI_Popup::IsItemDisabled(ItemIndex index) const
{
    return index < 0 || index >= static_cast<ItemIndex>(mItems.size()) || mDisabled.contains(index) ||
           mItems[index].mText.empty();
}

void UI_Popup::CheckItem(ItemIndex index, bool check)
{
    if (check)
        mChecked.insert(index);
    else
        mChecked.erase(index);
}

void UI_Popup::SetItemIncrementable(ItemIndex index, bool incrementable)
{
    if (incrementable)
        mNonIncrementable.erase(index);
    else
        mNonIncrementable.insert(index);
}

bool UI_Popup::IsItemIncrementable(ItemIndex index) const
{
    return !mNonIncrementable.contains(index);
}

// There is no range test here: the caller must pass a valid index, as FindPrefix does by taking
// the remainder by the item count.
bool UI_Popup::IsItemEligible(ItemIndex index) const
{
    return !mDisabled.contains(index) && !mItems[index].mText.empty() && IsItemIncrementable(index);
}

// Value

void UI_Popup::SetValue(ItemIndex index)
{
    // With the string cleared, GetValueString falls back to the text of the item at `index`. The
    // index is stored unchecked, and the value getters test it when they read the item.
    mValueString.clear();
    const bool wasUnknown = IsValueUnknown();
    if (wasUnknown)
        SetValueKnown();
    // The exchange stands left of the `||`, so mValue is stored in either case. Choosing the same
    // index again repaints only if the value was unknown.
    if (std::exchange(mValue, index) != index || wasUnknown)
        UI_Invalidate();
}

UTF16String UI_Popup::GetValueString() const
{
    if (mValueString.empty() && mValue >= 0 && mValue < static_cast<ItemIndex>(mItems.size()))
        return mItems[mValue].mText;
    return mValueString;
}

void UI_Popup::SetValueString(const UTF16String& text, bool matchItems)
{
    const KeepAlive alive(this);
    const UTF16String earlierString = mValueString;
    const ItemIndex earlierValue = mValue;
    const bool wasUnknown = IsValueUnknown();
    // Without matching, the text is stored as given and mValue keeps its index, so the string can
    // differ from the texts of the items.
    if (matchItems)
        UpdateValueFromString(text);
    else
        mValueString = text;
    if (IsEditingInPlace())
        UpdateEditFromValue();
    if (mValueString != earlierString || mValue != earlierValue || wasUnknown != IsValueUnknown())
        UI_Invalidate();
}

UTF16String UI_Popup::GetValueIcon() const
{
    return mValue >= 0 && mValue < static_cast<ItemIndex>(mItems.size()) ? mItems[mValue].mIconName : UTF16String();
}

// True means a custom icon and leaves `name` alone; an ordinary item gives false with `name`
// filled in. For the light icon type "Pen" becomes "Pen_D", while an empty name stays empty.
bool UI_Popup::GetValueIcon(std::string& name) const
{
    if (mValue < 0 || mValue >= static_cast<ItemIndex>(mItems.size()))
        return false;
    const PopupItemDescriptor& item = mItems[mValue];
    if (!item.mHasCustomIcon) {
        name = qelcore::utility::UTF16to8(item.mIconName);
        if (!name.empty() && GetIconType() == kIconTypeLight)
            name += kDarkIconSuffix;
    }
    return item.mHasCustomIcon;
}

// A valid value writes `color` even when the result is false, so callers must go by the result.
bool UI_Popup::GetValueColor(limner::ColorRGBA& color) const
{
    if (mValue < 0 || mValue >= static_cast<ItemIndex>(mItems.size()))
        return false;
    color = mItems[mValue].mColor;
    return mItems[mValue].mHasColor;
}

// Searching by prefix

namespace {

/// Folds A to Z only: other code units, in particular those past 255, stay as they are.
UTF16Char FoldAscii(UTF16Char c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<UTF16Char>(c - L'A' + L'a') : c;
}

std::size_t CommonFoldedPrefix(const UTF16String& text, const UTF16String& search)
{
    const std::size_t length = std::min(text.size(), search.size());
    std::size_t equal = 0;
    while (equal < length && FoldAscii(text[equal]) == FoldAscii(search[equal]))
        ++equal;
    return equal;
}

} // namespace

// Visits `visits` items from `start`, wrapping at `count`, and keeps the longest match. A later
// item has to match strictly more to win, so ties go to the one visited first. For "ree" over
// "Red", "Reef" and "Green" from 0, "Red" gives 2 and "Reef" gives 3, the full length, which ends
// the search with index 1. For "rex" both give 2 and "Red" stays. `count` is a divisor, so the
// callers return early when there are no items.
UI_Popup::ItemIndex UI_Popup::FindPrefix(const UTF16String& text, std::size_t& matchLength, ItemIndex start,
                                         ItemIndex visits, ItemIndex count) const
{
    matchLength = 0;
    ItemIndex best = -1;
    for (ItemIndex visit = 0; visit < visits; ++visit) {
        const ItemIndex index = (start + visit) % count;
        if (!IsItemEligible(index))
            continue;
        const std::size_t length = CommonFoldedPrefix(mItems[index].mText, text);
        if (length > matchLength) {
            matchLength = length;
            best = index;
            if (length == text.size())
                break;
        }
    }
    return best;
}

UI_Popup::ItemIndex UI_Popup::FindStringExact(const UTF16String& text) const
{
    const auto found = std::ranges::find(mItems, text, &PopupItemDescriptor::mText);
    return found == mItems.end() ? -1 : found - mItems.begin();
}

UI_Popup::ItemIndex UI_Popup::FindStringCaseInsensitive(const UTF16String& text, std::size_t& matchLength) const
{
    matchLength = 0;
    if (text.empty() || mItems.empty())
        return -1;
    const auto count = static_cast<ItemIndex>(mItems.size());
    return FindPrefix(text, matchLength, 0, count, count);
}

// The search begins after the current item and makes one visit fewer than there are items, so it
// never comes back to its starting point. With four different texts and value 2, the order is 3,
// 0, 1.
UI_Popup::ItemIndex UI_Popup::FindNextStringCaseInsensitive(const UTF16String& text, std::size_t& matchLength) const
{
    matchLength = 0;
    const auto count = static_cast<ItemIndex>(mItems.size());
    if (text.empty() || count < 2)
        return -1;
    ItemIndex start = 0;
    if (mValue >= 0 && mValue < count)
        start = std::max<ItemIndex>(FindStringExact(mItems[mValue].mText), 0);
    return FindPrefix(text, matchLength, start + 1, count - 1, count);
}

// Timers and the tree

bool UI_Popup::UI_DoTimerNotify(long id)
{
    if (id == mEditRemovalTimerID) {
        const KeepAlive alive(this);
        // The timer goes first, so that it acts once. The field may be gone by now, hence the
        // lookup that accepts null.
        UI_RemoveTimer(mEditRemovalTimerID);
        if (UI_TextEdit* field = GetTextControl(/*orNull=*/true))
            RemoveInPlaceEdit(field);
        return true;
    }
    if (id == mFlyoutReleaseTimerID) {
        ReleaseFlyout();
        UI_RemoveTimer(mFlyoutReleaseTimerID);
        return true;
    }
    return UI_Button::UI_DoTimerNotify(id);
}

void UI_Popup::ReleaseFlyout()
{
    // The menu may be what is running: keep it until this call is over.
    const auto flyout = std::move(mFlyout);
}

void UI_Popup::UI_NodeChanged(NodeChange change)
{
    const KeepAlive alive(this);
    UI_Button::UI_NodeChanged(change);
    // A change of parent ends editing at once, and the pending timer is cancelled because its work
    // is done here.
    if (change == NodeChange::Parent) {
        if (UI_TextEdit* field = GetTextControl(/*orNull=*/true)) {
            UI_RemoveTimer(mEditRemovalTimerID);
            RemoveInPlaceEdit(field);
        }
    }
}

// A bare key press is input for the edit field or the item search, so it can be a mnemonic only
// when neither is in use.
bool UI_Popup::UI_AllowsSingleKeyMnemonic()
{
    return !IsEditable() && !mKeyboardSearchable;
}

} // namespace qelui::controls
