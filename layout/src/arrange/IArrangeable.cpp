/*
 * Keeps a tree of nodes arranged: marks on outdated nodes travel up to the root, and a layout
 * starts there and rebuilds what is marked. Arrange, Invalidate and EnableArrangement can be
 * called on any node but act through the root, which holds the last rectangle, the enabled flag
 * and the status. Calls made during a layout only leave a request in that status, which the
 * running loop answers with another pass.
 */
#include <qelui/layout/arrange/IArrangeable.h>

#include "Hierarchy.h"

#include <qelui/layout/geometry/Bounded.h>

namespace qelui::arrange {
namespace {

// Ends the loop in Arrange for a tree whose views ask for a new layout each time they are placed.
constexpr int kMaxPasses = 5;

template <class Node>
Node& RootOf(Node& node)
{
    Node* root = &node;
    while (Node* parent = root->Parent())
        root = parent;
    return *root;
}

} // namespace

IArrangeable::IArrangeable(IArrangeable* parent)
{
    SetParent(parent);
}

IArrangeable::~IArrangeable()
{
    mStatus->alive = false;
}

void IArrangeable::SetParent(IArrangeable* parent)
{
    mParent = parent;
    mParentLifeline = parent ? parent->GetLifeline() : nullptr;
}

impl::ArrangementSet& IArrangeable::Arrangements()
{
    if (!mUpToDate) {
        // Making separators adds nodes to a view, which invalidates it; that must not start a second rebuild.
        const auto rootStatus = RootOf(*this).mStatus;
        const ScValue busy(rootStatus->busy, true);
        RebuildSelf();
        // Set only after RebuildSelf, since making separators clears the mark meanwhile.
        mUpToDate = true;
    }
    return ArrangementsSelf();
}

PointF IArrangeable::Arrange(const RectF& rect)
{
    IArrangeable& root = RootOf(*this);
    if (rect.IsEmpty() || !root.mArrangementEnabled)
        return {};

    // Rectangle and request are stored before the test of `busy`, so that a nested call still
    // reaches the running loop.
    root.mLastRect = layout::Bounded(rect);
    const auto status = root.mStatus;
    status->passRequested = true;
    if (status->busy)
        return {};

    const ScValue busy(status->busy, true);
    for (int pass = 0; pass < kMaxPasses && status->alive && (status->passRequested || !root.mUpToDate); ++pass) {
        const impl::ArrangementSet& alternatives = root.Arrangements();
        // Cleared before the views are placed, so a request raised by placing them leads to
        // another pass.
        status->passRequested = false;
        alternatives.Arrange(RectF(root.mLastRect));
    }
    return {};
}

void IArrangeable::Rearrange()
{
    Arrange(RootOf(*this).mLastRect);
}

PointF IArrangeable::BestSize()
{
    return Arrangements().BestSize();
}

void IArrangeable::EnableArrangement(bool enable)
{
    if (std::exchange(RootOf(*this).mArrangementEnabled, enable) != enable && enable)
        Rearrange();
}

bool IArrangeable::ArrangementEnabled() const
{
    return RootOf(*this).mArrangementEnabled;
}

void IArrangeable::Invalidate()
{
    MarkOutOfDate();
    Rearrange();
}

void IArrangeable::MarkOutOfDate()
{
    for (IArrangeable* node = this; node; node = node->Parent())
        node->mUpToDate = false;
}

bool IArrangeable::TreeOutOfDate() const
{
    // Marks always reach the root, and rebuilding the root rebuilds every node marked below it.
    return !RootOf(*this).mUpToDate;
}

void IArrangeable::InvalidateAll()
{
    if (!ArrangementEnabled())
        return;
    // The walk leaves out this node itself; Invalidate marks it together with its ancestors.
    hierarchy::Impl::PostorderTransversal(*this, [](IArrangeable& node) { node.mUpToDate = false; });
    Invalidate();
}

// These can be nested: an inner one finds arrangement disabled already and leaves enabling it to
// the outer one.
ScDisableArrangement::ScDisableArrangement(IArrangeable& node)
    : mNode(node), mLifeline(node.GetLifeline()), mWasEnabled(node.ArrangementEnabled())
{
    node.EnableArrangement(false);
}

ScDisableArrangement::~ScDisableArrangement()
{
    if (mWasEnabled && mLifeline->alive)
        GuardedCall([this] { mNode.EnableArrangement(true); });
}

} // namespace qelui::arrange
