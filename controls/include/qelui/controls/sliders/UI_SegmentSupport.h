#pragma once

#include <qelui/platform/Types.h>

#include <utility>
#include <vector>

namespace qelui::controls {

/// A corner of a piecewise-linear scale.
template <class T>
struct NumberSegmentT {
    T percent = 0; ///< The position along the travel, from 0 to 1.
    T value = 0;   ///< The value there.
};

/// A further base of the controls whose travel can map onto their values piece by piece: with the segments (0, 0),
/// (0.5, 10) and (1, 100), the first half of the travel covers 0 to 10 and the second half 10 to 100.
template <class T>
class UI_SegmentSupport {
public:
    UI_SegmentSupport(const UI_SegmentSupport&) = default;
    UI_SegmentSupport& operator=(const UI_SegmentSupport&) = default;

    /// Segments may come in any order; the first two decide whether the values rise or fall along the travel. One that
    /// lies outside the extent or the travel, or against that order, raises std::logic_error and changes nothing.
    void AddSliderSegment(const NumberSegmentT<T>& segment);
    /// Whether any segment has been added since the last RemoveAllSegments.
    bool AreSegmentsInForce() const { return mSegmentsInForce; }

    /// The least and the greatest value.
    virtual std::pair<T, T> GetExtent() const = 0;

protected:
    UI_SegmentSupport() = default;
    virtual ~UI_SegmentSupport() = default;

    /// Goes on along the first and the last piece beyond their ends. Needs a segment.
    T SliderValueToModelValue(T percent) const;
    /// Stops at the first and the last segment. Needs a segment.
    T ModelValueToSliderValue(T value) const;

    /// Forgets every segment; the travel is linear again.
    void RemoveAllSegments();

private:
    static T LinInterp(T x0, T y0, T x1, T y1, T x);

    void AddSecondSegment(const NumberSegmentT<T>& segment);
    void AddFurtherSegment(const NumberSegmentT<T>& segment);
    /// Whether the value lies further along the travel than the other.
    bool IsBeyond(T value, T other) const { return mValuesAscending ? value > other : value < other; }

    bool mValuesAscending = true;
    bool mSegmentsInForce = false;            ///< The mappings apply from the first segment on.
    std::vector<NumberSegmentT<T>> mSegments; ///< By rising percent.
};

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_SegmentSupport<float>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_SegmentSupport<double>);

} // namespace qelui::controls
