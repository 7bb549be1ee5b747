#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The border of a text edit, from the outside in: outer gradient, frame, inner gradient. The field's own colours and
// the focus ring (kColorFieldText and its kin) are in UI_Color.

inline constexpr ui::UI_Color kTextEditOuterStart{210};
inline constexpr ui::UI_Color kTextEditOuterEnd{211};
inline constexpr ui::UI_Color kTextEditFrame{212};
inline constexpr ui::UI_Color kTextEditInnerStart{213};
inline constexpr ui::UI_Color kTextEditInnerEnd{214};
inline constexpr ui::UI_Color kTextEditOuterStartDisabled{215};
inline constexpr ui::UI_Color kTextEditOuterEndDisabled{216};
inline constexpr ui::UI_Color kTextEditFrameDisabled{217};
inline constexpr ui::UI_Color kTextEditInnerStartDisabled{218};
inline constexpr ui::UI_Color kTextEditInnerEndDisabled{219};
inline constexpr ui::UI_Color kTextEditError{337};

// Hot text. Its label has kColorText or kColorTextDisabled.

inline constexpr ui::UI_Color kHotText{220};
inline constexpr ui::UI_Color kHotTextRollover{221};
inline constexpr ui::UI_Color kHotTextDisabled{222};
inline constexpr ui::UI_Color kHotTextFocused{223};
inline constexpr ui::UI_Color kHotTextUnderline{224};
inline constexpr ui::UI_Color kHotTextUnderlineRollover{225};
inline constexpr ui::UI_Color kHotTextUnderlineDisabled{226};
inline constexpr ui::UI_Color kHotTextUnderlineFocused{227};
inline constexpr ui::UI_Color kHotTextFocusHighlight{228};

} // namespace qelui::controls
