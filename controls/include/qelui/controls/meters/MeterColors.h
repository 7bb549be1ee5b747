#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The progress bar, from the outside in. Both of its pictures take the outer gradient and the frame; the track takes
// the inner lines and fill, the filled bar the inner gradient. Its inner fill is kColorTrackFill.

inline constexpr ui::UI_Color kProgressOuterFirst{268}; ///< At the bottom edge.
inline constexpr ui::UI_Color kProgressOuterSecond{269};
inline constexpr ui::UI_Color kProgressFrame{270};
inline constexpr ui::UI_Color kProgressTrackBottomLine{271};
inline constexpr ui::UI_Color kProgressTrackSecondTopLine{272};
inline constexpr ui::UI_Color kProgressTrackFirstTopLine{273};
inline constexpr ui::UI_Color kProgressFillTop{275};
inline constexpr ui::UI_Color kProgressFillBottom{276};

// The simple level meter, from the outside in: the bevel of its well (kColorBevelBottom to kColorBevelTop), its frame
// and bed, the shaded and lit edges of the bar, then the three zones of the lit bar.

inline constexpr ui::UI_Color kMeterFrameStart{257};
inline constexpr ui::UI_Color kMeterFrameEnd{258};
inline constexpr ui::UI_Color kMeterBed{259};
inline constexpr ui::UI_Color kMeterEdgeShade{260}; ///< Also the light side of the clip separator.
inline constexpr ui::UI_Color kMeterEdgeLight{261};
inline constexpr ui::UI_Color kMeterNormalStart{262};
inline constexpr ui::UI_Color kMeterNormalEnd{263};
inline constexpr ui::UI_Color kMeterWarningStart{264}; ///< Also the lit clip indicator.
inline constexpr ui::UI_Color kMeterWarningEnd{265};
inline constexpr ui::UI_Color kMeterCaution{266};

// The level meter view derives its background and segment lines from kColorBackground, and its bars from the decibel
// scale.

} // namespace qelui::controls
