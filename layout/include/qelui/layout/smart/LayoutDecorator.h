#pragma once

#include <qelui/layout/smart/SmartLayout.h>

namespace qelui::layout {

class LayoutDecorator;
using LayoutDecoratorPtr = boost::intrusive_ptr<LayoutDecorator>;

/// Wraps one other layout and by itself passes everything on to it. Null stands for the empty layout.
class QELUI_API LayoutDecorator : public SmartLayout {
public:
    /// `initialSize` is the decorator's own size; `decorated` is the layout that it wraps, or null.
    LayoutDecorator(const PointF& initialSize, SmartLayoutPtr decorated);

    void SetLocation(const RectF& location) override;
    PointF GetInitialSize() override;

    /// @name Decorated object
    /// The layout that this one wraps; null stands for the empty layout.
    ///@{
    virtual SmartLayoutPtr GetDecoratedObject() { return mDecoratedObject; }
    virtual void SetDecoratedObject(SmartLayoutPtr decorated);
    ///@}

    /// Puts `decorator` between this one and its decorated object.
    virtual void InsertLayoutDecorator(LayoutDecoratorPtr decorator);

protected:
    SmartLayoutPtr mDecoratedObject; ///< Never null.
};

} // namespace qelui::layout
