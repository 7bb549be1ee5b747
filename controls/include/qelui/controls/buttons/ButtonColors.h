/*
 * Gives the theme colours of buttons, check boxes and radio buttons names that stand for fixed
 * numbers; the colours themselves are not here. A painter picks a constant by the part and the
 * control's state, and may pass it through UI_GetColorFromChangeMap, which answers the id to draw
 * with. Since that map is keyed by number, the numbers are what matters: each is used once here,
 * and two names on one number would be replaced together. As the constants are constexpr, a
 * changed number reaches only code that is compiled again.
 */
#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The body of a button, from the outside in: outer bevel, outline, inner bevel, face. Those of its colours that other
// families share (kColorBevelTop, kColorButtonOutline, kColorButtonFaceLight and their kin) are in UI_Color.

inline constexpr ui::UI_Color kButtonOuterBevelDisabledBottom{16};
inline constexpr ui::UI_Color kButtonOuterBevelDisabledTop{17};

// The numbers in a group need not be neighbours: this outline is 24, while the other two are 47
// and 48. Go by the name and do not count from one constant to the next.
inline constexpr ui::UI_Color kButtonOutlineDisabledPressed{24};
inline constexpr ui::UI_Color kButtonOutlineDisabled{47};
inline constexpr ui::UI_Color kButtonInnerOutlineDisabled{48};

// In the bevel pairs the bottom colour has the lower number, here 25 with 26 for the top.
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

// The order within a pair varies among the faces: here the top comes first (31, 32), but in the
// rollover pair the bottom does (33, 34). Taking "top + 1" for the bottom works here, yet from
// kButtonFaceRolloverTop it gives 35, the top of the rollover pressed face.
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
// A control can borrow these through its change map. After ReplaceColor(kButtonFaceTop's rollover
// form, 34, by its selected form, 344), a lookup of 34 gives 344 and a lookup of 35 still gives
// 35. The lookup is made once, so a further entry for 344 would not be followed.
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
// The selected set has one pressed bevel pair for all states, where the plain set has separate
// rollover and disabled pairs. A painter that combines these states has to choose among fewer
// colours here.
inline constexpr ui::UI_Color kSelectedButtonPressedBevelBottom{353};
inline constexpr ui::UI_Color kSelectedButtonPressedBevelTop{354};
inline constexpr ui::UI_Color kSelectedButtonInnerOutlineDisabled{355};
inline constexpr ui::UI_Color kSelectedButtonOutline{356};
inline constexpr ui::UI_Color kSelectedButtonOutlineDisabled{357};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelBottom{358};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelTop{359};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelDisabledBottom{360};
inline constexpr ui::UI_Color kSelectedButtonOuterBevelDisabledTop{361};

// The box of a check box: four gradients in each state, from the inside out.

inline constexpr ui::UI_Color kCheckboxFaceStart{77};
inline constexpr ui::UI_Color kCheckboxFaceEnd{78};
inline constexpr ui::UI_Color kCheckboxInnerBevelStart{79};
inline constexpr ui::UI_Color kCheckboxInnerBevelEnd{80};
inline constexpr ui::UI_Color kCheckboxOutlineStart{81};
inline constexpr ui::UI_Color kCheckboxOutlineEnd{82};
inline constexpr ui::UI_Color kCheckboxOuterBevelStart{83};
inline constexpr ui::UI_Color kCheckboxOuterBevelEnd{84};

// Each state's block repeats the order of the one before it, 8 numbers further on. The start of
// the outline is thus 81 normally, 89 for rollover, 97 when pressed and 105 when disabled. A
// colour inserted into one block would break this step.
inline constexpr ui::UI_Color kCheckboxFaceRolloverStart{85};
inline constexpr ui::UI_Color kCheckboxFaceRolloverEnd{86};
inline constexpr ui::UI_Color kCheckboxInnerBevelRolloverStart{87};
inline constexpr ui::UI_Color kCheckboxInnerBevelRolloverEnd{88};
inline constexpr ui::UI_Color kCheckboxOutlineRolloverStart{89};
inline constexpr ui::UI_Color kCheckboxOutlineRolloverEnd{90};
inline constexpr ui::UI_Color kCheckboxOuterBevelRolloverStart{91};
inline constexpr ui::UI_Color kCheckboxOuterBevelRolloverEnd{92};

inline constexpr ui::UI_Color kCheckboxFacePressedStart{93};
inline constexpr ui::UI_Color kCheckboxFacePressedEnd{94};
inline constexpr ui::UI_Color kCheckboxInnerBevelPressedStart{95};
inline constexpr ui::UI_Color kCheckboxInnerBevelPressedEnd{96};
inline constexpr ui::UI_Color kCheckboxOutlinePressedStart{97};
inline constexpr ui::UI_Color kCheckboxOutlinePressedEnd{98};
inline constexpr ui::UI_Color kCheckboxOuterBevelPressedStart{99};
inline constexpr ui::UI_Color kCheckboxOuterBevelPressedEnd{100};

inline constexpr ui::UI_Color kCheckboxFaceDisabledStart{101};
inline constexpr ui::UI_Color kCheckboxFaceDisabledEnd{102};
inline constexpr ui::UI_Color kCheckboxInnerBevelDisabledStart{103};
inline constexpr ui::UI_Color kCheckboxInnerBevelDisabledEnd{104};
inline constexpr ui::UI_Color kCheckboxOutlineDisabledStart{105};
inline constexpr ui::UI_Color kCheckboxOutlineDisabledEnd{106};
inline constexpr ui::UI_Color kCheckboxOuterBevelDisabledStart{107};
inline constexpr ui::UI_Color kCheckboxOuterBevelDisabledEnd{108};

// Its marks, each a gradient over a slightly larger backing.

inline constexpr ui::UI_Color kCheckboxDashTop{109};
inline constexpr ui::UI_Color kCheckboxDashBottom{110};
inline constexpr ui::UI_Color kCheckboxDashDisabledTop{111};
inline constexpr ui::UI_Color kCheckboxDashDisabledBottom{112};
// The backing has a colour for each of four states, while the dash over it has only a normal and a
// disabled gradient. Its numbers go on at 117 because 113 to 116 belong to the tick.
inline constexpr ui::UI_Color kCheckboxDashBacking{117};
inline constexpr ui::UI_Color kCheckboxDashBackingRollover{118};
inline constexpr ui::UI_Color kCheckboxDashBackingPressed{119};
inline constexpr ui::UI_Color kCheckboxDashBackingDisabled{120};

// The tick mirrors the dash 4 numbers higher, in the gradient (109 and 113) as in the backing (117
// and 121).
inline constexpr ui::UI_Color kCheckboxTickTop{113};
inline constexpr ui::UI_Color kCheckboxTickBottom{114};
inline constexpr ui::UI_Color kCheckboxTickDisabledTop{115};
inline constexpr ui::UI_Color kCheckboxTickDisabledBottom{116};
inline constexpr ui::UI_Color kCheckboxTickBacking{121};
inline constexpr ui::UI_Color kCheckboxTickBackingRollover{122};
inline constexpr ui::UI_Color kCheckboxTickBackingPressed{123};
inline constexpr ui::UI_Color kCheckboxTickBackingDisabled{124};

// The radio button.

inline constexpr ui::UI_Color kRadioShadow{0};
// The number before this one, kRadioShadow, is 0 and a real colour, so 0 cannot serve as a mark
// for "no colour".
inline constexpr ui::UI_Color kRadioRing{1};
inline constexpr ui::UI_Color kRadioFaceTop{2};
inline constexpr ui::UI_Color kRadioFaceBottom{3};
inline constexpr ui::UI_Color kRadioFaceRolloverTop{4};
inline constexpr ui::UI_Color kRadioFaceRolloverBottom{5};
inline constexpr ui::UI_Color kRadioFacePressedTop{6};
inline constexpr ui::UI_Color kRadioFacePressedBottom{7};
inline constexpr ui::UI_Color kRadioFocus{8};
inline constexpr ui::UI_Color kRadioDot{9};
inline constexpr ui::UI_Color kRadioDotShadow{10};
inline constexpr ui::UI_Color kRadioPressedShadow{11};
inline constexpr ui::UI_Color kRadioLabel{12};
inline constexpr ui::UI_Color kRadioLabelDisabled{13};

inline constexpr ui::UI_Color kDisclosureFocusOpacity{338}; ///< Only its alpha counts.

} // namespace qelui::controls
