#pragma once

#include "Dice.h"

#include <qelui/ui/node/UI_Node.h>

namespace qelui::stress {

/// Plays the careless host: it installs callbacks that now and then hide, disable or destroy the node that calls them.
class Saboteur {
public:
    explicit Saboteur(Dice& dice) : mDice(dice) {}

    /// Turns to the nodes of a page, but not to the parts that a control makes for itself.
    void Infiltrate(ui::UI_Node& page);

private:
    void InstallBelow(ui::UI_Node& parent);
    void Install(ui::UI_Node& node);
    void MaybeStrike(ui::UI_Node& node, int odds);

    Dice& mDice;
    HeldFunctions mCallbacks;
};

} // namespace qelui::stress
