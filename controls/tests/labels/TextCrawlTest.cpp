/*
 * Drives a text crawl with a hand-set clock and reads back what it paints: how text wraps, what
 * leading tags change, how lines fade at the edges, and how the crawl moves, pauses and restarts.
 * The fixture's view is 50 wide and 100 high, with lines spaced 10 and rising 10 a second.
 * Painting moves the crawl on, so a test advances the clock first and then paints once to see the
 * new place.
 */
#include <qelui/controls/labels/UI_TextCrawl.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ManualClock.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

/// Nine characters fit on a line. The window must not paint it: that would move it on.
class TextCrawlTest : public ControlTest {
protected:
    TextCrawlTest()
    {
        mCrawl->UI_Show(false);
        mCrawl->SetFontSize(10);
        mCrawl->SetLineSpacing(10);
        mCrawl->SetCrawlRate(10);
        mCrawl->SetCrawlText(L"one");
    }

    std::vector<TextCrawlLine> Wrap(const wchar_t* text)
    {
        mCrawl->SetCrawlText(text);
        mCrawl->UI_GetRecommendedSize(mCanvas.GetLimner());
        return DrawTextCrawlParameters(mCrawl.get()).GetTextLines();
    }

    /// Of the first line drawn after that many seconds.
    std::optional<float> BaselineAfter(double seconds)
    {
        mClock.Advance(seconds);
        const std::vector<DrawCall>& calls = Paint(*mCrawl).GetCalls();
        return calls.empty() ? std::nullopt : std::optional(std::round(calls.front().anchor.y));
    }

    bool WaitUntilPlaying()
    {
        return PumpUntil([this] { return mCrawl->UI_IsPlaying(); });
    }

    // Declared before the crawl, so it is constructed first and outlasts this pointer to it.
    ManualClock mClock;
    UI_TextCrawlPtr mCrawl = mWindow->Add<UI_TextCrawl>({0, 0, 50, 100});
};

TEST_F(TextCrawlTest, WrapsAtSpaces)
{
    // A bar ends each expected line. A tag at the start is swallowed, but one after text is kept
    // as text; a lower-case b is no tag, so it counts as text and keeps the B tag behind it too.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {L"aaaa bbbb cc", L"aaaa bbbb|cc|"},
        {L"aaaa   bbbbb", L"aaaa|bbbbb|"},
        {L"a much-too-long b", L"a|much-too-long|b|"},
        {L"much-too-long", L"much-too-long|"},
        {L"much-too-long ", L"much-too-long|"},
        {L"ends   ", L"ends|"},
        {L"a\n\nb\r\n", L"a||b|"},
        {L"<Bold>a<I>", L"a<I>|"},
        {L"<I><b><B>", L"<b><B>|"},
        {L"<>\n<B a>\n<B\n<", L"<>|<B a>|<B|<|"},
    };
    for (const auto& [text, expected] : cases) {
        UTF16String lines;
        for (const TextCrawlLine& line : Wrap(text))
            lines += line.text + L"|";
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(TextCrawlTest, TagsHoldForTheirParagraph)
{
    // The first paragraph has size 10 + 2 and spacing 10 + 5, hence baselines 15 and 30. Neither
    // carries over: the next line is at 30 + 10 + 7 = 47 in size 10. The last size, 10 - 99, is
    // held at 1.
    mCrawl->SetCrawlText(L"<B><I><S2><L5>aaaaa bbbbb\n<P7><Sx>c\n<S-99>d");
    std::vector<std::tuple<float, float, UTF16String>> lines;
    for (const DrawCall& call : Paint(*mCrawl).GetCalls())
        lines.emplace_back(call.anchor.y, call.fontSize, call.fontStyle);
    EXPECT_THAT(lines, ElementsAre(std::tuple(15, 12, L"Bold Italic"), std::tuple(30, 12, L"Bold Italic"),
                                   std::tuple(47, 10, L""), std::tuple(57, 1, L"")));
    EXPECT_EQ(mCrawl->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(50, 57.25f));

    // The first line lands at 510, below the view; the second at 510 + 10 - 500 = 20.
    mCrawl->SetCrawlText(L"<P500>far\n<P-500>near");
    EXPECT_THAT(Paint(*mCrawl).GetTexts(), ElementsAre(L"near"));
}

TEST_F(TextCrawlTest, FadesAtBothEdges)
{
    mCrawl->SetFadeInOutDistance(10);
    mCrawl->SetCrawlRate(0);
    // At rate 0 the line stays at its offset. At 97.5 it is 2.5 from the bottom edge, a quarter of
    // the fade distance, so alpha is 0.25.
    for (const auto& [offset, alpha] :
         {std::pair(11.0f, 0.0f), {17.5f, 0.5f}, {50.0f, 1.0f}, {97.5f, 0.25f}, {105.0f, 0.0f}}) {
        mCrawl->SetInitialOffset(offset);
        EXPECT_FLOAT_EQ(Paint(*mCrawl).GetColors().at(0).alpha, alpha) << offset;
    }
    EXPECT_FALSE(mCrawl->UI_IsPlaying());
}

TEST_F(TextCrawlTest, RisesPausesAndComesBackFromBelow)
{
    mCrawl->SetPauseBeforeRestart(0.02f);
    EXPECT_EQ(BaselineAfter(0), 10);
    EXPECT_EQ(BaselineAfter(0.5), 5);
    mCrawl->UI_Pause();
    // The minute spent paused does not count: 5 less 0.2 seconds of travel is 3.
    mClock.Advance(60);
    mCrawl->UI_Play();
    EXPECT_EQ(BaselineAfter(0.2), 3);

    EXPECT_EQ(BaselineAfter(1), std::nullopt);
    EXPECT_FALSE(mCrawl->UI_IsPlaying());
    ASSERT_TRUE(WaitUntilPlaying());
    // Two seconds of travel end at 90, so the crawl set out from 110, one line spacing below the
    // bottom edge.
    EXPECT_EQ(BaselineAfter(2), 90);
}

TEST_F(TextCrawlTest, WithoutRestartItStopsAtTheTop)
{
    mCrawl->SetPauseBeforeRestart(UI_TextCrawl::kNoRestart);
    mCrawl->SetInitialOffset(50);
    mCrawl->StartCrawl();
    // The first paint after a start shows the starting place, although a second has passed.
    EXPECT_EQ(BaselineAfter(1), 50);
    EXPECT_EQ(BaselineAfter(60), 10);
    EXPECT_FALSE(mCrawl->UI_IsPlaying());
}

TEST_F(TextCrawlTest, ItsPauseSurvivesANewParent)
{
    mCrawl->SetPauseBeforeStart(0.02f);
    mCrawl->StartCrawl();
    mWindow->ChildRemove(mCrawl);
    mWindow->ChildPushBack(mCrawl);
    EXPECT_FALSE(mCrawl->UI_IsPlaying());
    EXPECT_TRUE(WaitUntilPlaying());
}

} // namespace
} // namespace qelui::controls
