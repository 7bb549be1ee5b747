#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The track of a scroll bar. "Dimmed" is disabled, or without a known value.

inline constexpr ui::UI_Color kScrollTrackFace{125};
inline constexpr ui::UI_Color kScrollTrackFaceDimmed{126};
inline constexpr ui::UI_Color kScrollTrackTopEdge{127};
inline constexpr ui::UI_Color kScrollTrackBottomEdge{128};
inline constexpr ui::UI_Color kScrollTrackLeftEdge{129}; ///< Also the line beside a lit arrow and past the thumb.
inline constexpr ui::UI_Color kScrollTrackRightEdge{130};
inline constexpr ui::UI_Color kScrollTrackFrame{131};
inline constexpr ui::UI_Color kScrollTrackFrameDimmed{132};

// A lit arrow button: hovered or pressed.

inline constexpr ui::UI_Color kScrollArrowHoverInnerTop{133};
inline constexpr ui::UI_Color kScrollArrowHoverInnerBottom{134};
inline constexpr ui::UI_Color kScrollArrowPressedInnerTop{135};
inline constexpr ui::UI_Color kScrollArrowPressedInnerBottom{136};
inline constexpr ui::UI_Color kScrollArrowHoverOuterTop{137};
inline constexpr ui::UI_Color kScrollArrowHoverOuterBottom{138};
inline constexpr ui::UI_Color kScrollArrowPressedOuterTop{139};
inline constexpr ui::UI_Color kScrollArrowPressedOuterBottom{140};
inline constexpr ui::UI_Color kScrollArrowHoverSeparator{141};
inline constexpr ui::UI_Color kScrollArrowPressedSeparator{142};

// The thumb, normal, hovered and pressed.

inline constexpr ui::UI_Color kScrollThumbFace{143};
inline constexpr ui::UI_Color kScrollThumbFaceHover{144};
inline constexpr ui::UI_Color kScrollThumbFacePressed{145};
inline constexpr ui::UI_Color kScrollThumbTop{146};
inline constexpr ui::UI_Color kScrollThumbBottom{147};
inline constexpr ui::UI_Color kScrollThumbHoverTop{148};
inline constexpr ui::UI_Color kScrollThumbHoverBottom{149};
inline constexpr ui::UI_Color kScrollThumbPressedTop{150};
inline constexpr ui::UI_Color kScrollThumbPressedBottom{151};
inline constexpr ui::UI_Color kScrollThumbEdge{152};
inline constexpr ui::UI_Color kScrollThumbEdgeHover{153};
inline constexpr ui::UI_Color kScrollThumbEdgePressed{154};

/// A splitter's bar is shaded across from the first to the second.
inline constexpr ui::UI_Color kSplitterBarStart{ui::kColorButtonFaceShade};
inline constexpr ui::UI_Color kSplitterBarEnd{ui::kColorButtonFaceLight};

/// The header of a section and the border of its content.
inline constexpr ui::UI_Color kSectionHeader{301};

/// The face of a tab-stop ruler and of its choice of justification.
inline constexpr ui::UI_Color kTabStopRulerBackground{304};
/// The ink of a tab-stop ruler: its baseline, its ticks and its stops, also the stop glyphs of the tab-stop dialog.
/// Black in the library's palette.
inline constexpr ui::UI_Color kTabStopRulerInk{340};
/// A stop whose justification popup is open, and the lit choice in that popup. White in the library's palette.
inline constexpr ui::UI_Color kTabStopRulerInkHighlighted{339};

/// The flat track of a tab slider.
inline constexpr ui::UI_Color kTabSliderTrack{293};

} // namespace qelui::controls
