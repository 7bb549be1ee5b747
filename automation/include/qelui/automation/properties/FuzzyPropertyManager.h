#pragma once

#include <qelui/automation/properties/NodeAdapterManager.h>

namespace qelui::automateui {

/// Reads one property of a node by name, without knowing the node's class: the archive adapters that work with the
/// node write their properties, most derived adapter first, until one of them holds a value of the type asked
/// for. The names are the keys that archives use for the properties ("text", "checked", "value", ...).
///
///     FuzzyPropertyManager properties("/");
///     bool checked = false;
///     properties.GetFuzzyPropertyForNode(node, "checked", checked);
///
/// With separators, a name is a path into sub-lists: "bounds/width" reads "width" in the list "bounds". Nothing
/// raises; a property that no adapter gives answers false and leaves the value alone. Each look-up of the adapters
/// writes its time to the debug trace. Main thread only.
class QELUI_API FuzzyPropertyManager {
public:
    /// No separators: a name is one key.
    FuzzyPropertyManager() = default;
    /// @param separators each of these characters splits a name; two in a row name a sub-list with an empty key.
    explicit FuzzyPropertyManager(StdString separators);
    /// Copies share the adapter cache's sets.
    FuzzyPropertyManager(const FuzzyPropertyManager&) = default;
    /// Copies share the adapter cache's sets.
    FuzzyPropertyManager& operator=(const FuzzyPropertyManager&) = default;
    virtual ~FuzzyPropertyManager();

    /// A text stored as UTF-16, or as UTF-8.
    bool GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, UTF16String& value);
    /// An integer stored as unsigned 16 or 32 bits or signed 32 bits, or the low 32 bits of a 64-bit one.
    bool GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, long& value);
    /// A float, or a double made a float.
    bool GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, float& value);
    /// A bool only: an integer is no answer.
    bool GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, bool& value);

    /// The class name that the node's most derived adapter is registered under; false when no adapter works with
    /// the node. When two adapters of one depth work with it, which of them is the main one is not fixed.
    bool GetMainAdapterNameForNode(ui::UI_NodePtr node, UTF16String& name);

protected:
    /// The node's adapter set, with a trace line of the time that finding it took.
    AdapterSetPtr GetAdapters(ui::UI_NodePtr node);

private:
    template <class Value>
    bool GetProperty(ui::UI_NodePtr node, const StdString& name, Value& value);

    StdString mSeparators;
    NodeAdapterManager mAdapterManager;
};

} // namespace qelui::automateui
