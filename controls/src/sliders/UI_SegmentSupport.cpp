/*
 * Converts between a slider position from 0 to 1 and a model value along straight lines between
 * given points. mSegments stays sorted by percent; the second point settles in mValuesAscending
 * whether values rise or fall, and later points must agree. Both conversions rely on that order
 * and need at least one point.
 */
#include <qelui/controls/sliders/UI_SegmentSupport.h>

#include <algorithm>
#include <stdexcept>

namespace qelui::controls {

template <class T>
void UI_SegmentSupport<T>::AddSliderSegment(const NumberSegmentT<T>& segment)
{
    const auto [minimum, maximum] = GetExtent();
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(segment.value >= minimum && segment.value <= maximum))
        throw std::logic_error(" segment's value must be between slider's min_value and max_value");
    if (!(segment.percent >= 0 && segment.percent <= 1))
        throw std::logic_error(" segment's percent must be between 0 and 1");

    if (mSegments.empty())
        mSegments.push_back(segment);
    else if (mSegments.size() == 1)
        AddSecondSegment(segment);
    else
        AddFurtherSegment(segment);
    mSegmentsInForce = true;
}

template <class T>
void UI_SegmentSupport<T>::AddSecondSegment(const NumberSegmentT<T>& segment)
{
    const NumberSegmentT<T> first = mSegments.front();
    const bool greater = segment.value > first.value;
    // At equal percents the greater value goes last, which counts as ascending. Value 10 at 0
    // followed by 5 at 1 gives a descending curve.
    const bool goesLast = greater ? segment.percent >= first.percent : segment.percent > first.percent;
    mSegments.insert(goesLast ? mSegments.end() : mSegments.begin(), segment);
    mValuesAscending = greater == goesLast;
}

template <class T>
void UI_SegmentSupport<T>::AddFurtherSegment(const NumberSegmentT<T>& segment)
{
    const auto next = std::ranges::lower_bound(mSegments, segment.percent, {}, &NumberSegmentT<T>::percent);
    // Repeating a point changes nothing.
    if (next != mSegments.end() && next->percent == segment.percent) {
        if (next->value != segment.value)
            throw std::logic_error(" two percents cannot have different values");
        return;
    }
    if ((next != mSegments.end() && IsBeyond(segment.value, next->value)) ||
        (next != mSegments.begin() && IsBeyond(std::prev(next)->value, segment.value)))
        throw std::logic_error(" Values must be in the same order as percents");
    mSegments.insert(next, segment);
}

template <class T>
T UI_SegmentSupport<T>::SliderValueToModelValue(T percent) const
{
    Require(!mSegments.empty());
    if (mSegments.size() == 1)
        return mSegments.front().value;

    // The search leaves out both end points, so a position outside them extends the nearest line.
    // With values 0, 10 and 100 at 0, 0.5 and 1, position 0.75 gives 55.
    const auto to = std::find_if(mSegments.begin() + 1, mSegments.end() - 1,
                                 [&](const auto& segment) { return segment.percent > percent; });
    const auto from = std::prev(to);
    return LinInterp(from->percent, from->value, to->percent, to->value, percent);
}

template <class T>
T UI_SegmentSupport<T>::ModelValueToSliderValue(T value) const
{
    Require(!mSegments.empty());
    const auto to =
        std::ranges::find_if(mSegments, [&](const auto& segment) { return IsBeyond(segment.value, value); });
    // Values past either end take that end's percent; nothing is extended here.
    if (to == mSegments.end())
        return mSegments.back().percent;
    if (to == mSegments.begin())
        return to->percent;
    const auto from = std::prev(to);
    return LinInterp(from->value, from->percent, to->value, to->percent, value);
}

template <class T>
void UI_SegmentSupport<T>::RemoveAllSegments()
{
    mSegments.clear();
    mValuesAscending = true;
    mSegmentsInForce = false;
}

template <class T>
T UI_SegmentSupport<T>::LinInterp(T x0, T y0, T x1, T y1, T x)
{
    // Two points at the same x would divide by zero; the first one's y is taken.
    return x1 == x0 ? y0 : (y1 - y0) / (x1 - x0) * (x - x0) + y0;
}

template class UI_SegmentSupport<float>;
template class UI_SegmentSupport<double>;

} // namespace qelui::controls
