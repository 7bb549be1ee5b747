/*
 * Resets the state flags and drops the tint, leaving the rectangle and theme untouched.
 */
#include <qelui/controls/tabs/DrawTabItemParameters.h>

namespace qelui::controls {

void DrawTabItemParameters::SetDefaults()
{
    mFrontmost = false;
    mRollover = false;
    mFocused = false;
    mDialog = false;
    mTint = nullptr;
    mDarkUI = false;
    mVertical = false;
}

} // namespace qelui::controls
