#pragma once

/// The adapters of four small controls: the angle picker and the knob that derives from it, whose archives go on
/// with the button's section; the divider; and the static image. None of them localises anything.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::controls::UI_AnglePicker": the value in degrees. It works with knobs too, and gives a knob its own
/// clamping value setter.
class QELUI_API UI_AnglePickerAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_AnglePickerAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: a section without a value sets 0.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_Knob": the range and the increments. Its section comes before the angle picker's, so a
/// built knob has its range before its value.
class QELUI_API UI_KnobAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_KnobAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: what the section lacks takes the settings of a usual knob: 0 to 100, stepping by 1, 10 with Shift and
    /// 0.3 with Control.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_Divider": a section without keys; the line's look follows its frame.
class QELUI_API UI_DividerAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_DividerAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_StaticImage": the name of the picture. A picture that a function supplies is not archived.
class QELUI_API UI_StaticImageAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_StaticImageAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: a section without a name leaves the image without one.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_AnglePickerAdapter* GetUI_AnglePickerAdapter();
/// The library's adapter of UI_Knob, made on first use; it lives as long as the library.
QELUI_API const UI_KnobAdapter* GetUI_KnobAdapter();
/// The library's adapter of UI_Divider, made on first use; it lives as long as the library.
QELUI_API const UI_DividerAdapter* GetUI_DividerAdapter();
/// The library's adapter of UI_StaticImage, made on first use; it lives as long as the library.
QELUI_API const UI_StaticImageAdapter* GetUI_StaticImageAdapter();

} // namespace qelui::ui
