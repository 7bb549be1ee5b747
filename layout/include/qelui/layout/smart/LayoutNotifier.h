#pragma once

#include <qelui/layout/smart/LayoutDecorator.h>

#include <boost/function.hpp>

namespace qelui::layout {

/// Calls a function, if it has one, with each new location before anything below is placed.
class QELUI_API LayoutNotifier : public LayoutDecorator {
public:
    using NotifyFunction = boost::function<void(const RectF& location)>;

    /// `notify` may be empty; `decorated` is the layout that it wraps, or null.
    LayoutNotifier(NotifyFunction notify, SmartLayoutPtr decorated);

    void SetLocation(const RectF& location) override;

protected:
    NotifyFunction mNotifyFunction;
};

} // namespace qelui::layout
