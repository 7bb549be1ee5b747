#pragma once

#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::ui {

/// A modal dialog whose content is a node archive: an XML resource of a module, or XML text from the host. The window
/// takes the size of the archived root, and derived dialogs find their controls by node id.
///
/// Everything is built by the constructor. A missing resource raises the resource manager's error, malformed text the
/// core library's; a dialog whose archive yields no root raises kInvalidTypeConversionKey. Where the constructor
/// raises, nothing of the dialog stays behind.
class QELUI_API UI_ArchivedDialog : public UI_Dialog {
public:
    /// @param resources where `archive` is the name of an XML resource; with null the dialog stays empty.
    /// @param createNode makes the nodes that the archive names by a class name of the host; may be empty.
    /// @param flags the dialog flags of OS_Dialog.
    UI_ArchivedDialog(const limner::SupplierInterface* supplier, const utility::ResourceManager* resources,
                      const StdString& archive, const UTF16String& title, const UI_Node* parent, bool center,
                      bool resizable, const PointF& position, const UI_NodeFactory& createNode, bool frameless,
                      DialogFlags flags);
    /// The same, owned by a native window; null for a dialog without owner.
    UI_ArchivedDialog(const limner::SupplierInterface* supplier, const utility::ResourceManager* resources,
                      const StdString& archive, const UTF16String& title, HWND parent, bool center, bool resizable,
                      const PointF& position, const UI_NodeFactory& createNode, bool frameless, DialogFlags flags);
    /// @param archive the XML text itself.
    UI_ArchivedDialog(const limner::SupplierInterface* supplier, const StdString& archive, const UTF16String& title,
                      const UI_Node* parent, bool center, bool resizable, const PointF& position,
                      const UI_NodeFactory& createNode, bool frameless, DialogFlags flags);
    /// The same from XML text, owned by a native window.
    UI_ArchivedDialog(const limner::SupplierInterface* supplier, const StdString& archive, const UTF16String& title,
                      HWND parent, bool center, bool resizable, const PointF& position,
                      const UI_NodeFactory& createNode, bool frameless, DialogFlags flags);
    ~UI_ArchivedDialog() override;

    /// The node archived with that id (compared exactly), or null.
    UI_NodePtr GetNodeForID(const StdString& id) const;
    /// The archived node of that id as a `Control`; raises kInvalidTypeConversionKey when there is none or it is of
    /// another class.
    template <class Control>
    boost::intrusive_ptr<Control> GetControl(const StdString& id) const
    {
        return utility::CheckedDynamicCast<Control>(GetNodeForID(id));
    }

    /// The built tree; null for a dialog made without a resource manager.
    UI_NodePtr GetRoot() const { return mRoot; }

protected:
    /// Fits the view container and the root to the new content rectangle.
    void UI_SizeChanged(const RectF& rect) override;

private:
    /// Reads the resource and builds it, or does nothing without a resource manager.
    void BuildFromResource(const utility::ResourceManager* resources, const StdString& archive,
                           const UI_NodeFactory& createNode, bool center, const UTF16String& title);
    void Build(std::string_view xml, const UI_NodeFactory& createNode, bool center, const UTF16String& title);

    UI_NodeIDMap mNodeMap;
    UI_NodePtr mRoot;
};

/// A counted reference; the dialog lives while one is held, also through its modal run.
using UI_ArchivedDialogPtr = boost::intrusive_ptr<UI_ArchivedDialog>;

/// The text of an XML resource of the given module, as its bytes stand. Raises the resource manager's error.
QELUI_API StdString ReadArchiveResource(const utility::ResourceManager& resources, const UTF16String& name);

} // namespace qelui::ui
