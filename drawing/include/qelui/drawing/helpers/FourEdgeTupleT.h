#pragma once

namespace qelui::utils {

/// One value for each edge of a rectangle: paddings as floats, or a choice of rounded corners as bools.
template <typename T>
struct FourEdgeTupleT {
    T left{};
    T top{};
    T right{};
    T bottom{};

    friend constexpr bool operator==(const FourEdgeTupleT&, const FourEdgeTupleT&) = default;
};

/// A corner is rounded when both of its edges are set.
using RoundedEdges = FourEdgeTupleT<bool>;

inline constexpr RoundedEdges kAllCorners{true, true, true, true};
inline constexpr RoundedEdges kNoCorners{};

} // namespace qelui::utils
