#pragma once

/// The adapters of the audio level meter and the progress bar, which keep their display settings and values. They
/// follow the control-view level. Neither can have children.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::controls::UI_LevelMeter": orientation, clip indicator, level and thresholds. Every setting that the
/// section lacks goes back to that of a new meter: vertical, with a clip indicator of 4, level 0, thresholds 0.625
/// and 0.9375.
class QELUI_API UI_LevelMeterAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_LevelMeterAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// 10 by 150.
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_ProgressBar": the amount and the total, 0 of 0 unless the section says otherwise.
class QELUI_API UI_ProgressBarAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ProgressBarAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_LevelMeterAdapter* GetUI_LevelMeterAdapter();
/// The library's adapter of UI_ProgressBar, made on first use; it lives as long as the library.
QELUI_API const UI_ProgressBarAdapter* GetUI_ProgressBarAdapter();

} // namespace qelui::ui
