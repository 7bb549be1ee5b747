// The face, its picture, and the size that the popup asks for.

#include <qelui/controls/popups/UI_Popup.h>

#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/placement/extents_t.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

/// The height is the font size and this.
constexpr float kHeightAroundText = 9;
/// The width is the widest text and this: margins and the arrow column.
constexpr float kWidthAroundText = 33;
/// The check column of the drawn menu, before its item spacing.
constexpr float kMenuCheckColumn = 18;
/// An editable popup's text sits in a field that needs less room at the left.
constexpr float kEditableNarrowing = 3;
/// The face's icon leaves this much of the height and of the icon column.
constexpr float kIconHeightMargin = 8;
constexpr float kIconColumnMargin = 4;

// The order of the steps decides which limit wins: the minimum comes before the editable
// narrowing, and the maximum comes last and beats both. A maximum of 0 means none. With a widest
// text of 100 and a font size of 12, the result is 133 by 21, or 130 by 21 when editable; a
// maximum of 120 makes either 120 wide.
PointF SizeAroundWidest(float widest, bool hasIcons, float fontSize, float minimumWidth, float maximumWidth,
                        long iconColumnWidth, bool withItemColumns, bool editable)
{
    float width = widest + kWidthAroundText;
    if (withItemColumns) {
        const float columns = (hasIcons ? static_cast<float>(iconColumnWidth) : 0) +
                              static_cast<float>(BasicFlyoutMenuItem::GetMenuItemAdditionalSpacing()) +
                              kMenuCheckColumn;
        // The item columns take the place of the 33 units and are not added to them, so they
        // matter only when together they are wider than 33.
        width = std::max(columns + widest, width);
    }
    width = std::max(width, minimumWidth);
    if (editable)
        width -= kEditableNarrowing;
    if (maximumWidth != 0)
        width = std::min(width, maximumWidth);
    return {width, fontSize + kHeightAroundText};
}

// A colour swatch needs the icon column as much as a named icon does, so either one counts.
bool HasIcons(const std::vector<PopupItemDescriptor>& items)
{
    return std::ranges::any_of(
        items, [](const PopupItemDescriptor& item) { return !item.mIconName.empty() || item.mHasColor; });
}

// An empty list gives 0, which leaves just the margins in the computed size.
float Widest(const std::vector<PopupItemDescriptor>& items, const std::function<float(const UTF16String&)>& measure)
{
    float widest = 0;
    for (const PopupItemDescriptor& item : items)
        widest = std::max(widest, measure(item.mText));
    return widest;
}

} // namespace

// The record

DrawPopupParameters::DrawPopupParameters() = default;

// Copies what the face needs from the popup, so that UI_Draw can alter the record without touching
// the popup. The value's text is put in by UI_Draw, since it depends on whether a field is shown.
DrawPopupParameters::DrawPopupParameters(const UI_Popup* popup)
    : DrawButtonParameters(popup), DrawTextControlBaseParameters(popup)
{
    mDrawDivider = popup->GetDrawDivider();
    mImage = popup->GetItemSelectedImage();
    mEditable = popup->IsEditable();
    // Without item images the column is 0, whatever width is set, so the text keeps that room.
    mIconColumnWidth = popup->HasItemImages() ? static_cast<std::int32_t>(popup->GetIconColumnWidth()) : 0;
    mArrowRight = popup->GetArrowDirectionRight();
    mItemHasColor = popup->GetValueColor(mItemColor);
    mSwatchSize = popup->GetItemIconSize();
    mTightMargins = popup->GetTightMargins();
}

DrawPopupParameters::~DrawPopupParameters() = default;

void DrawPopupParameters::SetDefaults()
{
    mDrawDivider = true;
    mImage = nullptr;
    mString.clear();
    mEditable = true;
    mIconColumnWidth = 0;
    mArrowRight = false;
    mItemHasColor = false;
    mItemColor = ColorRGBA(0, 0, 0, 1);
    mSwatchSize = PointF(kDefaultSwatchSide, kDefaultSwatchSide);
    mTightMargins = false;
}

// Drawing

void UI_Popup::Draw(const DrawPopupParameters& parameters, Limner* limner)
{
    const DrawPopup face(parameters.GetValueUnknown(), parameters.GetEditable(), parameters.GetDrawContainer(),
                         parameters.GetDrawDivider(), parameters.GetString().c_str(), parameters.GetImage(),
                         parameters.GetIconColumnWidth(), parameters.GetFontSize(), parameters.GetTextAlignment(),
                         parameters.GetTextTruncation(), parameters.GetArrowDirection(), parameters.GetItemHasColor(),
                         parameters.GetItemColor(), parameters.GetItemColorSwatchSize(), parameters.GetTightMargins());
    // The button's drawing runs while this object is in scope; it must therefore be made before
    // UI_Button::Draw and outlive that call.
    const ScButtonFace withFace(parameters, face);
    UI_Button::Draw(parameters, limner);
}

void UI_Popup::UI_Draw(Limner* limner) const
{
    DrawPopupParameters parameters(this);
    const bool editing = IsEditingInPlace();
    const bool over = UI_IsMouseOver(/*leafOnly=*/true);
    const bool down = parameters.IsDown();
    const bool disabled = parameters.IsDisabled();
    const bool focused = parameters.IsFocused();

    bool outline = true;
    // Only a disabled popup, or one neither hovered nor pressed, can lose its outline, and only if
    // it is set to no border or to a chromeless normal state. Editing or focus keeps the outline
    // even then.
    if (disabled || !(over || down)) {
        if (ShouldDisplayBorderNever() || ShouldDisplayChromelessNormalState())
            outline = editing || focused;
    }
    // The "always" setting wins even without an outline, and "never" wins over an outline; with
    // neither set, the container follows the outline.
    const bool container = ShouldDisplayContainerAlways() || (outline && !ShouldDisplayContainerNever());
    parameters.SetDrawContainer(container);
    parameters.SetDrawOutline(outline);
    if (down)
        parameters.SetOffset(parameters.GetOffset() + GetDownOffset());
    // The field draws the text; the face around it looks as under the pointer.
    if (editing)
        parameters.SetControlState(parameters.GetControlState() | kControlRollover);
    else
        parameters.SetString(GetValueString());
    Draw(parameters, limner);
    // The children come after the face, so an edit field is painted over it.
    UI_DispatchDrawToChildren(limner);
}

const ImageInterface* UI_Popup::GetItemSelectedImage() const
{
    // The picture is whatever the message holds once SelectedImageMessageFunction has run. That
    // function may set nothing, and the message then keeps what it started with.
    UI_PictureSupplyMessage message(GetControlState(/*asDrawn=*/true), *this);
    SelectedImageMessageFunction(&message);
    return message.GetImage();
}

void UI_Popup::SelectedImageMessageFunction(UI_PictureSupplyMessage* message) const
{
    try {
        std::string name;
        // A true result hands the choice to the host's function, and false with a name leads to an
        // image lookup. False with an empty name sets no picture.
        if (GetValueIcon(name)) {
            if (mCustomIconFunction && *mCustomIconFunction) {
                // The call goes through a copy, so the function object stays alive if the host
                // replaces it on the popup meanwhile.
                const auto supply = *mCustomIconFunction;
                supply(message, static_cast<long>(mValue));
            }
        } else if (!name.empty()) {
            const SupplierInterface* supplier = UI_GetDrawSupplier();
            // The popup's own cache is used only when both the resources and the cache are set;
            // otherwise the node manager looks the name up.
            if (mResources && mImages)
                message->SetImage(mImages->GetImage(mResources, supplier, name, ImageFileType::PNG).get());
            else
                message->SetImage(UI_NodeManager::GetConst()->GetImage(supplier, name, ImageFileType::PNG));
        }
    } catch (...) {
        // A face without its picture is still a working popup.
        message->SetImage(nullptr);
    }
}

// Size

PointF UI_Popup::UI_GetRecommendedSize(const SupplierInterface* supplier, const std::vector<PopupItemDescriptor>& items,
                                       float fontSize, float minimumWidth, float maximumWidth, float,
                                       long iconColumnWidth, PointF, bool withItemColumns, bool editable)
{
    // Stays 0 without a supplier, items or a usable font. A font size of 12 then still gives 33 by
    // 21 when there are no item columns, limits or editing.
    float widest = 0;
    if (supplier && !items.empty()) {
        const FontP font(supplier, ui::GetFontName(kFontUI).c_str(), /*style=*/nullptr, fontSize);
        if (font)
            widest = Widest(items, [&](const UTF16String& text) { return font->MeasureStringWidth(text.c_str()); });
    }
    return SizeAroundWidest(widest, HasIcons(items), fontSize, minimumWidth, maximumWidth, iconColumnWidth,
                            withItemColumns, editable);
}

float UI_Popup::MeasureWidestText(const SupplierInterface* supplier, SurfaceInterface* surface,
                                  const UTF16String& fontName, float fontSize) const
{
    if (!supplier || mItems.empty())
        return 0;
    // The remembered width is keyed by supplier, font name and size, but not by the item texts, so
    // it holds only as long as mItems stays as it was when measured.
    if (mWidestText && mWidestText->supplier == supplier && mWidestText->fontName == fontName &&
        mWidestText->fontSize == fontSize)
        return mWidestText->width;
    const FontP font(supplier, fontName.c_str(), /*style=*/nullptr, fontSize);
    float widest = 0;
    if (font && surface) {
        widest =
            Widest(mItems, [&](const UTF16String& text) { return surface->MeasureStringWidth(font, text.c_str()); });
    } else if (font) {
        // The back end tells the texts of a long list from its table of the font's letters.
        widest = Widest(mItems, [&](const UTF16String& text) { return font->MeasureStringWidth(text.c_str()); });
    }
    // A font that could not be made is remembered too, with a width of 0.
    mWidestText = WidestText{supplier, fontName, fontSize, widest};
    return widest;
}

PointF UI_Popup::UI_GetRecommendedSize(Limner* limner) const
{
    const float fontSize = GetFontSize();
    const float widest =
        limner ? MeasureWidestText(limner->GetSupplier(), limner->GetSurface(), GetThemeFontName(kFontUI), fontSize)
               : 0;
    float width = widest + kWidthAroundText;
    if (IsEditable())
        width -= kEditableNarrowing;
    // Adding a half and taking the floor rounds to the nearest unit: a font size of 12.3 gives 21,
    // and 12.6 gives 22. The current height is the lower bound, so a popup made taller keeps its
    // height.
    const float height = std::max(std::floor(fontSize + kHeightAroundText + 0.5f), UI_GetLocalRectF().height);
    return {width, height};
}

void UI_Popup::measure(tamix::extents_t& extents)
{
    const float fontSize = GetFontSize();
    const float widest = MeasureWidestText(UI_GetDrawSupplier(), nullptr, ui::GetFontName(kFontUI), fontSize);
    const RectF local = UI_GetLocalRectF();
    // The current width goes in as the minimum, so short texts do not pull the popup in to their
    // own width; mPopupMaximumWidth can still cap it.
    const PointF size =
        SizeAroundWidest(widest, HasIcons(mItems), fontSize, local.width, static_cast<float>(mPopupMaximumWidth),
                         mIconColumnWidth, mShouldUseCustomDrawnMenu, IsEditable());
    // Rounded up, as a width of 133.2 cut to 133 would clip the widest text.
    extents.horizontal().length = static_cast<long>(std::ceil(size.x));
    extents.vertical().length = static_cast<long>(std::ceil(size.y));
}

void UI_Popup::UI_SizeChanged(const RectF& bounds)
{
    // A popup too low for an icon shows none, rather than one of negative size.
    const float side = std::max(
        std::min(bounds.height - kIconHeightMargin, static_cast<float>(mIconColumnWidth) - kIconColumnMargin), 0.0f);
    // The icon is square and takes the tighter of the two limits. A height of 21 and a column of
    // 24 give min(13, 20) = 13; a height of 6 gives -2, which becomes 0.
    mItemIconSize = PointF(side, side);
    UI_Button::UI_SizeChanged(bounds);
}

} // namespace qelui::controls
