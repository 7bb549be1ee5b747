#include <qelui/automation/actions/ParentToChildIdContainer.h>

#include <qelui/controls/dialog_host/OS_Dialog.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/ui/node/UI_Node.h>
#include <qelui/ui/window/OS_Window.h>

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <algorithm>
#include <string>
#include <tuple>

namespace qelui::automateui {

using qelcore::proplist::PropList;
using ui::UI_Node;
using ui::UI_NodePtr;

namespace {

constexpr std::size_t kNodeKeyDigits = 2;
constexpr char kRelationshipKey[] = "Relationship";
constexpr char kIDKey[] = "ID";
constexpr char kIdIndexKey[] = "IdIndex";

/// "Node-01" ... "Node-09", "Node-10", "Node-100".
StdString NodeKey(std::size_t step)
{
    const std::string number = std::to_string(step);
    return "Node-" + std::string(number.size() < kNodeKeyDigits ? kNodeKeyDigits - number.size() : 0, '0') + number;
}

/// Reading order of siblings: top, then left, then width, then height, and among siblings with all four alike, such as
/// the pages of a paged dialog, which lie one over the other, the order of the children, which a host that builds the
/// same tree keeps from one run to the next.
auto ReadingOrder(const UI_Node& node, std::size_t childPosition)
{
    const RectF rect = node.UI_GetLocalRectF(/*inParent=*/true);
    return std::make_tuple(rect.y, rect.x, rect.width, rect.height, childPosition);
}

/// The child of `parent` with the id whose IdIndex is `idIndex`, or null. Every sibling has a rank of its own, so the
/// one at a rank is found by partial ordering, without ranking all of them.
UI_NodePtr SiblingAtIdIndex(const UI_Node& parent, const StdString& id, std::int32_t idIndex)
{
    using Order = decltype(ReadingOrder(parent, 0));
    std::vector<std::pair<Order, UI_NodePtr>> siblings;
    std::size_t position = 0;
    for (const UI_NodePtr& child : parent.Children()) {
        if (child && child->UI_GetNodeID() == id)
            siblings.emplace_back(ReadingOrder(*child, position), child);
        ++position;
    }
    if (siblings.size() == 1)
        return idIndex == ChildIdentifier::kUniqueIndex ? siblings.front().second : nullptr;
    if (idIndex < 1 || static_cast<std::size_t>(idIndex) > siblings.size())
        return nullptr;
    const auto at = siblings.begin() + (idIndex - 1);
    std::nth_element(siblings.begin(), at, siblings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return at->second;
}

std::vector<UI_NodePtr> WindowsWithID(const StdString& id)
{
    std::vector<ui::OS_WindowPtr> windows;
    ui::OS_Window::UI_FindAllWindowsMatchingID(id, windows);
    return {windows.begin(), windows.end()};
}

/// The dialogs with the id that `owner` owns, as the step was recorded; when it owns none, every other window with the
/// id, wherever it is. A dialog over a dialog of the same id, the rule with dialogs made by one function, thus names
/// the inner one alone and not both; and before the inner one opens it names none, not the owner itself.
std::vector<UI_NodePtr> DialogsWithID(const UI_Node& owner, const StdString& id)
{
    std::vector<UI_NodePtr> windows = WindowsWithID(id);
    std::erase_if(windows, [&](const UI_NodePtr& window) { return window.get() == &owner; });
    std::vector<UI_NodePtr> owned;
    for (const UI_NodePtr& window : windows)
        if (const auto* dialog = dynamic_cast<const ui::OS_Dialog*>(window.get());
            dialog && dialog->GetDialogParent() == &owner)
            owned.push_back(window);
    return owned.empty() ? windows : owned;
}

} // namespace

ChildIdentifier::ChildIdentifier(ChildType childType, StdString id, std::int32_t idIndex)
    : mChildType(childType), mID(std::move(id)), mIdIndex(idIndex)
{}

std::int32_t ChildIdentifier::DetermineIdIndexForNode(UI_NodePtr node)
{
    const UI_Node* parent = node ? node->UI_GetParentNode() : nullptr;
    if (!parent)
        return kUnknownIndex;
    const StdString id = node->UI_GetNodeID();
    const auto& children = parent->Children();
    const auto own = std::find(children.begin(), children.end(), node);
    const auto order = ReadingOrder(*node, static_cast<std::size_t>(own - children.begin()));
    bool shared = false;
    std::int32_t index = 1;
    std::size_t position = 0;
    for (const UI_NodePtr& sibling : children) {
        const std::size_t at = position++;
        if (!sibling || sibling == node || sibling->UI_GetNodeID() != id)
            continue;
        shared = true;
        if (ReadingOrder(*sibling, at) < order)
            ++index;
    }
    return shared ? index : kUniqueIndex;
}

ParentToChildIdContainer::ParentToChildIdContainer(UI_NodePtr node, UI_NodePtr stopNode)
{
    Initialize(std::move(node), std::move(stopNode));
}

void ParentToChildIdContainer::Initialize(UI_NodePtr node, UI_NodePtr stopNode)
{
    clear();
    while (node && node != stopNode)
        node = InsertUniqueIDForSingleNode(node);
}

UI_NodePtr ParentToChildIdContainer::InsertUniqueIDForSingleNode(UI_NodePtr node)
{
    if (UI_NodePtr parent = node->UI_GetParentNode()) {
        emplace_front(ChildIdentifier::kChild, node->UI_GetNodeID(), ChildIdentifier::DetermineIdIndexForNode(node));
        return parent;
    }
    if (const auto* dialog = dynamic_cast<const ui::OS_Dialog*>(node.get()))
        if (UI_NodePtr owner = dialog->GetDialogParent(); owner && dynamic_cast<ui::OS_Window*>(owner.get())) {
            emplace_front(ChildIdentifier::kDialog, node->UI_GetNodeID(), ChildIdentifier::kUnknownIndex);
            return owner;
        }
    emplace_front(ChildIdentifier::kTopLevel, node->UI_GetNodeID(), ChildIdentifier::kUnknownIndex);
    return nullptr;
}

bool ParentToChildIdContainer::Serialize(PropList& list) const
{
    list.Clear();
    std::size_t step = 0;
    for (const ChildIdentifier& identifier : *this) {
        PropList* sub = list.NewSubList(NodeKey(++step));
        if (!sub)
            return false;
        sub->SetValue(kRelationshipKey, static_cast<std::int32_t>(identifier.GetChildType()));
        sub->SetValue(kIDKey, identifier.GetID());
        sub->SetValue(kIdIndexKey, identifier.GetIdIndex());
    }
    return true;
}

bool ParentToChildIdContainer::Deserialize(const PropList& list)
{
    clear();
    for (std::size_t step = 1;; ++step) {
        const PropList* sub = list.GetSubList(NodeKey(step));
        if (!sub)
            return true;
        std::int32_t relationship = 0;
        StdString id;
        std::int32_t idIndex = ChildIdentifier::kUnknownIndex;
        if (!sub->GetValue(kRelationshipKey, relationship) || !sub->GetValue(kIDKey, id))
            return false;
        sub->GetValue(kIdIndexKey, idIndex);
        emplace_back(static_cast<ChildIdentifier::ChildType>(relationship), std::move(id), idIndex);
    }
}

UI_NodePtr ParentToChildIdContainer::GetNode(UI_NodePtr startNode, IndexEnforcement enforcement) const
{
    std::vector<UI_NodePtr> matches;
    GetAllMatchingNodes(matches, std::move(startNode), enforcement);
    return matches.size() == 1 ? matches.front() : nullptr;
}

UI_NodePtr ParentToChildIdContainer::GetNodeToPlay() const
{
    std::vector<UI_NodePtr> matches;
    GetAllMatchingNodes(matches, nullptr, kPreferIndex);
    if (matches.size() > 1)
        qelcore::debug::DebugTrace("A played step is skipped: its path " + Describe() + " names " +
                                   std::to_string(matches.size()) + " nodes.\n");
    return matches.size() == 1 ? matches.front() : nullptr;
}

std::size_t ParentToChildIdContainer::CountNamedNodes() const
{
    std::vector<UI_NodePtr> matches;
    GetAllMatchingNodes(matches, nullptr, kPreferIndex);
    return matches.size();
}

StdString ParentToChildIdContainer::Describe() const
{
    StdString text;
    for (const ChildIdentifier& step : *this) {
        if (!text.empty())
            text += " > ";
        text += step.GetID().empty() ? StdString("(no id)") : step.GetID();
        if (step.GetChildType() == ChildIdentifier::kDialog)
            text += " (dialog)";
        else if (step.GetChildType() == ChildIdentifier::kParent)
            text += " (parent)";
        if (step.GetIdIndex() > ChildIdentifier::kUniqueIndex)
            text += " #" + std::to_string(step.GetIdIndex());
    }
    return text;
}

void ParentToChildIdContainer::GetRootNodes(std::vector<UI_NodePtr>& roots) const
{
    roots.clear();
    if (!empty())
        roots = WindowsWithID(front().GetID());
}

void ParentToChildIdContainer::GetAllMatchingNodes(std::vector<UI_NodePtr>& result, UI_NodePtr startNode,
                                                   IndexEnforcement enforcement) const
{
    result.clear();
    if (startNode) {
        GetAllMatchingNodesRecursive(startNode, result, 0, enforcement);
        return;
    }
    std::vector<UI_NodePtr> roots;
    GetRootNodes(roots);
    for (const UI_NodePtr& root : roots)
        GetAllMatchingNodesRecursive(root, result, 1, enforcement);
}

void ParentToChildIdContainer::GetAllMatchingNodesRecursive(UI_NodePtr node, std::vector<UI_NodePtr>& result,
                                                            std::size_t position, IndexEnforcement enforcement) const
{
    // A depth-first walk in the order of the plain recursion, with its own stack. A step of type 1 first follows
    // the children that match by index and then, once those are done and while nothing at all has matched, every
    // child with the id: the frame keeps that second stage.
    // Most steps have one or two candidates, and a long path keeps a frame a step: no allocation for those.
    using Candidates = boost::container::small_vector<UI_NodePtr, 2>;
    struct Frame {
        std::size_t position;
        Candidates next;
        std::size_t taken = 0;
        bool fallbackPending = false;
    };
    struct VisitHash {
        std::size_t operator()(const std::pair<const UI_Node*, std::size_t>& visit) const noexcept
        {
            return std::hash<const UI_Node*>()(visit.first) ^ (visit.second * 0x9E3779B97F4A7C15ull);
        }
    };
    boost::unordered_flat_set<std::pair<const UI_Node*, std::size_t>, VisitHash> visited;
    boost::unordered_flat_set<const UI_Node*> found;
    for (const UI_NodePtr& earlier : result)
        found.insert(earlier.get());
    std::vector<Frame> stack;

    const auto enter = [&](const UI_NodePtr& at, std::size_t atPosition) {
        if (!at || !visited.emplace(at.get(), atPosition).second)
            return;
        if (atPosition >= size()) {
            if (found.insert(at.get()).second)
                result.push_back(at);
            return;
        }
        const ChildIdentifier& step = (*this)[atPosition];
        Frame frame{atPosition, {}};
        switch (step.GetChildType()) {
        case ChildIdentifier::kChild:
            if (step.GetIdIndex() != ChildIdentifier::kUnknownIndex && enforcement != kIgnoreIndex) {
                if (UI_NodePtr child = SiblingAtIdIndex(*at, step.GetID(), step.GetIdIndex()))
                    frame.next.push_back(std::move(child));
                frame.fallbackPending = enforcement != kRequireIndex;
            } else {
                frame.fallbackPending = true;
            }
            if (frame.fallbackPending)
                frame.next.insert(frame.next.begin(), at); // the parent, kept for the fallback stage
            break;
        case ChildIdentifier::kDialog:
            for (UI_NodePtr& window : DialogsWithID(*at, step.GetID()))
                frame.next.push_back(std::move(window));
            break;
        case ChildIdentifier::kParent:
            if (UI_NodePtr parent = at->UI_GetParentNode())
                frame.next.push_back(parent);
            break;
        default:
            return;
        }
        if (frame.fallbackPending)
            frame.taken = 1;
        stack.push_back(std::move(frame));
    };

    enter(node, position);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.taken < frame.next.size()) {
            UI_NodePtr candidate = frame.next[frame.taken++];
            enter(candidate, frame.position + 1);
            continue;
        }
        if (frame.fallbackPending) {
            frame.fallbackPending = false;
            if (result.empty()) {
                const UI_NodePtr parent = frame.next.front();
                const StdString& id = (*this)[frame.position].GetID();
                Candidates children{parent};
                for (const UI_NodePtr& child : parent->Children())
                    if (child && child->UI_GetNodeID() == id)
                        children.push_back(child);
                frame.next = std::move(children);
                frame.taken = 1;
                continue;
            }
        }
        stack.pop_back();
    }
}

} // namespace qelui::automateui
