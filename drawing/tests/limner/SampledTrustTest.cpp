#include <qelui/drawing/limner/SampledTrust.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace qelui::limner {
namespace {

/// Which of the answers a trust that every check agrees with has checked, by their numbers from 0.
std::vector<int> CheckedAnswers(SampledTrust& trust, int answers)
{
    std::vector<int> checked;
    for (int answer = 0; answer < answers; ++answer) {
        if (trust.ShouldCheck()) {
            checked.push_back(answer);
            trust.Checked(/*agreed=*/true);
        } else {
            trust.AnsweredUnchecked();
        }
    }
    return checked;
}

TEST(SampledTrust, ChecksTheFirstAnswersAndThenASampleThatThinsAsItAgrees)
{
    SampledTrust trust;
    // The sampled checks of a trust that keeps agreeing come at intervals that double up to the longest, then stay.
    std::vector<int> expected;
    for (int answer = 0; answer < SampledTrust::kCheckedAnswers; ++answer)
        expected.push_back(answer);
    constexpr int kSamples = 7; // Five doublings from the first interval to the longest, then two at the longest.
    int next = SampledTrust::kCheckedAnswers - 1;
    for (int sample = 0; sample < kSamples; ++sample) {
        next += std::min(SampledTrust::kSampleInterval << sample, SampledTrust::kLongestSampleInterval);
        expected.push_back(next);
    }
    EXPECT_EQ(CheckedAnswers(trust, expected.back() + 1), expected);
    EXPECT_TRUE(trust.AnswersAlone());
    EXPECT_FALSE(trust.MayHaveMisled());
}

TEST(SampledTrust, ADifferingCheckWithdrawsTheTrustAndCallsOutOnlyWhereAnswersWentUnchecked)
{
    const struct {
        const char* name;
        int answeredBefore;
        bool misled;
    } cases[] = {
        {"while checking every answer", SampledTrust::kCheckedAnswers / 2, false},
        {"at the first sampled check", SampledTrust::kCheckedAnswers + SampledTrust::kSampleInterval - 1, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        int calls = 0;
        SampledTrust trust([&] { ++calls; });
        CheckedAnswers(trust, test.answeredBefore);
        ASSERT_TRUE(trust.ShouldCheck());
        trust.Checked(/*agreed=*/false);
        EXPECT_FALSE(trust.IsTrusted());
        EXPECT_FALSE(trust.AnswersAlone());
        EXPECT_EQ(trust.MayHaveMisled(), test.misled);
        EXPECT_EQ(calls, test.misled ? 1 : 0);
        // A later differing check calls out no more.
        trust.Checked(/*agreed=*/false);
        EXPECT_EQ(calls, test.misled ? 1 : 0);
    }
}

} // namespace
} // namespace qelui::limner
