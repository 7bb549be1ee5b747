#pragma once

#include <qelui/archive/base/UI_NodeArchive.h>
#include <qelui/dialogs/archived/UI_PageBase.h>

namespace qelui::utility {
class ResourceManager;
}

namespace qelui::dialogs {

/// A page whose tree is built from an XML archive resource. The host derives from it for OnDialogOK and
/// OnDialogCancel, and finds its controls with GetNodeForID.
class QELUI_API UI_ArchivedPageBase : public UI_PageBase {
public:
    /// Builds the archive `archiveName` of `resources` at once; with null resources the page has no tree.
    /// Raises the resource manager's error for a missing archive and the core library's for malformed text.
    UI_ArchivedPageBase(const limner::SupplierInterface* supplier, const utility::ResourceManager* resources,
                        const UTF16String& archiveName, unsigned long pageID, const UTF16String& name,
                        const ui::UI_NodeFactory& createNode = {});
    ~UI_ArchivedPageBase() override;

    /// The archived root, which has no parent until the dialog takes it; null when nothing was built.
    ui::UI_NodePtr GetRoot() override { return mRoot; }
    /// The node archived with that id (compared exactly), or null.
    ui::UI_NodePtr GetNodeForID(const StdString& id) const;

private:
    ui::UI_NodeIDMap mNodeMap;
    ui::UI_NodePtr mRoot;
};

} // namespace qelui::dialogs
