#include <qelui/ui/node/UI_Container.h>

#include <qelui/ui/node/UI_Node.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/node/UI_SubView.h>

#include "window/WindowsLeaving.h"

#include <qelui/core/utility/ReleaseLastFirst.h>

#include <boost/container/small_vector.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qelui::ui {
namespace {

constexpr int kNoIndex = -1;
/// Within this distance of the origin a float's step is at most 1/1024 of a pixel, which no pixel shows: a point found
/// in floats there is where the pixels are. Beyond it, as in a content longer than that, it is found exactly.
constexpr float kFloatExactSpan = 8192;
/// The references to a child that the list and a removal's own pointer hold, when nobody else holds the child.
constexpr std::int32_t kReferencesOfListAndRemoval = 2;
/// A removal of several children keeps its list of them, and the marks of their places, off the heap up to these
/// sizes: a row's cells leaving a page of rows' cells and buttons, as a scrolled tree has them, takes no allocation.
constexpr std::size_t kFewLeaving = 8;
constexpr std::size_t kFewChildren = 256;

/// Moves the focus, the mouse-over state and the like from a child that is about to leave to its parent.
void HandOverInteraction(const UI_Node& child, UI_Node* parent)
{
    if (UI_NodeManager* manager = UI_NodeManager::Get())
        manager->ReplaceInAllCachedNodes(&child, parent, /*includeChildren=*/true);
}

} // namespace

UI_Container::UI_Container() = default;

UI_Container::~UI_Container()
{
    DeleteChildrenForGood();
}

bool UI_Container::IsANode() const
{
    return false;
}

UI_Node* UI_Container::GetAsANode()
{
    return IsANode() ? static_cast<UI_Node*>(this) : nullptr;
}

const UI_Node* UI_Container::GetAsANode() const
{
    return const_cast<UI_Container*>(this)->GetAsANode();
}

void UI_Container::SetThemeName(const UTF16String& name, bool refreshAll)
{
    constexpr ThemeUpdateFlags kWholeSubtree = kThemeUpdateRedraw | kThemeUpdateChildren;

    UI_Node* node = GetAsANode();
    const KeepAlive keepAlive(node);
    if (node)
        node->UI_SetThemeSupplier(GetSharedThemeSupplier());
    ThemeOwner::SetThemeName(name, refreshAll);

    if (node) {
        node->UI_ThemeUpdated(refreshAll ? kWholeSubtree : kThemeUpdateRedraw);
    } else if (refreshAll) {
        for (const UI_NodePtr& child : UI_NodeList(mChildren))
            child->UI_ThemeUpdated(kWholeSubtree);
    }
}

UI_NodePtr UI_Container::ChildGet(std::size_t index)
{
    Require(index < mChildren.size());
    return mChildren[index];
}

UI_ConstNodePtr UI_Container::ChildGet(std::size_t index) const
{
    return const_cast<UI_Container*>(this)->ChildGet(index);
}

UI_Container::iterator UI_Container::ChildFind(const UI_NodePtr& child)
{
    if (!child || child->mParent != this)
        return mChildren.end();

    // The stored index is only wrong inside the hooks that adding and removing call.
    const auto index = static_cast<std::size_t>(child->mIndex);
    if (index < mChildren.size() && mChildren[index] == child)
        return mChildren.begin() + child->mIndex;
    return std::ranges::find(mChildren, child);
}

UI_Container::const_iterator UI_Container::ChildFind(const UI_NodePtr& child) const
{
    return const_cast<UI_Container*>(this)->ChildFind(child);
}

std::pair<bool, UI_Container::reverse_iterator> UI_Container::GetChildHit(bool recursive, bool skipOSChildren,
                                                                          PointF* point)
{
    Require(point);
    PointT<double> exact(*point);
    const auto hit = GetChildHit(recursive, skipOSChildren, &exact);
    if (hit.first)
        *point = PointF(exact);
    return hit;
}

std::pair<bool, UI_Container::reverse_iterator> UI_Container::GetChildHit(bool recursive, bool skipOSChildren,
                                                                          PointT<double>* point)
{
    Require(point);
    // Where a float holds the point, the children's places and the point in them, as everywhere but far down a long
    // content, the search goes in floats, as it always did, and costs little more for each child.
    const PointF heldPoint(*point);
    const UI_Node* const self = GetAsANode();
    const bool exactFromHere =
        PointT<double>(heldPoint) != *point ||
        (self && self->UI_IsSubView() && static_cast<const UI_SubView*>(self)->UI_IsChildrenMatrixBeyondFloat());
    for (auto position = mChildren.rbegin(); position != mChildren.rend(); ++position) {
        UI_Node& child = **position;
        if ((skipOSChildren && child.UI_ReceivesEventsFromOS()) || !child.UI_IsShown())
            continue;
        const auto* const view = child.UI_IsSubView() ? static_cast<const UI_SubView*>(&child) : nullptr;
        const bool inFloats = !exactFromHere && !(view && view->UI_IsFrameBeyondFloat());
        const PointF heldInChild = inFloats ? child.UI_ParentToLocalF(heldPoint) : PointF();
        PointT<double> inChild;
        bool hit = false;
        if (inFloats && std::abs(heldInChild.x) < kFloatExactSpan && std::abs(heldInChild.y) < kFloatExactSpan) {
            inChild = PointT<double>(heldInChild);
            hit = child.UI_HitTest(heldInChild);
        } else {
            inChild = child.UI_ParentToLocalExactly(*point);
            hit = view ? view->UI_HitTestExactly(inChild) : child.UI_HitTest(PointF(inChild));
        }
        if (!hit)
            continue;

        *point = inChild;
        if (recursive) {
            if (const auto deeper = child.GetChildHit(recursive, skipOSChildren, point); deeper.first)
                return deeper;
        }
        return {true, position};
    }
    return {false, mChildren.rend()};
}

std::pair<bool, UI_Container::const_reverse_iterator> UI_Container::GetChildHit(bool recursive, bool skipOSChildren,
                                                                                PointF* point) const
{
    return const_cast<UI_Container*>(this)->GetChildHit(recursive, skipOSChildren, point);
}

void UI_Container::PrepareToAdopt(const UI_NodePtr& child)
{
    const UI_Node* node = GetAsANode();
    Require(child && child != node && !(node && node->UI_IsChildOf(*child)));

    if (UI_Container* previous = child->mParent) {
        if (const auto position = previous->ChildFind(child); position != previous->ChildEnd())
            previous->ChildRemove(position);
    }
}

void UI_Container::ChildPushBack(UI_NodePtr child)
{
    const KeepAlive keepAlive(GetAsANode());
    PrepareToAdopt(child);

    child->UI_SetParent(this);
    if (child->mParent != this) // One of its hooks has put it elsewhere.
        return;
    child->mIndex = boost::numeric_cast<int>(mChildren.size());
    mChildren.push_back(child);
    ClearFocusOrder();
    ChildAdded(std::move(child));
}

UI_Container::iterator UI_Container::ChildInsert(iterator position, UI_NodePtr child)
{
    return ChildInsert(static_cast<std::size_t>(position - mChildren.begin()), std::move(child));
}

UI_Container::iterator UI_Container::ChildInsert(std::size_t index, UI_NodePtr child)
{
    Require(index <= mChildren.size());
    const KeepAlive keepAlive(GetAsANode());
    if (const auto present = ChildFind(child); present < mChildren.begin() + index)
        --index;
    PrepareToAdopt(child);

    const auto place = [&] { return mChildren.begin() + std::min(index, mChildren.size()); };
    mChildren.insert(place(), child);
    {
        const ScExit renumber([&] { UpdateIndicesToEnd(place()); });
        child->UI_SetParent(this);
    }
    if (child->mParent == this)
        ChildAdded(child);
    return ChildFind(child);
}

void UI_Container::ChildRemove(UI_NodePtr child)
{
    if (ChildFind(child) == mChildren.end())
        return;
    const KeepAlive keepAlive(GetAsANode());
    // A child that nobody else holds dies with its removal, and its windows with it where they stand.
    std::optional<ScWindowsLeaving> windowsWait;
    if (child->GetRefCount() == kReferencesOfListAndRemoval)
        windowsWait.emplace();
    HandOverInteraction(*child, GetAsANode());

    // The focus hooks may have changed the children.
    if (const auto position = ChildFind(child); position != mChildren.end())
        ChildRemove(position);
    child.reset();
}

UI_NodePtr UI_Container::ChildRemove(iterator position)
{
    Require(position >= mChildren.begin() && position < mChildren.end());
    const KeepAlive keepAlive(GetAsANode());
    UI_NodePtr child = *position;
    UpdateIndicesToEnd(mChildren.erase(position));
    Unlink(child);
    return child;
}

void UI_Container::ChildRemove(std::span<const UI_NodePtr> children)
{
    const KeepAlive keepAlive(GetAsANode());
    for (const UI_NodePtr& child : children) {
        if (ChildFind(child) != mChildren.end())
            HandOverInteraction(*child, GetAsANode());
    }
    // The focus hooks may have changed the children: those that are still here leave, in the order given. Each is
    // found by its index and marked at its place, so that the list closes up in one pass from the first place that
    // empties, whatever the number of children, and those that stay are renumbered as they move up.
    boost::container::small_vector<UI_NodePtr, kFewLeaving> leaving;
    leaving.reserve(children.size());
    boost::container::small_vector<bool, kFewChildren> leaves(mChildren.size(), false);
    std::size_t first = mChildren.size();
    for (const UI_NodePtr& child : children) {
        const auto position = ChildFind(child);
        if (position == mChildren.end())
            continue;
        const auto place = static_cast<std::size_t>(position - mChildren.begin());
        if (leaves[place])
            continue;
        leaves[place] = true;
        first = std::min(first, place);
        leaving.push_back(child);
    }
    if (leaving.empty())
        return;
    std::size_t kept = first;
    for (std::size_t place = first; place < mChildren.size(); ++place) {
        if (leaves[place])
            continue;
        UI_NodePtr& slot = mChildren[kept];
        slot.swap(mChildren[place]);
        if (slot->mParent == this) // DeleteChildren keeps nodes listed that have left.
            slot->mIndex = boost::numeric_cast<int>(kept);
        ++kept;
    }
    mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(kept), mChildren.end());
    ClearFocusOrder();

    mRemovingSeveral = true;
    // Whatever a hook does, no child that left the list may go on pointing at this container.
    std::size_t unlinked = 0;
    const ScExit finish([&] {
        mRemovingSeveral = false;
        for (; unlinked < leaving.size(); ++unlinked) {
            UI_Node& child = *leaving[unlinked];
            if (child.mParent == this && ChildFind(leaving[unlinked]) == mChildren.end()) {
                child.mParent = nullptr;
                child.mIndex = kNoIndex;
            }
        }
    });
    for (; unlinked < leaving.size(); ++unlinked) {
        // A hook of a child before may have taken this one back.
        if (const UI_NodePtr& child = leaving[unlinked]; child->mParent == this && ChildFind(child) == mChildren.end())
            Unlink(child);
    }
    mRemovingSeveral = false;
    SeveralChildrenRemoved();
}

bool UI_Container::ChildRequestRemove(UI_NodePtr child)
{
    const auto position = ChildFind(child);
    if (position == mChildren.end())
        return false;
    ChildRemove(position);
    return true;
}

void UI_Container::DeleteChildren()
{
    if (mChildren.empty())
        return;
    const KeepAlive keepAlive(GetAsANode());
    // Before the list, so that the windows wait until the children have been released.
    const ScWindowsLeaving windowsWait;

    // Every child stays listed, and so alive, until the last one has been told.
    UI_NodeList leaving = mChildren;
    const ScExit releaseThem([&leaving] { qelcore::utility::ReleaseLastFirst(leaving); });
    const ScExit dropThem([this] { DropUnlinkedChildren(); });
    for (const UI_NodePtr& child : leaving) {
        if (child->mParent == this)
            HandOverInteraction(*child, GetAsANode());
        if (child->mParent == this)
            Unlink(child);
    }
}

void UI_Container::DeleteChildrenForGood() noexcept
{
    // A hook that raises costs only its own child the rest of its notifications.
    for (bool finished = mChildren.empty(); !finished;)
        finished = GuardedCall([this] { DeleteChildren(); });

    for (const UI_NodePtr& child : std::exchange(mChildren, {})) {
        child->mParent = nullptr;
        child->mIndex = kNoIndex;
    }
}

void UI_Container::Unlink(const UI_NodePtr& child)
{
    {
        // Whatever the child's hooks do, it must not go on pointing at a container that no longer holds it.
        ScExit cutLink([&] {
            if (child->mParent == this)
                child->mParent = nullptr;
            if (!child->mParent)
                child->mIndex = kNoIndex;
        });
        child->UI_SetParent(nullptr);
        if (child->mParent) // One of its hooks has given it a new home.
            cutLink.Dismiss();
    }
    ChildRemoved(child);
}

void UI_Container::DropUnlinkedChildren()
{
    // Hooks may have added children meanwhile, even ones that had just left and so are listed twice.
    UI_NodeList kept;
    for (std::size_t index = 0; index < mChildren.size(); ++index) {
        const UI_NodePtr& child = mChildren[index];
        if (child->mParent == this && static_cast<std::size_t>(child->mIndex) == index)
            kept.push_back(child);
    }
    mChildren.swap(kept);
    UpdateIndicesToEnd(mChildren.begin());
}

void UI_Container::ChildMove(std::size_t from, std::size_t to)
{
    Require(from < mChildren.size() && to < mChildren.size());
    const auto first = mChildren.begin() + std::min(from, to);
    const auto last = mChildren.begin() + std::max(from, to) + 1;
    std::rotate(first, from <= to ? first + 1 : last - 1, last);
    UpdateIndices(first, last);
    ChildOrderChanged();
}

void UI_Container::ChildSwapOrder(std::size_t first, std::size_t second)
{
    Require(first < mChildren.size() && second < mChildren.size());
    mChildren[first].swap(mChildren[second]);
    for (const std::size_t index : {first, second})
        UpdateIndices(mChildren.begin() + index, mChildren.begin() + index + 1);
    ChildOrderChanged();
}

void UI_Container::UpdateIndices(iterator first, iterator last)
{
    for (auto position = first; position != last; ++position) {
        if ((*position)->mParent == this) // DeleteChildren keeps nodes listed that have left.
            (*position)->mIndex = boost::numeric_cast<int>(position - mChildren.begin());
    }
    ClearFocusOrder();
}

void UI_Container::UpdateIndicesToEnd(iterator first)
{
    UpdateIndices(first, mChildren.end());
}

void UI_Container::ClearFocusOrder()
{
    mFocusOrder.clear();
    mFocusPositions.clear();
}

void UI_Container::ChildAdded(UI_NodePtr)
{
    ClearFocusOrder();
}

void UI_Container::ChildRemoved(UI_NodePtr)
{
    ClearFocusOrder();
}

void UI_Container::SeveralChildrenRemoved() {}

void UI_Container::ChildOrderChanged()
{
    ClearFocusOrder();
}

} // namespace qelui::ui
