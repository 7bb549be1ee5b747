#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The arrows of a stepper: a solid shadow under a gradient from the apex to the base.

inline constexpr ui::UI_Color kStepperArrowApex{65};
inline constexpr ui::UI_Color kStepperArrowApexRollover{66};
inline constexpr ui::UI_Color kStepperArrowApexPressed{67};
inline constexpr ui::UI_Color kStepperArrowApexDisabled{68};
inline constexpr ui::UI_Color kStepperArrowBase{69};
inline constexpr ui::UI_Color kStepperArrowBaseRollover{70};
inline constexpr ui::UI_Color kStepperArrowBasePressed{71};
inline constexpr ui::UI_Color kStepperArrowBaseDisabled{72};
inline constexpr ui::UI_Color kStepperArrowShadow{73};
inline constexpr ui::UI_Color kStepperArrowShadowRollover{74};
inline constexpr ui::UI_Color kStepperArrowShadowPressed{75};
inline constexpr ui::UI_Color kStepperArrowShadowDisabled{76};

} // namespace qelui::controls
