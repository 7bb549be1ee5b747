#pragma once

/// The adapters of the number field and of hot text: the UI_NumberEdit, whose archive holds its own section and then
/// the text edit's; the UI_HotText, a value text with a label; and the UI_HotTextNumber, whose section comes before
/// the hot text's. Numbers are doubles, decimal places signed 32-bit integers, and the format flags seven bool keys.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::controls::UI_NumberEdit": value, limits, decimal places and format flags.
class QELUI_API UI_NumberEditAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_NumberEditAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: every key that the section lacks resets its property to 0 or false. The value is set before the limits
    /// and again after them, so that limits that the node had before do not pull it.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_HotText": the label and font size. The text is the derived classes' business.
class QELUI_API UI_HotTextAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_HotTextAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: a section without a label empties it; one without a font size keeps the control's.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_HotTextNumber": value, limits, decimal places, increments, numeric input and format flags.
class QELUI_API UI_HotTextNumberAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_HotTextNumberAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: as for the number edit: what the section lacks is reset, and the value is set before the limits and
    /// again after them.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_NumberEditAdapter* GetUI_NumberEditAdapter();
/// The library's adapter of UI_HotText, made on first use; it lives as long as the library.
QELUI_API const UI_HotTextAdapter* GetUI_HotTextAdapter();
/// The library's adapter of UI_HotTextNumber, made on first use; it lives as long as the library.
QELUI_API const UI_HotTextNumberAdapter* GetUI_HotTextNumberAdapter();

} // namespace qelui::ui
