#pragma once

#include <qelui/layout/smart/SmartLayout.h>

namespace qelui::layout {

class LayoutDecorator;
using LayoutDecoratorPtr = boost::intrusive_ptr<LayoutDecorator>;

/// Wraps one other layout and by itself passes everything on to it. Null stands for the empty layout.
class QELUI_API LayoutDecorator : public SmartLayout {
public:
    LayoutDecorator(const PointF& initialSize, SmartLayoutPtr decorated);

    void SetLocation(const RectF& location) override;
    PointF GetInitialSize() override;

    virtual SmartLayoutPtr GetDecoratedObject() { return mDecoratedObject; }
    virtual void SetDecoratedObject(SmartLayoutPtr decorated);

    /// Puts `decorator` between this one and its decorated object.
    virtual void InsertLayoutDecorator(LayoutDecoratorPtr decorator);

protected:
    SmartLayoutPtr mDecoratedObject; ///< Never null.
};

} // namespace qelui::layout
