#pragma once

// A spacer puts `amount` of empty room on one side of a layout. Extra room goes to the layout, unless the spacer keeps
// it; the layout then stays at its initial size, pushed to the other side. So a keeping spacer of 0 aligns its layout.

#include <qelui/layout/smart/StrategicLayoutDecorator.h>

namespace qelui::layout {

class QELUI_API SpacerOnTheLeft : public StrategicLayoutDecorator {
public:
    SpacerOnTheLeft(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

class QELUI_API SpacerOnTheRight : public StrategicLayoutDecorator {
public:
    SpacerOnTheRight(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

class QELUI_API SpacerOnTheTop : public StrategicLayoutDecorator {
public:
    SpacerOnTheTop(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

class QELUI_API SpacerOnTheBottom : public StrategicLayoutDecorator {
public:
    SpacerOnTheBottom(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

/// A margin all round: a chain of spacers on the left (this object), the bottom, the top and the right.
class QELUI_API SpacerOnAllSides : public SpacerOnTheLeft {
public:
    SpacerOnAllSides(SmartLayoutPtr decorated, float amount);
};

} // namespace qelui::layout
