/*
 * Draws a line of text through GDI+, or through the function that a ScLineDrawingSwap has set for
 * the thread.
 */
#include "LineDrawing.h"

#include "TextCaches.h"

#include <utility>

namespace qelui::limner {

namespace {

/// Null for GDI+'s own call.
thread_local ScLineDrawingSwap::Drawing sSwapped = nullptr;

} // namespace

Gdiplus::Status DrawLineAt(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, UTF16StringView text,
                           const Gdiplus::PointF& origin, Gdiplus::GpBrush* brush)
{
    if (sSwapped) [[unlikely]]
        return sSwapped(graphics, font, text, origin, brush);
    const Gdiplus::RectF layout(origin.X, origin.Y, kUnboundedExtent, kUnboundedExtent);
    return GdipDrawString(graphics, text.data(), SaturatingCast<INT>(text.size()), font, &layout, nullptr, brush);
}

Gdiplus::GpStringFormat* GetTypographicFormat()
{
    Gdiplus::GpStringFormat* format = nullptr;
    GdipStringFormatGetGenericTypographic(&format);
    return format;
}

// Swaps nest, each keeping the drawing it replaced, so they must end in reverse order and on the
// thread where they began.
ScLineDrawingSwap::ScLineDrawingSwap(Drawing drawing) : mPrevious(std::exchange(sSwapped, drawing))
{
    TextCaches::EmptyThisThread();
}

ScLineDrawingSwap::~ScLineDrawingSwap()
{
    // The drawing is put back before the caches are emptied, so that whatever they take in next
    // comes from the restored one.
    sSwapped = mPrevious;
    TextCaches::EmptyThisThread();
}

} // namespace qelui::limner
