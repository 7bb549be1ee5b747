#include <qelui/ui/window/OS_Window.h>

#include "RectUnion.h"

#include <qelui/core/utility/ScExit.h>
#include <qelui/drawing/gdiplus/OSSurfaceP.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>

#include <cstdlib>
#include <optional>

namespace qelui::ui {

namespace {

/// BeginPaint and EndPaint, which also validate the update region. The window's device context is its own and keeps
/// what is set in it from one paint to the next; a surface made on it puts back what GDI code that it lends the device
/// context to sets, so that each paint begins with the device context as the first one found it.
class ScPaint {
public:
    explicit ScPaint(HWND window) : mWindow(window) { BeginPaint(mWindow, &mPaint); }
    ~ScPaint() { EndPaint(mWindow, &mPaint); }
    ScPaint(const ScPaint&) = delete;
    ScPaint& operator=(const ScPaint&) = delete;

    HDC GetDC() const { return mPaint.hdc; }
    /// The bounds of what the paint may change, in client coordinates.
    const RECT& GetBounds() const { return mPaint.rcPaint; }

private:
    HWND mWindow;
    PAINTSTRUCT mPaint{};
};

/// An update region of more rectangles is painted as its bounding box. GDI+ spends on each drawing a time that grows
/// with the rectangles of its clip, so that after many controls moved at once, each leaving a rectangle or two behind,
/// a repaint took time that grew with the square of their count. The box is painted in a time that grows with its area,
/// and its device context is then clipped to one rectangle, which keeps the fast ways of painting open.
constexpr std::size_t kMostUpdateRects = 32;

/// An update region of up to kMostUpdateRects rectangles is painted as boxes, each the bounds of rectangles that cover
/// more than half of it, one after the other: the strips of progress bars in rows below each other, or a strip that
/// scrolled into view and the thumb of a bar beside it, since drawing code culls by the bounds of the clip and would
/// otherwise draw all that lies between them. Each box is painted under a clip of one rectangle, which GDI+ handles
/// far faster than one of several, and whose pixels the surface knows, which keeps the fast ways of painting open.
constexpr long long kBoxShareCovered = 2;

utility::UniqueRegion MakeRegion(const Rect32& rect)
{
    return utility::UniqueRegion(CreateRectRgn(rect.Left(), rect.Top(), rect.Right(), rect.Bottom()));
}

/// Widens a region of many rectangles, `rects`, to its bounding box. True where it did.
bool SimplifyUpdateRegion(HRGN update, const std::vector<Rect32>& rects)
{
    if (rects.size() <= kMostUpdateRects)
        return false;
    RECT box{};
    GetRgnBox(update, &box);
    SetRectRgn(update, box.left, box.top, box.right, box.bottom);
    return true;
}

/// What the paint's device context lets through, in client coordinates: the update region as far as it shows. Its
/// system region tells that without another call to the window server, in screen coordinates. Where that region does
/// not fill the paint's bounds exactly, as in a window laid out from right to left, whose coordinates the screen's
/// mirror, the paint's bounds stand for it.
utility::UniqueRegion GetPaintRegion(HWND window, const ScPaint& paint)
{
    constexpr INT kSystemRegion = 4; // SYSRGN, which not every set of headers names
    const RECT& bounds = paint.GetBounds();
    utility::UniqueRegion region = MakeRegion({});
    POINT origin{};
    RECT box{};
    if (GetRandomRgn(paint.GetDC(), region.get(), kSystemRegion) == 1 && ClientToScreen(window, &origin) &&
        OffsetRgn(region.get(), -origin.x, -origin.y) != ERROR && GetRgnBox(region.get(), &box) != ERROR &&
        EqualRect(&box, &bounds))
        return region;
    SetRectRgn(region.get(), bounds.left, bounds.top, bounds.right, bounds.bottom);
    return region;
}

/// Shows a developer what is about to be painted.
void FlashClipBounds(limner::SurfaceInterface& surface, unsigned milliseconds)
{
    constexpr limner::ColorRGBA kFlashColor{0, 1, 0, 1};
    limner::SurfaceInterface* output = surface.GetNonConstOutputSurface();
    output->PaintRect(kFlashColor, RectF(output->GetClipBounds()));
    Sleep(milliseconds);
}

void PaintRegion(const UI_Node& root, const limner::SupplierInterface& supplier, HDC dc, HRGN region)
{
    const boost::intrusive_ptr surface(supplier.NewWindowSurface(dc, region, /*forScreen=*/true));
    limner::Limner limner(&supplier, surface.get());
    if (const unsigned delay = limner::GetRedrawDebugFlashDelay())
        FlashClipBounds(*surface, delay);
    root.UI_Draw(&limner);
}

long long AreaOf(const Rect32& rect)
{
    return static_cast<long long>(rect.width) * rect.height;
}

/// The boxes in which to paint the region of the rectangles; empty where it is painted as it is.
std::vector<Rect32> BoxesToPaint(const std::vector<Rect32>& rects)
{
    if (rects.size() < 2 || rects.size() > kMostUpdateRects)
        return {};
    struct Box {
        Rect32 bounds;
        long long covered;
    };
    std::vector<Box> boxes;
    for (const Rect32& rect : rects)
        boxes.push_back({rect, AreaOf(rect)});
    // Two boxes that their rectangles cover mostly become one, until no two do.
    for (bool merged = true; merged && boxes.size() > 1;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                const Rect32 bounds = boxes[i].bounds.Union(boxes[j].bounds);
                const long long covered = boxes[i].covered + boxes[j].covered;
                if (covered * kBoxShareCovered > AreaOf(bounds)) {
                    boxes[i] = {bounds, covered};
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    std::vector<Rect32> bounds;
    for (const Box& box : boxes)
        bounds.push_back(box.bounds);
    return bounds;
}

/// Widens the region to the boxes. True where it did.
bool WidenUpdateRegion(HRGN update, const std::vector<Rect32>& boxes)
{
    if (boxes.empty())
        return false;
    bool widened = false;
    const utility::UniqueRegion beyond = MakeRegion({});
    for (const Rect32& box : boxes) {
        const utility::UniqueRegion part = MakeRegion(box);
        // A box that the region covers already, as a lone rectangle's, needs the window server for nothing.
        if (CombineRgn(beyond.get(), part.get(), update, RGN_DIFF) == NULLREGION)
            continue;
        CombineRgn(update, update, part.get(), RGN_OR);
        widened = true;
    }
    return widened;
}

/// Widens a region as the paint will paint it: a region of many rectangles to its bounding box, one of a few to the
/// boxes in which they are painted, which are returned. Its rectangles are read once for both.
struct WidenedRegion {
    std::vector<Rect32> boxes;
    bool widened = false;
};

WidenedRegion WidenAsPainted(HRGN update, bool inBoxes)
{
    // A region of one rectangle, the most common, is painted as it is, which its box tells without its rectangles.
    if (RECT box{}; GetRgnBox(update, &box) != COMPLEXREGION)
        return {};
    const std::vector<Rect32> rects = utility::GetRegionData(update);
    const bool simplified = SimplifyUpdateRegion(update, rects);
    WidenedRegion result;
    if (inBoxes)
        result.boxes = BoxesToPaint(rects);
    result.widened = WidenUpdateRegion(update, result.boxes) || simplified;
    return result;
}

/// Moving pixels costs the window server about as much as a paint of the area, as both carry it to the display anew:
/// a move pays off where it keeps at least one part in this many of the area, which then needs no drawing.
constexpr long kLeastShareKeptToMove = 2;

/// Whether moving the pixels of the area by the offset keeps enough of them.
bool KeepsEnoughToMove(const Rect32& area, const Point32& offset)
{
    const long keptWidth = area.width - std::abs(offset.x);
    const long keptHeight = area.height - std::abs(offset.y);
    return keptWidth > 0 && keptHeight > 0 &&
           static_cast<long long>(keptWidth) * keptHeight * kLeastShareKeptToMove >= AreaOf(area);
}

bool HasSomethingToDraw(const OS_Window& window)
{
    return window.UI_SupportsLimner() && !window.UI_GetLocalRect(/*inParent=*/false).IsEmpty();
}

} // namespace

void OS_Window::UI_Invalidate(const Rect32* rect, InvalidateFlags flags)
{
    // A window that is not on screen is painted whole when it shows, so marking parts of it would only cost a call
    // to the window server for each node that a host adds before showing its window.
    // Whether the window shows is a question to the window server, asked once a turn.
    if (mWindow && (mFlushPosted || IsWindowVisible(mWindow)))
        AddPendingInvalidation(rect);
    UI_Node::UI_Invalidate(rect, flags);
}

void OS_Window::AddPendingInvalidation(const Rect32* rect) const
{
    if (!rect) {
        mWholeWindowPending = true;
        mPendingInvalidations.clear();
    } else if (!mWholeWindowPending && !rect->IsEmpty()) {
        // Of a rectangle and the one before, where one holds the other, the union that the flush hands over needs the
        // larger alone: a view that invalidates itself again or a part of itself, or a thumb that grows, brings them.
        const Rect32 last = mPendingInvalidations.empty() ? Rect32() : utility::WINtoQEL(mPendingInvalidations.back());
        if (rect->Contains(last)) {
            mPendingInvalidations.back() = utility::QELtoWIN(*rect);
        } else if (!last.Contains(*rect)) {
            mPendingInvalidations.reserve(kPendingInvalidationsRoom);
            mPendingInvalidations.push_back(utility::QELtoWIN(*rect));
        }
    }
    // Posted messages come before the paint, so the region is whole when the window paints. A message still queued
    // flushes these too, though a flush came between, as an update that the host asked for brings.
    if (!mFlushPosted)
        mFlushPosted = PostMessageW(mWindow, kFlushInvalidationsMessage, 0, 0);
    if (!mFlushPosted)
        FlushInvalidations();
}

void OS_Window::FlushPostedInvalidations() const
{
    mFlushPosted = false;
    FlushInvalidations();
}

void OS_Window::FlushInvalidations() const
{
    const bool whole = std::exchange(mWholeWindowPending, false);
    std::vector<RECT>& rects = mPendingInvalidations;
    const qelcore::utility::ScExit empty([&rects] {
        rects.clear();
        if (rects.capacity() > kMostPendingInvalidationsRoomKept)
            rects.shrink_to_fit();
    });
    if (!mWindow || (!whole && rects.empty()))
        return;
    // The system keeps no update region beyond the client area.
    RECT client{};
    if (!GetClientRect(mWindow, &client))
        return;
    if (whole || rects.size() == 1) {
        const RECT& rect = whole ? client : rects.front();
        InvalidateRect(mWindow, &rect, /*erase=*/FALSE);
        const utility::UniqueRegion region =
            MakeRegion(utility::WINtoQEL(rect).Intersection(utility::WINtoQEL(client)));
        RememberFlushed(region.get());
        return;
    }
    const utility::UniqueRegion region = MakeRegionOfUnion(rects, client);
    // The system is handed the boxes that the paint will paint, widened now at the cost of a few regions made here,
    // rather than by a second call to the window server as the paint begins.
    std::vector<Rect32> segments;
    UI_GetDrawSegments(segments);
    if (segments.empty())
        WidenUpdateRegion(region.get(), BoxesToPaint(utility::GetRegionData(region.get())));
    InvalidateRgn(mWindow, region.get(), /*erase=*/FALSE);
    RememberFlushed(region.get());
}

void OS_Window::RememberFlushed(HRGN region) const
{
    if (!mFlushedRegion)
        mFlushedRegion = MakeRegion({});
    CombineRgn(mFlushedRegion.get(), mFlushedRegion.get(), region, RGN_OR);
}

void OS_Window::UI_UpdateNow(UpdateFlags flags)
{
    FlushInvalidations();
    if (mWindow && flags.Test(kUpdatePaint))
        UpdateWindow(mWindow);
}

bool OS_Window::UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset)
{
    // A layered window's pixels are blended with what lies behind it; a composited one paints its children below it.
    constexpr LONG_PTR kSeeThroughStyles = WS_EX_LAYERED | WS_EX_COMPOSITED;
    if (!mWindow || !IsWindowVisible(mWindow) || (GetWindowLongPtrW(mWindow, GWL_EXSTYLE) & kSeeThroughStyles) != 0)
        return false;
    const Rect32 moved = area.Intersection(UI_GetLocalRect());
    if (moved.IsEmpty() || !KeepsEnoughToMove(moved, offset) || UI_IsChildCovered(child, moved))
        return false;
    const RECT box = utility::QELtoWIN(moved);
    // A native child shows pixels of its own, which move with it when its node places it.
    for (HWND native = GetWindow(mWindow, GW_CHILD); native; native = GetWindow(native, GW_HWNDNEXT)) {
        RECT frame{};
        if (IsWindowVisible(native) && GetWindowRect(native, &frame)) {
            MapWindowPoints(HWND_DESKTOP, mWindow, reinterpret_cast<POINT*>(&frame), 2);
            RECT common{};
            if (IntersectRect(&common, &frame, &box))
                return false;
        }
    }

    // What was still to be painted in the area is painted where its pixels go.
    FlushInvalidations();
    const utility::UniqueRegion stale = MakeRegion({});
    const utility::UniqueRegion inArea = MakeRegion(moved);
    const bool staleInArea = GetUpdateRgn(mWindow, stale.get(), /*erase=*/FALSE) > NULLREGION &&
                             CombineRgn(stale.get(), stale.get(), inArea.get(), RGN_AND) > NULLREGION;
    // Where all of the area is still to be painted, as after a burst of scrolls with no paint between them, moving its
    // pixels would keep none: the caller paints the area, which the system holds to be painted already.
    if (staleInArea && EqualRgn(stale.get(), inArea.get()))
        return false;
    if (staleInArea) {
        OffsetRgn(stale.get(), offset.x, offset.y);
        CombineRgn(stale.get(), stale.get(), inArea.get(), RGN_AND);
    }
    const utility::UniqueRegion exposed = MakeRegion({});
    if (!ScrollWindowEx(mWindow, offset.x, offset.y, &box, &box, exposed.get(), /*updateRect=*/nullptr, 0)) {
        InvalidateRect(mWindow, &box, /*erase=*/FALSE);
        return true;
    }
    if (staleInArea)
        CombineRgn(exposed.get(), exposed.get(), stale.get(), RGN_OR);
    // What comes into view reaches the system at once, as the invalidations that waited did above: one trip to the
    // window server, where waiting with the turn would take two, the message that ends the turn and the flush. The
    // paint widens it with what later flushes of the turn hand over, as it does for flushes of several turns.
    InvalidateRgn(mWindow, exposed.get(), /*erase=*/FALSE);
    RememberFlushed(exposed.get());
    return true;
}

bool OS_Window::UI_Paint(OS_Event*) const
{
    if (!HasSomethingToDraw(*this))
        return false;

    FlushInvalidations();
    const qelcore::config::ScPaintBracket bracket;
    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();

    std::vector<Rect32> segments;
    UI_GetDrawSegments(segments);
    // What this window's flushes handed to the system, each widened to its boxes, is most often all of its update
    // region. Flushes of several turns are widened together here before the paint begins, so that its device context
    // lets the boxes through without asking the system for the region first. Where something else added to the
    // region, the paint finds that out and begins again.
    if (const utility::UniqueRegion flushed = std::exchange(mFlushedRegion, {}); flushed && segments.empty()) {
        if (WidenAsPainted(flushed.get(), /*inBoxes=*/true).widened)
            InvalidateRgn(mWindow, flushed.get(), /*erase=*/FALSE);
    }
    // The paint begins before any hook can raise: a region left invalid would be painted again without end.
    std::optional<ScPaint> paint(std::in_place, mWindow);
    if (!supplier || !paint->GetDC())
        return true;
    const utility::UniqueRegion update = GetPaintRegion(mWindow, *paint);
    const auto [boxes, widened] = WidenAsPainted(update.get(), /*inBoxes=*/segments.empty());
    // A region widened is painted anew, so that the device context lets all of it through.
    if (widened) {
        paint.reset();
        InvalidateRgn(mWindow, update.get(), /*erase=*/FALSE);
        paint.emplace(mWindow);
        if (!paint->GetDC())
            return true;
    }

    if (segments.empty() && boxes.empty())
        PaintRegion(*this, *supplier, paint->GetDC(), update.get());
    // Each pixel is painted once, as translucent drawings would blend twice where boxes overlap.
    const utility::UniqueRegion left = boxes.empty() ? utility::UniqueRegion() : MakeRegion({});
    if (left)
        CombineRgn(left.get(), update.get(), nullptr, RGN_COPY);
    for (const Rect32& box : boxes) {
        const utility::UniqueRegion region = MakeRegion(box);
        if (CombineRgn(region.get(), region.get(), left.get(), RGN_AND) <= NULLREGION)
            continue;
        CombineRgn(left.get(), left.get(), region.get(), RGN_DIFF);
        PaintRegion(*this, *supplier, paint->GetDC(), region.get());
    }
    for (const Rect32& segment : segments) {
        if (segment.IsEmpty())
            continue;
        const utility::UniqueRegion region = MakeRegion(segment);
        const int shape = CombineRgn(region.get(), region.get(), update.get(), RGN_AND);
        if (shape != NULLREGION && shape != ERROR)
            PaintRegion(*this, *supplier, paint->GetDC(), region.get());
    }
    return true;
}

bool OS_Window::UI_PaintBackground(OS_Event*) const
{
    return false;
}

bool OS_Window::HandlePrintClient(const OS_Event& event) const
{
    const limner::SupplierInterface* supplier = HasSomethingToDraw(*this) ? UI_GetDrawSupplier() : nullptr;
    if (!supplier)
        return false;
    const limner::OSSurfaceP surface(supplier, reinterpret_cast<HDC>(event.GetWParam()), /*clipRegion=*/nullptr);
    limner::Limner limner(supplier, surface.Get());
    UI_Draw(&limner);
    return true;
}

} // namespace qelui::ui
