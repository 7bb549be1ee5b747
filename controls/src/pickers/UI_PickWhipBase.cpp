#include <qelui/controls/pickers/UI_PickWhipBase.h>

#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

namespace {

constexpr int kLineWidth = 3;
constexpr int kFastFrames = 12;
constexpr int kSlowFrames = 120;
constexpr unsigned long kFastFrameDelay = 16;
constexpr unsigned long kSlowFrameDelay = 160;
/// The whip swings through one full wave on its way back.
constexpr double kSwingPi = 3.14159;
constexpr unsigned long kWaitSlice = 1;

UI_PickWhipBase* sActivePickWhip = nullptr;
PickWhipScreenPtr sScreen;

/// Further than any screen reaches, and small enough that the animation's sums of two coordinates cannot overflow.
constexpr double kFarthest = 1 << 24;

/// Towards zero, held within kFarthest, and 0 for what is not a number.
long Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<long>(std::clamp(std::trunc(value), -kFarthest, kFarthest));
}

Point32 Truncate(const PointF& point)
{
    return {Truncate(point.x), Truncate(point.y)};
}

/// The desktop's whole device context with the inverting pen selected, so that a figure drawn twice is gone.
class ScDesktopPen {
public:
    ScDesktopPen()
        : mDesktop(GetDesktopWindow()),
          mDC(GetWindowDC(mDesktop)),
          mPen(CreatePen(PS_GEOMETRIC | PS_SOLID, kLineWidth, GetSysColor(COLOR_HOTLIGHT)))
    {
        if (!mDC || !mPen)
            return;
        mOldPen = SelectObject(mDC, mPen.get());
        mOldMode = SetROP2(mDC, R2_NOTXORPEN);
    }
    ~ScDesktopPen()
    {
        if (mOldPen) {
            SetROP2(mDC, mOldMode);
            SelectObject(mDC, mOldPen);
        }
        mPen.reset();
        if (mDC)
            ReleaseDC(mDesktop, mDC);
    }
    ScDesktopPen(const ScDesktopPen&) = delete;
    ScDesktopPen& operator=(const ScDesktopPen&) = delete;

    bool IsReady() const { return mOldPen != nullptr; }
    HDC Get() const { return mDC; }

    POINT ToDesktop(const Point32& point) const
    {
        POINT converted{point.x, point.y};
        ScreenToClient(mDesktop, &converted);
        return converted;
    }

private:
    HWND mDesktop;
    HDC mDC;
    utility::UniquePen mPen;
    HGDIOBJ mOldPen = nullptr;
    int mOldMode = 0;
};

} // namespace

// The desktop

Point32 PickWhipScreen::GetPointer() const
{
    POINT pointer{};
    GetCursorPos(&pointer);
    return utility::WINtoQEL(pointer);
}

void PickWhipScreen::DrawLines(std::span<const Line> lines)
{
    const ScDesktopPen pen;
    if (!pen.IsReady())
        return;
    for (const auto& [from, to] : lines) {
        const POINT start = pen.ToDesktop(from);
        const POINT end = pen.ToDesktop(to);
        MoveToEx(pen.Get(), start.x, start.y, nullptr);
        LineTo(pen.Get(), end.x, end.y);
    }
}

void PickWhipScreen::DrawCurve(const Curve& curve)
{
    const ScDesktopPen pen;
    if (!pen.IsReady())
        return;
    std::array<POINT, 4> points;
    std::ranges::transform(curve, points.begin(), [&](const Point32& point) { return pen.ToDesktop(point); });
    PolyBezier(pen.Get(), points.data(), static_cast<DWORD>(points.size()));
}

void PickWhipScreen::Wait(unsigned long milliseconds)
{
    // The elapsed time stays right across the wrap of the tick count.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds)
        Sleep(kWaitSlice);
}

// The whip

UI_PickWhipBase::UI_PickWhipBase(const UI_PickWhipBase& other)
    : mFeedbackShown(other.mFeedbackShown), mStart(other.mStart), mEnd(other.mEnd)
{}

UI_PickWhipBase& UI_PickWhipBase::operator=(const UI_PickWhipBase& other)
{
    mFeedbackShown = other.mFeedbackShown;
    mStart = other.mStart;
    mEnd = other.mEnd;
    return *this;
}

UI_PickWhipBase::~UI_PickWhipBase()
{
    if (sActivePickWhip == this)
        sActivePickWhip = nullptr;
    if (mHidPointer)
        EnableCursor(true);
}

UI_PickWhipBase* UI_PickWhipBase::GetActive()
{
    return sActivePickWhip;
}

UI_PickWhipBase* UI_PickWhipBase::SetActive(UI_PickWhipBase* whip)
{
    return std::exchange(sActivePickWhip, whip);
}

PickWhipScreenPtr UI_PickWhipBase::SetScreen(PickWhipScreenPtr screen)
{
    return std::exchange(sScreen, std::move(screen));
}

PickWhipScreen& UI_PickWhipBase::GetScreen()
{
    static PickWhipScreen desktop;
    return sScreen ? *sScreen : desktop;
}

void UI_PickWhipBase::WhipOut(const PointF& from, const PointF& to)
{
    const PickWhipScreen::Line line{Truncate(from), Truncate(to)};
    GetScreen().DrawLines({&line, 1});
}

void UI_PickWhipBase::EnableCursor(bool show)
{
    ShowCursor(show);
}

void UI_PickWhipBase::BeginFeedback()
{
    mStart = {};
    mEnd = {};
}

void UI_PickWhipBase::ContinueFeedback()
{
    if (!mFeedbackShown)
        return;
    const PointF pointer(GetScreen().GetPointer());
    if (pointer == mEnd)
        return;
    const PointF start = GetCurrentStart();
    std::array<PickWhipScreen::Line, 2> lines;
    std::size_t count = 0;
    if (mEnd != mStart)
        lines[count++] = {Truncate(mEnd), Truncate(mStart)};
    // A line of no length counts as not drawn, so it is not drawn either: a wide pen would leave a dot.
    if (pointer != start)
        lines[count++] = {Truncate(pointer), Truncate(start)};
    GetScreen().DrawLines({lines.data(), count});
    mEnd = pointer;
    mStart = start;
}

void UI_PickWhipBase::SuspendFeedback()
{
    if (!mFeedbackShown)
        return;
    mFeedbackShown = false;
    if (mEnd != mStart)
        WhipOut(mEnd, mStart);
    // A plain drag leaves the pointer as it was; only what ResumeFeedback hid is shown again.
    if (std::exchange(mHidPointer, false))
        EnableCursor(true);
}

void UI_PickWhipBase::ResumeFeedback()
{
    if (!mFeedbackShown) {
        const PointF pointer(GetScreen().GetPointer());
        const PointF start = GetCurrentStart();
        if (pointer != start)
            WhipOut(pointer, start);
        mEnd = pointer;
        mStart = start;
        if (!mHidPointer) {
            EnableCursor(false);
            mHidPointer = true;
        }
    }
    mFeedbackShown = true;
}

void UI_PickWhipBase::WhipBackAnimation(bool slow)
{
    PickWhipScreen& screen = GetScreen();
    const Point32 start = Truncate(GetCurrentStart());
    const Point32 pointer = screen.GetPointer();
    PickWhipScreen::Curve curve{start, pointer, pointer, pointer};
    const int frames = slow ? kSlowFrames : kFastFrames;
    const unsigned long delay = slow ? kSlowFrameDelay : kFastFrameDelay;

    for (int i = 0; i < frames; ++i) {
        const double progress = static_cast<double>(i) / frames;
        const double t2 = progress * progress;
        screen.DrawCurve(curve);
        screen.Wait(delay);
        screen.DrawCurve(curve);

        // The free end travels back along the chord while the middle swings out to either side of it.
        Point32& end = curve[3];
        end = {Truncate(pointer.x * (1 - t2) + start.x * t2), Truncate(pointer.y * (1 - t2) + start.y * t2)};
        const double swing = std::sin(t2 * 2.0 * kSwingPi);
        const Point32 middle((end.x + start.x) / 2, (end.y + start.y) / 2);
        const long a = Truncate(-((end.y - start.y) / 2) * swing);
        const long b = Truncate(((end.x - start.x) / 2) * swing);
        curve[1] = {middle.x - a, middle.y - b};
        curve[2] = {middle.x + a, middle.y + b};
    }
}

} // namespace qelui::controls
