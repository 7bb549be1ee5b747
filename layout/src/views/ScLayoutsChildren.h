#pragma once

#include <qelui/ui/node/UI_SubView.h>

namespace qelui::ui {

/// Sets whether a sub-view lays out its children for a scope, and restores the old setting on every way out.
class [[nodiscard]] ScLayoutsChildren {
public:
    ScLayoutsChildren(UI_SubView& view, bool layoutsChildren) : mView(&view), mPrevious(view.UI_GetLayoutsChildren())
    {
        view.UI_SetLayoutsChildren(layoutsChildren);
    }
    ScLayoutsChildren(const ScLayoutsChildren&) = delete;
    ScLayoutsChildren& operator=(const ScLayoutsChildren&) = delete;
    ~ScLayoutsChildren()
    {
        try {
            mView->UI_SetLayoutsChildren(mPrevious);
        } catch (...) {
            // An override that raises here has already left the setting as it wants it.
        }
    }

private:
    UI_SubViewPtr mView;
    bool mPrevious;
};

} // namespace qelui::ui
