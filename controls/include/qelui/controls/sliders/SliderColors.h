/*
 * Gives the parts of a slider's picture, in their various states, named constant colours in three
 * groups: frame, groove and thumb. Within a group the order is that of the layers, not of the
 * numbers: the thumb begins with its shadows at 201, though its outline has 185. Being inline,
 * each constant is one object shared by all sources that include the header.
 */
#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The frame of a slider with a border, from the outside in. "Dimmed" is disabled, or without a known value.

inline constexpr ui::UI_Color kSliderFrameOuterEdge{171};
inline constexpr ui::UI_Color kSliderFrameSecondEdge{172};
inline constexpr ui::UI_Color kSliderFrameInnerFaceTop{162};
inline constexpr ui::UI_Color kSliderFrameInnerFaceBottom{163};
inline constexpr ui::UI_Color kSliderFrameFaceTop{165};
inline constexpr ui::UI_Color kSliderFrameFaceBottom{166};
// Of the frame's colours only the face has a dimmed pair, 167 and 168 beside 165 and 166; the
// edges, the inner face and the field have one value each.
inline constexpr ui::UI_Color kSliderFrameFaceDimmedTop{167};
inline constexpr ui::UI_Color kSliderFrameFaceDimmedBottom{168};
inline constexpr ui::UI_Color kSliderFrameField{169};

// The groove, from the outside in.

inline constexpr ui::UI_Color kSliderGrooveShadingStart{173};
inline constexpr ui::UI_Color kSliderGrooveShadingEnd{174};
// No single offset leads from a normal groove colour to its dimmed one: the shading is two apart
// (173 and 175), the bed, field and edge one apart (177 and 178).
inline constexpr ui::UI_Color kSliderGrooveShadingDimmedStart{175};
inline constexpr ui::UI_Color kSliderGrooveShadingDimmedEnd{176};
inline constexpr ui::UI_Color kSliderGrooveBed{177};
inline constexpr ui::UI_Color kSliderGrooveBedDimmed{178};
inline constexpr ui::UI_Color kSliderGrooveField{179};
inline constexpr ui::UI_Color kSliderGrooveFieldDimmed{180};
inline constexpr ui::UI_Color kSliderGrooveEdge{181};
inline constexpr ui::UI_Color kSliderGrooveEdgeDimmed{182};

// The thumb, from the bottom layer up.

inline constexpr ui::UI_Color kSliderThumbShadow{201};
inline constexpr ui::UI_Color kSliderThumbShadowDisabled{202};
inline constexpr ui::UI_Color kSliderThumbShadowPressed{203};
inline constexpr ui::UI_Color kSliderThumbShadowRollover{204};
inline constexpr ui::UI_Color kSliderThumbBase{205};
// Base and outline have normal and disabled colours only, none for pressed or rollover.
inline constexpr ui::UI_Color kSliderThumbBaseDisabled{206};
inline constexpr ui::UI_Color kSliderThumbFocusRing{207};

inline constexpr ui::UI_Color kSliderThumbOutlineTop{185};
inline constexpr ui::UI_Color kSliderThumbOutlineBottom{186};
inline constexpr ui::UI_Color kSliderThumbOutlineDisabledTop{187};
inline constexpr ui::UI_Color kSliderThumbOutlineDisabledBottom{188};

inline constexpr ui::UI_Color kSliderThumbFaceBottom{189};
inline constexpr ui::UI_Color kSliderThumbFaceTop{190};
inline constexpr ui::UI_Color kSliderThumbFaceDisabledBottom{191};
inline constexpr ui::UI_Color kSliderThumbFaceDisabledTop{192};
// The pressed pair is numbered top first (193, 194), while the other three face pairs are numbered
// bottom first (189, 190), so an end can't be derived from the lower number.
inline constexpr ui::UI_Color kSliderThumbFacePressedTop{193};
inline constexpr ui::UI_Color kSliderThumbFacePressedBottom{194};
inline constexpr ui::UI_Color kSliderThumbFaceRolloverBottom{195};
inline constexpr ui::UI_Color kSliderThumbFaceRolloverTop{196};

// One colour per state, without top and bottom, in the same state order as the shadows: 199 and
// 203 are both the pressed ones.
inline constexpr ui::UI_Color kSliderThumbHighlight{197};
inline constexpr ui::UI_Color kSliderThumbHighlightDisabled{198};
inline constexpr ui::UI_Color kSliderThumbHighlightPressed{199};
inline constexpr ui::UI_Color kSliderThumbHighlightRollover{200};

} // namespace qelui::controls
