#pragma once

/// The adapters of the slider family: the abstract slider level, the scroll bar with its vertical and horizontal
/// forms, the plain slider, and the slider with a hot-text number and extent labels. The scroll bar keeps its range
/// in floats and the slider in doubles, so their shared keys ("minValue", "pageSize" and so on) have different types
/// in the two sections.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::controls::UI_SliderT": the level that slider and scroll bar share. It makes no node, claims none, and
/// has no keys.
class QELUI_API UI_SliderTAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_SliderTAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
};

/// The range, steps and track behaviour of a UI_ScrollBar, as floats; its value is not archived. Registered as
/// "qelui::controls::UI_ScrollBar", and the key operations of the vertical and horizontal forms, whose sections
/// therefore repeat the same keys.
class QELUI_API UI_ScrollBarAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ScrollBarAdapter(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                        bool canHaveChildren);

    /// Reading: every key that the section lacks resets its property to 0, and the track to jumping.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    /// A horizontal bar.
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_ScrollBar_V": a vertical UI_ScrollBar.
class QELUI_API UI_ScrollBarVerticalAdapter : public UI_ScrollBarAdapter {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ScrollBarVerticalAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_ScrollBar_H": a horizontal UI_ScrollBar.
class QELUI_API UI_ScrollBarHorizontalAdapter : public UI_ScrollBarAdapter {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ScrollBarHorizontalAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_Slider": value, extent, steps, track behaviour and pointer direction, as doubles. The value
/// is set before the extent.
class QELUI_API UI_SliderAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_SliderAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: a direction that is missing or out of range keeps the slider's; the other keys reset what they lack to
    /// 0.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    /// A horizontal slider with its pointer up, at 50 in 0 to 100.
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_SliderHotTextNumber": the number, its range and scale, and the settings of the inner slider,
/// hot-text number and extent labels. The parts that the control makes for itself are its children, but only those
/// that a host registered in the node map are written.
class QELUI_API UI_SliderHotTextNumberAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_SliderHotTextNumberAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Writing: on a logarithmic scale the range is the number's, as the inner slider then runs from 0 to 1.
    /// Reading: calls every setter, with the defaults for the keys that the section lacks: the range before the value,
    /// the value before the scale.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;

    /// These two take any child of any node, and do nothing unless both are given.
    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override;
    void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const override;
    /// Raise the contract error for a null parent.
    ChildIterator ChildBegin(UI_NodePtr parent) const override;
    ChildIterator ChildEnd(UI_NodePtr parent) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    /// A horizontal control with its children made.
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_SliderTAdapter* GetUI_SliderTAdapter();
/// The library's adapter of UI_ScrollBar, made on first use; it lives as long as the library.
QELUI_API const UI_ScrollBarAdapter* GetUI_ScrollBarAdapter();
/// The library's adapter of UI_ScrollBarVertical, made on first use; it lives as long as the library.
QELUI_API const UI_ScrollBarVerticalAdapter* GetUI_ScrollBarVerticalAdapter();
/// The library's adapter of UI_ScrollBarHorizontal, made on first use; it lives as long as the library.
QELUI_API const UI_ScrollBarHorizontalAdapter* GetUI_ScrollBarHorizontalAdapter();
/// The library's adapter of UI_Slider, made on first use; it lives as long as the library.
QELUI_API const UI_SliderAdapter* GetUI_SliderAdapter();
/// The library's adapter of UI_SliderHotTextNumber, made on first use; it lives as long as the library.
QELUI_API const UI_SliderHotTextNumberAdapter* GetUI_SliderHotTextNumberAdapter();

} // namespace qelui::ui
