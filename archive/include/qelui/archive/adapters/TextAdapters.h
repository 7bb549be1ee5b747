#pragma once

/// The adapters of the text controls: the text edit with its registered forms (single-line, password, multi-line,
/// multi-line with scroll bars, and the clear-button field), the static text and the text crawl.
///
/// The forms of the text edit are no classes of their own but option flags of one UI_TextEdit, so that an archive
/// asks for a kind of field by name. Each form has an empty section, followed by the "qelui::controls::UI_TextEdit"
/// section that holds the text.

#include <qelui/archive/base/UI_NodeAdapterBase.h>
#include <qelui/ui/edit/OS_EditText.h>

#include <optional>

namespace qelui::ui {

/// The text of a UI_TextEdit, registered as "qelui::controls::UI_TextEdit", which makes no node, and the base of
/// the forms. The text of a password field is written empty: an archive never holds a password.
class QELUI_API UI_TextEditAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextEditAdapter(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                       bool canHaveChildren);

    /// Reading: a section without a text empties the field.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;
};

/// What the forms share: a section without keys, and a UI_TextEdit made with the form's flags.
class QELUI_API UI_TextEditFormAdapter : public UI_TextEditAdapter {
public:
    void GetPropertyNames(UI_NodePtr node, PropertyNames& names) const override;
    using UI_TextEditAdapter::GetProperties;
    void GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const override;
    void SetProperties(UI_NodePtr node, const PropList& section) const override;

protected:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextEditFormAdapter(UTF16String name, controls::EditTextFlags flags, const UI_NodeAdapterBase* baseAdapter,
                           bool canCreateObject, bool canHaveChildren);

    UI_NodePtr CreateNode() const override;
    /// The flags of the edit that the node is; none for a node that is no text edit.
    static std::optional<controls::EditTextFlags> FlagsOf(const UI_NodePtr& node);

private:
    controls::EditTextFlags mFlags;
};

/// "qelui::controls::UI_TextEdit_S": a single-line field. It works with every single-line edit.
class QELUI_API UI_TextEditSingleAdapter : public UI_TextEditFormAdapter {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextEditSingleAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
};

/// "qelui::controls::UI_PasswordTextEdit": a single-line field that hides what is typed. Like the single-line
/// adapter it works with every single-line edit, with or without the password flag.
class QELUI_API UI_TextEditPasswordAdapter : public UI_TextEditFormAdapter {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextEditPasswordAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
};

/// "qelui::controls::UI_TextEdit_M": a multi-line field. It works with every multi-line edit.
class QELUI_API UI_TextEditMultiAdapter : public UI_TextEditFormAdapter {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextEditMultiAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;
};

/// "qelui::controls::UI_TextEdit_MS": a multi-line field with both scroll bars. It works with every edit that is
/// multi-line or asks for a scroll bar.
class QELUI_API UI_TextEditMultiWithScrollAdapter : public UI_TextEditFormAdapter {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextEditMultiWithScrollAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                      bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    PointT<float> GetDefaultSize() const override;
};

/// "qelui::controls::UI_ClearButtonTextEdit": a single-line UI_ClearButtonTextEdit.
class QELUI_API UI_ClearButtonTextEditAdapter : public UI_TextEditFormAdapter {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ClearButtonTextEditAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_StaticText": text, font size, lines, alignment and truncation of a label.
class QELUI_API UI_StaticTextAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_StaticTextAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: a section without a text empties the label, and one without "multiLine" makes it a single line. Without
    /// a font size, or with a choice that is missing or out of range, the label keeps its own.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_TextCrawl": the text, its font, colour and spacing, and how it moves.
class QELUI_API UI_TextCrawlAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_TextCrawlAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Reading: calls every setter, with the defaults of a new crawl for the keys that the section lacks (the font size
    /// of the node's theme, opaque black, no offset), and starts the crawl anew.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    void Localize(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects; the password adapter is reached by its name alone.
QELUI_API const UI_TextEditAdapter* GetUI_TextEditAdapter();
/// The library's adapter of UI_TextEditSingle, made on first use; it lives as long as the library.
QELUI_API const UI_TextEditSingleAdapter* GetUI_TextEditSingleAdapter();
/// The library's adapter of UI_TextEditMulti, made on first use; it lives as long as the library.
QELUI_API const UI_TextEditMultiAdapter* GetUI_TextEditMultiAdapter();
/// The library's adapter of UI_TextEditMultiWithScroll, made on first use; it lives as long as the library.
QELUI_API const UI_TextEditMultiWithScrollAdapter* GetUI_TextEditMultiWithScrollAdapter();
/// The library's adapter of UI_ClearButtonTextEdit, made on first use; it lives as long as the library.
QELUI_API const UI_ClearButtonTextEditAdapter* GetUI_ClearButtonTextEditAdapter();
/// The library's adapter of UI_StaticText, made on first use; it lives as long as the library.
QELUI_API const UI_StaticTextAdapter* GetUI_StaticTextAdapter();
/// The library's adapter of UI_TextCrawl, made on first use; it lives as long as the library.
QELUI_API const UI_TextCrawlAdapter* GetUI_TextCrawlAdapter();

} // namespace qelui::ui
