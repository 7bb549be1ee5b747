/*
 * Holds what a page has in common, a name and an ID, and a kind of page whose node tree is built
 * from an XML archive while it is constructed. The new root has no parent yet; UI_PagedDialog puts
 * it into its page area.
 */
#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/dialogs/archived/UI_ArchivedDialog.h>
#include <qelui/dialogs/archived/UI_ArchivedPageBase.h>

namespace qelui::dialogs {

UI_PageBase::UI_PageBase(unsigned long pageID, const UTF16String& name) : mName(name), mPageID(pageID) {}

UI_PageBase::~UI_PageBase() = default;

UI_ArchivedPageBase::UI_ArchivedPageBase(const limner::SupplierInterface* supplier,
                                         const utility::ResourceManager* resources, const UTF16String& archiveName,
                                         unsigned long pageID, const UTF16String& name,
                                         const ui::UI_NodeFactory& createNode)
    : UI_PageBase(pageID, name)
{
    // The page then has no tree, and GetNodeForID finds nothing.
    if (!resources)
        return;
    const auto builder = MakeRef<ui::UI_NodeBuilder>(ui::ReadArchiveResource(*resources, archiveName));
    // Unlike UI_ArchivedDialog::Build, a null root raises no error here.
    mRoot = builder->Build(supplier, mNodeMap, createNode);
}

UI_ArchivedPageBase::~UI_ArchivedPageBase()
{
    mRoot.reset();
    mNodeMap.clear();
}

ui::UI_NodePtr UI_ArchivedPageBase::GetNodeForID(const StdString& id) const
{
    const auto found = mNodeMap.find(id);
    return found != mNodeMap.end() ? ui::UI_NodePtr(found->second) : nullptr;
}

} // namespace qelui::dialogs
