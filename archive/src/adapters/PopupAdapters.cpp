/*
 * Carries popup controls to and from the property lists of an archive, and localises their texts
 * after reading. GetProperties copies from a node into a section, SetProperties goes the other
 * way, and Localize then replaces the texts that were read, so it has to run after SetProperties.
 * These methods cast the node first and do nothing when it is of another class. Popup list boxes
 * store only their window size here and name UI_PopupAdapter as their base adapter, whose section
 * holds the items and flags. The adapters are function-local statics, built on the first call of
 * their getters.
 */
#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/ButtonAdapters.h>
#include <qelui/archive/adapters/ChoiceProperty.h>
#include <qelui/archive/adapters/PopupAdapters.h>
#include <qelui/controls/popups/UI_PicturePopup.h>
#include <qelui/controls/popups/UI_PopupListBox.h>
#include <qelui/core/utility/ReleaseLastFirst.h>

#include <utility>
#include <vector>

namespace qelui::ui {

using namespace adaptersupport;
using controls::PopupItemDescriptor;
using controls::PopupType;
using controls::UI_PicturePopup;
using controls::UI_Popup;
using controls::UI_PopupListBox;
using qelcore::utility::ReleaseLastFirst;

namespace {

// These strings are the names under which archives store the values, so changing one makes
// existing archives lose that property. The popup and picture popup sections share the first three
// and the items key.
constexpr std::string_view kAlwaysNotifyKey = "alwaysNotify";
constexpr std::string_view kDrawDividerKey = "drawDivider";
constexpr std::string_view kFontSizeKey = "fontSize";
constexpr std::string_view kPopupTypeKey = "popupType";
constexpr std::string_view kPopupItemsKey = "popupItems";
constexpr std::string_view kPopupWidthKey = "popupWidth";
constexpr std::string_view kPopupHeightKey = "popupHeight";

// The texts are not the enumerator names: Completing, for instance, goes with "Exclusive and
// Searchable". Code that compares types has to use the enumerators, while sections carry the
// texts.
constexpr ChoiceTable<PopupType, 3> kPopupTypes({{
    {PopupType::Plain, L"Default"},
    {PopupType::Editable, L"Allow Custom"},
    {PopupType::Completing, L"Exclusive and Searchable"},
}});

// The list window of a popup list box that an archive gives no size.
constexpr int kDefaultPopupWidth = 100;
constexpr int kDefaultPopupHeight = 200;

using ItemTexts = std::vector<UTF16String>;

// Keeps the order of the items and their empty texts, so separators return to the same places
// through SetItemTexts. Icon names and whatever else an item holds are left out.
ItemTexts GetItemTexts(const UI_Popup& popup)
{
    ItemTexts texts;
    texts.reserve(popup.Size());
    for (const PopupItemDescriptor& item : popup.GetItems())
        texts.push_back(item.mText);
    return texts;
}

/// Gives the popup items of these texts and nothing else; an empty text is a separator. The texts are moved.
/// Long lists of items are released last first (see ReleaseLastFirst).
void SetItemTexts(UI_Popup& popup, ItemTexts& texts)
{
    std::vector<PopupItemDescriptor> items;
    items.reserve(texts.size());
    // The item is made with an empty text and the real one is moved in afterwards, so no long
    // string is copied. From here on the caller must not rely on the contents of its vector.
    for (UTF16String& text : texts)
        items.emplace_back(UTF16String()).mText = std::move(text);
    ReleaseLastFirst(texts);
    // The popup gets the whole list in one call, so an empty vector of texts leads to an empty
    // list of items.
    popup.SetItems(items);
    ReleaseLastFirst(items);
}

/// The items again, with localised texts. Of the rest only the icon names stay, as archives carry no more.
void LocalizeItems(UI_Popup& popup)
{
    // GetItems gives the items as const here, so they cannot be changed in place. A second list is
    // built and handed over once the loop over the old one has ended, since replacing the items
    // during the loop could invalidate it.
    std::vector<PopupItemDescriptor> items;
    items.reserve(popup.Size());
    for (const PopupItemDescriptor& item : popup.GetItems()) {
        UTF16String text = item.mText;
        LocalizeAdapterString(text);
        items.emplace_back(text, item.mIconName);
    }
    popup.SetItems(items);
    ReleaseLastFirst(items);
}

/// What the popup and picture popup sections share, but for the kind.
void WriteCommonKeys(const UI_Popup& popup, PropList& section)
{
    section.SetValue(kAlwaysNotifyKey, popup.GetAlwaysNotify());
    section.SetValue(kDrawDividerKey, popup.GetDrawDivider());
    section.SetValue(kFontSizeKey, popup.GetFontSize());
}

// Unlike the two flags, a missing font size changes nothing: the setter runs only if the section
// gives a size. The 0 is just a place to read into and is not a default.
void ReadFontSize(UI_Popup& popup, const PropList& section)
{
    if (float size = 0; section.GetValue(kFontSizeKey, size))
        popup.SetCustomFontSize(size);
}

} // namespace

// The popup section

UI_PopupAdapterBase::UI_PopupAdapterBase(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                         bool canHaveChildren)
    : UI_NodeAdapterBase(std::move(name), baseAdapter, canCreateObject, canHaveChildren)
{}

// The list names the same five keys that GetProperties writes below. A key added to one belongs in
// the other and in SetProperties too.
void UI_PopupAdapterBase::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kAlwaysNotifyKey, kDrawDividerKey, kFontSizeKey, kPopupTypeKey, kPopupItemsKey});
}

void UI_PopupAdapterBase::GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const
{
    const auto* popup = adaptersupport::NodeCast<const UI_Popup>(node.get());
    if (!popup)
        return;
    WriteCommonKeys(*popup, section);
    kPopupTypes.Write(section, kPopupTypeKey, popup->GetPopupType(), omitChoiceItems);
    section.SetValue(kPopupItemsKey, GetItemTexts(*popup));
}

// The type is applied before the items, because the test for a list popup further down asks the
// popup for its type and must see the one from this section.
void UI_PopupAdapterBase::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* popup = adaptersupport::NodeCast<UI_Popup>(node.get());
    if (!popup)
        return;
    // A key that the section lacks leaves its flag false, and the flag is set regardless. Reading
    // a section without alwaysNotify therefore turns notification off, even on a popup that had it
    // on.
    bool alwaysNotify = false;
    bool drawDivider = false;
    section.GetValue(kAlwaysNotifyKey, alwaysNotify);
    section.GetValue(kDrawDividerKey, drawDivider);
    // A section with no usable type leaves the popup's present type alone.
    if (const auto type = kPopupTypes.Read(section, kPopupTypeKey))
        popup->SetPopupType(*type);
    // Without texts the popup keeps the items it has.
    if (ItemTexts texts; section.GetValue(kPopupItemsKey, texts) && !texts.empty()) {
        SetItemTexts(*popup, texts);
        // The items may belong to a popup list box, since its adapter has this one as base and has
        // no items key of its own. Its rows are then made from the new items. A section that has
        // just made the popup Completing skips this.
        if (auto* listPopup = dynamic_cast<UI_PopupListBox*>(popup);
            listPopup && listPopup->GetPopupType() != PopupType::Completing)
            listPopup->SyncListBoxFromPopup();
    }
    ReadFontSize(*popup, section);
    popup->SetAlwaysNotify(alwaysNotify);
    popup->SetDrawDivider(drawDivider);
}

// Items go first and the value second, because the value is set with matchItems on and has to meet
// texts that are already localised. If "A" becomes "B" in both, the value "B" finds the item "B";
// in the other order it would be held against "A".
void UI_PopupAdapterBase::Localize(UI_NodePtr node) const
{
    auto* popup = adaptersupport::NodeCast<UI_Popup>(node.get());
    if (!popup)
        return;
    LocalizeItems(*popup);
    UTF16String value = popup->GetValueString();
    LocalizeAdapterString(value);
    popup->SetValueString(value, /*matchItems=*/true);
    // The list was made from the items as read, before their texts were localised: make its rows again. A
    // completing popup makes its list each time it opens.
    if (auto* listPopup = dynamic_cast<UI_PopupListBox*>(popup);
        listPopup && listPopup->GetPopupType() != PopupType::Completing && !listPopup->Empty())
        listPopup->SyncListBoxFromPopup();
}

UI_PopupAdapter::UI_PopupAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_PopupAdapterBase(L"qelui::controls::UI_Popup", baseAdapter, canCreateObject, canHaveChildren)
{}

// Only the class counts here, not the popup type, so a completing UI_Popup passes this test and
// that of UI_PopupEditAdapter as well.
bool UI_PopupAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_Popup>(node.get()) != nullptr;
}

UI_NodePtr UI_PopupAdapter::CreateNode() const
{
    return MakeRef<UI_Popup>(PopupType::Plain, /*numeric=*/false);
}

UI_PopupEditAdapter::UI_PopupEditAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                         bool canHaveChildren)
    : UI_PopupAdapterBase(L"qelui::controls::UI_Popup_Combo", baseAdapter, canCreateObject, canHaveChildren)
{}

// Tells its nodes by their current popup type and not by a class. A call of SetPopupType can thus
// bring a node under this adapter or take it away.
bool UI_PopupEditAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    const auto* popup = adaptersupport::NodeCast<const UI_Popup>(node.get());
    return popup && popup->GetPopupType() == PopupType::Completing;
}

UI_NodePtr UI_PopupEditAdapter::CreateNode() const
{
    return MakeRef<UI_Popup>(PopupType::Completing, /*numeric=*/false);
}

// Popup list boxes

UI_PopupListBoxAdapter::UI_PopupListBoxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                               bool canHaveChildren)
    : UI_PopupAdapterBase(L"qelui::controls::UI_PopupListBox", baseAdapter, canCreateObject, canHaveChildren)
{}

// Only the window size is named here. Items, type, flags and font size are the business of the
// base adapter.
void UI_PopupListBoxAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kPopupWidthKey, kPopupHeightKey});
}

void UI_PopupListBoxAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* popup = adaptersupport::NodeCast<const UI_PopupListBox>(node.get());
    if (!popup)
        return;
    // Sizes are stored as 32-bit integers, the same type that SetProperties reads them into.
    section.SetValue(kPopupWidthKey, static_cast<std::int32_t>(popup->GetPopupWidth()));
    section.SetValue(kPopupHeightKey, static_cast<std::int32_t>(popup->GetPopupHeight()));
}

void UI_PopupListBoxAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* popup = adaptersupport::NodeCast<UI_PopupListBox>(node.get());
    if (!popup)
        return;
    // Each size falls back by itself. A section with only a popupWidth of 150 gives a window of
    // 150 by 200, whatever size the popup had before.
    std::int32_t width = kDefaultPopupWidth;
    std::int32_t height = kDefaultPopupHeight;
    section.GetValue(kPopupWidthKey, width);
    section.GetValue(kPopupHeightKey, height);
    popup->SetPopupWidth(width);
    popup->SetPopupHeight(height);
}

bool UI_PopupListBoxAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_PopupListBox>(node.get()) != nullptr;
}

UI_NodePtr UI_PopupListBoxAdapter::CreateNode() const
{
    return MakeRef<UI_PopupListBox>(kDefaultPopupWidth, kDefaultPopupHeight);
}

// Picture popups

UI_PicturePopupAdapterBase::UI_PicturePopupAdapterBase(UTF16String name, const UI_NodeAdapterBase* baseAdapter,
                                                       bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(std::move(name), baseAdapter, canCreateObject, canHaveChildren)
{}

// There is no popup type among these keys, which is what sets this section apart from that of
// UI_PopupAdapterBase.
void UI_PicturePopupAdapterBase::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kAlwaysNotifyKey, kDrawDividerKey, kFontSizeKey, kPopupItemsKey});
}

void UI_PicturePopupAdapterBase::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* popup = adaptersupport::NodeCast<const UI_Popup>(node.get());
    if (!popup)
        return;
    WriteCommonKeys(*popup, section);
    section.SetValue(kPopupItemsKey, GetItemTexts(*popup));
}

void UI_PicturePopupAdapterBase::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* popup = adaptersupport::NodeCast<UI_Popup>(node.get());
    if (!popup)
        return;
    ReadFontSize(*popup, section);
    bool alwaysNotify = false;
    bool drawDivider = false;
    section.GetValue(kAlwaysNotifyKey, alwaysNotify);
    section.GetValue(kDrawDividerKey, drawDivider);
    // Here the items are replaced without a check. A section without popupItems leaves texts
    // empty, and the popup ends with no items, whereas UI_PopupAdapterBase would keep the old
    // ones.
    ItemTexts texts;
    section.GetValue(kPopupItemsKey, texts);
    SetItemTexts(*popup, texts);
    popup->SetAlwaysNotify(alwaysNotify);
    popup->SetDrawDivider(drawDivider);
}

// Only the items are localised. The value string is not touched, in contrast to
// UI_PopupAdapterBase.
void UI_PicturePopupAdapterBase::Localize(UI_NodePtr node) const
{
    if (auto* popup = adaptersupport::NodeCast<UI_Popup>(node.get()))
        LocalizeItems(*popup);
}

UI_PicturePopupAdapter::UI_PicturePopupAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                               bool canHaveChildren)
    : UI_PicturePopupAdapterBase(L"qelui::controls::UI_PicturePopup", baseAdapter, canCreateObject, canHaveChildren)
{}

bool UI_PicturePopupAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_PicturePopup>(node.get()) != nullptr;
}

UI_NodePtr UI_PicturePopupAdapter::CreateNode() const
{
    return MakeRef<UI_PicturePopup>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_PopupAdapter* GetUI_PopupAdapter()
{
    static const UI_PopupAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true, /*canHaveChildren=*/false);
    return &adapter;
}

const UI_PopupEditAdapter* GetUI_PopupEditAdapter()
{
    // Not a class of its own: GetAdapterForNodeType finds a completing popup's adapter as UI_Popup's.
    static const UI_PopupEditAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/false,
                                             /*canHaveChildren=*/false);
    return &adapter;
}

const UI_PopupListBoxAdapter* GetUI_PopupListBoxAdapter()
{
    // The argument calls GetUI_PopupAdapter, so the base adapter is complete before this one is
    // built, whichever getter the program calls first.
    static const UI_PopupListBoxAdapter adapter(GetUI_PopupAdapter(), /*canCreateObject=*/true,
                                                /*canHaveChildren=*/false);
    return &adapter;
}

const UI_PicturePopupAdapter* GetUI_PicturePopupAdapter()
{
    static const UI_PicturePopupAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                                /*canHaveChildren=*/false);
    return &adapter;
}

// The calls are made for their effect, which is to build the static adapters; the returned
// pointers are not needed. Later calls return the same objects.
void RegisterPopupAdapters()
{
    GetUI_PopupAdapter();
    GetUI_PopupEditAdapter();
    GetUI_PopupListBoxAdapter();
    GetUI_PicturePopupAdapter();
}

} // namespace qelui::ui
