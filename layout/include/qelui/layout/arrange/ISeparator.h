#pragma once

#include <qelui/platform/Types.h>

#include <vector>

namespace qelui::arrange {

/// Something shown in the gap between two members of a group.
class QELUI_API ISeparator {
public:
    virtual ~ISeparator() = default;

    /// `horizontal` is true between the members of a column and false between those of a row.
    virtual void Place(bool horizontal, const RectF& gap) = 0;
};

/// Not owning; an entry is null where a gap has no separator.
using SeparatorList = std::vector<ISeparator*>;

} // namespace qelui::arrange
