#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>
#include <qelui/ui/node/ThemeClient.h>
#include <qelui/ui/node/UI_Container.h>
#include <qelui/ui/node/UI_DragDropHandler.h>
#include <qelui/ui/placement/extents_t.h>
#include <qelui/ui/placement/place_data_t.h>

#include <boost/any.hpp>
#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qelui::ui {

using InvalidateFlags = Flags<unsigned long>;
/// The node that is invalidated keeps its cached drawing.
inline constexpr InvalidateFlags kInvalidateKeepCache{1};

using UpdateFlags = Flags<unsigned long>;
/// UI_UpdateNow paints what is invalid before it returns.
inline constexpr UpdateFlags kUpdatePaint{1};
inline constexpr UpdateFlags kUpdateAll{0xFFFFFFFF};

/// A reference count, a list of children and a link to the theme.
class QELUI_API UI_NodeBase : public RefCountedObject, public UI_Container, public ThemeClient {
protected:
    /// For UI_Node alone, which is the only class that derives from this one.
    UI_NodeBase();
    ~UI_NodeBase() override;
};

/// The base of every view and window; most views derive from UI_SubView.
///
/// Nodes travel in UI_NodePtr. A parent holds its children; a child only points at its parent. Nodes belong to the
/// main thread, and the node manager must exist before the first one is made.
///
/// Each node has its own coordinates, with (0, 0) at its top left corner. Global coordinates are those around the
/// root: for a tree in a top-level window, the screen's.
///
/// Event hooks answer true for "handled", which ends the dispatch; their `target` is the node that the event is for.
/// An installed function stays until its holder empties it. Any hook or function may remove and release its node.
class QELUI_API UI_Node : public UI_NodeBase, public UI_DragDropHandler {
public:
    /// What changed, as UI_NodeChanged is told; the values are those that hosts store.
    enum class NodeChange {
        Parent = 0,     ///< The node or an ancestor has another parent.
        Transform = 1,  ///< A rectangle or a matrix changed.
        Reserved = 2,   ///< Never sent by the library; receivers treat it like Transform.
        Visibility = 3, ///< The node or an ancestor was shown or hidden.
        Window = 4,     ///< The node or an ancestor was added to a window, or removed from one.
    };

    /// How a window became active or inactive, as UI_ActivationChanged is told.
    enum class WindowActivation { Activated = 0, ClickActivated = 1, Deactivated = 2 };

    /// How an edit ends, as CommitChangeTransaction is told: undone or kept.
    enum class CommitChangeReason { Cancel = 0, Accept = 1 };

    /// When a node draws through a cached bitmap; see UI_SetDrawCachePolicy.
    enum class DrawCachePolicy {
        Default = 0, ///< Cached when the supplier prefers to cache aggressively.
        Never = 1,
        Always = 2,
        DefaultWithPreference = 3, ///< As Default, and asks the surface for its alternative kind of cache.
    };

    using StateFlags = Flags<unsigned long>;
    static constexpr StateFlags kStateMouseOver{2};            ///< The pointer is over the node or a descendant.
    static constexpr StateFlags kStateSelfDisabled{4};         ///< The node itself was disabled.
    static constexpr StateFlags kStateParentDisabled{8};       ///< Some ancestor is disabled.
    static constexpr StateFlags kStateMouseBeforeChildren{16}; ///< Sees mouse and cursor events first.

    /// A custom event function runs before the node's own hook, and replaces it by setting `useResult`.
    using MouseFunction = SharedFunction<bool(UI_Node* target, const MouseEvent& event, bool& useResult)>;
    using KeyboardFunction = SharedFunction<bool(UI_Node* target, const KeyboardEvent& event, bool& useResult)>;
    using CursorFunction =
        SharedFunction<bool(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys, bool& useResult)>;
    /// Answers true when it drew the node; UI_Draw then does not run.
    using DrawFunction = SharedFunction<bool(const UI_Node* node, limner::Limner* limner)>;
    using ClientOSEventFunc = void (*)(OS_Event* event);

    /// Areas of native controls: each in its node's coordinates, or in global ones where the node is null.
    using OSControlClipRects = std::vector<std::pair<const UI_Node*, RectF>>;

    /// A node without parent, enabled, with no id. The node manager must exist.
    UI_Node();
    ~UI_Node() override;

    /// Nodes live in a heap of their own. A tree is made and destroyed at once, and among nodes alone the room that it
    /// leaves joins up and fits the next, where a heap shared with the churn of smaller objects would be left with
    /// gaps that each later node is searched past. Raises std::bad_alloc when no memory is left.
    static void* operator new(std::size_t bytes);
    /// Gives a node's memory back to the heap of nodes. Null is ignored.
    static void operator delete(void* node) noexcept;

    /// How many nodes exist in the process; for finding leaks.
    static std::size_t GetLiveNodeCount();
    /// How many nodes the process has made so far, those already destroyed included.
    static std::size_t GetMadeNodeCount();
    /// Turns off the checks that only debugging asks for; this library makes none, so it has no effect.
    static void TurnOffDebugValidations();

    // The tree

    /// @name Parent container
    /// The container that holds the node, node or not; null without a parent.
    ///@{
    UI_Container* UI_GetParentContainer() { return mParent; }
    const UI_Container* UI_GetParentContainer() const { return mParent; }
    ///@}
    /// @name Parent node
    /// Null without a parent, and when the parent container is no node. All walks upwards stop there.
    ///@{
    UI_Node* UI_GetParentNode() { return mParent && mParent->IsANode() ? static_cast<UI_Node*>(mParent) : nullptr; }
    const UI_Node* UI_GetParentNode() const { return const_cast<UI_Node*>(this)->UI_GetParentNode(); }
    ///@}
    /// @name Root node
    /// A node without a parent is its own root.
    ///@{
    UI_Node* UI_GetRootNode();
    const UI_Node* UI_GetRootNode() const;
    ///@}
    /// @name Root container
    /// The last container on the way up; null for a node without a parent.
    ///@{
    UI_Container* UI_GetRootContainer();
    const UI_Container* UI_GetRootContainer() const;
    ///@}
    /// @name Event recipient
    /// The nearest ancestor that has a native window.
    ///@{
    UI_Node* UI_GetParentEventRecipientNode();
    const UI_Node* UI_GetParentEventRecipientNode() const;
    ///@}
    /// @name Path from the root
    /// The path from the root down to this node, which is the last element.
    ///@{
    std::vector<UI_Node*> UI_GetNodeParents();
    std::vector<const UI_Node*> UI_GetNodeParents() const;
    ///@}

    /// Whether this node lies below the given one, at any depth.
    bool UI_IsChildOf(const UI_Node& ancestor) const;
    /// Whether the given node lies below this one, at any depth.
    virtual bool UI_IsChild(UI_NodePtr node) const;
    /// Whether the node is a UI_SubView, which has no native window of its own.
    virtual bool UI_IsSubView() const;

    /// Called by the container that takes or lets go of the node. Overrides call their base.
    virtual void UI_SetParent(UI_Container* parent);
    /// The position among the parent's children; -1 without a parent. Only the container sets it.
    int UI_GetIndex() const { return mIndex; }
    /// Set by the container alone, when the children are added, removed or reordered.
    void UI_SetIndex(int index) { mIndex = index; }

    /// Calls `visit(UI_Node&)` for each present child in order. `visit` may change the children: those that it
    /// removes are skipped, those that it adds are not visited. The caller keeps this node alive.
    template <class Visit>
    void ForEachChild(Visit&& visit) const
    {
        for (const UI_NodePtr& child : UI_NodeList(Children())) {
            if (child->mParent == this)
                visit(*child);
        }
    }

    /// Calls UI_NodeChanged on this node and then on its whole subtree, depth first. NodeChange::Transform reaches
    /// only the nodes that watch for it (UI_WatchTransformChanges), and passes over subtrees that hold none.
    void UI_DispatchNodeChange(NodeChange change);

    // Identity

    /// The id by which a host or a script finds the node among its siblings; empty by default.
    StdString UI_GetNodeID() const { return mNodeID; }
    /// Virtual, so that a control may rename its children with it.
    virtual void UI_SetNodeID(const StdString& id) { mNodeID = id; }
    /// @name Finding a child
    /// The first direct child with that id; ChildEnd() or null when there is none.
    ///@{
    iterator UI_ChildFindFromID(const StdString& id);
    const_iterator UI_ChildFindFromID(const StdString& id) const;
    UI_NodePtr UI_ChildGetFromID(const StdString& id);
    UI_ConstNodePtr UI_ChildGetFromID(const StdString& id) const;
    ///@}

    /// @name User data
    /// Any value that the host keeps with the node.
    ///@{
    virtual void SetUserData(const boost::any& data);
    virtual const boost::any& GetUserData() const;
    ///@}

    // Geometry

    /// @name Rectangle
    /// With `inParent` the frame, whose origin is the node's position in its parent; else the bounds, whose origin is
    /// (0, 0). The integer form is rounded outward.
    ///@{
    virtual Rect32 UI_GetLocalRect(bool inParent = false) const = 0;
    virtual RectF UI_GetLocalRectF(bool inParent = false) const = 0;
    ///@}
    /// The part of the node's bounds, in its own coordinates, that the native controls of its subtree may cover: all
    /// of it, unless the node draws over its own edges, such as a frame around its children.
    virtual RectF UI_GetOSControlsRectF() const;
    /// @name Setting the frame
    /// Sets the frame.
    ///@{
    virtual void UI_SetLocalRect(const Rect32& frame) = 0;
    virtual void UI_SetLocalRectF(const RectF& frame) = 0;
    ///@}

    /// The scale and offset from the node's coordinates to its parent's.
    virtual ScaleMatrixF UI_GetSelfToParentMatrix() const = 0;
    /// The same held exactly: far down a long content a float holds a frame's origin, or a scroll position, only to a
    /// pixel or two. By default the float matrix. The conversions below compose these wherever one of them differs
    /// from its float, so that a node far down stands on the pixels of its place.
    virtual qelcore::geom::ScaleMatrixT<double> UI_GetExactSelfToParentMatrix() const;
    /// From a node's coordinates to an ancestor's, or to global ones for null. Raises "Parent not found." when
    /// `ancestor` is neither the node nor above it.
    static ScaleMatrixF UI_GetSelfToSpecificParentMatrix(const UI_Node& node, const UI_Node* ancestor);
    /// From the node's coordinates to global ones; the same as a null ancestor.
    static ScaleMatrixF UI_GetSelfToRootMatrix(const UI_Node& node);

    /// @name Converting coordinates
    /// The integer forms round to the nearest pixel, halves upward. Converting to local coordinates raises the matrix
    /// error when a scale on the path is 0.
    ///@{
    PointF UI_LocalToGlobalF(const PointF& point) const;
    RectF UI_LocalToGlobalF(const RectF& rect) const;
    PointF UI_GlobalToLocalF(const PointF& point) const;
    RectF UI_GlobalToLocalF(const RectF& rect) const;
    Point32 UI_LocalToGlobal(const Point32& point) const;
    Rect32 UI_LocalToGlobal(const Rect32& rect) const;
    Point32 UI_GlobalToLocal(const Point32& point) const;
    Rect32 UI_GlobalToLocal(const Rect32& rect) const;
    PointF UI_LocalToParentF(const PointF& point) const;
    PointF UI_ParentToLocalF(const PointF& point) const;
    ///@}
    /// @name Converting points held exactly
    /// As the float forms where a float holds the point and every place on the path, else exactly: far down a long
    /// content, the point of the pixel that the pointer is over.
    ///@{
    PointT<double> UI_LocalToGlobalExactly(const PointT<double>& point) const;
    PointT<double> UI_GlobalToLocalExactly(const PointT<double>& point) const;
    PointT<double> UI_LocalToParentExactly(const PointT<double>& point) const;
    PointT<double> UI_ParentToLocalExactly(const PointT<double>& point) const;
    ///@}

    /// By default, whether the point lies in the bounds; the right and bottom edges are outside.
    virtual bool UI_HitTest(const PointF& point) const;

    /// Adds a function that is called after each change of the node's size. The subscriber withdraws by emptying it.
    void UI_InstallSizeChangedNotifyFunction(SharedFunction<void()> function);

    // Layout

    /// The size that the node would like; (0, 0) by default.
    virtual PointF UI_GetRecommendedSize(limner::Limner* limner) const;
    /// @name Measuring
    /// The defaults raise std::runtime_error: a node that the layout engine measures overrides them.
    ///@{
    virtual void measure(tamix::extents_t& extents);
    virtual void measure_vertical(tamix::extents_t& extents, const tamix::place_data_t& placedHorizontally);
    ///@}
    /// Keeps the placement and makes it, outsets included, the frame.
    virtual void place(const tamix::place_data_t& placement);
    /// The last placement; before the first, the frame.
    virtual const tamix::place_data_t& get_placement() const;

    // Visibility and state

    /// @name Visibility
    /// Whether the node itself is shown; an ancestor may still hide it. See UI_AreAllParentsVisible.
    ///@{
    virtual void UI_Show(bool show) = 0;
    void UI_Hide(bool hide) { UI_Show(!hide); }
    virtual bool UI_IsShown() const = 0;
    bool UI_IsHidden() const { return !UI_IsShown(); }
    ///@}
    /// Whether the node and all its ancestors are shown, up to a window. False outside a window.
    virtual bool UI_AreAllParentsVisible() const;
    /// The opacity, from 0 (transparent) to 1 (opaque).
    virtual void UI_SetOpacity(float opacity) = 0;

    /// All state flags, kStateMouseOver and the others.
    StateFlags UI_GetStateFlags() const { return mStateFlags; }
    /// @name Enabling
    /// Disabling also disables the subtree, and moves the keyboard focus out of it.
    ///@{
    void UI_SetDisabled(bool disabled);
    void UI_SetEnabled(bool enabled) { UI_SetDisabled(!enabled); }
    ///@}
    /// @name Disabled
    /// Whether the node or an ancestor was disabled.
    ///@{
    bool UI_IsDisabled() const { return HasState(kStateSelfDisabled | kStateParentDisabled); }
    bool UI_IsEnabled() const { return !UI_IsDisabled(); }
    ///@}
    /// Adds a function that is called after each change of whether the node is disabled. The subscriber withdraws by
    /// emptying it.
    void UI_InstallDisabledStateChangedNotifyFunction(SharedFunction<void()> function);

    /// Ends a pending edit. Dialogs call it on the focused node for Return and Escape.
    virtual void CommitChangeTransaction(CommitChangeReason reason);
    /// Called with the reason after each CommitChangeTransaction. The subscriber withdraws by emptying the function.
    void InstallCommitChangedNotifyFunction(SharedFunction<void(CommitChangeReason)> function);

    // Drawing

    /// Draws the node in its own coordinates. The default draws the children; overrides call it where they want them.
    virtual void UI_Draw(limner::Limner* limner) const;
    /// The custom draw function, else UI_Draw; without transform, clip or cache.
    void UI_DispatchDraw(limner::Limner* limner) const;
    /// Paints a background and the children, not the node itself, leaving out the areas of native controls.
    /// @param useLayer draw through an opaque layer surface.
    void UI_DispatchDrawFromRoot(const limner::ColorRGBA& background, limner::Limner* limner, bool useLayer) const;
    /// A null function removes the present one.
    void UI_SetCustomDrawFunction(const DrawFunction& function) { mCustomDrawFunction = function; }

    /// Marks an area, in the node's coordinates, for repainting; null is the whole node.
    virtual void UI_Invalidate(const Rect32* rect = nullptr, InvalidateFlags flags = {});
    /// Paints what is invalid in the node's window now, rather than at the next paint message.
    virtual void UI_UpdateNow(UpdateFlags flags = kUpdateAll) = 0;
    /// Moves the pixels that `child` shows in `area`, in this node's coordinates, by `offset` whole pixels of the
    /// window, and marks for painting what that leaves to paint: what came into view, and what was to be painted in
    /// the pixels that moved. The child's drawing must have moved by `offset` and be otherwise as it was. False, with
    /// nothing moved or marked, where the window cannot show the pixels moved as they are: a view that scales or moves
    /// by part of a pixel, a view drawn over the area, a native window in it, a see-through window; and where all of
    /// the area is still to be painted, as after a burst of scrolls with no paint between them, since a move would
    /// then keep no pixel. The default cannot.
    virtual bool UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset);
    /// Whether a shown child drawn after `child` meets the area, in this node's coordinates, and would be moved with
    /// it.
    bool UI_IsChildCovered(const UI_Node& child, const Rect32& area) const;

    /// Whether the node draws through a Limner; the library's views do.
    virtual bool UI_SupportsLimner() const;
    /// The supplier of the node's window; null outside a window.
    virtual const limner::SupplierInterface* UI_GetDrawSupplier() const;
    /// Lets a window name rectangles that are to be painted one by one.
    virtual void UI_GetDrawSegments(std::vector<Rect32>& segments) const;

    /// Clips the surface until its state is restored.
    static void UI_ClipToRect(const RectF& rect, limner::Limner* limner);
    /// @name Clipping to itself
    /// Whether the node's drawing, children included, is cut at its bounds.
    ///@{
    void UI_SetClipToSelfEnabled(bool enabled) { mClipToSelfEnabled = enabled; }
    bool UI_GetClipToSelfEnabled() const { return mClipToSelfEnabled; }
    ///@}

    /// @name Cache policy
    /// A cached node is drawn once into a bitmap, which is replayed until the node, its subtree or its theme changes.
    ///@{
    void UI_SetDrawCachePolicy(DrawCachePolicy policy);
    DrawCachePolicy UI_GetDrawCachePolicy() const { return mDrawCachePolicy; }
    ///@}
    /// Whether the node draws through a cache on this surface, as the policy and the supplier's preference decide.
    virtual bool UI_UseLimnerCache(limner::Limner* limner) const;

    /// True while the user resizes a window. The node may then draw a cheaper picture: it is invalidated afterwards.
    bool UI_PerformUserResizingDraw() const;

    // Theme

    /// Takes the supplier and hands it down. An active theme owner keeps to its own.
    void UI_SetThemeSupplier(ThemeSupplier supplier) override;
    void UI_ThemeUpdated(ThemeUpdateFlags flags) override;

    // Mouse, touch and cursor

    /// Positions are in this node's coordinates.
    virtual bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event);
    /// Sees every mouse event first while the node is a mouse filter; positions are in the target's coordinates.
    virtual bool UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event);
    /// Called when a click is about to activate the node's window; true answers the system itself, false leaves it to
    /// the default handling. False by default.
    virtual bool UI_DoMouseActivate();
    /// Answers true when it has set the cursor.
    virtual bool UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys);
    /// Whether the node must be repainted when the pointer enters or leaves it; `isLeaf` tells whether it is the
    /// deepest node under the pointer. False by default.
    virtual bool UI_InvalidateOnMouseOverChange(bool isLeaf) const;
    /// @param leafOnly false when the pointer may also be over a descendant.
    virtual bool UI_IsMouseOver(bool leafOnly = false) const;

    /// @name Custom mouse and cursor functions
    /// They run before the node's own hooks; see MouseFunction. A null function removes the present one.
    ///@{
    void UI_SetCustomMouseEventFunction(const MouseFunction& function) { mCustomMouseFunction = function; }
    void UI_SetCustomPreMouseEventFunction(const MouseFunction& function) { mCustomPreMouseFunction = function; }
    void UI_SetCustomDoCursorFunction(const CursorFunction& function) { mCustomCursorFunction = function; }
    const MouseFunction& GetCustomMouseEventFunction() const { return mCustomMouseFunction; }
    const MouseFunction& GetCustomPreMouseEventFunction() const { return mCustomPreMouseFunction; }
    const CursorFunction& GetCustomDoCursorFunction() const { return mCustomCursorFunction; }
    ///@}

    /// Offers an event, positioned in this node's coordinates, to the active capture; else to the filter nodes, to the
    /// deepest node under the point and to that node's ancestors.
    /// @param skipOSChildren pass over children that have a native window of their own.
    bool UI_DispatchMouseEvent(const MouseEvent& event, bool skipOSChildren = true);
    /// Offers an event to the manager's mouse filter nodes.
    static bool UI_DispatchPreMouseEvent(UI_Node* target, const MouseEvent& event);
    /// Delivers an event to one node: its custom function, then UI_DoMouseEvent.
    static bool UI_DispatchMouseEventToLeaf(UI_Node* node, UI_Node* target, const MouseEvent& event);
    /// Hands the touches of a report, positioned in global coordinates, to their captures or to the windows under
    /// them. May be called on any thread.
    static void UI_DispatchTouchEvent(const MultiTouchEvent& event);
    /// Asks the active capture, else the nodes under the point, for the cursor; true when one has set it.
    virtual bool UI_DispatchCursor(const PointF& point, Flags<unsigned char> modKeys, bool skipOSChildren);

    /// Moves the mouse-over path to the deepest node under the event's position.
    void UI_UpdateMouseOverState(const MouseEvent& event);
    /// The pointer has left `node` and its subtree. The event may be null.
    static void UI_MouseExited(const MouseEvent* event, UI_Node* node);
    /// Invalidates the nodes under the pointer that look different there.
    static void UI_InvalidateMouseOverNodes();
    /// The deepest node under the pointer; null when the pointer is over no node.
    static UI_Node* UI_GetMouseOverLeafNode();

    /// @name Mouse capture
    /// Take and release the native mouse capture of the node's window.
    ///@{
    virtual void UI_SetCapture() = 0;
    virtual void UI_ReleaseCapture() = 0;
    ///@}

    // Keyboard

    /// Positions are in this node's coordinates; `target` is the node that the event is for. False by default.
    virtual bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event);
    /// Sees every keyboard event first while the node is a keyboard filter.
    virtual bool UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event);

    /// @name Custom keyboard functions
    /// They run before the node's own keyboard hooks; see KeyboardFunction. A null function removes the present one.
    ///@{
    void UI_SetCustomKeyboardEventFunction(const KeyboardFunction& function) { mCustomKeyboardFunction = function; }
    void UI_SetCustomPreKeyboardEventFunction(const KeyboardFunction& function)
    {
        mCustomPreKeyboardFunction = function;
    }
    const KeyboardFunction& GetCustomKeyboardFunction() const { return mCustomKeyboardFunction; }
    const KeyboardFunction& GetCustomPreKeyboardFunction() const { return mCustomPreKeyboardFunction; }
    ///@}

    /// Offers an event to the active capture, to the filter nodes, then to `focus` and its ancestors.
    static bool UI_DispatchKeyboardEvent(UI_Node* focus, const KeyboardEvent& event);
    /// Delivers an event to one node: its custom function, then UI_DoKeyboardEvent.
    static bool UI_DispatchKeyboardEventToNode(UI_Node* node, UI_Node* target, const KeyboardEvent& event);

    /// Told by UI_SubView::UI_TurnMnemonicsOnOffForAllChildren; controls show or hide their underline.
    virtual void UI_SetMnemonicDisplay(bool on);

    // Keyboard focus

    /// Whether the node takes the keyboard focus when it is clicked or asked; false by default.
    virtual bool UI_WantsKeyboardFocus() const;
    /// Whether Tab and Shift+Tab stop at the node; false by default.
    virtual bool UI_WantsKeyboardFocusFromAdvance() const;
    /// Whether the node must be repainted when it gains or loses the focus; `isLeaf` tells whether it holds the focus
    /// itself. False by default.
    virtual bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const;
    /// @param leafOnly false when the focus may also be in a descendant.
    virtual bool UI_HasKeyboardFocus(bool leafOnly = false) const;

    /// Answers whether this node took the focus. A node that does not want it passes the request to its parent.
    virtual bool UI_GainKeyboardFocus(FocusChangeReason reason);
    /// The system has given the focus to this node's window.
    void UI_GainKeyboardFocusFromOS();
    /// Hands the focus to an ancestor that wants it, or else drops it.
    virtual void UI_LoseKeyboardFocus();
    /// Takes this node and its subtree off the focus path.
    virtual void UI_UpdateKeyboardFocusStateDueToLoss();
    /// Tab is about to try `node`. The default tells the parent; scrolling containers bring the node into view.
    virtual void UI_PrepareForKeyboardFocusFromAdvance(UI_Node* node);
    /// Called just before the node's window asks the system for the focus, or gives it up; calls the functions of
    /// UI_SetNotifyBeforeChangingFocusWithOS.
    virtual void UI_NotifyBeforeFocusChangeWithOS(bool gaining, FocusChangeReason reason);

    /// Moves the focus on for Tab and Shift+Tab; false for any other event.
    bool UI_DoAdvanceKeyboardFocus(UI_Node* focus, const KeyboardEvent& event);
    /// The first descendant, depth first, that wants the focus, even a hidden or disabled one; or null.
    UI_Node* UI_GetFirstFocusableChildNode();
    /// @name Tab order
    /// Tab visits siblings by ascending weight, and equal weights in child order.
    ///@{
    void UI_SetTabOrderWeight(std::size_t weight);
    std::size_t UI_GetTabOrderWeight() const { return mTabOrderWeight; }
    ///@}

    /// Adds a function that NotifyFocusChanged calls with the node that got the focus and the reason. The subscriber
    /// withdraws by emptying it.
    void InstallFocusChangedFunction(SharedFunction<void(UI_Node*, FocusChangeReason)> function);
    /// Called by UI_NotifyBeforeFocusChangeWithOS. The subscriber withdraws by emptying the function.
    void UI_SetNotifyBeforeChangingFocusWithOS(SharedFunction<void(bool gaining, FocusChangeReason)> function);

    /// The node that holds the keyboard focus; null when no node does.
    static UI_Node* UI_GetKeyboardFocusLeafNode();
    /// The node that held the keyboard focus before the present one; null after UI_ClearPreviousKeyboardFocus.
    static UI_Node* UI_GetPreviousKeyboardFocusNode();
    /// Forgets the node that held the focus before.
    static void UI_ClearPreviousKeyboardFocus();
    /// Whether the focus lies inside a native edit field.
    static bool UI_TextEditControlHasFocus();

    // Timers

    /// Starts, or restarts, a repeating timer. The id need only be unique within this node. Does nothing outside a
    /// window, and the timer ends when the node leaves its window.
    void UI_InstallTimer(float seconds, long id);
    /// Answers whether there was such a timer. The second argument has no effect.
    bool UI_RemoveTimer(long id, bool = false);
    /// Answers true to keep the timer. The default asks the installed functions until one answers true.
    virtual bool UI_DoTimerNotify(long id);
    /// Asked by UI_DoTimerNotify with the timer's id; answers true to keep the timer. The subscriber withdraws by
    /// emptying the function.
    void UI_InstallTimerNotifyFunction(SharedFunction<bool(long id)> function);

    // Tooltips

    /// @param width the greatest width in pixels, or 0 for the system's choice. Ignored when the text is unchanged.
    virtual void UI_SetToolTip(const UTF16String& text, long width = 0);
    /// The tip's text; empty for none.
    virtual UTF16String UI_GetToolTip() const;
    /// The tip's greatest width in pixels; 0 for the system's choice.
    virtual long UI_GetToolTipWidth() const;
    /// @name Tip placement
    /// Whether the tip is moved aside so that it does not cover the node.
    ///@{
    void UI_SetToolTipAvoidsBounds(bool avoids) { mToolTipAvoidsBounds = avoids; }
    bool UI_GetToolTipAvoidsBounds() const { return mToolTipAvoidsBounds; }
    ///@}
    /// Shows the tip, at once with `force` and else after the delay. Answers whether one is shown or scheduled.
    bool UI_DisplayToolTip(bool force);
    /// Removes the node's pending tooltip timer.
    void PostDisposeToolTipCleanup() const;

    // Native windows

    /// Whether the node has a native window of its own, which paints it and receives its input.
    virtual bool UI_ReceivesEventsFromOS() const = 0;
    /// @name Client event function
    /// Gets the messages that the node's window leaves unhandled, in place of the default window procedure.
    ///@{
    void UI_SetClientOSEventFunc(ClientOSEventFunc function) { mClientOSEventFunc = function; }
    ClientOSEventFunc UI_GetClientOSEventFunc() const { return mClientOSEventFunc; }
    ///@}
    /// Told when a drop target is attached to the node.
    virtual void UI_SetDropTarget(datatransfer::OS_DropTarget* target);

protected:
    // Notifications; overrides call their base.

    void ChildAdded(UI_NodePtr child) override;
    void ChildRemoved(UI_NodePtr child) override;
    void SeveralChildrenRemoved() override;
    void ChildOrderChanged() override;
    /// Called for each NodeChange that reaches this node; Transform only once the node watches for it. Overrides call
    /// their base.
    virtual void UI_NodeChanged(NodeChange change);
    /// Makes UI_NodeChanged hear NodeChange::Transform, which a node does not by default: moving a view would
    /// otherwise tell every node below it. A class whose override acts on that change calls this in its constructor.
    void UI_WatchTransformChanges();
    /// Also called when the node only moved.
    virtual void UI_SizeChanged(const RectF& bounds);
    /// Called after the node, or an ancestor, was disabled or enabled; calls the installed functions. Overrides call
    /// their base.
    virtual void UI_DisabledStateChanged();
    /// Called on a window's node; moves the keyboard focus into or out of it.
    virtual void UI_ActivationChanged(WindowActivation activation);
    /// Called after the pointer entered or left the node or its subtree.
    virtual void UI_MouseOverChanged();
    /// Called after the node, or a descendant, gained or lost the keyboard focus.
    virtual void UI_FocusChanged(FocusChangeReason reason);

    // State

    /// Replaces all flags and notifies nobody.
    void UI_SetStateFlags(StateFlags flags) { mStateFlags = flags; }
    /// Whether any of the given flags is set.
    bool HasState(StateFlags flags) const { return mStateFlags.Test(flags); }
    /// Sets or clears the flags and notifies nobody.
    void SetState(StateFlags flags, bool on) { mStateFlags.Set(flags, on); }

    /// @name Disabling without telling the children
    /// These two setters do not tell the children.
    ///@{
    void UI_SetSelfDisabled(bool disabled);
    void UI_SetParentDisabled(bool disabled);
    ///@}
    /// @name Own and inherited disabling
    /// Whether the node itself, or an ancestor, was disabled.
    ///@{
    bool UI_GetSelfDisabled() const { return HasState(kStateSelfDisabled); }
    bool UI_GetParentDisabled() const { return HasState(kStateParentDisabled); }
    ///@}
    /// Tells the subtree whether its parent is disabled, this node included unless `skipSelf`; a disabled node stops
    /// the walk.
    void UI_DispatchParentDisabledChange(bool skipSelf, bool parentDisabled);

    // Drawing

    /// Draws a child into its parent's coordinates, unless it is hidden, clipped away or has a native window.
    static void UI_DispatchDrawToChild(const UI_Node* child, limner::Limner* limner);
    /// Draws each child, in order, into this node's coordinates.
    void UI_DispatchDrawToChildren(limner::Limner* limner) const;
    /// Clips the surface to the node's bounds until its state is restored.
    void UI_ClipToSelf(limner::Limner* limner) const;
    /// Cuts the areas of the subtree's native controls out of the output surface's clip.
    void UI_ClipOSControls(limner::Limner* limner) const;
    /// Appends the areas of the native controls in the subtree.
    virtual void UI_GetOSControlClipRects(OSControlClipRects* rects) const;

    /// Whether the cached drawing still shows the node on that surface: same theme, no change since, and a cache that
    /// suits the surface.
    virtual bool UI_IsLimnerCacheValid(const limner::SurfaceInterface& surface) const;
    /// The cached drawing; null when there is none.
    boost::intrusive_ptr<limner::CacheInterface> UI_GetLimnerCache() const;
    /// Keeps a drawing as the node's cache; null drops it.
    void UI_SetLimnerCache(boost::intrusive_ptr<limner::CacheInterface> cache) const;
    /// Drops the cached drawings of all ancestors and, unless `keepOwn`, the node's.
    void UI_InvalidateLimnerCache(bool keepOwn) const;
    /// The manager's cache seed when this node last dropped the caches above it.
    std::uint64_t UI_GetLimnerCacheInvalidatedSeed() const { return mCacheInvalidatedSeed; }

    // Input

    /// The node that gets the mouse events dispatched to this one. An override converts the event's position; the
    /// event may be null.
    virtual UI_Node* UI_GetMouseProxy(MouseEvent* event);
    /// Makes this node the end of the mouse-over path.
    void UI_SetMouseOverLeafNode(const MouseEvent& event);
    /// Puts a top-down stretch of a path on or off the mouse-over path, or only notifies `leaf` when it is empty.
    /// The caller keeps the nodes alive.
    static void UI_SetMouseOverState(bool over, const MouseEvent* event, std::span<UI_Node* const> nodes,
                                     UI_Node* leaf);

    /// Whether character events that this node leaves unhandled go on to its parent.
    virtual bool UI_DispatchKeyboardCharEventToParent();

    /// Asks the system to give the keyboard focus to the node's window.
    virtual void UI_SetKeyboardFocusWithOS() = 0;
    /// Gives the system's keyboard focus up, where the node's window holds it; the default does nothing.
    virtual void UI_ClearKeyboardFocusWithOS();
    /// Calls the functions of InstallFocusChangedFunction with the node that got the focus and the reason.
    void NotifyFocusChanged(UI_Node* node, FocusChangeReason reason) const;
    /// Only asks for the native focus; the tree follows when the system reports the change.
    static void UI_SetKeyboardFocusLeafNode(UI_Node* node);
    /// Puts a top-down stretch of a path on or off the focus path, or only handles `leaf` when it is empty, and
    /// appends the nodes concerned to `changed`. The caller keeps the nodes alive.
    static void UI_SetKeyboardFocusState(bool focused, std::span<UI_Node* const> nodes, UI_Node* leaf,
                                         std::vector<UI_Node*>* changed, FocusChangeReason reason);

    /// Delivers a tick that a window received; false when the record is none of its timers.
    bool UI_DispatchPossibleTimer(UI_NodeTimerData* timer);

    /// Handles a message of the node's native window; sets the event's result when it handles it.
    virtual void UI_HandleOSEvent(OS_Event* event) = 0;
    /// Answers true when the message still needs default handling.
    virtual bool UI_DispatchEvent(OS_Event* event) = 0;

private:
    friend class OS_Window;
    friend class UI_Container;
    friend class UI_NodeManager;
    friend class UI_SubView;
    friend class UI_WeakNodeRef;

    bool IsANode() const override;

    /// @param background with `backgroundMode`, painted (if not null) under the children in place of the node itself.
    void UI_DrawAndCache(limner::Limner* limner, bool backgroundMode, const limner::ColorRGBA* background) const;
    void UI_DrawSelf(limner::Limner* limner, bool backgroundMode, const limner::ColorRGBA* background) const;

    static bool UI_DispatchMouseEventToTarget(UI_Node* target, const MouseEvent& event, bool skipOSChildren);
    static void UI_DispatchMouseOverStateToTarget(UI_Node* target, const MouseEvent& event);
    static void UI_DispatchMouseExitedToTarget(UI_Node* target, const MouseEvent* event);
    static void UI_DispatchMouseOverChange(std::span<UI_Node* const> changed);
    static void UI_DispatchFocusChange(std::span<UI_Node* const> changed, FocusChangeReason reason);
    /// Makes the nodes' flags agree with the focus leaf, after a hook has moved the focus in the middle of a change.
    static void RestoreFocusFlags(std::span<UI_Node* const> nodes);

    bool UI_DispatchCapturedMouseEvent(const MouseEvent& event);
    bool UI_DispatchCapturedTouchEvent(const MultiTouchEvent& event);
    bool UI_DispatchCapturedCursor(const PointF& point, Flags<unsigned char> modKeys);
    bool UI_DispatchCapturedTimer(long id);
    static bool UI_DispatchCapturedKeyboardEvent(UI_Node* focus, const KeyboardEvent& event);

    /// The manager of the node's window; null outside a window. The argument has no effect.
    virtual UI_NodeTimerManager* UI_GetTimerManager(bool = false);
    virtual const UI_NodeTimerManager* UI_GetTimerManager(bool = false) const;
    /// Removes the timers that this node and its descendants run in the given manager.
    void RemoveSubtreeTimers(UI_NodeTimerManager& timers);
    /// Marks this node and those above it as holding a watcher of transform changes.
    void MarkTransformWatched();

    /// Whether this node's tip also shows over a descendant that has none.
    virtual bool UI_DisplaysToolTipForChild(const UI_Node* descendant) const;
    UI_Node* UI_GetToolTipForDisplay(UI_Node* leaf) const;
    static void UI_UpdateToolTipsAfterMouseOverChange();
    void UI_DoToolTipTimer();

    static bool mDoDebugValidations;

    UI_Container* mParent = nullptr;
    int mIndex = -1;
    StateFlags mStateFlags;
    bool mHasKeyboardFocus = false;
    bool mWasEventFilter = false; ///< Spares all other nodes the search of the filter lists when they die.
    bool mClipToSelfEnabled = false;
    bool mPlacementValid = false;
    bool mToolTipAvoidsBounds = false;
    bool mWatchesTransform = false;
    /// Set once the node or a descendant watches transform changes, and kept: a subtree without it is passed over.
    bool mTransformWatchedBelow = false;
    std::size_t mTabOrderWeight = 0;
    StdString mNodeID;
    UTF16String mToolTipText;
    long mToolTipWidth = 0;
    mutable UI_NodeTimerList mInstalledTimers;
    ClientOSEventFunc mClientOSEventFunc = nullptr;
    std::shared_ptr<UI_Node*> mWeakSlot; ///< Shared with every UI_WeakNodeRef; made by the first.

    SharedFunctions<bool(long)> mTimerNotifyFunctions;
    SharedFunctions<void(UI_Node*, FocusChangeReason)> mFocusChangedFunctions;
    SharedFunctions<void(bool, FocusChangeReason)> mBeforeFocusChangeFunctions;
    SharedFunctions<void()> mSizeChangedFunctions;
    SharedFunctions<void()> mDisabledStateChangedFunctions;
    SharedFunctions<void(CommitChangeReason)> mCommitChangedFunctions;

    DrawCachePolicy mDrawCachePolicy = DrawCachePolicy::Default;
    mutable boost::intrusive_ptr<limner::CacheInterface> mLimnerCache;
    mutable boost::intrusive_ptr<Theme> mCachedTheme;
    mutable std::uint64_t mCachedThemeChangeCount = 0;
    /// While this equals the manager's seed, neither the node nor an ancestor holds a cache.
    mutable std::uint64_t mCacheInvalidatedSeed = 0;
    /// What the views that leave in a removal of several covered, to be repainted once they have all left.
    std::optional<Rect32> mCoverOfRemoved;
    /// Whether a native child left in a removal of several, which repaints all of the node.
    bool mRemovedNativeChild = false;

    DrawFunction mCustomDrawFunction;
    MouseFunction mCustomMouseFunction;
    MouseFunction mCustomPreMouseFunction;
    KeyboardFunction mCustomKeyboardFunction;
    KeyboardFunction mCustomPreKeyboardFunction;
    CursorFunction mCustomCursorFunction;

    mutable tamix::place_data_t mPlacement;
    boost::any mUserData;
};

/// Moves the keyboard focus to the next node in tab order after, or before, the container's child at `index`.
/// Answers whether a node took it. The container must not be null.
QELUI_API bool UI_AdvanceFocus(bool forward, int index, UI_Container* container);

} // namespace qelui::ui
