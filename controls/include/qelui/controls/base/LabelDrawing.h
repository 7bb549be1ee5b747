#pragma once

// The one-line, shadowed labels of buttons and tabs.

#include <qelui/controls/base/ControlState.h>
#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

/// A label and how it is set. Nothing is drawn without a text or a font size.
struct ControlLabel {
    const wchar_t* text = nullptr; ///< Not owned.
    float fontSize = 0;
    float indent = 0; ///< From the edge that the label is aligned to.
    limner::TextAlignment alignment = limner::TextAlignment::Center;
    bool useMnemonics = false; ///< Also shortens the label to its rectangle.
    bool showMnemonic = false;
    std::size_t mnemonicLocation = 0;
};

/// Which layer of a label a colour is for: the text, or the shadow drawn under it.
enum class LabelPart : int { Text = 0, Shadow = 1 };

/// The theme colour of a part in a state. For no LabelPart it answers false and leaves `colorID` alone.
QELUI_API bool GetLabelColorId(std::size_t* colorID, LabelPart part, ControlState state);

/// Draws the label centred vertically in `rect` and moved by `offset`, over a shadow one unit away.
/// `alpha` fades both colours; `colorChanges` may be null.
QELUI_API void DrawShadowedLabelText(limner::Limner* limner, const ui::ThemePtr& theme, std::size_t shadowColor,
                                     std::size_t textColor, const RectF& rect, const PointF& offset,
                                     const ControlLabel& label, float alpha, const ColorChangeMap* colorChanges);

/// The same in the colours of a state.
QELUI_API void DrawControlLabelText(limner::Limner* limner, const ui::ThemePtr& theme, ControlState state,
                                    const RectF& rect, const PointF& offset, const ControlLabel& label, float alpha,
                                    const ColorChangeMap* colorChanges);

/// The same, opaque and anti-aliased. Answers true.
QELUI_API bool DrawButtonLabel(limner::Limner* limner, const ui::ThemePtr& theme, ControlState state, const RectF& rect,
                               const PointF& offset, const ControlLabel& label, const ColorChangeMap* colorChanges);

} // namespace qelui::controls
