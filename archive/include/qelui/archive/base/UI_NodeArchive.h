#pragma once

#include <qelui/archive/base/UI_NodeTag.h>
#include <qelui/core/proplist/PropList.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qelui::ui {

/// Makes the node of a host class named in an archive ("className") in place of the adapter's own class.
using UI_NodeFactory = std::function<UI_NodePtr(const UTF16String& className)>;
/// The nodes of a built tree by id. It points at nodes without owning them: they live as long as the tree.
using UI_NodeIDMap = std::map<StdString, UI_Node*>;
/// Accepted by the writer for symmetry with the builder; it writes nothing from it.
using UI_NodeToIDMap = std::map<const UI_Node*, StdString>;

/// A node tree as a property list, and in text form as that list's XML.
///
/// The writer (BuildFromRootNode) describes each node by its adapter's name, the host class name it was archived
/// as, and one section of properties for every level of its adapter chain, most derived first; a node's children
/// sit in the first section whose adapter can have them. The builder (BuildFromPropList, BuildFromXML) makes the
/// tree again and keeps a tag for every node it made, root first, so that the nodes keep their node-map entries for
/// as long as the archive lives.
///
/// Archives come from outside: malformed text raises the core library's error, and what cannot be built is skipped.
/// Main thread only.
class QELUI_API UI_NodeArchive : public RefCountedObject {
public:
    /// The list that holds a whole archive.
    using PropList = qelcore::proplist::PropList;
    /// The tags of the built nodes, which keep them alive and registered.
    using NodeTags = std::vector<UI_NodeTagPtr>;

    /// The format version that the writer stores under "UINodeArchive". The builder reads archives of any version.
    static constexpr unsigned long kFormatVersion = 1;

    /// An archive without a drawing supplier: the builder lays the root out without measuring anything.
    UI_NodeArchive();
    /// With a supplier, the builder lays the root out with a drawing context over a 1 x 1 surface of it.
    /// @param supplier makes the measuring context; null to measure nothing. It must outlive the archive.
    /// @param noAutoLayout skip laying out the built root.
    UI_NodeArchive(const limner::SupplierInterface* supplier, bool noAutoLayout);
    ~UI_NodeArchive() override;
    UI_NodeArchive(const UI_NodeArchive&) = delete;
    UI_NodeArchive& operator=(const UI_NodeArchive&) = delete;

    /// Replaces the archive's list by a description of the tree under the tag's node, which the tag's adapter
    /// describes; every other node by the adapter of its node-map entry. Children without an entry are left out.
    /// Errors of an adapter pass through, and the list then holds what was written before.
    void BuildFromRootNode(UI_NodeTagPtr rootTag, const UI_NodeToIDMap* idMap = nullptr);
    /// The XML text of the archive's list.
    StdString GetAsXML() const;
    /// What BuildFromRootNode wrote, or what the last build read; empty for a new archive.
    const PropList& GetPropList() const { return mPropList; }

    /// Builds the tree that `list` describes; the root is the first tag afterwards. Nodes with an id are entered in
    /// `idMap` under it; a later node of the same id replaces an earlier one. When an adapter or the factory raises,
    /// the error passes through and `idMap` is as it was before the call; afterwards it holds no node that the
    /// finished tree left out.
    void BuildFromPropList(const PropList& list, UI_NodeIDMap& idMap, const UI_NodeFactory& factory = {});

    /// What a build reads of a list besides the properties of the sections: the adapter of each node and section, and
    /// the order of sections and children. It views the list, which must outlive it unchanged, and holds while the
    /// registry of adapters stays as it was.
    class Plan;
    /// As above, for a list that is built again and again: the plan is worked out once, kept in `plan`, and worked
    /// out again when the registry of adapters has changed since.
    void BuildFromPropList(const PropList& list, std::shared_ptr<const Plan>& plan, UI_NodeIDMap& idMap,
                           const UI_NodeFactory& factory = {});
    /// Parses the text with the core library's reader, which raises for malformed text, and builds from it.
    void BuildFromXML(std::string_view xml, UI_NodeIDMap& idMap, const UI_NodeFactory& factory = {});

    /// The built nodes' tags: the root, then the others each after all of its descendants.
    NodeTags::const_iterator NodeBegin() const { return mNodes.begin(); }
    /// The end of the range that NodeBegin starts.
    NodeTags::const_iterator NodeEnd() const { return mNodes.end(); }
    /// The root, or null when nothing was built.
    UI_NodePtr GetRootNode() const;

    /// The key under which a node description carries an id for the id map: "UI_Node_ID".
    static const StdString& GetIDPropertyName();

private:
    class Reader;

    PropList mPropList;
    NodeTags mNodes;
    limner::SurfaceP mMeasuringSurface;
    std::unique_ptr<limner::Limner> mLimner;
    bool mNoAutoLayout = false;
};

/// A counted reference; the built nodes keep their node-map entries while the archive lives.
using UI_NodeArchivePtr = boost::intrusive_ptr<UI_NodeArchive>;

/// Mirrors a node's position within its parent on systems that lay out right to left by default; nothing to do here.
QELUI_API void FlipNodePositionsOnMac(UI_NodePtr node, UI_NodePtr parent);

} // namespace qelui::ui
