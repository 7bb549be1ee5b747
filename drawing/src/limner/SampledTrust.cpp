#include <qelui/drawing/limner/SampledTrust.h>

namespace qelui::limner {

void SampledTrust::Checked(bool agreed)
{
    if (agreed) {
        ++mAgreed;
        return;
    }
    const bool misledNow = mAnsweredUnchecked && !mMisled;
    mRefused = true;
    mMisled = mMisled || mAnsweredUnchecked;
    if (misledNow && mOnMisled)
        mOnMisled();
}

} // namespace qelui::limner
