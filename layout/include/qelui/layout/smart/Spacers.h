#pragma once

// A spacer puts `amount` of empty room on one side of a layout. Extra room goes to the layout, unless the spacer keeps
// it; the layout then stays at its initial size, pushed to the other side. So a keeping spacer of 0 aligns its layout.

#include <qelui/layout/smart/StrategicLayoutDecorator.h>

namespace qelui::layout {

/// A gap of a fixed width on the left of the decorated layout.
class QELUI_API SpacerOnTheLeft : public StrategicLayoutDecorator {
public:
    /// `amount` is the gap's size; with `keepExtraSpace` the gap takes the spare room, else the decorated layout does.
    SpacerOnTheLeft(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

/// A gap of a fixed width on the right of the decorated layout.
class QELUI_API SpacerOnTheRight : public StrategicLayoutDecorator {
public:
    /// `amount` is the gap's size; with `keepExtraSpace` the gap takes the spare room, else the decorated layout does.
    SpacerOnTheRight(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

/// A gap of a fixed height above the decorated layout.
class QELUI_API SpacerOnTheTop : public StrategicLayoutDecorator {
public:
    /// `amount` is the gap's size; with `keepExtraSpace` the gap takes the spare room, else the decorated layout does.
    SpacerOnTheTop(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

/// A gap of a fixed height below the decorated layout.
class QELUI_API SpacerOnTheBottom : public StrategicLayoutDecorator {
public:
    /// `amount` is the gap's size; with `keepExtraSpace` the gap takes the spare room, else the decorated layout does.
    SpacerOnTheBottom(SmartLayoutPtr decorated, float amount, bool keepExtraSpace);
};

/// A margin all round: a chain of spacers on the left (this object), the bottom, the top and the right.
class QELUI_API SpacerOnAllSides : public SpacerOnTheLeft {
public:
    /// A margin of `amount` on every side; the decorated layout takes the spare room.
    SpacerOnAllSides(SmartLayoutPtr decorated, float amount);
};

} // namespace qelui::layout
