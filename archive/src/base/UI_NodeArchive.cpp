/*
 * Writes a tree of nodes into a property list, and that into XML. BuildFromRootNode starts from
 * the root's tag; WriteNode then gives each adapter level of a node its own section, and
 * WriteChildren goes on to the nodes below. Children are found through the node map, so their tags
 * must be alive while the tree is written. The class also holds the drawing context and the node
 * tags for a build from a list.
 */
#include "ArchiveFormat.h"

#include <qelui/archive/base/UI_NodeArchive.h>
#include <qelui/core/proplist/PropListUtils.h>

namespace qelui::ui {

using namespace archiveformat;

namespace {

/// Writes the description of one node, and of its subtree, into `list`.
void WriteNode(const UI_NodePtr& node, const UI_NodeAdapterBase& adapter, qelcore::proplist::PropList& list);

void WriteChildren(const UI_NodePtr& node, const UI_NodeAdapterBase& level, qelcore::proplist::PropList& section)
{
    qelcore::proplist::PropList& children = *section.NewSubList(kChildrenKey);
    const UI_NodeList snapshot(level.ChildBegin(node), level.ChildEnd(node));
    // Counts written children only: of three with the second unknown, the third gets number 1 and
    // the count is 2.
    std::uint32_t written = 0;
    for (const UI_NodePtr& child : snapshot) {
        // A child that no adapter describes is left out, and takes no number.
        const UI_NodeAdapterBase* childAdapter = UI_NodeAdapterBase::GetAdapterForNode(child.get());
        if (!childAdapter)
            continue;
        WriteNode(child, *childAdapter, *children.NewSubList(IndexedKey(kChildPrefix, written)));
        ++written;
    }
    children.SetValue(kCountKey, written);
}

void WriteNode(const UI_NodePtr& node, const UI_NodeAdapterBase& adapter, qelcore::proplist::PropList& list)
{
    if (UTF16String className = UI_NodeAdapterBase::GetClassNameForNode(node.get()); !className.empty())
        list.SetValue(kClassNameKey, std::move(className));
    list.SetValue(kAdapterKey, adapter.GetName());

    qelcore::proplist::PropList& sections = *list.NewSubList(kSectionsKey);
    // The children go into the first section, and only when the node's own adapter can have them.
    bool childrenPending = adapter.CanHaveChildren();
    std::uint32_t index = 0;
    // The node's own adapter gets number 0 and its bases follow; the reader applies the sections
    // in this order.
    for (const UI_NodeAdapterBase* level = &adapter; level; level = level->GetBaseAdapter(), ++index) {
        qelcore::proplist::PropList& section = *sections.NewSubList(IndexedKey(kSectionPrefix, index));
        section.SetValue(kSectionNameKey, level->GetName());
        level->GetProperties(node, section, /*omitChoiceItems=*/true);
        if (childrenPending && level->CanHaveChildren()) {
            WriteChildren(node, *level, section);
            // Several levels may be able to have children. Written twice, the children would be
            // built twice, since the reader attaches those of each section.
            childrenPending = false;
        }
    }
    sections.SetValue(kCountKey, index);
}

} // namespace

UI_NodeArchive::UI_NodeArchive() = default;

UI_NodeArchive::UI_NodeArchive(const limner::SupplierInterface* supplier, bool noAutoLayout)
    : mNoAutoLayout(noAutoLayout)
{
    constexpr unsigned kMeasuringSize = 1;
    if (!supplier)
        return;
    // Without a supplier or a surface there is no drawing context, and AutoLayout is then handed a
    // null pointer.
    mMeasuringSurface.ResetFromSupplier(supplier, kMeasuringSize, kMeasuringSize, /*forScreen=*/true);
    if (mMeasuringSurface)
        mLimner = std::make_unique<limner::Limner>(supplier, mMeasuringSurface.Get());
}

UI_NodeArchive::~UI_NodeArchive()
{
    // The drawing context goes before its surface, the nodes before the list.
    mLimner.reset();
    mMeasuringSurface = {};
    mNodes.clear();
}

void UI_NodeArchive::BuildFromRootNode(UI_NodeTagPtr rootTag, const UI_NodeToIDMap*)
{
    Require(rootTag && rootTag->GetNode() && rootTag->GetAdapter());
    mPropList.Clear();
    mPropList.SetValue(kVersionKey, static_cast<std::uint32_t>(kFormatVersion));
    WriteNode(rootTag->GetNode(), *rootTag->GetAdapter(), *mPropList.NewSubList(kRootKey));
}

// Gives what BuildFromRootNode last wrote; building from a list or from XML does not fill
// mPropList.
StdString UI_NodeArchive::GetAsXML() const
{
    StdString xml;
    qelcore::proplist::utils::WritePropList(xml, mPropList);
    return xml;
}

// A build appends the children as they are finished and puts the root in front at the end. Null
// when no root could be made.
UI_NodePtr UI_NodeArchive::GetRootNode() const
{
    return mNodes.empty() ? nullptr : mNodes.front()->GetNode();
}

const StdString& UI_NodeArchive::GetIDPropertyName()
{
    static const StdString kIDPropertyName = "UI_Node_ID";
    return kIDPropertyName;
}

void FlipNodePositionsOnMac(UI_NodePtr, UI_NodePtr) {}

} // namespace qelui::ui
