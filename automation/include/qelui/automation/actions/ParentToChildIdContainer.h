#pragma once

#include <qelui/platform/Api.h>
#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>

#include <qelui/core/proplist/PropList.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace qelui::automateui {

/// One step of a node path: how the node relates to the step before it, its node id, and which of the siblings
/// that share that id it is.
class QELUI_API ChildIdentifier {
public:
    /// How a step's node is found from the node of the step before.
    enum ChildType : std::int32_t {
        kTopLevel = 0, ///< The first step: a window without parent that is no dialog of another window.
        kChild = 1,    ///< A child of the previous step's node.
        kDialog = 2,   ///< A dialog owned by the previous step's window; resolved as those it owns with the id,
                       ///< else as any window with the id.
        kParent = 3,   ///< The parent of the previous step's node; never recorded.
    };

    /// Not determined.
    static constexpr std::int32_t kUnknownIndex = -1;
    /// The id is unique among the node's siblings.
    static constexpr std::int32_t kUniqueIndex = 0;

    ChildIdentifier() = default;
    /// A step of `childType`, matching nodes whose id is `id`, and the `idIndex`-th of those (see
    /// DetermineIdIndexForNode).
    ChildIdentifier(ChildType childType, StdString id, std::int32_t idIndex);

    /// The node id that the step matches.
    const StdString& GetID() const { return mID; }
    /// An empty id matches nodes without an id.
    void SetID(const StdString& id) { mID = id; }
    /// How the step's node relates to the previous step's node.
    ChildType GetChildType() const { return mChildType; }
    /// Takes effect at the next lookup.
    void SetChildType(ChildType childType) { mChildType = childType; }
    /// The rank among siblings with the same id: kUniqueIndex, a rank from 1, or kUnknownIndex.
    std::int32_t GetIdIndex() const { return mIdIndex; }
    /// Whether a lookup requires the rank is up to its IndexEnforcement.
    void SetIdIndex(std::int32_t idIndex) { mIdIndex = idIndex; }

    /// Equal when type, id and rank are all equal.
    bool operator==(const ChildIdentifier& other) const = default;

    /// The node's rank among its parent's children with its id, in reading order (top, then left, then width, then
    /// height, then the order of the children), from 1; 0 when no sibling shares the id. The node must have a parent.
    /// Siblings that lie one over the other, as the pages of a paged dialog do, thus have ranks of their own.
    static std::int32_t DetermineIdIndexForNode(ui::UI_NodePtr node);

private:
    ChildType mChildType = kTopLevel;
    StdString mID;
    std::int32_t mIdIndex = kUnknownIndex;
};

/// A path of identifiers from a top-level window down to a node, by which a recorded action finds its node again
/// in a later run. Dialogs are reached through the windows that own them.
class QELUI_API ParentToChildIdContainer : public std::deque<ChildIdentifier> {
public:
    /// How the IdIndex of a step is used when the path is resolved.
    enum IndexEnforcement : std::int32_t {
        kIgnoreIndex = 0,
        kRequireIndex = 1,
        /// Match by index, and by id alone while nothing at all has matched. Every lookup of the system uses it.
        kPreferIndex = 2,
    };

    ParentToChildIdContainer() = default;
    /// The path from `node` up to `stopNode`; see Initialize.
    ParentToChildIdContainer(ui::UI_NodePtr node, ui::UI_NodePtr stopNode);

    /// Rebuilds the path from `node` up to, and without, `stopNode`; a null stop node goes up to the top window.
    void Initialize(ui::UI_NodePtr node, ui::UI_NodePtr stopNode);

    /// Replaces the list by a "Node-nn" sub-list for each step.
    bool Serialize(qelcore::proplist::PropList& list) const;
    /// Reads the steps up to the first missing one. A step without relationship or id ends the path with false.
    bool Deserialize(const qelcore::proplist::PropList& list);

    /// The one node that the path names, or null for none or several. With a start node the path is resolved
    /// from that node (a path built with it as stop node); else from the windows with the first step's id.
    ui::UI_NodePtr GetNode(ui::UI_NodePtr startNode, IndexEnforcement enforcement) const;
    /// GetNode from the windows, as a played step finds its node. A path that names several nodes is said in the
    /// debug trace: its step plays nothing.
    ui::UI_NodePtr GetNodeToPlay() const;
    /// How many nodes the path names, resolved as GetNode resolves it from the windows; 1 for a path that does its
    /// work.
    std::size_t CountNamedNodes() const;
    /// The steps as a line of text for reports, such as "Main > Settings (dialog) > Wrap".
    StdString Describe() const;

    /// Equal when they have the same steps in the same order.
    bool operator==(const ParentToChildIdContainer& other) const = default;

protected:
    /// Puts the node's step in front and answers the node of the step above it, or null at the top.
    ui::UI_NodePtr InsertUniqueIDForSingleNode(ui::UI_NodePtr node);
    /// Replaces `roots` by the windows whose id is the first step's; empty for an empty path.
    void GetRootNodes(std::vector<ui::UI_NodePtr>& roots) const;
    /// Every distinct node that the path reaches, each once.
    void GetAllMatchingNodes(std::vector<ui::UI_NodePtr>& result, ui::UI_NodePtr startNode,
                             IndexEnforcement enforcement) const;
    /// Matches the path from `position` on below `node`, adding to `result`. It walks without recursion, and
    /// visits each node at each position once.
    void GetAllMatchingNodesRecursive(ui::UI_NodePtr node, std::vector<ui::UI_NodePtr>& result, std::size_t position,
                                      IndexEnforcement enforcement) const;
};

} // namespace qelui::automateui
