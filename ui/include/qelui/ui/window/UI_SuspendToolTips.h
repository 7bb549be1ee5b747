#pragma once

#include <qelui/platform/Api.h>

namespace qelui::ui {

class UI_ToolTipManager;

/// Hides the tooltip on screen and keeps tooltips off while it lives. Scopes nest; a copy suspends on its own.
class QELUI_API UI_SuspendToolTips {
public:
    /// Hides the tip on screen and suspends tooltips.
    UI_SuspendToolTips();
    /// Suspends on its own, as a new scope.
    UI_SuspendToolTips(const UI_SuspendToolTips& other);
    UI_SuspendToolTips& operator=(UI_SuspendToolTips other) noexcept;
    ~UI_SuspendToolTips();

private:
    UI_ToolTipManager* mManager;
};

} // namespace qelui::ui
