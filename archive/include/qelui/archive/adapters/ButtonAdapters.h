#pragma once

/// The adapters of the buttons: the button level that they all share, text buttons, picture buttons, buttons with
/// a picture and a text, owner-drawn buttons, disclosure triangles, lock, link and pick-whip buttons, check boxes and
/// radio buttons. None can have children. The adapters of buttons with a label localise it after reading.
///
/// A pair of keys (the two stroke sizes, the x and y of an offset or a scale) is applied only when the section holds
/// both; a label or an image name that the section lacks is emptied.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::controls::UI_Button": behaviour and look of every button. It makes no node of its own.
class QELUI_API UI_ButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: applies only the keys that the section holds.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
};

/// "qelui::controls::UI_TextButton": the label, its indent and its alignment (a choice of "Left", "Center" and
/// "Right").
class QELUI_API UI_TextButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_PictureButton": the border mode and the image name. A section without a flag turns its
/// mode off; "displayBorderAlways" wins over "displayBorderNever".
class QELUI_API UI_PictureButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PictureButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_PictureTextButton". It follows the button level directly, so it writes the label and its
/// indent itself, with the image name, which side the picture is on (a choice of "PictureAtLeft" and
/// "PictureAtRight", which replaces the whole style), the spacing, the picture's offset and its scale.
class QELUI_API UI_PictureTextButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PictureTextButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_OwnerDrawButton": a section without keys.
class QELUI_API UI_OwnerDrawButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_OwnerDrawButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_DisclosureTriangleButton": a section without keys, above the picture-and-text level.
class QELUI_API UI_DisclosureTriangleButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_DisclosureTriangleButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                       bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_LockButton": no keys of its own, above the picture button level. 16 by 16.
class QELUI_API UI_LockButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_LockButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_LinkButton": no keys of its own, above the picture button level. 16 by 16.
class QELUI_API UI_LinkButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_LinkButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_PickWhipButton": no keys of its own, above the picture button level. 16 by 16.
class QELUI_API UI_PickWhipButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PickWhipButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_Checkbox": checked or not, the size of the box, the label and its font size. A mixed box
/// is written unchecked; a section without "checked" unchecks it, and one without "checkSize" gives the box 14.
class QELUI_API UI_CheckboxAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_CheckboxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_RadioButton": the label and its font size; the value is not archived.
class QELUI_API UI_RadioButtonAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_RadioButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_ButtonAdapter* GetUI_ButtonAdapter();
/// The library's adapter of UI_TextButton, made on first use; it lives as long as the library.
QELUI_API const UI_TextButtonAdapter* GetUI_TextButtonAdapter();
/// The library's adapter of UI_PictureButton, made on first use; it lives as long as the library.
QELUI_API const UI_PictureButtonAdapter* GetUI_PictureButtonAdapter();
/// The library's adapter of UI_PictureTextButton, made on first use; it lives as long as the library.
QELUI_API const UI_PictureTextButtonAdapter* GetUI_PictureTextButtonAdapter();
/// The library's adapter of UI_OwnerDrawButton, made on first use; it lives as long as the library.
QELUI_API const UI_OwnerDrawButtonAdapter* GetUI_OwnerDrawButtonAdapter();
/// The library's adapter of UI_DisclosureTriangleButton, made on first use; it lives as long as the library.
QELUI_API const UI_DisclosureTriangleButtonAdapter* GetUI_DisclosureTriangleButtonAdapter();
/// The library's adapter of UI_LockButton, made on first use; it lives as long as the library.
QELUI_API const UI_LockButtonAdapter* GetUI_LockButtonAdapter();
/// The library's adapter of UI_LinkButton, made on first use; it lives as long as the library.
QELUI_API const UI_LinkButtonAdapter* GetUI_LinkButtonAdapter();
/// The library's adapter of UI_PickWhipButton, made on first use; it lives as long as the library.
QELUI_API const UI_PickWhipButtonAdapter* GetUI_PickWhipButtonAdapter();
/// The library's adapter of UI_Checkbox, made on first use; it lives as long as the library.
QELUI_API const UI_CheckboxAdapter* GetUI_CheckboxAdapter();
/// The library's adapter of UI_RadioButton, made on first use; it lives as long as the library.
QELUI_API const UI_RadioButtonAdapter* GetUI_RadioButtonAdapter();

} // namespace qelui::ui
