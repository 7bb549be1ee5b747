#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The brush shape preview.

inline constexpr ui::UI_Color kBrushPreviewFrame{375};
inline constexpr ui::UI_Color kBrushPreviewField{376};
inline constexpr ui::UI_Color kBrushPreviewShape{377};
/// The two shapes that show the variation beside the nominal one.
inline constexpr ui::UI_Color kBrushPreviewVariation{378};

// The brush shape editor. The library's palette gives black ink and a mid-grey axis on white.

inline constexpr ui::UI_Color kBrushShapeField{303};
/// The frame, the ellipse, the handle dots and the mark of an unknown angle or roundness.
inline constexpr ui::UI_Color kBrushShapeInk{237};
/// The long axis with its arrow, and the short axis through the handles.
inline constexpr ui::UI_Color kBrushShapeAxis{296};

// The stars of a star rating; each fill is a gradient from top to bottom where the supplier shades.

inline constexpr ui::UI_Color kStarOutline{379};
inline constexpr ui::UI_Color kStarFilledTop{380};
inline constexpr ui::UI_Color kStarFilledBottom{381};
inline constexpr ui::UI_Color kStarEmptyTop{382};
inline constexpr ui::UI_Color kStarEmptyBottom{383};

// The dial of an angle picker; its ring, dot and needle take kColorButtonOutline, the ring kColorFocusRing with the
// focus.

inline constexpr ui::UI_Color kAngleDialFace{77};
inline constexpr ui::UI_Color kAngleDialFaceRollover{85};
/// The shadow of the ring and of the centre dot.
inline constexpr ui::UI_Color kAngleDialShadow{83};
/// The dashed circle in place of the needle while the value is unknown.
inline constexpr ui::UI_Color kAngleDialUnknown{109};

// A knob; each gradient runs from top to bottom where the supplier shades. While it is disabled every colour but the
// focus ring takes the alpha of kColorDisabledOpacity.

inline constexpr ui::UI_Color kKnobBodyTop{310};
inline constexpr ui::UI_Color kKnobBodyBottom{311};
inline constexpr ui::UI_Color kKnobCapTop{312};
inline constexpr ui::UI_Color kKnobCapBottom{313};
inline constexpr ui::UI_Color kKnobCapRolloverTop{314};
inline constexpr ui::UI_Color kKnobCapRolloverBottom{315};
inline constexpr ui::UI_Color kKnobBezelTop{316};
inline constexpr ui::UI_Color kKnobBezelBottom{317};
inline constexpr ui::UI_Color kKnobBodyOutline{318};
inline constexpr ui::UI_Color kKnobUnknown{319};
inline constexpr ui::UI_Color kKnobPointer{320};
inline constexpr ui::UI_Color kKnobCentreDot{321};

} // namespace qelui::controls
