// A node's life, its place in the tree, its identity and its link to the theme.

#include <qelui/ui/node/UI_Node.h>

#include <qelui/core/utility/OwnHeap.h>
#include <qelui/drawing/limner/CacheInterface.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/input/UI_NodeTimerManager.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <new>

namespace qelui::ui {
namespace {

std::atomic<std::size_t> sLiveNodeCount = 0;
// Only ever rises, while the live count also falls in the destructor, so the difference between
// the two is the number of nodes destroyed so far.
std::atomic<std::size_t> sMadeNodeCount = 0;

using qelcore::utility::OwnHeap;

/// The heap of nodes, made with the first node.
OwnHeap& NodeHeap()
{
    static OwnHeap heap;
    return heap;
}

// The node itself is the last entry: for a node in P in root R the result is R, P, node. A node
// without a parent yields just itself.
template <class Node>
std::vector<Node*> PathFromRoot(Node* node)
{
    std::vector<Node*> path;
    for (; node; node = node->UI_GetParentNode())
        path.push_back(node);
    std::ranges::reverse(path);
    return path;
}

} // namespace

bool UI_Node::mDoDebugValidations = true;

UI_NodeBase::UI_NodeBase() = default;

UI_NodeBase::~UI_NodeBase()
{
    // Here, and not only in the container's destructor, so that the children's hooks still find a theme.
    DeleteChildrenForGood();
}

UI_Node::UI_Node()
{
    // A new node has no cache to drop, so it starts at the current seed, and
    // UI_InvalidateLimnerCache returns at once until some cache moves the seed on.
    if (const UI_NodeManager* manager = UI_NodeManager::GetConst())
        mCacheInvalidatedSeed = manager->GetLimnerCacheSeed();
    ++sLiveNodeCount;
    ++sMadeNodeCount;
}

UI_Node::~UI_Node()
{
    // The slot outlives the node; whoever reads through it afterwards finds null instead of a
    // dangling pointer.
    if (mWeakSlot)
        *mWeakSlot = nullptr;
    // There may be no manager any more, as when nodes die after it. While there is one, its bare
    // pointers to this node must go before the memory does.
    if (UI_NodeManager* manager = UI_NodeManager::Get())
        manager->ForgetNode(*this);
    --sLiveNodeCount;
}

// Pairs with operator delete below: both must use NodeHeap, since memory from one heap cannot be
// given back to another.
void* UI_Node::operator new(std::size_t bytes)
{
    return NodeHeap().Allocate(bytes);
}

void UI_Node::operator delete(void* node) noexcept
{
    NodeHeap().Free(node);
}

std::size_t UI_Node::GetLiveNodeCount()
{
    return sLiveNodeCount;
}

std::size_t UI_Node::GetMadeNodeCount()
{
    return sMadeNodeCount;
}

void UI_Node::TurnOffDebugValidations()
{
    mDoDebugValidations = false;
}

bool UI_Node::IsANode() const
{
    return true;
}

bool UI_Node::UI_IsSubView() const
{
    return false;
}

UI_Node* UI_Node::UI_GetRootNode()
{
    UI_Node* root = this;
    while (UI_Node* parent = root->UI_GetParentNode())
        root = parent;
    return root;
}

const UI_Node* UI_Node::UI_GetRootNode() const
{
    return const_cast<UI_Node*>(this)->UI_GetRootNode();
}

// The topmost node may itself lie in a container that is not a node, and then that container is
// the answer. A node with no parent gets null, not itself.
UI_Container* UI_Node::UI_GetRootContainer()
{
    if (!mParent)
        return nullptr;
    UI_Node* root = UI_GetRootNode();
    return root->mParent ? root->mParent : root;
}

const UI_Container* UI_Node::UI_GetRootContainer() const
{
    return const_cast<UI_Node*>(this)->UI_GetRootContainer();
}

namespace {

/// Whether the node is a window or lies in one.
bool IsInAWindow(const UI_Node& node)
{
    return node.UI_ReceivesEventsFromOS() || node.UI_GetParentEventRecipientNode();
}

} // namespace

// Starts at the parent, so a window gets the window around it or null, never itself. IsInAWindow
// therefore tests the node separately.
UI_Node* UI_Node::UI_GetParentEventRecipientNode()
{
    UI_Node* ancestor = UI_GetParentNode();
    while (ancestor && !ancestor->UI_ReceivesEventsFromOS())
        ancestor = ancestor->UI_GetParentNode();
    return ancestor;
}

const UI_Node* UI_Node::UI_GetParentEventRecipientNode() const
{
    return const_cast<UI_Node*>(this)->UI_GetParentEventRecipientNode();
}

std::vector<UI_Node*> UI_Node::UI_GetNodeParents()
{
    return PathFromRoot(this);
}

std::vector<const UI_Node*> UI_Node::UI_GetNodeParents() const
{
    return PathFromRoot(this);
}

// True at any depth below the ancestor, but false for the node itself.
bool UI_Node::UI_IsChildOf(const UI_Node& ancestor) const
{
    for (const UI_Node* node = UI_GetParentNode(); node; node = node->UI_GetParentNode()) {
        if (node == &ancestor)
            return true;
    }
    return false;
}

bool UI_Node::UI_IsChild(UI_NodePtr node) const
{
    return node && node->UI_IsChildOf(*this);
}

void UI_Node::UI_SetParent(UI_Container* parent)
{
    // The theme hooks run from here may release the last outside reference to this node.
    const KeepAlive keepAlive(this);
    if (mParent) {
        // Even when a theme hook raises, no timer may stay behind in the old window.
        const ScExit removeTimers([this] {
            UI_Node* oldParent = UI_GetParentNode();
            if (UI_NodeTimerManager* timers = oldParent ? oldParent->UI_GetTimerManager() : nullptr)
                RemoveSubtreeTimers(*timers);
        });
        // Runs while mParent is still the old one. The guard above ends with this block, also
        // before the assignment, because RemoveSubtreeTimers finds the old window's timer manager
        // through the parent chain.
        UI_ResetThemeSupplier();
    }

    mParent = parent;
    UI_Node* parentNode = UI_GetParentNode();
    // The new ancestors have to learn of a watch that was set below while this subtree hung
    // elsewhere or nowhere.
    if (mTransformWatchedBelow && parentNode)
        parentNode->MarkTransformWatched();
    // Without a parent node the subtree counts as having an enabled parent, so a detached node
    // does not stay disabled on account of its old one.
    UI_DispatchParentDisabledChange(/*skipSelf=*/false, parentNode && parentNode->UI_IsDisabled());
}

void UI_Node::RemoveSubtreeTimers(UI_NodeTimerManager& timers)
{
    // Skips a node whose timers belong to another manager, as a node below a nested window may
    // have; those timers stay valid when the outer subtree moves.
    if (!mInstalledTimers.empty() && UI_GetTimerManager() == &timers)
        timers.RemoveAllTimers(this, &mInstalledTimers);
    for (const UI_NodePtr& child : Children())
        child->RemoveSubtreeTimers(timers);
}

void UI_Node::ChildAdded(UI_NodePtr child)
{
    UI_Container::ChildAdded(child);
    // A view changes only the pixels that it covers, and none while it is hidden; a native child leaves the rest.
    if (child->UI_IsSubView())
        child->UI_Invalidate();
    else
        UI_Invalidate();
    child->UI_SetThemeSupplier(IsActiveThemeOwner() ? GetSharedThemeSupplier() : UI_GetThemeSupplier());
    // A subtree that joins a node in a window joins that window, whichever of its ancestors the node is.
    if (IsInAWindow(*this))
        child->UI_DispatchNodeChange(NodeChange::Window);
}

// Removing one child repaints at once. While several go, the areas are only gathered here, and
// SeveralChildrenRemoved repaints them together.
void UI_Node::ChildRemoved(UI_NodePtr child)
{
    UI_Container::ChildRemoved(child);
    const bool several = IsRemovingSeveralChildren();
    if (!child->UI_IsSubView()) {
        if (several)
            mRemovedNativeChild = true;
        else
            UI_Invalidate();
    } else if (child->UI_IsShown()) {
        // Taken from the child's own matrix and bounds, which it still has after leaving. A hidden
        // view covered nothing and needs no repaint.
        const Rect32 covered =
            limner::RoundToIntegerRect(child->UI_GetSelfToParentMatrix().Map(child->UI_GetLocalRectF()));
        if (several)
            mCoverOfRemoved = mCoverOfRemoved ? mCoverOfRemoved->Union(covered) : covered;
        else
            UI_Invalidate(&covered);
    }
    if (!child->mParent) // Else a hook has put it elsewhere, and it has that place's theme.
        child->UI_ResetThemeSupplier();
    if (IsInAWindow(*this))
        child->UI_DispatchNodeChange(NodeChange::Window);
}

void UI_Node::SeveralChildrenRemoved()
{
    UI_Container::SeveralChildrenRemoved();
    // Both records are emptied before any repaint, so the next removal starts afresh. One native
    // child among those removed repaints the whole node, which makes the gathered rectangle
    // needless.
    const std::optional<Rect32> covered = std::exchange(mCoverOfRemoved, std::nullopt);
    if (std::exchange(mRemovedNativeChild, false))
        UI_Invalidate();
    else if (covered)
        UI_Invalidate(&*covered);
}

void UI_Node::ChildOrderChanged()
{
    UI_Container::ChildOrderChanged();
    UI_Invalidate();
}

// Looks at direct children only and stops at the first match, so with duplicate IDs the earlier
// child wins. With no match it returns ChildEnd(), which UI_ChildGetFromID turns into null.
UI_Container::iterator UI_Node::UI_ChildFindFromID(const StdString& id)
{
    return std::find_if(ChildBegin(), ChildEnd(), [&](const UI_NodePtr& child) { return child->mNodeID == id; });
}

UI_Container::const_iterator UI_Node::UI_ChildFindFromID(const StdString& id) const
{
    return const_cast<UI_Node*>(this)->UI_ChildFindFromID(id);
}

UI_NodePtr UI_Node::UI_ChildGetFromID(const StdString& id)
{
    const auto position = UI_ChildFindFromID(id);
    return position != ChildEnd() ? *position : nullptr;
}

UI_ConstNodePtr UI_Node::UI_ChildGetFromID(const StdString& id) const
{
    return const_cast<UI_Node*>(this)->UI_ChildGetFromID(id);
}

void UI_Node::SetUserData(const boost::any& data)
{
    mUserData = data;
}

const boost::any& UI_Node::GetUserData() const
{
    return mUserData;
}

void UI_Node::UI_SetTabOrderWeight(std::size_t weight)
{
    // The exchange yields the old weight, so setting the same weight again keeps the parent's
    // focus order. A node without a parent has no order to clear.
    if (std::exchange(mTabOrderWeight, weight) != weight && mParent)
        mParent->ClearFocusOrder();
}

void UI_Node::UI_SetMnemonicDisplay(bool) {}

void UI_Node::UI_SetDropTarget(datatransfer::OS_DropTarget*) {}

void UI_Node::UI_SetThemeSupplier(ThemeSupplier supplier)
{
    // A node that owns an active theme ignores the supplier handed down and keeps its own shared
    // one. If that is already set, the walk ends here and the subtree is left untouched.
    if (IsActiveThemeOwner()) {
        supplier = GetSharedThemeSupplier();
        if (supplier == UI_GetThemeSupplier())
            return;
    }

    const KeepAlive keepAlive(this);
    ThemeClient::UI_SetThemeSupplier(std::move(supplier));
    // Asked anew for each child, since a hook may have moved this node.
    ForEachChild([this](UI_Node& child) { child.UI_SetThemeSupplier(UI_GetThemeSupplier()); });
}

void UI_Node::UI_ThemeUpdated(ThemeUpdateFlags flags)
{
    const KeepAlive keepAlive(this);
    if (flags.Test(kThemeUpdateRedraw))
        UI_Invalidate();
    // The flags go down unchanged, so each child repeats the same choice. Without
    // kThemeUpdateChildren the update stops at this node.
    if (flags.Test(kThemeUpdateChildren))
        ForEachChild([flags](UI_Node& child) { child.UI_ThemeUpdated(flags); });
}

} // namespace qelui::ui
