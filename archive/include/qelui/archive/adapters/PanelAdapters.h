#pragma once

/// The adapters of the panels and grouping containers: scroll views and section views, which keep an archive's
/// children in their content view; splitter views, whose first two children are their panes; outline boxes; tab
/// containers, tab views, tab wells and tab-stop rulers; and radio groups, which take any child.
///
/// A tab container, a tab well and a tab stop make their own children, so their archives hold none.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::controls::UI_ScrollView": no keys; the children are those of the content view, which is never written.
class QELUI_API UI_ScrollViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ScrollViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// Into and out of the content view; nothing for a node of another class.
    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override;
    void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const override;
    /// The content view's children; none for a node of another class.
    ChildIterator ChildBegin(UI_NodePtr parent) const override;
    ChildIterator ChildEnd(UI_NodePtr parent) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_SectionView": "label" (localised), "userOpenable", "opened", "headerHeight", "labelOffsetX",
/// "showBorder" and "contentFillColor". Without the first two a section is open and the user can open it; without
/// "headerHeight", "labelOffsetX" or "showBorder" it keeps what it has; without a colour it fills with opaque black.
/// The children are those of the content view.
class QELUI_API UI_SectionViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_SectionViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;
    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override;
    void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const override;
    ChildIterator ChildBegin(UI_NodePtr parent) const override;
    ChildIterator ChildEnd(UI_NodePtr parent) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_SplitterView": "splitHorizontal", true for panes above and below each other; without it the
/// panes lie side by side. The first child becomes the top-left pane and each later one the bottom-right pane, in
/// place of the one before. The splitter keeps its top-left pane first among its children, so that an archive lists
/// it first.
class QELUI_API UI_SplitterViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_SplitterViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: lays the panes out anew for the direction read.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// Removing a node that is neither pane removes it from the splitter's own children.
    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override;
    void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const override;
    ChildIterator ChildBegin(UI_NodePtr parent) const override;
    ChildIterator ChildEnd(UI_NodePtr parent) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_OutlineBox": "cornerRadius", 0 when absent.
class QELUI_API UI_OutlineBoxAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_OutlineBoxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_TabContainer": no keys, no children.
class QELUI_API UI_TabContainerAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TabContainerAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_TabView": "name", empty when absent.
class QELUI_API UI_TabViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TabViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_TabWell": no keys, no children. It makes a well that offers its flyout and tells nobody of
/// the user's tab actions.
class QELUI_API UI_TabWellAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TabWellAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_TabStop": no keys, no children; the ruler it makes has no client.
class QELUI_API UI_TabStopAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TabStopAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_RadioGroup": no keys. It takes any child, and the group joins the radio buttons among them.
class QELUI_API UI_RadioGroupAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_RadioGroupAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// Null arguments do nothing.
    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override;
    void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's adapter of UI_ScrollView, made on first use; it lives as long as the library.
QELUI_API const UI_ScrollViewAdapter* GetUI_ScrollViewAdapter();
/// The library's adapter of UI_SectionView, made on first use; it lives as long as the library.
QELUI_API const UI_SectionViewAdapter* GetUI_SectionViewAdapter();
/// The library's adapter of UI_SplitterView, made on first use; it lives as long as the library.
QELUI_API const UI_SplitterViewAdapter* GetUI_SplitterViewAdapter();
/// The library's adapter of UI_OutlineBox, made on first use; it lives as long as the library.
QELUI_API const UI_OutlineBoxAdapter* GetUI_OutlineBoxAdapter();
/// The library's adapter of UI_TabContainer, made on first use; it lives as long as the library.
QELUI_API const UI_TabContainerAdapter* GetUI_TabContainerAdapter();
/// The library's adapter of UI_TabView, made on first use; it lives as long as the library.
QELUI_API const UI_TabViewAdapter* GetUI_TabViewAdapter();
/// The library's adapter of UI_TabWell, made on first use; it lives as long as the library.
QELUI_API const UI_TabWellAdapter* GetUI_TabWellAdapter();
/// The library's adapter of UI_TabStop, made on first use; it lives as long as the library.
QELUI_API const UI_TabStopAdapter* GetUI_TabStopAdapter();
/// The library's adapter of UI_RadioGroup, made on first use; it lives as long as the library.
QELUI_API const UI_RadioGroupAdapter* GetUI_RadioGroupAdapter();

} // namespace qelui::ui
