/*
 * Scrolls a wrapped text upwards, fading lines near the edges. Drawing drives it: the play timer
 * only invalidates, and a draw moves the offset by the time passed since the last one, so the
 * speed does not hang on the frame rate. A second timer ends the waits before a start or restart.
 * Changes to the text, font size or line spacing set mNeedsReflow, and the next draw or size
 * request wraps the text into a block shared with the drawing records.
 */
#include <qelui/controls/labels/UI_TextCrawl.h>

#include "TextCrawlBlock.h"

#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/limner/Limner.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr float kFrameSeconds = 0.0333f;

/// How much shows of a line that has these distances from the edges. Where the two fades overlap, the lower one holds.
float FadeFactor(float fromTop, float fromBottom, float fadeDistance)
{
    if (!(fadeDistance > 0))
        return 1;
    return std::clamp((fromBottom < fadeDistance ? fromBottom : fromTop) / fadeDistance, 0.0f, 1.0f);
}

} // namespace

UI_TextCrawl::UI_TextCrawl()
    : mStartTimerID(UI_NodeManager::Get()->GetUniqueTimerID()), mPlayTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{
    UI_SetNodeID("UI_TextCrawl");
}

// The text

void UI_TextCrawl::SetCrawlText(const UTF16String& text)
{
    const KeepAlive alive(this);
    SetValueKnown();
    SetAndInvalidate(mText, text);
    // WrapCrawlText splits paragraphs at CR alone, so other endings must be gone before the
    // reflow.
    qelcore::utility::ConvertLineEndings(qelcore::utility::LineEnding::CR, mText);
    mNeedsReflow = true;
}

void UI_TextCrawl::SetFontSize(float size)
{
    mNeedsReflow = true;
    SetAndInvalidate(mFontSize, size);
}

void UI_TextCrawl::SetLineSpacing(float spacing)
{
    mNeedsReflow = true;
    SetAndInvalidate(mLineSpacing, spacing);
}

ColorRGBA UI_TextCrawl::GetTextColor() const
{
    return mTextColorID == kNoColorID ? mTextColor : GetThemeColor(mTextColorID);
}

void UI_TextCrawl::SetTextColor(const ColorRGBA& color)
{
    // GetTextColor prefers a theme colour ID, so it must be cleared for the plain colour to show.
    SetTextColorID(kNoColorID);
    SetAndInvalidate(mTextColor, color);
}

void UI_TextCrawl::ReflowText(Limner* limner) const
{
    Require(limner != nullptr);
    // Makes a new block rather than changing the old, which drawing records may still share.
    mBlock = std::make_shared<TextCrawlBlock>(WrapCrawlText(mText, UI_GetLocalRectF().width,
                                                            {.fontSize = mFontSize, .lineSpacing = mLineSpacing},
                                                            limner->GetSupplier(), GetThemeFontName(kFontUI)));
    mNeedsReflow = false;
}

PointF UI_TextCrawl::UI_GetRecommendedSize(Limner* limner) const
{
    Require(limner != nullptr);
    if (mNeedsReflow)
        ReflowText(limner);
    if (mBlock->lines.size() != 1)
        return {UI_GetLocalRectF().width, mBlock->height};
    const TextCrawlLine& line = mBlock->lines.front();
    return {limner->GetSurface()->MeasureStringWidth(line.font, line.text.c_str()), mBlock->height};
}

// The movement

void UI_TextCrawl::SetInitialOffset(float offset)
{
    SetAndInvalidate(mInitialOffset, offset);
    CalcOffset();
}

void UI_TextCrawl::SetFadeInOutDistance(float distance)
{
    SetAndInvalidate(mFadeDistance, distance);
    CalcOffset();
}

void UI_TextCrawl::CalcOffset()
{
    // The offset is how far the block's top has risen from the bottom edge. In a view 100 high
    // with a fade distance of 20, kStartAtTop gives 80, which puts the block's top just below the
    // upper fade.
    mOffset = mInitialOffset == kStartAtTop ? UI_GetLocalRectF().height - mFadeDistance : mInitialOffset;
}

void UI_TextCrawl::StartCrawl()
{
    // mStarted stays false here, so a later draw tries again.
    if (!UI_GetParentNode())
        return;
    mStarted = true;
    CalcOffset();
    // With a positive rate, a negative pause matches no branch: the crawl then counts as started
    // but waits for a call to UI_Play.
    if (!(mCrawlRate > 0))
        UI_Pause();
    else if (mPauseBeforeStart > 0)
        PlayAfter(mPauseBeforeStart);
    else if (mPauseBeforeStart == 0)
        UI_Play();
}

void UI_TextCrawl::PlayAfter(float seconds)
{
    UI_Pause();
    mRunningPause = seconds;
    UI_InstallTimer(seconds, mStartTimerID);
}

void UI_TextCrawl::UI_Play()
{
    if (std::exchange(mPlaying, true))
        return;
    // Taken anew, so that the time spent paused does not move the text.
    mLastTime = utility::CurrentTime();
    UI_InstallTimer(kFrameSeconds, mPlayTimerID);
}

void UI_TextCrawl::UI_Pause()
{
    if (std::exchange(mPlaying, false))
        UI_RemoveTimer(mPlayTimerID);
}

bool UI_TextCrawl::UI_DoTimerNotify(long id)
{
    if (id == mStartTimerID) {
        mRunningPause.reset();
        UI_RemoveTimer(mStartTimerID);
        UI_Play();
    } else if (id == mPlayTimerID) {
        UI_Invalidate();
    } else {
        return UI_ControlView::UI_DoTimerNotify(id);
    }
    return true;
}

void UI_TextCrawl::UI_NodeChanged(NodeChange change)
{
    UI_ControlView::UI_NodeChanged(change);
    if (change != NodeChange::Parent)
        return;
    // A new parent has cost the crawl its timers.
    if (mRunningPause)
        UI_InstallTimer(*mRunningPause, mStartTimerID);
    // The flag must be cleared first, or UI_Play would return without a new timer. A wait, by
    // contrast, begins again at its full length.
    if (std::exchange(mPlaying, false))
        UI_Play();
}

// Drawing

void UI_TextCrawl::UI_Draw(Limner* limner) const
{
    // Drawing is the crawl's clock, so that it neither starts nor ends unseen.
    if (!mText.empty())
        const_cast<UI_TextCrawl*>(this)->AdvanceAndDraw(limner);
}

void UI_TextCrawl::AdvanceAndDraw(Limner* limner)
{
    if (mNeedsReflow)
        ReflowText(limner);
    if (!mStarted)
        CalcOffset();
    const utility::OS_Time now = utility::CurrentTime();
    // At a rate of 30 units a second, a frame of 0.0333 seconds moves the text about 1 unit.
    if (mPlaying)
        mOffset += static_cast<float>(now - mLastTime) * mCrawlRate;
    mLastTime = now;

    const float height = UI_GetLocalRectF().height;
    const bool restarts = mPauseBeforeRestart != kNoRestart;
    if (!restarts && (mOffset > height || !mPlaying)) {
        UI_Pause();
        mOffset = height;
    }
    // A block 300 high in a view 100 high has left the top at offset 400. Offset 0 then puts its
    // top back at the bottom edge, and drawing is skipped this time.
    if (restarts && mOffset > height + mBlock->height) {
        PlayAfter(mPauseBeforeRestart);
        mOffset = 0;
    } else {
        Draw(DrawTextCrawlParameters(this), limner);
    }

    if (!mStarted)
        StartCrawl();
}

void UI_TextCrawl::Draw(const DrawTextCrawlParameters& parameters, Limner* limner)
{
    const TextCrawlBlock* const block = parameters.mBlock.get();
    if (!block || block->lines.empty())
        return;
    const RectF& rect = parameters.GetRectF();
    const ColorRGBA& color = parameters.GetTextColor();
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    UI_ClipToRect(rect, limner);

    for (const TextCrawlLine& line : block->lines) {
        const float baseline = rect.Bottom() + line.baseline - parameters.GetCrawlOffset();
        const float top = baseline - line.font->GetAscent();
        const float bottom = baseline + line.font->GetDescent();
        // Once one line starts below the view, so do the rest, unless tags have moved a later line
        // up; then each line is tested.
        if (top >= rect.Bottom() && block->runsDownwards)
            break;
        if (bottom > rect.Top() && top < rect.Bottom()) {
            const float fade = FadeFactor(top - rect.Top(), rect.Bottom() - bottom, parameters.GetFadeInOutDist());
            limner->GetSurface()->DrawString(BrushP(limner->GetSupplier(), color.WithAlpha(color.alpha * fade)),
                                             line.font, line.text.c_str(), {rect.x, baseline});
        }
    }
}

DrawTextCrawlParameters::DrawTextCrawlParameters(const UI_TextCrawl* crawl) : DrawParameters(crawl)
{
    if (!crawl)
        return;
    mBlock = crawl->mBlock;
    mLook = {.fontSize = crawl->mFontSize,
             .color = crawl->GetTextColor(),
             .offset = crawl->mOffset,
             .fadeDistance = crawl->mFadeDistance};
}

std::vector<TextCrawlLine> DrawTextCrawlParameters::GetTextLines() const
{
    return mBlock ? mBlock->lines : std::vector<TextCrawlLine>();
}

void DrawTextCrawlParameters::SetTextLines(std::vector<TextCrawlLine> lines)
{
    // The block's constructor reads each line's font to find its top, so a missing font must be
    // refused before that. The height stays 0, which Draw does not use.
    Require(std::ranges::all_of(lines, [](const TextCrawlLine& line) { return static_cast<bool>(line.font); }));
    mBlock = std::make_shared<TextCrawlBlock>(std::move(lines));
}

} // namespace qelui::controls
