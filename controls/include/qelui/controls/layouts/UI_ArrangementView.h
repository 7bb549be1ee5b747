#pragma once

#include <qelui/core/threads/MainThread.h>
#include <qelui/layout/arrange/DefaultGroup.h>
#include <qelui/layout/arrange/DynamicGroup.h>
#include <qelui/ui/node/UI_SubView.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>

namespace qelui::ui {

/// A sub-view that arranges its child nodes as the members of a group of arrangements: in rows, columns, wrapped
/// lines or whatever suits its frame best (the default). A child that is itself an arrangement view joins with its
/// own group, so views nest; the outermost one arranges the whole tree whenever its frame, parent or visibility
/// changes. Separator nodes, made and removed by the view, can mark the gaps.
///
/// A child keeps the size that the host gives it, which the view takes at the next arrangement. A child whose layout
/// binding follows the parent's right (bottom) edge stretches to the width (height) offered. A hidden child takes no
/// room. Arranged frames fall on whole units of the root's coordinates.
///
/// Children added, removed or reordered while the view has a parent are arranged together, once, on the next turn of
/// the message loop, or earlier when the tree is arranged anyway (a change of the view's frame). `Rearrange` arranges
/// them at once.
///
/// The view follows its parent's size, and makes a sub-view that it is the first child of lay out its children.
class QELUI_API UI_ArrangementView : public arrange::DefaultGroup<arrange::DynamicGroup>, public UI_SubView {
public:
    /// An empty group that stretches with its parent and lays out its children; its node id is "UI_ArrangementView".
    UI_ArrangementView();
    ~UI_ArrangementView() override;

    /// Turns separators in the gaps on or off. While the view lays out its children and has a parent they are
    /// rebuilt at once; otherwise at the group's next rebuild of its separators.
    void EnableSeparators(bool on);
    /// See EnableSeparators.
    bool HasSeparators() const { return mHasSeparators; }
    /// Lays the children out again in the present frame, as a change of size to the same size would.
    void RelayoutChildren();

    bool VisitChildren(arrange::IArrangeable::ConstVisitor visitor) const override;
    bool VisitChildren(arrange::IArrangeable::Visitor visitor) override;
    arrange::ISeparator* BuildSeparator() override;
    void ClearSeparators() override;
    /// Place and size a nested view where its outer arrangement puts it; the outermost view ignores them.
    void Position(const PointF& point) override;
    void SetDimensions(const PointF& size) override;

    void UI_SetParent(UI_Container* parent) override;

protected:
    void UI_NodeChanged(NodeChange change) override;
    /// Arranges the group in the view's frame, if this is the outermost shown arrangement view with a parent.
    void UI_LayoutChildren(PointF oldSize, PointF newSize) override;

    void ChildAdded(UI_NodePtr child) override;
    void ChildRemoved(UI_NodePtr child) override;
    void ChildOrderChanged() override;
    void GroupReplaced() override;

private:
    using MemberPtr = boost::shared_ptr<arrange::IArrangeable>;

    bool IsRootArrangement() const;
    /// Whether membership changes invalidate the group now.
    bool TracksMembers() const { return UI_GetLayoutsChildren() && UI_GetParentNode() != nullptr; }
    /// The member that stands for a child, or null for a separator.
    MemberPtr MemberFor(const UI_NodePtr& child) const;
    /// Lets a nested view's group go: it no longer names this view's group as its parent.
    void Release(const MemberPtr& member);
    /// Marks the group out of date after a change of its members, to be arranged once for a batch of changes.
    void MembersChanged();
    /// Arranges the tree if a change of members is still waiting for it.
    void ArrangeChangedMembers();

    std::map<UI_NodePtr, MemberPtr> mArrangeables;
    /// The separators made since the last ClearSeparators. Arrangements name them until the group rebuilds them, so
    /// they live on even when a host removes them from the children.
    UI_NodeList mSeparators;
    bool mHasSeparators = false;
    /// Runs ArrangeChangedMembers on the next turn of the message loop; made at the first change of members.
    boost::shared_ptr<qelcore::threads::QueueOnlyOnce> mPendingArrangement;
};

using UI_ArrangementViewPtr = boost::intrusive_ptr<UI_ArrangementView>;

} // namespace qelui::ui
