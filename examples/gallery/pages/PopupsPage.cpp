/*
 * Fills a gallery page with drop-down popups, popup buttons and picture popups in their various
 * kinds and settings. Most of the plain ones come from MakePopup, which returns a function that
 * builds a fresh popup, so that AddStates can make its own controls from it. Item functions supply
 * the menu content, and Watch ties each control to the page with Describe as the source of its
 * text. The icons are kept by the page, because the popups that show them are bound to them by
 * pointer.
 */
#include "frame/Controls.h"

#include <qelui/controls/popups/UI_PicturePopup.h>
#include <qelui/controls/popups/UI_PopupButton.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>

namespace gallery {
namespace {

constexpr float kPopupWidth = 130, kPopupHeight = 20;
constexpr float kButtonSide = 22;
constexpr float kPictureWidth = 52, kPictureHeight = 28;
constexpr int kManyColours = 80;

// Takes the base type, so that one function serves popups, popup buttons and picture popups alike.
UTF16String Describe(const UI_Popup& popup)
{
    return popup.GetValueString();
}

/// A popup of the kind, with the items that `fill` gives it and the first chosen.
template <class Fill>
auto MakePopup(Page& page, const UTF16String& name, PopupType type, bool numeric, Fill fill)
{
    // Returns a maker and not a popup, so each call yields a separate control. Name, kind and fill
    // function are captured by value, since the maker outlives this call; the page is captured by
    // reference.
    return [&page, name, type, numeric, fill] {
        auto popup = MakeRef<UI_Popup>(type, numeric);
        // The items must be there before index 0 can be chosen, and the choice is made before
        // Watch is attached.
        fill(*popup);
        popup->SetValue(0);
        popup->SetWantsKeyboardFocus(true);
        return Watch(page, popup, name, Describe);
    };
}

void PlainItems(UI_Popup& popup)
{
    for (const wchar_t* text : {L"Left", L"Centre", L"Right", L"", L"Justified", L"Distributed"})
        popup.AddItem(text);
    // Indexes count from 0 and include the entry without text, so 5 is "Distributed", the last
    // one. Adding or removing an entry above it means changing this number.
    popup.DisableItem(5, true);
    popup.SetItemCheckStyle(true);
}

/// The gallery's own item icons, among its program's resources, and the images made of them.
struct GalleryIcons {
    // A null module name stands for the running program itself, so the icons are looked up in the
    // executable and not in a library.
    utility::OS_ResourceManager resources{GetModuleHandleW(nullptr)};
    utility::LimnerImageResourceCache images;
};

auto IconItems(GalleryIcons& icons)
{
    // The popup receives pointers to both members, so the icons must outlive each popup filled
    // here; Build has the page keep them for that reason. They are bound before the items that
    // name icons are added.
    return [&icons](UI_Popup& popup) {
        popup.BindResourceManager(&icons.resources, &icons.images);
        popup.AddItem(L"Square", L"GalleryShape_Square_N");
        popup.AddItem(L"Circle", L"GalleryShape_Circle_N");
        popup.AddItem(L"Triangle", L"GalleryShape_Triangle_N");
    };
}

void ColourItems(UI_Popup& popup)
{
    const struct {
        const wchar_t* name;
        ColorRGBA color;
    } colours[] = {{L"Red", {0.85f, 0.2f, 0.2f}},
                   {L"Orange", {0.95f, 0.6f, 0.15f}},
                   {L"Green", {0.25f, 0.65f, 0.3f}},
                   {L"Blue", {0.2f, 0.4f, 0.85f}},
                   {L"Grey", {0.5f, 0.5f, 0.5f}}};
    for (const auto& colour : colours)
        popup.AddItem(colour.name, colour.color);
}

void ManyColourItems(UI_Popup& popup)
{
    for (int i = 0; i < kManyColours; ++i) {
        // Runs from 0 to 79/80, so red rises while green falls and no two items share a colour.
        // Item 40 gets (0.5, 0.5, 0.75) and is labelled "Colour 41", as the labels count from 1.
        const float hue = static_cast<float>(i) / kManyColours;
        popup.AddItem(L"Colour " + ToText(i + 1), ColorRGBA(hue, 1 - hue, 0.5f + hue / 2));
    }
}

void FruitItems(UI_Popup& popup)
{
    // Apple and Apricot share two letters and Avocado only the first, so completion and letter
    // search need more than one key to tell them apart.
    for (const wchar_t* text : {L"Apple", L"Apricot", L"Avocado", L"Banana", L"Cherry"})
        popup.AddItem(text);
}

void NumberItems(UI_Popup& popup)
{
    for (const wchar_t* text : {L"8", L"10", L"12", L"14", L"18", L"24"})
        popup.AddItem(text);
}

/// The command that a popup button shows ticked, as a setting that it turns on and off.
constexpr UI_Popup::ItemIndex kToggledCommand = 1;

// A template, so that the caller gets back the exact type it passed in and can go on to call that
// type's own methods.
template <class Popup>
boost::intrusive_ptr<Popup> WithCommands(boost::intrusive_ptr<Popup> popup)
{
    for (const wchar_t* text : {L"New", L"Duplicate", L"", L"Rename", L"Delete"})
        popup->AddItem(text);
    return popup;
}

/// A popup button's commands; a picture popup's tick marks its one choice, and no other.
UI_PopupButtonPtr MakeCommandButton()
{
    auto button = WithCommands(MakeRef<UI_PopupButton>());
    button->CheckItem(kToggledCommand, true);
    return button;
}

void Build(Page& page)
{
    // Made before the popups and kept by the page, since IconItems captures this reference.
    auto& icons = page.Keep<GalleryIcons>();
    page.BeginSection(L"Popups", L"Click, or focus one and press Up, Down, Home, End or Space, or turn the wheel");
    AddStates(page, L"Plain", kPopupWidth, kPopupHeight,
              MakePopup(page, L"plain", PopupType::Plain, false, PlainItems));
    page.NewRow();
    AddStates(page, L"Icons", kPopupWidth, kPopupHeight,
              MakePopup(page, L"icons", PopupType::Plain, false, IconItems(icons)));
    page.NewRow();
    AddStates(page, L"Colours", kPopupWidth, kPopupHeight,
              MakePopup(page, L"colours", PopupType::Plain, false, ColourItems));
    // The maker is called on the spot, as Add takes a finished control where AddStates takes the
    // maker.
    page.Add(L"80 colours, scroller buttons",
             MakePopup(page, L"80 colours", PopupType::Plain, false,
                       [](UI_Popup& popup) {
                           ManyColourItems(popup);
                           popup.SetUseScrollBarsInCustomFlyout(false);
                       })(),
             kPopupWidth, kPopupHeight);

    page.BeginSection(L"Typing", L"Click the text to type; the arrow opens the menu");
    AddStates(page, L"Editable", kPopupWidth, kPopupHeight,
              MakePopup(page, L"editable", PopupType::Editable, false, FruitItems));
    page.NewRow();
    AddStates(page, L"Completing", kPopupWidth, kPopupHeight,
              MakePopup(page, L"completing", PopupType::Completing, false, FruitItems));
    page.NewRow();
    // The numeric flag is set only here; the kind is the same as for the editable fruit popup
    // above.
    AddStates(page, L"Numeric", kPopupWidth, kPopupHeight,
              MakePopup(page, L"numeric", PopupType::Editable, true, NumberItems));
    page.NewRow();
    // The kind is still Plain, so there is no text to edit; the extra setting alone lets typed
    // letters find an item.
    AddStates(page, L"Searchable by letters", kPopupWidth, kPopupHeight,
              MakePopup(page, L"searchable", PopupType::Plain, false, [](UI_Popup& popup) {
                  FruitItems(popup);
                  popup.SetKeyboardSearchableWhenNotEditable(true);
              }));

    page.BeginSection(L"Popup buttons", L"Every choice is announced, also the same one again");
    using Style = UI_PopupButton::PopupButtonStyle;
    const struct {
        const wchar_t* caption;
        Style style;
    } styles[] = {
        {L"No frame", Style::Plain}, {L"Framed", Style::Button}, {L"Framed under the pointer", Style::ButtonOnHover}};
    for (const auto& [caption, style] : styles) {
        // A new button for each style, since a control can have only one place on the page.
        auto button = MakeCommandButton();
        button->SetDrawStyle(style);
        page.Add(caption, Watch(page, button, caption, Describe), kButtonSide, kButtonSide);
    }
    auto disabledButton = MakeCommandButton();
    disabledButton->SetDrawStyle(Style::Button);
    // Not passed through Watch, unlike the buttons above, as a disabled button has no choice to
    // announce. Add returns the control, which allows the call to be chained.
    page.Add(L"disabled", disabledButton, kButtonSide, kButtonSide)->SetDisabled(true);

    page.BeginSection(L"Picture popups", L"The picture stands for the choice");
    // Builds a new popup at each call, with the same picture and commands, so that the samples
    // differ only in divider, arrow and scale.
    const auto picture = [&page](const wchar_t* name, bool divider, bool arrow, PointF scale) {
        auto popup = WithCommands(MakeRef<UI_PicturePopup>());
        popup->SetImageSupplyFunction(SupplyLibraryPicture("SP_Add_Sm_N"));
        popup->SetDrawDivider(divider);
        popup->SetDrawPopupArrow(arrow);
        popup->SetScale(scale);
        popup->SetValue(0);
        return Watch(page, popup, name, Describe);
    };
    page.Add(L"Arrow", picture(L"arrow", false, true, {1, 1}), kPictureWidth, kPictureHeight);
    page.Add(L"Divider and arrow", picture(L"divider", true, true, {1, 1}), kPictureWidth, kPictureHeight);
    page.Add(L"Twice as large", picture(L"scale 2", false, true, {2, 2}), kPictureWidth, kPictureHeight);
    page.Add(L"Only the picture", picture(L"picture", false, false, {1, 1}), kPictureWidth, kPictureHeight);
    page.Add(L"disabled", picture(L"disabled", true, true, {1, 1}), kPictureWidth, kPictureHeight)->SetDisabled(true);
    auto light = picture(L"light arrow", false, true, {1, 1});
    // Possible after Watch, because Watch hands back the popup with its own type.
    light->SetAlwaysLightTheme(true);
    page.Add(L"Light-theme arrow", light, kPictureWidth, kPictureHeight);
}

// Build opens with the popups themselves and ends with the picture variants; this entry carries
// it, with the page's key and description, to the gallery.
const PageEntry kEntry{PageEntry::Group::Controls, L"popups", L"Drop-down popups, popup buttons and picture popups",
                       Build};

} // namespace
} // namespace gallery
