#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/ui/node/UI_SubView.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace qelui::controls {

class UI_ListBox;
class UI_ListBoxItem;
using UI_ListBoxItemPtr = boost::intrusive_ptr<UI_ListBoxItem>;

/// One entry of a list box: an optional checkbox and a one-line label over a face that shows whether the item is
/// selected or under the pointer. The item changes none of its states by itself; it asks its owner through the
/// notifications that the owner installs, and the owner answers with SetSelected and SetHighlighted. Dividers are
/// items too, without a label.
class QELUI_API UI_ListBoxItem : public ui::UI_SubView {
public:
    using ModKeys = qelcore::utility::Flags<unsigned char>;
    using RequestSelectionChangeNotify = SharedFunction<void(UI_ListBoxItemPtr item, ModKeys modKeys, bool select)>;
    using RequestHighlightChangeNotify = SharedFunction<void(UI_ListBoxItemPtr item, bool highlight)>;
    using RequestCheckboxNotify = SharedFunction<void(CheckboxValue value)>;
    using SizeChangeNotify = SharedFunction<void(UI_ListBoxItemPtr item, const RectF& bounds)>;
    using HandledMouseEventNotify = SharedFunction<void(const ui::MouseEvent& event)>;

    /// An empty, selectable item; `showCheckbox` gives it a checkbox before the label.
    explicit UI_ListBoxItem(bool showCheckbox = false);
    ~UI_ListBoxItem() override;

    /// Makes the label, and the checkbox when it shows; call it once the item has its rectangle.
    virtual void Init(const UTF16String& text);

    /// The setters change nothing while the item is not selectable, nor for the same value.
    virtual void SetSelected(bool selected);
    /// Whether the item is selected.
    bool IsSelected() const { return mSelected; }
    /// See SetSelected.
    virtual void SetHighlighted(bool highlighted);
    /// Whether the item is lit under the pointer.
    bool IsHighlighted() const { return mHighlighted; }
    /// Off, the item is never selected or lit; on at first.
    void SetSelectable(bool selectable) { mSelectable = selectable; }
    /// See SetSelectable.
    bool IsSelectable() const { return mSelectable; }

    /// Theme colour ids of the face; they take effect at the next paint.
    virtual void SetSelectionColor(std::uint64_t colorId) { mSelectionColor = colorId; }
    /// See SetSelectionColor.
    virtual void SetHighlightColor(std::uint64_t colorId) { mHighlightColor = colorId; }
    /// The theme colour of a selected item's face.
    std::uint64_t GetSelectionColor() const { return mSelectionColor; }
    /// The theme colour of a lit item's face.
    std::uint64_t GetHighlightColor() const { return mHighlightColor; }

    /// Null for a divider, or before Init.
    boost::intrusive_ptr<UI_StaticText> GetItemLabel() const { return mLabel; }
    /// Null without a checkbox, or before Init.
    boost::intrusive_ptr<UI_Checkbox> GetCheckbox() const { return mCheckbox; }
    /// Checked when the item has no checkbox.
    CheckboxValue GetCheckboxState() const;
    /// Tells nobody; without a checkbox it does nothing.
    virtual void SetCheckboxState(const CheckboxValue& value);
    /// Turns the checkbox as a click would, and reports its new value.
    void ToggleCheckboxState();

    /// Replaces the function told when the user asks to select or deselect the item.
    void SetRequestSelectionChangeNotify(const RequestSelectionChangeNotify& notify) { mSelectionNotify = notify; }
    /// Replaces the function told when the pointer lights the item or leaves it.
    void SetRequestHighlightChangeNotify(const RequestHighlightChangeNotify& notify) { mHighlightNotify = notify; }
    /// Replaces the function told of the checkbox's new value.
    void SetRequestCheckboxNotify(const RequestCheckboxNotify& notify) { mCheckboxNotify = notify; }
    /// Replaces the function told of the item's new rectangle.
    void SetSizeChangeNotify(const SizeChangeNotify& notify) { mSizeNotify = notify; }
    /// Replaces the function told of each mouse event that the item used.
    void SetHandledMouseEventNotify(const HandledMouseEventNotify& notify) { mMouseNotify = notify; }

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    /// As the list box that holds it wants.
    bool UI_WantsKeyboardFocus() const override;
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

protected:
    /// Reports the checkbox's value to the owner.
    virtual void CheckboxChanged(UI_ButtonChangedMessage* message);
    /// Places the children in the rectangle and reports it.
    virtual void UpdateSize(const RectF& bounds);
    /// Paints the face in the light, selection or background colour, with a line under it where the list shows them.
    virtual void DrawItem(limner::Limner* limner, const ui::ThemePtr& theme) const;

    void UI_SizeChanged(const RectF& bounds) override;

private:
    friend class UI_ListBox;

    static constexpr std::size_t kNotListed = std::numeric_limits<std::size_t>::max();

    /// Where the label starts.
    float GetLabelInset() const;
    /// Gives the label the colour of the item's state in its theme now, outside a paint: a label whose colour changes
    /// while it is painted asks for another paint of itself.
    void UpdateLabelColor();
    void AskParentForFocus();

    std::uint64_t mSelectionColor;
    std::uint64_t mHighlightColor;
    bool mSelected = false;
    bool mHighlighted = false;
    boost::intrusive_ptr<UI_StaticText> mLabel;
    boost::intrusive_ptr<UI_Checkbox> mCheckbox;
    bool mShowCheckbox;
    bool mSelectable = true;
    RequestSelectionChangeNotify mSelectionNotify;
    RequestHighlightChangeNotify mHighlightNotify;
    RequestCheckboxNotify mCheckboxNotify;
    SizeChangeNotify mSizeNotify;
    HandledMouseEventNotify mMouseNotify;
    HeldFunctions mCheckboxListener;
    /// Where the item stands in its list box, kept by the list box.
    std::size_t mIndex = kNotListed;
};

/// Paints an item's face, its dividing lines and the colour of its label, which may be null. Answers true.
QELUI_API bool DrawListBoxItemFrame(limner::Limner* limner, const ui::ThemePtr& theme, const RectF& rect,
                                    UI_StaticText* label, bool highlighted, bool selected,
                                    const limner::ColorRGBA& highlightColor, const limner::ColorRGBA& selectionColor,
                                    bool divider);

} // namespace qelui::controls
