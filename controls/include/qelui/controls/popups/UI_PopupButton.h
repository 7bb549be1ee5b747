#pragma once

#include <qelui/controls/popups/UI_Popup.h>

namespace qelui::controls {

/// A menu button: a popup whose face is only a down arrow, framed like a button or not, and whose menu is always the
/// drawn one. It forgets its value before each showing, so that every choice is announced, also that of the item
/// chosen the time before: hosts run commands from it. A pre-show callback of the host's replaces that forgetting.
class QELUI_API UI_PopupButton : public UI_Popup {
public:
    /// When the face has a frame.
    enum class PopupButtonStyle : std::int32_t {
        Plain = 0,        ///< Never.
        Button = 1,       ///< Always.
        ButtonOnHover = 2 ///< While the pointer is over it. Other values are Plain.
    };

    /// A plain popup button that opens the drawn menu and forgets its value before each showing.
    UI_PopupButton();
    ~UI_PopupButton() override;

    /// Paints the button's body, as the record gives it, with a down arrow as its face.
    static void Draw(const DrawPopupParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// When the face has its frame; Plain at first.
    PopupButtonStyle GetDrawStyle() const { return mDrawStyle; }
    /// Repaints when it changes.
    void SetDrawStyle(PopupButtonStyle style) { SetAndInvalidate(mDrawStyle, style); }

private:
    bool ShouldDrawLikeButton() const;
    void PopupPreLaunchNotifier(UI_Popup& popup);

    PopupButtonStyle mDrawStyle = PopupButtonStyle::Plain;
};

using UI_PopupButtonPtr = boost::intrusive_ptr<UI_PopupButton>;

/// The face that is the popup's arrow, pointing down, over the whole face.
struct QELUI_API DrawButtonDownArrow : public DrawButtonFace {
    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;
};

} // namespace qelui::controls
