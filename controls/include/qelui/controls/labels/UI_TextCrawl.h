#pragma once

#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/platform/time/OS_Time.h>

#include <memory>
#include <optional>
#include <vector>

namespace qelui::controls {

class DrawTextCrawlParameters;
struct TextCrawlBlock;

/// One wrapped line of a crawl.
struct TextCrawlLine {
    UTF16String text;
    float baseline = 0; ///< From the top of the whole text.
    limner::FontP font;
};

/// A text that rises through the control like closing credits. It starts by itself when it is first drawn.
///
/// Each paragraph may begin with tags that hold for it alone: `<B>` bold, `<I>` italic, `<S2>` a font 2 larger,
/// `<L4>` lines 4 further apart, `<P10>` 10 more above it. The text is wrapped when it, the font size or the line
/// spacing is set, but not for a new width.
///
/// The offset is how far the top of the text has risen from the control's bottom edge. Times are in seconds.
class QELUI_API UI_TextCrawl : public UI_ControlView {
public:
    static constexpr int DEFAULT_CRAWL_RATE = 15;
    static constexpr int DEFAULT_LINE_SPACING = 13;
    /// The initial offset that starts the text just below the upper fade.
    static constexpr float kStartAtTop = -1;
    /// The pause before restart that stops the text at the top, where it also stands whenever it is not playing.
    static constexpr float kNoRestart = -1;
    static constexpr std::size_t kNoColorID = static_cast<std::size_t>(-1);

    /// An empty crawl that stands at the top; its node id is "UI_TextCrawl".
    UI_TextCrawl();

    /// Paints the record's lines risen by its offset, faded at both ends over its fade distance.
    static void Draw(const DrawTextCrawlParameters& parameters, limner::Limner* limner);
    /// Moves the text on by the time since the last drawing. The children are not drawn.
    void UI_Draw(limner::Limner* limner) const override;
    /// The present width, or that of a single line, and the height of the whole text.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

    // The text

    /// Stored with CR line endings.
    UTF16String GetCrawlText() const { return mText; }
    /// Makes the value known and the text flow again at the next drawing; repaints.
    void SetCrawlText(const UTF16String& text);
    /// Null is the empty text.
    void SetCrawlText(const wchar_t* text) { SetCrawlText(UTF16String(text ? text : L"")); }

    /// In points; the controls' font size by default.
    float GetFontSize() const { return mFontSize; }
    /// The text flows again at the next drawing; repaints.
    void SetFontSize(float size);
    /// From one baseline to the next.
    float GetLineSpacing() const { return mLineSpacing; }
    /// The text flows again at the next drawing; repaints.
    void SetLineSpacing(float spacing);

    /// The colour or the theme colour, whichever was set last; black at first.
    limner::ColorRGBA GetTextColor() const;
    /// Replaces a theme colour set before; repaints.
    void SetTextColor(const limner::ColorRGBA& color);
    /// Draws the text in that theme colour from now on; kNoColorID goes back to SetTextColor's colour. Repaints.
    void SetTextColorID(std::size_t colorID) { SetAndInvalidate(mTextColorID, colorID); }

    // The movement

    /// In units a second.
    float GetCrawlRate() const { return mCrawlRate; }
    /// Repaints.
    void SetCrawlRate(float rate) { SetAndInvalidate(mCrawlRate, rate); }
    /// With a negative pause the crawl waits for UI_Play.
    float GetPauseBeforeStart() const { return mPauseBeforeStart; }
    /// Takes effect at the next start; repaints.
    void SetPauseBeforeStart(float seconds) { SetAndInvalidate(mPauseBeforeStart, seconds); }
    /// The pause at the end before the text starts again; kNoRestart stops it at the top.
    float GetPauseBeforeRestart() const { return mPauseBeforeRestart; }
    /// Takes effect at the next restart; repaints.
    void SetPauseBeforeRestart(float seconds) { SetAndInvalidate(mPauseBeforeRestart, seconds); }

    /// Setting either puts the text back at its initial offset.
    float GetInitialOffset() const { return mInitialOffset; }
    /// Puts the text back at its initial offset; repaints.
    void SetInitialOffset(float offset);
    /// The height of the fades at the top and bottom, in pixels; 0 by default.
    float GetFadeInOutDistance() const { return mFadeDistance; }
    /// Puts the text back at its initial offset; repaints.
    void SetFadeInOutDistance(float distance);

    /// Starts anew from the initial offset. Does nothing without a parent.
    void StartCrawl();
    /// Neither ends a pause before a start or restart.
    void UI_Play();
    /// Stops the movement; the text stays where it is.
    void UI_Pause();
    /// Whether the text is moving.
    bool UI_IsPlaying() const { return mPlaying; }

    bool UI_DoTimerNotify(long id) override;

protected:
    /// Puts the text at its initial offset.
    void CalcOffset();
    /// Wraps the text at the control's width into lines with their fonts; `limner` must not be null.
    void ReflowText(limner::Limner* limner) const;

    void UI_NodeChanged(NodeChange change) override;

private:
    friend class DrawTextCrawlParameters;

    void AdvanceAndDraw(limner::Limner* limner);
    void PlayAfter(float seconds);

    UTF16String mText;
    float mFontSize = DefaultTextSize();
    float mLineSpacing = DEFAULT_LINE_SPACING;
    limner::ColorRGBA mTextColor;
    std::size_t mTextColorID = kNoColorID;
    float mCrawlRate = DEFAULT_CRAWL_RATE;
    float mInitialOffset = kStartAtTop;
    float mFadeDistance = 0;
    float mPauseBeforeStart = 0;
    float mPauseBeforeRestart = 0;

    mutable std::shared_ptr<const TextCrawlBlock> mBlock;
    mutable bool mNeedsReflow = true;

    float mOffset = 0;
    utility::OS_Time mLastTime = utility::CurrentTime();
    std::optional<float> mRunningPause; ///< The interval of the start timer, while that runs.
    bool mStarted = false;
    bool mPlaying = false;
    long mStartTimerID;
    long mPlayTimerID;
};

using UI_TextCrawlPtr = boost::intrusive_ptr<UI_TextCrawl>;

/// What UI_TextCrawl::Draw paints. Copies share their lines.
class QELUI_API DrawTextCrawlParameters : public DrawParameters {
public:
    DrawTextCrawlParameters() = default;
    /// The defaults for null.
    explicit DrawTextCrawlParameters(const UI_TextCrawl* crawl);

    /// Leaves the lines.
    void SetDefaults() { mLook = {}; }

    /// The wrapped lines; empty for a record without them.
    std::vector<TextCrawlLine> GetTextLines() const;
    /// Each line must have a font.
    void SetTextLines(std::vector<TextCrawlLine> lines);

    /// Not used for drawing, as the lines have their fonts.
    float GetFontSize() const { return mLook.fontSize; }
    /// See GetFontSize.
    void SetFontSize(float size) { mLook.fontSize = size; }
    /// The colour of the lines.
    const limner::ColorRGBA& GetTextColor() const { return mLook.color; }
    /// See GetTextColor.
    void SetTextColor(const limner::ColorRGBA& color) { mLook.color = color; }
    /// How far the top of the text has risen from the rectangle's bottom, in pixels.
    float GetCrawlOffset() const { return mLook.offset; }
    /// See GetCrawlOffset.
    void SetCrawlOffset(float offset) { mLook.offset = offset; }
    /// The height of the fades at the top and bottom, in pixels.
    float GetFadeInOutDist() const { return mLook.fadeDistance; }
    /// See GetFadeInOutDist.
    void SetFadeInOutDist(float distance) { mLook.fadeDistance = distance; }

private:
    friend class UI_TextCrawl;

    struct Look {
        float fontSize = 0;
        limner::ColorRGBA color;
        float offset = 0;
        float fadeDistance = 0;
    };

    std::shared_ptr<const TextCrawlBlock> mBlock;
    Look mLook;
};

} // namespace qelui::controls
