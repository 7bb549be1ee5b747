#pragma once

/// The adapters of the drop-down controls: popups, their completing form, popup list boxes and picture popups. An
/// archived popup carries its items as their texts alone ("popupItems") and its kind as a choice ("popupType":
/// "Default", "Allow Custom", "Exclusive and Searchable"); icons, colours, font styles, marks and the value are not
/// archived. None can have children.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// The popup section that popups, completing popups and popup list boxes share; it makes no node. Items are
/// replaced only by a section that has some, and localising keeps the texts and icon names of the items alone.
class QELUI_API UI_PopupAdapterBase : public UI_NodeAdapterBase {
public:
    QELUI_NODE_ADAPTER_PROPERTIES;
    /// Localises the items' texts and the value string, which is then matched against the items again. A popup list
    /// box that does not complete makes its list again from the localised items.
    void Localize(UI_NodePtr node) const override;

protected:
    /// Registers the adapter under `name`, in place of any other of that name; see UI_NodeAdapterBase for the
    /// other arguments.
    UI_PopupAdapterBase(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                        bool canHaveChildren);
};

/// "qelui::controls::UI_Popup": a plain popup; it works with every popup.
class QELUI_API UI_PopupAdapter : public UI_PopupAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PopupAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_Popup_Combo": a UI_Popup that completes what is typed from its items. It works only with
/// popups of that kind.
class QELUI_API UI_PopupEditAdapter : public UI_PopupAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PopupEditAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_PopupListBox": the size of the list's window, 100 by 200 unless the section says otherwise.
/// Its base adapter is the popup's, so its archives carry the popup section too.
class QELUI_API UI_PopupListBoxAdapter : public UI_PopupAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PopupListBoxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The picture popup section: the popup's keys without the kind. Its items are always replaced, by none for a section
/// without them. It makes no node.
class QELUI_API UI_PicturePopupAdapterBase : public UI_NodeAdapterBase {
public:
    QELUI_NODE_ADAPTER_PROPERTIES;
    /// Localises the items' texts; the value string stays.
    void Localize(UI_NodePtr node) const override;

protected:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PicturePopupAdapterBase(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                               bool canHaveChildren);
};

/// "qelui::controls::UI_PicturePopup".
class QELUI_API UI_PicturePopupAdapter : public UI_PicturePopupAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PicturePopupAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_PopupAdapter* GetUI_PopupAdapter();
/// The library's adapter of UI_PopupEdit, made on first use; it lives as long as the library.
QELUI_API const UI_PopupEditAdapter* GetUI_PopupEditAdapter();
/// The library's adapter of UI_PopupListBox, made on first use; it lives as long as the library.
QELUI_API const UI_PopupListBoxAdapter* GetUI_PopupListBoxAdapter();
/// The library's adapter of UI_PicturePopup, made on first use; it lives as long as the library.
QELUI_API const UI_PicturePopupAdapter* GetUI_PicturePopupAdapter();

} // namespace qelui::ui
