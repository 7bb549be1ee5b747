#pragma once

/// The adapters of the levels that most archived nodes share: the node itself (id, frame, visibility, tool tip), the
/// sub-view (layout of the children and edge bindings), the control view (enabled, down and focus states), the
/// interactive control view (no keys of its own), and the transform sub-view, a plain sub-view that archives use as
/// their root. An adapter of a control class derives from UI_NodeAdapterBase and names one of these, through their
/// accessors, as its base adapter.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// What the builder raises for a sub-view whose "constraints" do not fit the 8 bits of a layout binding.
inline constexpr char kBindingOutOfRangeKey[] =
    "$$$/qelui/archive/Error/BindingOutOfRange=An archived view has the layout binding @0, which is above 255.";
/// What the builder raises for a sub-view whose "Constraints" are a value, not a list.
inline constexpr char kBindingNotAListKey[] =
    "$$$/qelui/archive/Error/BindingNotAList=An archived view has \"Constraints\" that are not a list.";

/// "qelui::ui::UI_Node": the root of every chain. It makes no node, and works with every node, null included.
class QELUI_API UI_NodeAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_NodeAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: every key that the section lacks resets its property: no frame, hidden, no id, no tool tip.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;
};

/// "qelui::ui::UI_SubView". Its AutoLayout lays out a built root whose more derived levels did not.
class QELUI_API UI_SubViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_SubViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: "constraints" that are no list raise kBindingNotAListKey, and a "constraints" above 255
    /// kBindingOutOfRangeKey, before anything is applied: archives are outside text.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// Answers true for every node; only a sub-view is laid out.
    bool AutoLayout(limner::Limner* limner, UI_NodePtr node, UI_NodePtr parent) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_ControlView".
class QELUI_API UI_ControlViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ControlViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: a section without "enabled" disables the control.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_InteractiveControlView": a section without keys.
class QELUI_API UI_InteractiveControlViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_InteractiveControlViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::ui::UI_TransformSubView": builds a plain UI_SubView and claims no node, so that archives can name it as
/// the adapter of a root. A section without keys.
class QELUI_API UI_TransformSubViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TransformSubViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_NodeAdapter* GetUI_NodeAdapter();
/// The library's adapter of UI_SubView, made on first use; it lives as long as the library.
QELUI_API const UI_SubViewAdapter* GetUI_SubViewAdapter();
/// The library's adapter of UI_ControlView, made on first use; it lives as long as the library.
QELUI_API const UI_ControlViewAdapter* GetUI_ControlViewAdapter();
/// The library's adapter of UI_InteractiveControlView, made on first use; it lives as long as the library.
QELUI_API const UI_InteractiveControlViewAdapter* GetUI_InteractiveControlViewAdapter();
/// The library's adapter of UI_TransformSubView, made on first use; it lives as long as the library.
QELUI_API const UI_TransformSubViewAdapter* GetUI_TransformSubViewAdapter();

} // namespace qelui::ui
