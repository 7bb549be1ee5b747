/*
 * Builds the rows of a flyout menu: separators and rows with text, an icon or a colour. A row
 * begins as plain data, and MakeItemViews creates its child views once, when they are needed;
 * until then setters store what they get, and the views take it over later. For layout,
 * UI_SizeChanged of the row type measures the pictures, places its own column and leaves the rest
 * to LayOutRow. Mouse events become calls to the menu that holds the row, which does the selecting
 * and highlighting.
 */
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>

#include "LabelFonts.h"

#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/controls/popups/FlyoutMenuColors.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/core/text/Strings.h>
#include <qelui/drawing/color/AbstractVisual.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;
using limner::Limner;

namespace {

constexpr long kDefaultSelectionColumnWidth = 20;
constexpr long kDefaultItemHeight = 24;
constexpr long kDefaultIconColumnWidth = 22;
constexpr wchar_t kCheckMarkName[] = L"SP_SelectedToolFlyout_Xs_N";
constexpr wchar_t kDarkCheckMarkName[] = L"SP_SelectedToolFlyout_Xs_N_D";
constexpr wchar_t kRectCheckMarkName[] = L"TR7_Popup_ToolSelect";
constexpr wchar_t kDarkRectCheckMarkName[] = L"TR7_Popup_ToolSelect_D";

/// The check mark's size when its picture is missing, and the size that SetCheckMarker always gives it.
constexpr PointF kCheckMarkSize{10, 9};
/// The icon's size when its picture is missing.
constexpr PointF kDefaultIconSize{15, 15};
/// Pictures and the check mark keep this far from the edges of their columns.
constexpr float kColumnInset = 2;
/// The name starts this far after the columns before it.
constexpr float kTextGap = 4;
/// The shortcut text ends this far before the right edge.
constexpr float kShortcutEndGap = 8;
/// The separator line, and its ends with and without the vertical separator.
constexpr float kSeparatorLineHeight = 2;
constexpr float kSeparatorEndGap = 4;
constexpr float kSeparatorEndGapBesideVertical = 2;
constexpr float kEnabledAlpha = 1.0f;
constexpr float kDisabledAlpha = 0.5f;

/// Whether the default theme asks for the "_D" pictures.
bool WantsDarkIcons()
{
    return GetIconType() == kIconTypeLight;
}

// Gives the offset from the inset edge, rounded up to a whole pixel; 0 means start, 2 means end
// and other numbers centre. For a size of 10 in an extent of 20 with inset 2 the room is 16:
// centred gives 3, at the end 6. A size larger than the room gives a negative offset when centred.
float AlignOffset(float extent, float size, float inset, int alignment)
{
    constexpr int kStart = 0;
    constexpr int kEnd = 2;
    const float room = extent - 2 * inset;
    if (alignment == kStart)
        return 0;
    if (alignment == kEnd)
        return std::ceil(room - size);
    return std::ceil(room / 2 - size / 2);
}

using SharedName = std::shared_ptr<const UTF16String>;

/// The pictures of a check mark, for light and for dark icons.
struct CheckMarkNames {
    SharedName normal, dark;
};

// Made at the first call and then shared, so rows with the default mark hold the same two strings.
const CheckMarkNames& DefaultCheckMarkNames()
{
    static const CheckMarkNames names{std::make_shared<const UTF16String>(kCheckMarkName),
                                      std::make_shared<const UTF16String>(kDarkCheckMarkName)};
    return names;
}

const CheckMarkNames& RectCheckMarkNames()
{
    static const CheckMarkNames names{std::make_shared<const UTF16String>(kRectCheckMarkName),
                                      std::make_shared<const UTF16String>(kDarkRectCheckMarkName)};
    return names;
}

/// Keeps the shared name when it already reads `name`, so that a menu that gives each row the same name shares one.
void ShareName(SharedName& shared, const UTF16String& name)
{
    // The texts are compared, not the pointers. A different name gets a new string, and rows that
    // share the old one keep it.
    if (!shared || *shared != name)
        shared = std::make_shared<const UTF16String>(name);
}

/// The ids of the rows, made once rather than for each row.
const StdString kSeparatorNodeID = "FlyoutMenuItemSeparator";
const StdString kTextRowNodeID = "TextFlyoutMenuItem";
const StdString kIconRowNodeID = "IconFlyoutMenuItem";
const StdString kColorRowNodeID = "ColorFlyoutMenuItem";

/// The item press that a menu with the adjust flag waits for before a release chooses; one for the process.
bool sItemPressSeen = false;

} // namespace

// Both enums are cast to int for AlignOffset, so they must number start as 0 and end as 2. A 15 by
// 15 icon centred in a column at x 20, 22 wide and 24 high, with inset 2, lands at x 24 and y 5.
RectF AlignSizeInRect(const RectF& column, const PointF& size, float inset, IconHorizontalAlignment horizontal,
                      IconVerticalAlignment vertical)
{
    const float dx = AlignOffset(column.width, size.x, inset, static_cast<int>(horizontal));
    const float dy = AlignOffset(column.height, size.y, inset, static_cast<int>(vertical));
    return {inset + column.x + dx, inset + column.y + dy, size.x, size.y};
}

// The common row

void BasicFlyoutMenuItem::ClearItemPressSeen()
{
    // The flag outlives a single menu, so a press left over from one could let a bare release
    // choose in the next.
    sItemPressSeen = false;
}

// Makes a separator. mViewsMade starts as true, so MakeItemViews returns at once and adds no check
// mark or labels beside the divider.
BasicFlyoutMenuItem::BasicFlyoutMenuItem(const utility::ResourceManager& resources,
                                         const utility::LimnerImageResourceCache& images)
    : mResources(&resources), mImages(&images), mViewsMade(true)
{
    InitializeDefaultLayoutParameters();
    UI_SetNodeID(kSeparatorNodeID);
    mDivider = MakeRef<UI_Divider>();
    ChildPushBack(mDivider);
    mDivider->UI_Show(true);
}

// Makes a row that has no views yet. The derived constructors add the texts.
BasicFlyoutMenuItem::BasicFlyoutMenuItem(bool selected, const utility::ResourceManager& resources,
                                         const utility::LimnerImageResourceCache& images)
    : mResources(&resources), mImages(&images), mSelected(selected)
{
    InitializeDefaultLayoutParameters();
}

void BasicFlyoutMenuItem::MakeItemViews()
{
    // Set before the work starts, so a nested or later call adds no second set of views.
    if (std::exchange(mViewsMade, true))
        return;
    const KeepAlive alive(this);
    mCheckImage = MakeRef<UI_StaticImage>();
    mCheckImage->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>(
        [this](UI_PictureSupplyMessage* message) { GetItemSelectedImage(message); }));
    // The row may have been disabled before it had views; the alpha catches up with that here.
    mCheckImage->SetAlpha(GetCheckMarkAlpha());
    mTextLabel = MakeRef<UI_StaticText>();
    mTextLabel->SetAlignment(ControlAlignment::Start);
    mTextLabel->SetValue(mName);
    // These two replay what SetItemTextFont and SetTextLabelFontSize stored earlier. Without a
    // stored value the label keeps its own defaults.
    if (!mNameFontStyle.empty())
        mTextLabel->SetFontStyleName(mNameFontStyle);
    if (mNameFontSize)
        mTextLabel->SetCustomFontSize(*mNameFontSize);
    mShortcutLabel = MakeRef<UI_StaticText>();
    mShortcutLabel->SetAlignment(ControlAlignment::End);
    mShortcutLabel->SetValue(mShortcut);
    for (const UI_NodePtr& child : {UI_NodePtr(mCheckImage), UI_NodePtr(mTextLabel), UI_NodePtr(mShortcutLabel)}) {
        ChildPushBack(child);
        child->UI_Show(true);
    }
    // Icon and colour rows add their picture or swatch here. This could not be done from the base
    // constructor, which does not reach the overrides of a derived class.
    AddColumnViews();
    // The row may have had its size before it had views, and that layout skipped them.
    LayOutMadeViews();
}

void BasicFlyoutMenuItem::LayOutMadeViews()
{
    const RectF bounds = UI_GetLocalRectF();
    // Empty bounds mean there is nothing to lay out yet; the views are placed when a size arrives.
    if (!bounds.IsEmpty())
        UI_SizeChanged(bounds);
}

// Only stores the texts. The labels receive them in MakeItemViews, so this belongs before that
// call.
void BasicFlyoutMenuItem::SetLabelTexts(const UTF16String& name, const UTF16String& shortcut)
{
    mName = name;
    mShortcut = shortcut;
}

// While mViewsWhenInView is set, joining a parent creates nothing and the views wait for a later
// call of MakeItemViews. Removal from the parent clears the flag, so the next parent gets a row
// with its views.
void BasicFlyoutMenuItem::UI_SetParent(UI_Container* parent)
{
    UI_SubView::UI_SetParent(parent);
    // A row that is not a menu's waits for nothing: it shows what it holds wherever it goes.
    if (!parent)
        mViewsWhenInView = false;
    else if (!mViewsWhenInView)
        MakeItemViews();
}

BasicFlyoutMenuItem::~BasicFlyoutMenuItem()
{
    // The check image's supply function refers to this row.
    if (mCheckImage)
        mCheckImage->SetImageSupplyFunction(nullptr);
}

// Runs twice for an icon or colour row, from the base constructor and again from its own, so it
// sets nothing but plain values.
void BasicFlyoutMenuItem::InitializeDefaultLayoutParameters()
{
    mSelectionColumnWidth = kDefaultSelectionColumnWidth;
    mItemHeight = kDefaultItemHeight;
    mCheckMarkName = DefaultCheckMarkNames().normal;
    mDarkCheckMarkName = DefaultCheckMarkNames().dark;
    mDisabled = false;
}

// A separator has a fixed height, whatever mItemHeight says.
long BasicFlyoutMenuItem::GetHeight() const
{
    return IsItemASeparator() ? kSeparatorHeight : mItemHeight;
}

// False leaves the current names alone; it does not bring back the default mark.
void BasicFlyoutMenuItem::SetRectAsCheckStyle(bool rectangle)
{
    if (!rectangle)
        return;
    mCheckMarkName = RectCheckMarkNames().normal;
    mDarkCheckMarkName = RectCheckMarkNames().dark;
}

void BasicFlyoutMenuItem::SetCheckMarkIconNameNormal(const UTF16String& name)
{
    ShareName(mCheckMarkName, name);
}

void BasicFlyoutMenuItem::SetCheckMarkIconNameDark(const UTF16String& name)
{
    ShareName(mDarkCheckMarkName, name);
}

// Needs mCheckImage, which the callers test. The default mark of 10 by 9 in a column 20 wide and
// 24 high lands at x 5 and y 8.
void BasicFlyoutMenuItem::PlaceCheckMark(const PointF& size)
{
    const float column = static_cast<float>(mSelectionColumnWidth);
    const float height = static_cast<float>(mItemHeight);
    mCheckImage->UI_SetLocalRectF(AlignSizeInRect({0, 0, column, height}, size, kColumnInset,
                                                  IconHorizontalAlignment::Center, IconVerticalAlignment::Center));
}

// Shows or hides the mark by its size. A row that is not a separator gets its views now if it had
// none.
void BasicFlyoutMenuItem::SetCheckMarker()
{
    if (!IsItemASeparator())
        MakeItemViews();
    if (mCheckImage && mSelected) {
        // Holds until the next size change, when the size is measured from the picture again.
        mMarkerSize = kCheckMarkSize;
        PlaceCheckMark(mMarkerSize);
    } else {
        mMarkerSize = {};
        // An empty rectangle hides the mark; the image itself stays a child of the row.
        if (mCheckImage)
            mCheckImage->UI_SetLocalRectF({});
    }
}

void BasicFlyoutMenuItem::SetTextLabelFontSize(long size)
{
    if (IsItemASeparator())
        return;
    // Stored even without a label, because MakeItemViews and the width measurement both read it.
    mNameFontSize = static_cast<float>(size);
    if (mTextLabel)
        mTextLabel->SetCustomFontSize(*mNameFontSize);
}

void BasicFlyoutMenuItem::SetItemTextFont(const UTF16String& styleName)
{
    if (IsItemASeparator())
        return;
    // Kept for the same two readers as the font size.
    mNameFontStyle = styleName;
    if (mTextLabel)
        mTextLabel->SetFontStyleName(styleName);
}

// Answers nullptr for a missing supplier, an empty name or a load that throws, so callers treat a
// missing picture as an ordinary case.
limner::ImageInterfacePtr BasicFlyoutMenuItem::LoadImage(const UTF16String& name) const
{
    const limner::SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (!supplier || name.empty())
        return nullptr;
    try {
        return mImages->GetImage(mResources, supplier, qelcore::utility::UTF16to8(name), limner::ImageFileType::PNG);
    } catch (...) {
        return nullptr;
    }
}

void BasicFlyoutMenuItem::GetItemSelectedImage(UI_PictureSupplyMessage* message) const
{
    const limner::SupplierInterface* const supplier = UI_GetDrawSupplier();
    UI_NodeManager* const manager = UI_NodeManager::Get();
    if (!supplier || !manager)
        return;
    // An exception ends here rather than in the code that asked for the picture, and the message
    // is left without an image.
    try {
        // Chosen at each request, so a change of icon type shows as soon as the picture is asked
        // for again.
        const UTF16String& name = WantsDarkIcons() ? *mDarkCheckMarkName : *mCheckMarkName;
        message->SetImage(manager->GetImage(supplier, qelcore::utility::UTF16to8(name), limner::ImageFileType::PNG));
    } catch (...) {
        // No picture: the row shows no mark.
    }
}

PointF BasicFlyoutMenuItem::MeasureCheckMark() const
{
    // The normal picture, also in the dark icon type: both have the same size.
    if (const limner::ImageInterfacePtr image = LoadImage(*mCheckMarkName)) {
        // A picture with no width counts as missing, or the mark would be placed with no size.
        if (image->GetWidth() > 0)
            return {static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight())};
    }
    return kCheckMarkSize;
}

// The last step of layout for the row types here. textX is where the name starts, and mMarkerSize
// must be up to date, since the mark is placed with it.
void BasicFlyoutMenuItem::LayOutRow(const RectF& bounds, float textX)
{
    if (mCheckImage && mSelected)
        PlaceCheckMark(mMarkerSize);
    // The two labels are made together, so testing one covers both.
    if (mTextLabel) {
        // Both labels span most of the row and overlap; the name is aligned to the start and the
        // shortcut to the end. In a text row 200 wide the name has 24 to 200 and the shortcut ends
        // at 192. The minimum width keeps the texts apart.
        mTextLabel->UI_SetLocalRectF({textX, 0, bounds.x + bounds.width - textX, bounds.height});
        mShortcutLabel->UI_SetLocalRectF({bounds.x, bounds.y, bounds.width - kShortcutEndGap, bounds.height});
    } else if (mDivider) {
        // Rounded up so that the line starts on a whole pixel: a height of 5 gives 3, and the line
        // covers 2 to 4.
        const float middle = std::ceil((2 * bounds.y + bounds.height) / 2);
        // In a row 100 wide with a 20 pixel selection column the line runs from 22 to 98 beside
        // the vertical separator, and otherwise from 4 to 96.
        const float left = mVerticalSeparator
                               ? bounds.x + static_cast<float>(mSelectionColumnWidth) + kSeparatorEndGapBesideVertical
                               : bounds.x + kSeparatorEndGap;
        const float right =
            bounds.x + bounds.width - (mVerticalSeparator ? kSeparatorEndGapBesideVertical : kSeparatorEndGap);
        mDivider->UI_SetLocalRectF({left, middle - kSeparatorLineHeight / 2, right - left, kSeparatorLineHeight});
    }
    UI_SubView::UI_SizeChanged(bounds);
}

// The icon and the swatch use this alpha too, so the pictures of a disabled row fade together.
float BasicFlyoutMenuItem::GetCheckMarkAlpha() const
{
    return mDisabled ? kDisabledAlpha : kEnabledAlpha;
}

// Lends the caller's fonts to MeasureLabelText for one call, so that measuring many rows need not
// set up fonts for each.
long BasicFlyoutMenuItem::GetMinimumWidthThrough(LabelFonts& fonts)
{
    // Takes the pointer back even if GetMinimumWidth throws; the fonts belong to the caller and
    // may be gone afterwards.
    struct ScLent {
        LabelFonts*& lent;
        ~ScLent() { lent = nullptr; }
    };
    mLabelFonts = &fonts;
    const ScLent lent{mLabelFonts};
    return GetMinimumWidth();
}

// Works with or without views, so the width of a menu can be found before its rows have any. Both
// ways have to give the same result, or the width would depend on which rows have been shown.
float BasicFlyoutMenuItem::LabelWidths()
{
    if (mTextLabel)
        return mTextLabel->GetTextWidth() + mShortcutLabel->GetTextWidth();
    // A separator has neither text.
    return MeasureLabelText(mName, mNameFontStyle, mNameFontSize) + MeasureLabelText(mShortcut, {}, std::nullopt);
}

// An empty style and no size, as passed for the shortcut, stand for the plain label font at the
// theme's size.
float BasicFlyoutMenuItem::MeasureLabelText(const UTF16String& text, const UTF16String& style,
                                            std::optional<float> customSize)
{
    // As UI_StaticText::GetTextWidth measures: in the theme's font for labels, at the label's own size or the theme's.
    const limner::SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (!supplier || text.empty())
        return 0;
    const boost::intrusive_ptr<Theme> theme = UI_GetCurrentTheme();
    const UTF16String& family = theme->GetFontName(UI_StaticText::GetDefaultFontName());
    const float size = customSize.value_or(theme->GetFontSize(UI_ControlView::DefaultTextSizeId()));
    // Outside GetMinimumWidthThrough nothing is lent, and a LabelFonts made for this one call does
    // the work.
    if (mLabelFonts)
        return mLabelFonts->Measure(*supplier, family, style, size, text);
    LabelFonts fonts;
    return fonts.Measure(*supplier, family, style, size, text);
}

void BasicFlyoutMenuItem::UI_Draw(Limner* limner) const
{
    // A row without its views has not come into view: its menu makes them before it shows the row.
    {
        // The block restores the surface state before the children are drawn.
        const limner::ScSurfaceState state(limner->GetSurface());
        // mHighlighted may be set on a separator or a disabled row; it is just not shown there.
        const bool lit = mHighlighted && !IsItemASeparator() && !UI_IsDisabled();
        limner->GetSurface()->PaintRect(GetThemeColor(lit ? kFlyoutMenuHighlight : kFlyoutMenuBackground),
                                        UI_GetLocalRectF());
    }
    UI_SubView::UI_Draw(limner);
}

// The menu is the parent of the container around the rows, so the search climbs to the container
// and takes one step more. Without a container the cast is given null.
UI_IconFlyoutMenu* BasicFlyoutMenuItem::GetIconFlyoutMenu()
{
    auto* const container = FindAncestor<IconFlyoutMenuItemContainer>(*this);
    return utility::CheckedDynamicCast<UI_IconFlyoutMenu>(container ? container->UI_GetParentNode()
                                                                    : static_cast<UI_Node*>(nullptr));
}

const UI_IconFlyoutMenu* BasicFlyoutMenuItem::GetIconFlyoutMenu() const
{
    // The other version only searches and changes nothing, so dropping const here alters no
    // object.
    return const_cast<BasicFlyoutMenuItem*>(this)->GetIconFlyoutMenu();
}

// Without the adjust flag a press or a release chooses the row at once. With it a press is only
// noted, and the release after it chooses.
bool BasicFlyoutMenuItem::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // Choosing an item may close the menu and release both the row and the menu while this call is
    // still running.
    const KeepAlive alive(this);
    UI_IconFlyoutMenu* const menu = GetIconFlyoutMenu();
    const KeepAlive menuAlive(menu);
    const bool press = event.IsAction(MouseEvent::Action::ButtonDown);
    const bool release = event.IsAction(MouseEvent::Action::ButtonUp);
    if (!menu->GetAdjustPositionOfSelectedItem()) {
        if (press || release) {
            menu->SelectItem(mIndex);
            return true;
        }
    } else if (press) {
        sItemPressSeen = true;
        return true;
    } else if (release && sItemPressSeen) {
        // Cleared before SelectItem, so the next release needs a new press. The flag is not tied
        // to a row: after a press on one row and a release on another, the second is chosen.
        sItemPressSeen = false;
        menu->SelectItem(mIndex);
        return true;
    }
    // These events only move the highlight and are reported as unhandled. A release that had no
    // press before it ends up here as well and does nothing.
    if (event.IsAction(MouseEvent::Action::Move))
        menu->HighlightRow(*this);
    else if (event.IsAction(MouseEvent::Action::Hover))
        menu->UnhighlightRow(*this);
    return false;
}

// Text rows

TextFlyoutMenuItem::TextFlyoutMenuItem(BasicMenuItemPtr model, bool selected, const utility::ResourceManager& resources,
                                       const utility::LimnerImageResourceCache& images)
    : BasicFlyoutMenuItem(selected, resources, images), mModel(std::move(model))
{
    UI_SetNodeID(kTextRowNodeID);
    // Read through the member, because the parameter has been moved from by now.
    SetLabelTexts(mModel->GetName(), mModel->GetShortcutString());
}

// Makes a separator: mModel stays null, and the node keeps the id that the base constructor gave
// it.
TextFlyoutMenuItem::TextFlyoutMenuItem(const utility::ResourceManager& resources,
                                       const utility::LimnerImageResourceCache& images)
    : BasicFlyoutMenuItem(resources, images)
{}

TextFlyoutMenuItem::~TextFlyoutMenuItem() = default;

long TextFlyoutMenuItem::GetMinimumWidth()
{
    if (IsItemASeparator())
        return 0;
    // Rounded up, so that a text 60.2 wide gets 61 pixels and is not cut.
    return static_cast<long>(std::ceil(static_cast<float>(mSelectionColumnWidth + kAdditionalSpacing) + LabelWidths()));
}

void TextFlyoutMenuItem::SetItemEnabled(bool enabled)
{
    // mDisabled has the opposite sense of the argument, so the two are equal here when nothing
    // changes.
    if (mDisabled == !enabled)
        return;
    mDisabled = !enabled;
    if (mCheckImage)
        mCheckImage->SetAlpha(GetCheckMarkAlpha());
}

void TextFlyoutMenuItem::UI_SizeChanged(const RectF& bounds)
{
    // A row without views only passes its size on. LayOutMadeViews calls this again once they
    // exist.
    if (!HasItemViews()) {
        UI_SubView::UI_SizeChanged(bounds);
        return;
    }
    // Has to come before LayOutRow, which places the mark with this size.
    mMarkerSize = MeasureCheckMark();
    LayOutRow(bounds, static_cast<float>(mSelectionColumnWidth) + kTextGap);
}

// Icon rows

IconFlyoutMenuItem::IconFlyoutMenuItem(IconMenuItemPtr model, bool selected, const utility::ResourceManager& resources,
                                       const utility::LimnerImageResourceCache& images)
    : BasicFlyoutMenuItem(selected, resources, images), mIconModel(std::move(model))
{
    // The base constructor has set the common defaults; this sets them again together with those
    // of the icon column.
    InitializeIconLayoutParameters();
    UI_SetNodeID(kIconRowNodeID);
    SetLabelTexts(mIconModel->GetName(), mIconModel->GetShortcutString());
}

// The variant whose picture comes from a function. A row has either mIconModel or mCustomModel,
// and the code below tests them in that order.
IconFlyoutMenuItem::IconFlyoutMenuItem(CustomIconMenuItemPtr model, bool selected,
                                       const utility::ResourceManager& resources,
                                       const utility::LimnerImageResourceCache& images)
    : BasicFlyoutMenuItem(selected, resources, images), mCustomModel(std::move(model))
{
    InitializeIconLayoutParameters();
    UI_SetNodeID(kIconRowNodeID);
    SetLabelTexts(mCustomModel->GetName(), mCustomModel->GetShortcutString());
}

// Makes a separator, which has neither model, so HasIcon is false for it.
IconFlyoutMenuItem::IconFlyoutMenuItem(const utility::ResourceManager& resources,
                                       const utility::LimnerImageResourceCache& images)
    : BasicFlyoutMenuItem(resources, images)
{
    InitializeIconLayoutParameters();
}

IconFlyoutMenuItem::~IconFlyoutMenuItem()
{
    // The supply function refers to this row, and the base destructor clears just the one of the
    // check image. An image still held elsewhere must not call back.
    if (mIconImage)
        mIconImage->SetImageSupplyFunction(nullptr);
}

void IconFlyoutMenuItem::InitializeIconLayoutParameters()
{
    InitializeDefaultLayoutParameters();
    mIconColumnWidth = kDefaultIconColumnWidth;
    mItemHeight = kDefaultItemHeight;
    mHorizontal = IconHorizontalAlignment::Center;
    mVertical = IconVerticalAlignment::Center;
}

void IconFlyoutMenuItem::AddColumnViews()
{
    mIconImage = MakeRef<UI_StaticImage>();
    mIconImage->SetImageSupplyFunction(
        MakeListener<UI_PictureSupplyMessage>([this](UI_PictureSupplyMessage* message) { GetIconItemImage(message); }));
    // Takes over a disabled state set before the image existed.
    mIconImage->SetAlpha(GetCheckMarkAlpha());
    ChildPushBack(mIconImage);
    mIconImage->UI_Show(true);
}

// Only stored; the icon moves at the next layout.
void IconFlyoutMenuItem::SetIconAlignments(IconHorizontalAlignment horizontal, IconVerticalAlignment vertical)
{
    mHorizontal = horizontal;
    mVertical = vertical;
}

// An icon model counts as having a picture when it names one for the plain state. A custom model
// needs a function that can be called, even if that function supplies nothing later.
bool IconFlyoutMenuItem::HasIcon() const
{
    if (mIconModel)
        return !mIconModel->GetImageName({}, /*dark=*/false).empty();
    return mCustomModel && mCustomModel->GetCustomIconItemImageFunction() &&
           !mCustomModel->GetCustomIconItemImageFunction()->empty();
}

long IconFlyoutMenuItem::GetMinimumWidth()
{
    if (IsItemASeparator())
        return 0;
    // With the default columns this is 20 + 22 plus the spacing and both texts. The icon column
    // counts even when the row has no icon, so names line up.
    return static_cast<long>(
        std::ceil(static_cast<float>(mSelectionColumnWidth + mIconColumnWidth + kAdditionalSpacing) + LabelWidths()));
}

void IconFlyoutMenuItem::SetItemEnabled(bool enabled)
{
    if (mDisabled == !enabled)
        return;
    mDisabled = !enabled;
    if (mCheckImage)
        mCheckImage->SetAlpha(GetCheckMarkAlpha());
    if (mIconImage)
        mIconImage->SetAlpha(GetCheckMarkAlpha());
}

void IconFlyoutMenuItem::UI_SizeChanged(const RectF& bounds)
{
    if (!HasItemViews()) {
        UI_SubView::UI_SizeChanged(bounds);
        return;
    }
    // Stays in force when there is no icon or its picture has no width.
    mIconSize = kDefaultIconSize;
    if (mIconImage && HasIcon()) {
        const Rect32 image = mIconImage->GetImageRect();
        if (image.width > 0)
            mIconSize = {static_cast<float>(image.width), static_cast<float>(image.height)};
    }
    mMarkerSize = MeasureCheckMark();
    const float column = static_cast<float>(mSelectionColumnWidth);
    const float iconColumn = static_cast<float>(mIconColumnWidth);
    if (mIconImage) {
        // Uses the height of the item rather than that of the bounds, as PlaceCheckMark does, so
        // mark and icon are centred on the same line.
        mIconImage->UI_SetLocalRectF(AlignSizeInRect({column, 0, iconColumn, static_cast<float>(mItemHeight)},
                                                     mIconSize, kColumnInset, mHorizontal, mVertical));
    }
    // With the default columns the name starts at 20 + 22 + 4 = 46.
    LayOutRow(bounds, column + iconColumn + kTextGap);
}

void IconFlyoutMenuItem::GetIconItemImage(UI_PictureSupplyMessage* message) const
{
    if (mIconModel) {
        ControlState state = message->GetStateFlags();
        // The rollover flag follows the mouse over the row, so the icon changes when the pointer
        // is on the text as well.
        state.Set(kControlRollover, UI_IsMouseOver());
        const UTF16String name = mIconModel->GetImageName(state, WantsDarkIcons());
        if (const limner::ImageInterfacePtr image = LoadImage(name))
            message->SetImage(image.get()); // the cache keeps it
    } else if (mCustomModel) {
        // The function gets the id of the item, so one function can serve several items.
        const CustomIconMenuItem::ImageFunction function = mCustomModel->GetCustomIconItemImageFunction();
        if (function && !function->empty())
            (*function)(message, mCustomModel->GetID());
    }
}

// Colour rows

ColorFlyoutMenuItem::ColorFlyoutMenuItem(ColorMenuItemPtr model, bool selected,
                                         const utility::ResourceManager& resources,
                                         const utility::LimnerImageResourceCache& images)
    : BasicFlyoutMenuItem(selected, resources, images), mModel(std::move(model))
{
    InitializeColorLayoutParameters();
    UI_SetNodeID(kColorRowNodeID);
    SetLabelTexts(mModel->GetName(), mModel->GetShortcutString());
    // The row sees the swatch's events first, so that a click on the swatch chooses the row.
    SetState(kStateMouseBeforeChildren, true);
}

void ColorFlyoutMenuItem::AddColumnViews()
{
    limner::ColorRGBA color = mModel->GetItemColor();
    // Until SetItemEnabled has changed something, the colour keeps the alpha of the model.
    // Afterwards the row's own alpha replaces it, and a swatch made later must look like one that
    // was there at the time.
    if (mEnablingChanged)
        color.alpha = GetCheckMarkAlpha();
    mSwatch = MakeRef<UI_Swatch>();
    mSwatch->SetValue(MakeRef<limner::UnManagedRGBA>(color));
    mSwatch->SetDisplayBorder(true);
    mSwatch->SetDisplayInset(false);
    ChildPushBack(mSwatch);
    mSwatch->UI_Show(true);
}

// Makes a separator without a model.
ColorFlyoutMenuItem::ColorFlyoutMenuItem(const utility::ResourceManager& resources,
                                         const utility::LimnerImageResourceCache& images)
    : BasicFlyoutMenuItem(resources, images)
{
    InitializeColorLayoutParameters();
}

ColorFlyoutMenuItem::~ColorFlyoutMenuItem() = default;

// Repeats the defaults of the base constructor and adds those of the swatch column, which match
// the icon column of the icon rows.
void ColorFlyoutMenuItem::InitializeColorLayoutParameters()
{
    InitializeDefaultLayoutParameters();
    mIconColumnWidth = kDefaultIconColumnWidth;
    mItemHeight = kDefaultItemHeight;
    mHorizontal = IconHorizontalAlignment::Center;
    mVertical = IconVerticalAlignment::Center;
}

void ColorFlyoutMenuItem::SetIconAlignments(IconHorizontalAlignment horizontal, IconVerticalAlignment vertical)
{
    mHorizontal = horizontal;
    mVertical = vertical;
}

long ColorFlyoutMenuItem::GetMinimumWidth()
{
    if (IsItemASeparator())
        return 0;
    // The same sum as for an icon row, with the swatch in place of the icon.
    return static_cast<long>(
        std::ceil(static_cast<float>(mSelectionColumnWidth + mIconColumnWidth + kAdditionalSpacing) + LabelWidths()));
}

void ColorFlyoutMenuItem::SetItemEnabled(bool enabled)
{
    if (mDisabled == !enabled)
        return;
    mDisabled = !enabled;
    // Remembered for a swatch that does not exist yet; AddColumnViews reads it.
    mEnablingChanged = true;
    const float alpha = GetCheckMarkAlpha();
    if (mCheckImage)
        mCheckImage->SetAlpha(alpha);
    if (mSwatch && mModel) {
        // Starts from the model's colour and replaces only its alpha, so repeated changes do not
        // add up: disabled gives 0.5 and enabled again gives 1.
        limner::ColorRGBA color = mModel->GetItemColor();
        color.alpha = alpha;
        mSwatch->SetValue(MakeRef<limner::UnManagedRGBA>(color));
    }
}

void ColorFlyoutMenuItem::UI_SizeChanged(const RectF& bounds)
{
    if (!HasItemViews()) {
        UI_SubView::UI_SizeChanged(bounds);
        return;
    }
    mMarkerSize = MeasureCheckMark();
    const float column = static_cast<float>(mSelectionColumnWidth);
    const float iconColumn = static_cast<float>(mIconColumnWidth);
    const float height = static_cast<float>(mItemHeight);
    if (mSwatch) {
        constexpr float kSwatchMargin = 2;
        // The swatch is a square that fits the smaller side. With a height of 24 and a column of
        // 22 the side is 20; centred, it runs from x 21 to 41 in a column from 20 to 42, and from
        // y 2 to 22.
        const float side = std::min(height - kSwatchMargin, iconColumn - kSwatchMargin);
        mSwatch->UI_SetLocalRectF(
            AlignSizeInRect({column, 0, iconColumn, height}, {side, side}, kColumnInset, mHorizontal, mVertical));
    }
    // The name starts at the same x as in an icon row with equal columns.
    LayOutRow(bounds, column + iconColumn + kTextGap);
}

} // namespace qelui::controls
