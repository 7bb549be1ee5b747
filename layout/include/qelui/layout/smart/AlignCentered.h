#pragma once

#include <qelui/layout/smart/LayoutDecorator.h>

namespace qelui::layout {

/// Centres a layout at its initial width, on whole units. In a location no wider than that it changes nothing.
class QELUI_API AlignHorizontallyCentered : public LayoutDecorator {
public:
    /// Centres `decorated`, which may be null, horizontally.
    explicit AlignHorizontallyCentered(SmartLayoutPtr decorated) : LayoutDecorator({}, std::move(decorated)) {}

    void SetLocation(const RectF& location) override;
};

/// The same for the height.
class QELUI_API AlignVerticallyCentered : public LayoutDecorator {
public:
    /// Centres `decorated`, which may be null, vertically.
    explicit AlignVerticallyCentered(SmartLayoutPtr decorated) : LayoutDecorator({}, std::move(decorated)) {}

    void SetLocation(const RectF& location) override;
};

} // namespace qelui::layout
