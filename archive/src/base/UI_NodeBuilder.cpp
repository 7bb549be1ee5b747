#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/drawing/resources/ResourceManager.h>

namespace qelui::ui {

UI_NodeBuilder::UI_NodeBuilder(std::string_view xml)
{
    // Every build reads the whole list. The reader's list lies strewn among what parsing made and freed; a copy lays
    // each description out in one run of memory, where a build finds its entries in the cache.
    qelcore::proplist::PropList parsed;
    qelcore::proplist::utils::ReadPropList(xml, parsed);
    mPropList = parsed;
}

UI_NodePtr UI_NodeBuilder::Build(const limner::SupplierInterface* supplier, UI_NodeIDMap& idMap,
                                 const UI_NodeFactory& factory) const
{
    // The archive dies here, and with it the node-map entries of the new nodes.
    const UI_NodeArchivePtr archive = MakeRef<UI_NodeArchive>(supplier, /*noAutoLayout=*/false);
    archive->BuildFromPropList(mPropList, mPlan, idMap, factory);
    return archive->GetRootNode();
}

UI_NodePtr UI_NodeBuilder::LoadViewFromXML(const utility::ResourceManager& resources,
                                           const limner::SupplierInterface* supplier, const UTF16String& name,
                                           UI_NodeIDMap& idMap, const UI_NodeFactory& factory)
{
    utility::ResourceManager::Bytes bytes;
    resources.GetBinary(name, utility::kResourceTypeXML, &bytes);
    const UI_NodeBuilderPtr builder =
        MakeRef<UI_NodeBuilder>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    UI_NodeIDMap ids;
    UI_NodePtr root = builder->Build(supplier, ids, factory);
    idMap.swap(ids);
    return root;
}

} // namespace qelui::ui
