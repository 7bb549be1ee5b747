#include "InkCanvas.h"

#include "GdiPlusCalls.h"
#include "TextMeasurement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

namespace qelui::limner {

InkCanvas::Ink InkCanvas::Draw(const SharedFont& font, UTF16StringView text, float left, long width, long height,
                               Gdiplus::TextRenderingHint hint, bool remember, float lineWidth)
{
    if (!remember)
        return DrawAnew(font, text, left, width, height, hint, lineWidth);
    const LineKey line{font.serial, hint, std::bit_cast<std::uint32_t>(left), width, height, text};
    const std::size_t hash = HashLine(line);
    if (const auto found = mRemembered.find(SoughtLine{line, hash}); found != mRemembered.end())
        return {Gdiplus::Ok, found->second};

    const Ink ink = DrawAnew(font, text, left, width, height, hint, lineWidth);
    if (ink.status == Gdiplus::Ok && text.size() <= kMaxRememberedLength)
        Remember(line, hash, ink.lastColumn);
    return ink;
}

InkCanvas::StoredLine::StoredLine(const LineKey& line, std::size_t lineHash)
    : text(line.text), key(line), hash(lineHash)
{
    key.text = text;
}

std::size_t InkCanvas::HashLine(const LineKey& line)
{
    // Of the golden ratio, which spreads the bits of each part over the whole.
    constexpr std::size_t kMix = 0x9E3779B97F4A7C15;
    std::size_t hash = std::hash<UTF16StringView>{}(line.text);
    for (const std::uint64_t part : {line.font, std::uint64_t(line.hint), std::uint64_t(line.left),
                                     std::uint64_t(line.width), std::uint64_t(line.height)})
        hash = (hash ^ part) * kMix;
    return hash;
}

void InkCanvas::Remember(const LineKey& line, std::size_t hash, long lastColumn)
{
    if (mRemembered.size() >= kMaxRememberedLines) {
        constexpr std::size_t kStride = 2;
        std::size_t index = 0;
        std::erase_if(mRemembered, [&index](const auto&) { return index++ % kStride == 0; });
    }
    mRemembered.emplace(std::piecewise_construct, std::forward_as_tuple(line, hash), std::forward_as_tuple(lastColumn));
}

InkCanvas::Ink InkCanvas::DrawAnew(const SharedFont& font, UTF16StringView text, float left, long width, long height,
                                   Gdiplus::TextRenderingHint hint, float lineWidth)
{
    // A whole line lies a margin in from the corner, and the part of it in which ink is looked for is as far along as
    // the margin and its place in the line. A line too long for the canvas that is kept is drawn only where ink is
    // looked for, as is one of no width or of a width past counting.
    mLastDrawing.reset();
    Point32 origin(TruncateToInt(left), 0);
    Point32 window;
    long canvasWidth = width, canvasHeight = height;
    bool whole = false;
    if (lineWidth > 0 && lineWidth < static_cast<float>(kMaxKeptPixels)) {
        constexpr float kDrawingHeightInEms = 2;
        const long em = CeilToInt(font.size);
        const Point32 wholeWindow(kLineMargin - TruncateToInt(left), kLineMargin);
        const long wholeWidth =
            std::max(wholeWindow.x + width, kLineMargin + CeilToInt(lineWidth) + 2 * em + kLineMargin);
        const long wholeHeight =
            kLineMargin + std::max(height, CeilToInt(kDrawingHeightInEms * font.size)) + kLineMargin;
        whole = std::int64_t{wholeWidth} * wholeHeight <= kMaxKeptPixels;
        if (whole) {
            origin = {kLineMargin, kLineMargin};
            window = wholeWindow;
            canvasWidth = wholeWidth;
            canvasHeight = wholeHeight;
        }
    }

    const ScDeviceContextTurn turn;
    std::optional<InkCanvas> once;
    InkCanvas& canvas = std::int64_t{canvasWidth} * canvasHeight <= kMaxKeptPixels ? *this : once.emplace();
    Gdiplus::Status status = Gdiplus::Ok;
    if (!canvas.Fit(canvasWidth, canvasHeight, status))
        return {status};

    // The last line may have left ink anywhere on the canvas.
    if (canvas.mInked)
        std::ranges::fill(canvas.mPixels, 0);
    CheckStatus(GdipSetTextRenderingHint(canvas.mGraphics.Get(), hint));
    CheckStatus(GdipSetTextContrast(canvas.mGraphics.Get(), kContrast));
    const Gdiplus::RectF layout(whole ? static_cast<float>(origin.x) : left, static_cast<float>(origin.y),
                                kUnboundedExtent, kUnboundedExtent);
    canvas.mInked = true;
    status = GdipDrawString(canvas.mGraphics.Get(), text.data(), SaturatingCast<INT>(text.size()), font.native.Get(),
                            &layout, nullptr, canvas.mBrush.Get());
    if (status != Gdiplus::Ok)
        return {status};

    GdipFlush(canvas.mGraphics.Get(), Gdiplus::FlushIntentionSync);
    if (whole) {
        mLastText.assign(text);
        mLastDrawing = Drawing{font.serial, hint, mLastText, origin, canvasWidth, canvasHeight, mPixels.data(), mWidth};
    }
    return {Gdiplus::Ok, canvas.FindLastInkedColumn(window, width, height)};
}

std::optional<InkCanvas::Drawing> InkCanvas::GetLastDrawing() const
{
    return mLastDrawing;
}

bool InkCanvas::Fit(long width, long height, Gdiplus::Status& status)
{
    if (mGraphics && width <= mWidth && height <= mHeight)
        return true;

    // Grown to hold this line and the earlier ones, unless that would make it too large to keep.
    long newWidth = std::max(width, mWidth);
    long newHeight = std::max(height, mHeight);
    if (std::int64_t{newWidth} * newHeight > kMaxKeptPixels) {
        newWidth = width;
        newHeight = height;
    }

    mGraphics.Reset();
    mBitmap.Reset();
    mWidth = mHeight = 0;
    mInked = false;
    mLastDrawing.reset();
    mPixels.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
    status =
        GdipCreateBitmapFromScan0(newWidth, newHeight, SaturatingCast<INT>(newWidth * sizeof(Gdiplus::ARGB)),
                                  PixelFormat32bppARGB, reinterpret_cast<BYTE*>(mPixels.data()), mBitmap.Receive());
    if (status == Gdiplus::Ok)
        status = GdipGetImageGraphicsContext(mBitmap.Get(), mGraphics.Receive());
    if (status == Gdiplus::Ok && !mBrush) {
        constexpr Gdiplus::ARGB kOpaqueWhite = 0xFFFFFFFF;
        status = GdipCreateSolidFill(kOpaqueWhite, mBrush.Receive());
    }
    if (status != Gdiplus::Ok) {
        mGraphics.Reset();
        mBitmap.Reset();
        return false;
    }
    mWidth = newWidth;
    mHeight = newHeight;
    return true;
}

long InkCanvas::FindLastInkedColumn(const Point32& corner, long width, long height) const
{
    long last = 0;
    for (long row = 0; row < height; ++row) {
        const Gdiplus::ARGB* pixels = mPixels.data() + (corner.y + row) * mWidth + corner.x;
        long column = width - 1;
        while (column > last && pixels[column] == 0)
            --column;
        last = column;
    }
    return last;
}

} // namespace qelui::limner
