/*
 * Lengthens the interval between checks, up to a limit, as checked answers keep agreeing, and
 * refuses further trust at the first one that does not.
 */
#include <qelui/drawing/limner/SampledTrust.h>

#include <algorithm>

namespace qelui::limner {

void SampledTrust::Checked(bool agreed)
{
    if (agreed) {
        if (mAgreed >= mCheckedAnswers)
            mSampleInterval = std::min(2 * mSampleInterval, kLongestSampleInterval);
        ++mAgreed;
        return;
    }
    // Worked out before `mMisled` changes, so that repeated disagreements do not call `mOnMisled`
    // again.
    const bool misledNow = mAnsweredUnchecked && !mMisled;
    mRefused = true;
    mMisled = mMisled || mAnsweredUnchecked;
    if (misledNow && mOnMisled)
        mOnMisled();
}

} // namespace qelui::limner
