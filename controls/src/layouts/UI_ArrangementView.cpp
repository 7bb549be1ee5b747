#include <qelui/controls/layouts/UI_ArrangementView.h>

#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/layout/arrange/AbstractArrangeableGroup.h>
#include <qelui/layout/arrange/Single.h>
#include <qelui/layout/geometry/Bounded.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <vector>

namespace qelui::ui {
namespace {

/// A change of a child's size smaller than this is no change.
constexpr float kSizeChangeThreshold = 1;
constexpr float kSeparatorThickness = 2;

/// Puts a node at a rectangle in root coordinates, its edges rounded to whole units. Needs a parent, and a rectangle
/// whose width and height are numbers of 0 or more.
void PlaceInRoot(UI_Node& node, const RectF& rect)
{
    const UI_Node* parent = node.UI_GetParentNode();
    if (!parent || !(rect.width >= 0) || !(rect.height >= 0))
        return;
    const auto round = [](float edge) { return std::floor(edge + 0.5f); };
    const RectF rounded =
        RectF::FromEdges(round(rect.Left()), round(rect.Top()), round(rect.Right()), round(rect.Bottom()));
    node.UI_SetLocalRectF(layout::Bounded(parent->UI_GlobalToLocalF(rounded)));
}

/// Stands for a child node in its view's group. It takes the node's own size as its preferred size, and notices when
/// the host has shown, hidden, resized or rebound the node since.
class ArrangeableNodeBridge final : public arrange::Single {
public:
    explicit ArrangeableNodeBridge(UI_NodePtr node) : mNode(std::move(node)) {}

    bool HorizontallyExpandable() const override { return Follows(kBindRightEdge); }
    bool VerticallyExpandable() const override { return Follows(kBindBottomEdge); }
    float PreferredWidth() const override { return Preferred(mNaturalWidth); }
    float PreferredHeight() const override { return Preferred(mNaturalHeight); }

    PointF Place(const RectF& rect) override
    {
        if (!mNode || !mNode->UI_GetParentNode())
            return {};
        // Tested first, so that a node that was hidden or empty is noticed when it comes back.
        if (Changed()) {
            Invalidate();
            return {mLastWidth, mLastHeight};
        }
        if (!(rect.width > 0) || !(rect.height > 0))
            return {};
        const float width = ExpandedWidth(rect.width), height = ExpandedHeight(rect.height);
        mLastWidth = width;
        mLastHeight = height;
        const UI_NodePtr node = mNode;
        PlaceInRoot(*node, {rect.x, rect.y, width, height});
        return {width, height};
    }

protected:
    void RebuildSelf() override
    {
        if (Changed()) {
            const PointF size = mNode->UI_GetLocalRectF().Size();
            if (size.x != mLastWidth)
                mNaturalWidth = size.x;
            if (size.y != mLastHeight)
                mNaturalHeight = size.y;
            mLastWidth = size.x;
            mLastHeight = size.y;
            mShown = mNode->UI_IsShown();
            mHorizontallyExpandable = HorizontallyExpandable();
            mVerticallyExpandable = VerticallyExpandable();
        }
        Single::RebuildSelf();
    }

private:
    bool Follows(LayoutBinding edge) const
    {
        const auto* view = dynamic_cast<const UI_SubView*>(mNode.get());
        return view && view->UI_GetLayoutBinding().Test(edge);
    }

    /// A hidden node takes no room, and no length of a host's can be negative or NaN here.
    float Preferred(float natural) const
    {
        return mNode && mNode->UI_IsShown() ? std::max(layout::Bounded(natural), 0.0f) : 0;
    }

    bool Changed() const
    {
        if (!mNode)
            return false;
        const PointF size = mNode->UI_GetLocalRectF().Size();
        return mNode->UI_IsShown() != mShown || std::fabs(size.x - mLastWidth) >= kSizeChangeThreshold ||
               std::fabs(size.y - mLastHeight) >= kSizeChangeThreshold ||
               HorizontallyExpandable() != mHorizontallyExpandable || VerticallyExpandable() != mVerticallyExpandable;
    }

    UI_NodePtr mNode;
    bool mShown = false;
    float mNaturalWidth = -1;
    float mNaturalHeight = -1;
    bool mHorizontallyExpandable = false;
    bool mVerticallyExpandable = false;
    float mLastWidth = -1;
    float mLastHeight = -1;
};

/// A divider in the gap between two members, made and removed by its view.
struct UI_ArrangeableSeparator final : controls::UI_Divider, arrange::ISeparator {
    void Place(bool horizontal, const RectF& gap) override
    {
        // Between the members of a column the line runs across; between those of a row, down.
        const RectF line =
            horizontal
                ? RectF(gap.x, gap.y + (gap.height - kSeparatorThickness) * 0.5f, gap.width, kSeparatorThickness)
                : RectF(gap.x + (gap.width - kSeparatorThickness) * 0.5f, gap.y, kSeparatorThickness, gap.height);
        PlaceInRoot(*this, line);
    }
};

bool IsSeparator(const UI_NodePtr& node)
{
    return dynamic_cast<const UI_ArrangeableSeparator*>(node.get()) != nullptr;
}

} // namespace

UI_ArrangementView::UI_ArrangementView()
{
    UI_SetNodeID("UI_ArrangementView");
    UI_WatchTransformChanges();
    UI_SetLayoutBinding(kBindStretch);
    UI_SetLayoutsChildren(true);
}

UI_ArrangementView::~UI_ArrangementView()
{
    const std::map<UI_NodePtr, MemberPtr> members = std::move(mArrangeables);
    mArrangeables.clear();
    for (const auto& [child, member] : members)
        Release(member);
}

bool UI_ArrangementView::IsRootArrangement() const
{
    return !Group() || !Group()->Parent();
}

UI_ArrangementView::MemberPtr UI_ArrangementView::MemberFor(const UI_NodePtr& child) const
{
    const auto found = mArrangeables.find(child);
    return found == mArrangeables.end() ? nullptr : found->second;
}

void UI_ArrangementView::Release(const MemberPtr& member)
{
    const arrange::IArrangeable* group = Group().get();
    if (member && group && member->Parent() == group)
        member->SetParent(nullptr);
}

void UI_ArrangementView::MembersChanged()
{
    const GroupPtr group = Group();
    if (!group)
        return;
    // Marked at once, so that no arrangement made before the change, which may name a member that is gone, is applied.
    group->MarkOutOfDate();
    if (!mPendingArrangement) {
        const UI_NodeManager* manager = UI_NodeManager::GetConst();
        if (!manager || !manager->GetExecutor()) {
            group->Rearrange();
            return;
        }
        mPendingArrangement = boost::make_shared<qelcore::threads::QueueOnlyOnce>([this] { ArrangeChangedMembers(); },
                                                                                  manager->GetExecutor());
    }
    mPendingArrangement->Queue();
}

void UI_ArrangementView::ArrangeChangedMembers()
{
    const KeepAlive alive(this);
    if (const GroupPtr group = Group(); group && group->TreeOutOfDate())
        group->Rearrange();
}

void UI_ArrangementView::EnableSeparators(bool on)
{
    if (on == mHasSeparators)
        return;
    mHasSeparators = on;
    if (!TracksMembers() || !Group())
        return;
    const KeepAlive alive(this);
    Group()->BuildSeparators();
    // Arrangements made before name the separators just removed; only a rebuild gives ones that name the new.
    DynamicGroup::Invalidate();
}

void UI_ArrangementView::RelayoutChildren()
{
    const PointF size = UI_GetLocalRectF().Size();
    UI_LayoutChildren(size, size);
}

bool UI_ArrangementView::VisitChildren(arrange::IArrangeable::ConstVisitor visitor) const
{
    const UI_NodeList children = Children();
    for (const UI_NodePtr& child : children)
        if (const MemberPtr member = MemberFor(child); member && !visitor(*member))
            return false;
    return true;
}

bool UI_ArrangementView::VisitChildren(arrange::IArrangeable::Visitor visitor)
{
    const UI_NodeList children = Children();
    for (const UI_NodePtr& child : children)
        if (const MemberPtr member = MemberFor(child); member && !visitor(*member))
            return false;
    return true;
}

arrange::ISeparator* UI_ArrangementView::BuildSeparator()
{
    if (!mHasSeparators)
        return nullptr;
    const auto separator = MakeRef<UI_ArrangeableSeparator>();
    separator->UI_Show(true);
    mSeparators.push_back(separator);
    ChildPushBack(separator);
    return separator.get();
}

void UI_ArrangementView::ClearSeparators()
{
    UI_NodeList separators;
    for (const UI_NodePtr& child : Children())
        if (IsSeparator(child))
            separators.push_back(child);
    for (const UI_NodePtr& separator : separators)
        ChildRemove(separator);
    mSeparators.clear();
}

void UI_ArrangementView::Position(const PointF& point)
{
    if (IsRootArrangement())
        return;
    const PointF size = UI_GetLocalRectF().Size();
    PlaceInRoot(*this, {point, size});
}

void UI_ArrangementView::SetDimensions(const PointF& size)
{
    if (IsRootArrangement() || !(size.x >= 0) || !(size.y >= 0))
        return;
    const RectF frame = UI_GetLocalRectF(/*inParent=*/true);
    UI_SetLocalRectF(layout::Bounded(RectF(frame.Origin(), size)));
}

void UI_ArrangementView::UI_LayoutChildren(PointF, PointF)
{
    if (!IsRootArrangement() || !UI_GetParentNode() || !UI_IsShown())
        return;
    const RectF rect = UI_LocalToGlobalF(UI_GetLocalRectF());
    if (!(rect.width >= 0) || !(rect.height >= 0))
        return;
    const KeepAlive alive(this);
    const GroupPtr group = Group();
    group->Arrange(rect);
}

void UI_ArrangementView::UI_NodeChanged(NodeChange change)
{
    const KeepAlive alive(this);
    if (change == NodeChange::Parent || change == NodeChange::Transform || change == NodeChange::Visibility)
        UI_LayoutChildren({}, {});
    UI_SubView::UI_NodeChanged(change);
}

void UI_ArrangementView::UI_SetParent(UI_Container* parent)
{
    const KeepAlive alive(this);
    UI_SubView::UI_SetParent(parent);
    if (!parent)
        return;
    if (UI_GetLayoutsChildren())
        MembersChanged();
    UI_LayoutChildren({}, {});
    // The parent's size changes then reach this view through its binding.
    if (auto* view = dynamic_cast<UI_SubView*>(parent->GetAsANode()); view && view->ChildSize() == 0)
        view->UI_SetLayoutsChildren(true);
}

void UI_ArrangementView::ChildAdded(UI_NodePtr child)
{
    UI_SubView::ChildAdded(child);
    if (IsSeparator(child))
        return;
    if (auto* nested = dynamic_cast<UI_ArrangementView*>(child.get()))
        mArrangeables[child] = nested->Group();
    else
        mArrangeables[child] = boost::make_shared<ArrangeableNodeBridge>(child);
    if (TracksMembers())
        MembersChanged();
}

void UI_ArrangementView::ChildRemoved(UI_NodePtr child)
{
    UI_SubView::ChildRemoved(child);
    const auto found = mArrangeables.find(child);
    if (found == mArrangeables.end())
        return;
    const MemberPtr member = found->second;
    mArrangeables.erase(found);
    Release(member);
    // Arrangements made before would place the member that is gone; the rebuild makes them anew.
    MembersChanged();
}

void UI_ArrangementView::ChildOrderChanged()
{
    UI_SubView::ChildOrderChanged();
    if (TracksMembers())
        MembersChanged();
}

void UI_ArrangementView::GroupReplaced()
{
    const KeepAlive alive(this);
    if (auto* outer = dynamic_cast<UI_ArrangementView*>(UI_GetParentNode())) {
        const auto found = outer->mArrangeables.find(UI_NodePtr(this));
        if (found != outer->mArrangeables.end()) {
            outer->Release(found->second);
            found->second = Group();
            outer->DynamicGroup::Invalidate();
            return;
        }
    }
    UI_LayoutChildren({}, {});
}

} // namespace qelui::ui
