#pragma once

// Trust in a quick answer that stands in for a slow one, tried by checking a sample of its answers.

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

#include <functional>
#include <utility>

namespace qelui::limner {

/// Whether a quick way of answering (a table of letters for a width, glyphs put together for a drawn line) may stand in
/// for the slow way that it should equal. The first kCheckedAnswers answers, or as many as the trust is made with, are
/// checked against the slow way, and then one in kSampleInterval; each sampled check that agrees doubles the interval
/// to the next, up to kLongestSampleInterval, so that a quick way that keeps agreeing costs ever fewer checks. The
/// first check that differs withdraws the trust for good. Answers given unchecked before then may have been wrong too:
/// `onMisled`, called once at that moment, lets go of what was kept of them.
class QELUI_API SampledTrust {
public:
    /// How many answers are checked before the quick way answers alone.
    static constexpr int kCheckedAnswers = 32;
    /// After them, one answer in this many is still checked, at first.
    static constexpr int kSampleInterval = 256;
    /// The widest that the interval between sampled checks grows.
    static constexpr int kLongestSampleInterval = 4096;

    /// `onMisled` is called once, when a check differs after answers were given unchecked; it may be empty.
    explicit SampledTrust(std::function<void()> onMisled, int checkedAnswers = kCheckedAnswers)
        : mOnMisled(std::move(onMisled)), mCheckedAnswers(checkedAnswers)
    {}
    /// A trust that calls nothing when it is withdrawn.
    SampledTrust() = default;

    /// Whether no check has differed.
    bool IsTrusted() const { return !mRefused; }
    /// Whether the quick way now answers without a check, but for the sample.
    bool AnswersAlone() const { return !mRefused && mAgreed >= mCheckedAnswers; }
    /// Whether a check differed after answers had been given unchecked.
    bool MayHaveMisled() const { return mMisled; }
    /// Whether answers were given unchecked that no check has since shown may have misled: what was kept of them
    /// stands on this trust alone.
    bool HasUncheckedAnswers() const { return mAnsweredUnchecked && !mMisled; }

    /// Whether the next answer of a trusted quick way is to be checked; counts it among those answered alone.
    bool ShouldCheck()
    {
        if (!AnswersAlone())
            return true;
        if (++mSinceChecked < mSampleInterval)
            return false;
        mSinceChecked = 0;
        return true;
    }
    /// That an answer was given without a check.
    void AnsweredUnchecked() { mAnsweredUnchecked = true; }
    /// The outcome of a check.
    void Checked(bool agreed);

private:
    std::function<void()> mOnMisled;
    int mCheckedAnswers = kCheckedAnswers;
    int mAgreed = 0;
    int mSinceChecked = 0;
    int mSampleInterval = kSampleInterval;
    bool mAnsweredUnchecked = false;
    bool mRefused = false;
    bool mMisled = false;
};

} // namespace qelui::limner
