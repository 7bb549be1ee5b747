#pragma once

#include <qelui/controls/popups/BasicMenuItem.h>
#include <qelui/ui/node/UI_SubView.h>

#include <memory>
#include <optional>

namespace qelui::utility {
class ResourceManager;
class LimnerImageResourceCache;
} // namespace qelui::utility

namespace qelui::controls {

class LabelFonts;
class UI_Divider;
class UI_IconFlyoutMenu;
class UI_StaticImage;
class UI_StaticText;
class UI_Swatch;

/// Where a picture sits in its column: at the start, centred or at the end.
enum class IconHorizontalAlignment : int { Left = 0, Center = 1, Right = 2 };
/// See IconHorizontalAlignment.
enum class IconVerticalAlignment : int { Top = 0, Center = 1, Bottom = 2 };

/// Places a thing of `size` inside `column` less `inset` on every side; offsets are rounded up to whole units.
QELUI_API RectF AlignSizeInRect(const RectF& column, const PointF& size, float inset,
                                IconHorizontalAlignment horizontal, IconVerticalAlignment vertical);

/// One row of a UI_IconFlyoutMenu: a selection column with the check mark of the chosen item, the item's name and, at
/// the right, its shortcut text. Made without a model, a row is a separator: a line 5 high. The row is highlighted
/// under the pointer and the keyboard highlight; a press or release on it chooses it in its menu.
///
/// A row of an item makes its child views (check mark, name, shortcut text and picture or swatch) when it is first
/// given a parent, drawn or asked for what they decide. A menu defers them for the rows that it adds until they come
/// into view, so that a long menu costs what the rows in view cost; its width is told from their texts.
///
/// The resource manager and the image cache are kept by pointer: both must outlive the row.
class QELUI_API BasicFlyoutMenuItem : public ui::UI_SubView {
public:
    ~BasicFlyoutMenuItem() override;

    void UI_SetParent(ui::UI_Container* parent) override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return true; }
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override { return true; }

    /// The least width that shows the name and the shortcut text whole; 0 for a separator.
    virtual long GetMinimumWidth() = 0;
    /// Dims the check mark and the picture at half opacity. The menu disables the row's node when it adds the row.
    virtual void SetItemEnabled(bool enabled) = 0;

    /// The width of the check mark's column at the left, in pixels.
    long GetSelectionColumnWidth() const { return mSelectionColumnWidth; }
    /// Takes effect at the next layout.
    void SetSelectionColumnWidth(long width) { mSelectionColumnWidth = width; }
    /// In pixels; takes effect at the next layout. A separator stays 5 high.
    void SetItemHeight(long height) { mItemHeight = height; }
    /// 5 for a separator, else the item height.
    long GetHeight() const;
    /// The room around the labels that the minimum width adds.
    static constexpr long GetMenuItemAdditionalSpacing() { return kAdditionalSpacing; }

    /// Marks the row as the chosen item; SetCheckMarker shows the mark.
    void SetItemSelected(bool selected) { mSelected = selected; }
    /// Whether the row is the chosen item.
    bool IsSelected() const { return mSelected; }
    /// The opposite of IsItemDisabled.
    bool IsItemEnabled() const { return !mDisabled; }
    /// Whether the row cannot be chosen.
    bool IsItemDisabled() const { return mDisabled; }
    /// Whether the row is lit, under the pointer or by the keys.
    bool IsItemHighlighted() const { return mHighlighted; }
    /// The row's place in its menu, from 0.
    long GetIndex() const { return mIndex; }
    /// Set by the menu when it adds the row.
    void SetIndex(long index) { mIndex = index; }
    /// A separator line that starts after the selection column, clear of the menu's vertical line there.
    void SetVerticalSeparator(bool on) { mVerticalSeparator = on; }

    /// The library picture of the check mark for light themes.
    void SetCheckMarkIconNameNormal(const UTF16String& name);
    /// The library picture of the check mark for themes that want light marks.
    void SetCheckMarkIconNameDark(const UTF16String& name);
    /// True shows a rectangle for the mark; false changes nothing.
    void SetRectAsCheckStyle(bool rectangle);
    /// Shows the check mark, 10 by 9 in the middle of the selection column, when selected; hides it otherwise.
    void SetCheckMarker();

    /// Whether the row is a separator.
    bool IsItemASeparator() const { return mDivider != nullptr; }
    /// Not a separator, and not disabled.
    bool IsItemHighlightable() const { return !IsItemASeparator() && !UI_IsDisabled(); }

    /// The size of the name's font, in points; nothing for a separator.
    void SetTextLabelFontSize(long size);
    /// Sets the name's font style.
    void SetItemTextFont(const UTF16String& styleName);

protected:
    friend class UI_IconFlyoutMenu;

    static constexpr long kAdditionalSpacing = 22;
    static constexpr long kSeparatorHeight = 5;

    /// A separator.
    BasicFlyoutMenuItem(const utility::ResourceManager& resources, const utility::LimnerImageResourceCache& images);
    /// A row of an item; `selected` shows the check mark.
    BasicFlyoutMenuItem(bool selected, const utility::ResourceManager& resources,
                        const utility::LimnerImageResourceCache& images);

    /// The default column width, height and check-mark pictures.
    void InitializeDefaultLayoutParameters();
    /// Supplies the check mark's picture for the theme; supplies nothing without a supplier.
    void GetItemSelectedImage(UI_PictureSupplyMessage* message) const;

    /// The menu that holds the row; raises the invalid-type-conversion error outside one.
    UI_IconFlyoutMenu* GetIconFlyoutMenu();
    /// The same on a constant row.
    const UI_IconFlyoutMenu* GetIconFlyoutMenu() const;

    /// Forgets a press on a row that was released elsewhere, so that the release of the next opening click chooses
    /// nothing.
    static void ClearItemPressSeen();

    /// Sets the highlight flag; the menu keeps its own record in step.
    void SetHighlighted(bool highlighted) { mHighlighted = highlighted; }

    /// Measures the check mark from its normal picture; 10 by 9 when there is none.
    PointF MeasureCheckMark() const;
    /// Loads a picture of the library's resources for the row's supplier; null when missing or outside a window.
    limner::ImageInterfacePtr LoadImage(const UTF16String& name) const;
    /// Lays out the check mark, the labels from `textX` on, or the separator line; then the sub-view's own handling.
    void LayOutRow(const RectF& bounds, float textX);
    /// Centres the check mark of `size` in the selection column.
    void PlaceCheckMark(const PointF& size);
    /// Full opacity, or half while disabled.
    float GetCheckMarkAlpha() const;
    /// The widths of the name and the shortcut text together, as the row's labels measure them, also before the row
    /// has made them.
    float LabelWidths();
    /// What a label of the row would measure for `text` in the style `style`, with `customSize` points when set.
    float MeasureLabelText(const UTF16String& text, const UTF16String& style, std::optional<float> customSize);
    /// GetMinimumWidth with the labels set in the fonts of `fonts`, which the menu keeps while it sizes its rows.
    long GetMinimumWidthThrough(LabelFonts& fonts);

    /// Makes the child views of a row of an item, once; a separator has its line from the start.
    void MakeItemViews();
    /// Whether the row's child views are made.
    bool HasItemViews() const { return mViewsMade; }
    /// Adds what a kind of row shows after the shortcut text; called once, by MakeItemViews.
    virtual void AddColumnViews() {}
    /// Lays out the child views as the row's size had just been set; nothing for a row not placed yet.
    void LayOutMadeViews();
    /// The texts that the labels show, kept until they are made.
    void SetLabelTexts(const UTF16String& name, const UTF16String& shortcut);

    boost::intrusive_ptr<UI_StaticImage> mCheckImage;
    boost::intrusive_ptr<UI_StaticText> mTextLabel;
    boost::intrusive_ptr<UI_StaticText> mShortcutLabel;
    boost::intrusive_ptr<UI_Divider> mDivider;
    const utility::ResourceManager* mResources;
    const utility::LimnerImageResourceCache* mImages;
    /// Lent by the menu while it sizes its rows; null otherwise.
    LabelFonts* mLabelFonts = nullptr;
    PointF mMarkerSize;
    /// Rows of a menu mostly show the same marks, so they share the names rather than each keeping a copy.
    using SharedName = std::shared_ptr<const UTF16String>;
    SharedName mCheckMarkName;
    SharedName mDarkCheckMarkName;
    UTF16String mName;
    UTF16String mShortcut;
    UTF16String mNameFontStyle;
    std::optional<float> mNameFontSize;
    long mSelectionColumnWidth = 0;
    long mItemHeight = 0;
    long mIndex = 0;
    bool mHighlighted = false;
    bool mSelected = false;
    bool mDisabled = false;
    bool mVerticalSeparator = false;
    /// Whether the item's child views are made; a separator's line is made with it.
    bool mViewsMade = false;
    /// Set by the menu for a row that it adds: the views wait until the row comes into view.
    bool mViewsWhenInView = false;
};

/// A row of a text item.
class QELUI_API TextFlyoutMenuItem : public BasicFlyoutMenuItem {
public:
    /// A row of `model`'s text and shortcut; `selected` shows the check mark.
    TextFlyoutMenuItem(BasicMenuItemPtr model, bool selected, const utility::ResourceManager& resources,
                       const utility::LimnerImageResourceCache& images);
    /// A separator.
    TextFlyoutMenuItem(const utility::ResourceManager& resources, const utility::LimnerImageResourceCache& images);
    ~TextFlyoutMenuItem() override;

    long GetMinimumWidth() override;
    void SetItemEnabled(bool enabled) override;

protected:
    void UI_SizeChanged(const RectF& bounds) override;

private:
    BasicMenuItemPtr mModel;
};

/// A row with a picture column after the selection column: the picture of an IconMenuItem for the row's state, or
/// the one that a CustomIconMenuItem's function supplies.
class QELUI_API IconFlyoutMenuItem : public BasicFlyoutMenuItem {
public:
    /// A row of `model`, whose picture follows the row's state; `selected` shows the check mark.
    IconFlyoutMenuItem(IconMenuItemPtr model, bool selected, const utility::ResourceManager& resources,
                       const utility::LimnerImageResourceCache& images);
    /// A row of `model`, whose function supplies the picture; `selected` shows the check mark.
    IconFlyoutMenuItem(CustomIconMenuItemPtr model, bool selected, const utility::ResourceManager& resources,
                       const utility::LimnerImageResourceCache& images);
    /// A separator.
    IconFlyoutMenuItem(const utility::ResourceManager& resources, const utility::LimnerImageResourceCache& images);
    ~IconFlyoutMenuItem() override;

    long GetMinimumWidth() override;
    void SetItemEnabled(bool enabled) override;

    /// The width of the picture's column, in pixels.
    long GetIconColumnWidth() const { return mIconColumnWidth; }
    /// Takes effect at the next layout.
    void SetIconColumnWidth(long width) { mIconColumnWidth = width; }
    /// Where the picture sits in its column; takes effect at the next layout.
    void SetIconAlignments(IconHorizontalAlignment horizontal, IconVerticalAlignment vertical);

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    void AddColumnViews() override;
    /// Supplies the picture for the row's state, from the item or its function.
    void GetIconItemImage(UI_PictureSupplyMessage* message) const;

private:
    void InitializeIconLayoutParameters();
    bool HasIcon() const;

    IconMenuItemPtr mIconModel;
    CustomIconMenuItemPtr mCustomModel;
    boost::intrusive_ptr<UI_StaticImage> mIconImage;
    PointF mIconSize;
    long mIconColumnWidth = 0;
    IconHorizontalAlignment mHorizontal = IconHorizontalAlignment::Center;
    IconVerticalAlignment mVertical = IconVerticalAlignment::Center;
};

/// A row with a square colour swatch after the selection column. A click on the swatch chooses the row.
class QELUI_API ColorFlyoutMenuItem : public BasicFlyoutMenuItem {
public:
    /// A row of `model`'s colour; `selected` shows the check mark.
    ColorFlyoutMenuItem(ColorMenuItemPtr model, bool selected, const utility::ResourceManager& resources,
                        const utility::LimnerImageResourceCache& images);
    /// A separator.
    ColorFlyoutMenuItem(const utility::ResourceManager& resources, const utility::LimnerImageResourceCache& images);
    ~ColorFlyoutMenuItem() override;

    long GetMinimumWidth() override;
    void SetItemEnabled(bool enabled) override;

    /// The width of the swatch's column, in pixels.
    long GetIconColumnWidth() const { return mIconColumnWidth; }
    /// Takes effect at the next layout.
    void SetIconColumnWidth(long width) { mIconColumnWidth = width; }
    /// Where the swatch sits in its column; takes effect at the next layout.
    void SetIconAlignments(IconHorizontalAlignment horizontal, IconVerticalAlignment vertical);

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    void AddColumnViews() override;

private:
    void InitializeColorLayoutParameters();

    ColorMenuItemPtr mModel;
    boost::intrusive_ptr<UI_Swatch> mSwatch;
    long mIconColumnWidth = 0;
    IconHorizontalAlignment mHorizontal = IconHorizontalAlignment::Center;
    IconVerticalAlignment mVertical = IconVerticalAlignment::Center;
    /// The swatch shows the item's own opacity until the row is disabled or enabled, and then the row's.
    bool mEnablingChanged = false;
};

using BasicFlyoutMenuItemPtr = boost::intrusive_ptr<BasicFlyoutMenuItem>;

} // namespace qelui::controls
