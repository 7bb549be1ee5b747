#pragma once

#include <qelui/controls/buttons/DrawButtonParameters.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/DrawingTypes.h>

#include <utility>

namespace qelui::controls {

/// The width of the arrow column at the right of a popup's face.
inline constexpr float kPopupArrowColumnWidth = 20;

/// Splits a popup's face into the text area and the arrow column, the last 20 units on the right. A face narrower
/// than that is all arrow column, and its text area has width 0.
QELUI_API std::pair<RectF, RectF> GetPopupRectPair(const RectF& face);

/// The face of a closed drop-down popup: the chosen item's text (with a drop shadow, or in a field for an editable
/// popup), an optional icon or colour swatch before it, the divider lines and the arrow at the right. It keeps a
/// pointer to the text and the image that it was given, which must outlive it.
struct QELUI_API DrawPopup : public DrawButtonFace {
    /// @param text may be null, for none
    /// @param image may be null
    DrawPopup(bool valueUnknown, bool editable, bool drawContainer, bool drawDivider, const wchar_t* text,
              const limner::ImageInterface* image, long iconColumnWidth, float fontSize,
              limner::TextAlignment alignment, limner::TextTruncation truncation, bool arrowRight, bool itemHasColor,
              const limner::ColorRGBA& itemColor, const PointF& swatchSize, bool tightMargins);
    DrawPopup(const DrawPopup&) = default;
    DrawPopup& operator=(const DrawPopup&) = default;
    ~DrawPopup() override;

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

    /// The popup's arrow, down or `right`, centred in `rect`. Also the whole face of a popup button.
    static void DrawPopupArrow(const RectF& rect, ControlState state, limner::Limner* limner, const ui::ThemePtr& theme,
                               const ColorChangeMap* colorChanges, bool right);

    bool valueUnknown;
    bool editable;
    bool drawContainer;
    bool drawDivider;
    const wchar_t* text;
    float fontSize;
    limner::TextTruncation truncation;
    limner::TextAlignment alignment;
    const limner::ImageInterface* image;
    float iconColumnWidth;
    bool arrowRight;
    bool itemHasColor;
    limner::ColorRGBA itemColor;
    PointF swatchSize;
    bool tightMargins;

private:
    /// Left, top, right and bottom.
    struct Margins {
        float left, top, right, bottom;
    };

    void DrawPopupText(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                       const ui::ThemePtr& theme, const ColorChangeMap* colorChanges, const RectF& textArea,
                       const Margins& margins) const;
    void DrawPopupDecoration(ControlState state, const RectF& rect, limner::Limner* limner, const ui::ThemePtr& theme,
                             const ColorChangeMap* colorChanges, const RectF& arrowColumn) const;
};

} // namespace qelui::controls
