#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The body of a button, from the outside in: outer bevel, outline, inner bevel, face. Those of its colours that other
// families share (kColorBevelTop, kColorButtonOutline, kColorButtonFaceLight and their kin) are in UI_Color.

inline constexpr ui::UI_Color kButtonOuterBevelDisabledBottom{16};
inline constexpr ui::UI_Color kButtonOuterBevelDisabledTop{17};

inline constexpr ui::UI_Color kButtonOutlineDisabledPressed{24};
inline constexpr ui::UI_Color kButtonOutlineDisabled{47};
inline constexpr ui::UI_Color kButtonInnerOutlineDisabled{48};

inline constexpr ui::UI_Color kButtonInnerBevelBottom{25};
inline constexpr ui::UI_Color kButtonInnerBevelTop{26};
inline constexpr ui::UI_Color kButtonInnerBevelRolloverBottom{27};
inline constexpr ui::UI_Color kButtonInnerBevelRolloverTop{28};

inline constexpr ui::UI_Color kButtonPressedBevelBottom{41};
inline constexpr ui::UI_Color kButtonPressedBevelTop{42};
inline constexpr ui::UI_Color kButtonPressedBevelRolloverBottom{43};
inline constexpr ui::UI_Color kButtonPressedBevelRolloverTop{44};
inline constexpr ui::UI_Color kButtonPressedBevelDisabledBottom{45};
inline constexpr ui::UI_Color kButtonPressedBevelDisabledTop{46};

inline constexpr ui::UI_Color kButtonFacePressedTop{31};
inline constexpr ui::UI_Color kButtonFacePressedBottom{32};
inline constexpr ui::UI_Color kButtonFaceRolloverBottom{33};
inline constexpr ui::UI_Color kButtonFaceRolloverTop{34};
inline constexpr ui::UI_Color kButtonFaceRolloverPressedTop{35};
inline constexpr ui::UI_Color kButtonFaceRolloverPressedBottom{36};
inline constexpr ui::UI_Color kButtonFaceDisabledTop{37};
inline constexpr ui::UI_Color kButtonFaceDisabledBottom{38};
inline constexpr ui::UI_Color kButtonFaceDisabledPressedTop{39};
inline constexpr ui::UI_Color kButtonFaceDisabledPressedBottom{40};

// The same with the selected appearance.

inline constexpr ui::UI_Color kSelectedButtonFaceBottom{341};
inline constexpr ui::UI_Color kSelectedButtonFaceTop{342};
inline constexpr ui::UI_Color kSelectedButtonFaceRolloverBottom{343};
inline constexpr ui::UI_Color kSelectedButtonFaceRolloverTop{344};
inline constexpr ui::UI_Color kSelectedButtonFacePressedBottom{345};
inline constexpr ui::UI_Color kSelectedButtonFacePressedTop{346};
inline constexpr ui::UI_Color kSelectedButtonFaceDisabledBottom{347};
inline constexpr ui::UI_Color kSelectedButtonFaceDisabledTop{348};
inline constexpr ui::UI_Color kSelectedButtonInnerBevelBottom{349};
inline constexpr ui::UI_Color kSelectedButtonInnerBevelTop{350};
inline constexpr ui::UI_Color kSelectedButtonInnerBevelRolloverBottom{351};
inline constexpr ui::UI_Color kSelectedButtonInnerBevelRolloverTop{352};
inline constexpr ui::UI_Color kSelectedButtonPressedBevelBottom{353};
inline constexpr ui::UI_Color kSelectedButtonPressedBevelTop{354};
inline constexpr ui::UI_Color kSelectedButtonInnerOutlineDisabled{355};
inline constexpr ui::UI_Color kSelectedButtonOutline{356};
inline constexpr ui::UI_Color kSelectedButtonOutlineDisabled{357};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelBottom{358};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelTop{359};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelDisabledBottom{360};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelDisabledTop{361};

} // namespace qelui::controls
