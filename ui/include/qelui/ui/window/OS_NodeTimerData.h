#pragma once

#include <qelui/ui/input/UI_NodeTimerData.h>

namespace qelui::ui {

class OS_Window;

/// A node timer that runs as a native timer of a window, under the record's own address as its id.
/// It never ticks when the window node has no native window.
class QELUI_API OS_NodeTimerData : public UI_NodeTimerData {
public:
    /// Starts the system timer `id` of `target` in `window`, ticking every `seconds`.
    OS_NodeTimerData(OS_Window* window, UI_Node* target, long id, float seconds);
    OS_NodeTimerData(const OS_NodeTimerData&) = delete;
    OS_NodeTimerData& operator=(const OS_NodeTimerData&) = delete;
    ~OS_NodeTimerData() override;

    /// The factory for a window's UI_NodeTimerManager; `window` is that OS_Window.
    static UI_NodeTimerData* Create(UI_Node* window, UI_Node* target, long id, float seconds);

private:
    UINT_PTR GetNativeID() const;

    OS_Window* mWindow;
};

} // namespace qelui::ui
