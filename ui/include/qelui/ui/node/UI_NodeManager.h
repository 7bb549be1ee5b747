#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>
#include <qelui/ui/node/UI_Node.h>

#include <boost/core/noncopyable.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace qelcore::threads {
class AsyncEventLoopAdaptor;
}

namespace qelui::controls {
enum class EditTextAlignment : int;
class OS_EditText;
} // namespace qelui::controls

namespace qelui::utility {
class LimnerImageResourceCache;
class OS_Menu;
class ResourceManager;
} // namespace qelui::utility

namespace qelui::ui {

class CustomSettingsManager;

/// The one object that holds what no single node can: the nodes under the pointer and with the focus, the captures,
/// the modal windows and the event filters. It also owns the services that all nodes share. See OS_NodeManager for
/// how a host makes it. Only for the main thread; other threads post work through GetExecutor().
class QELUI_API UI_NodeManager : private boost::noncopyable {
    /// Raises one of the manager's counters for a scope, so that scopes nest.
    class Counting : private boost::noncopyable {
    public:
        explicit Counting(int& counter) : mCounter(counter) { ++mCounter; }
        ~Counting() { --mCounter; }

    private:
        int& mCounter;
    };

public:
    /// Focus changes are not passed on to the system meanwhile.
    class SuspendOSFocusUpdates : Counting {
    public:
        /// Suspends until the scope ends; scopes nest.
        explicit SuspendOSFocusUpdates(UI_NodeManager* manager) : Counting(manager->mSuspendOSFocusUpdates) {}
    };

    /// The mouse-over path and the cursor stand still meanwhile.
    class SuspendMouseOverUpdates : Counting {
    public:
        /// Suspends until the scope ends; scopes nest.
        explicit SuspendMouseOverUpdates(UI_NodeManager* manager) : Counting(manager->mSuspendMouseOverUpdates) {}
    };

    /// Brackets the library's own focus changes, so that windows ignore the focus messages that they cause.
    class UpdatingFocus : Counting {
    public:
        /// Brackets until the scope ends; scopes nest.
        explicit UpdatingFocus(UI_NodeManager* manager) : Counting(manager->mUpdatingFocus) {}
    };

    /// Brackets a native menu of the library; nodes are not asked for the cursor meanwhile.
    class ShowingPopupMenu : Counting {
    public:
        /// Brackets until the scope ends; scopes nest.
        explicit ShowingPopupMenu(UI_NodeManager* manager) : Counting(manager->mPopupMenusOnScreen) {}
    };

    /// Clicks do not activate windows meanwhile, on behalf of the given one.
    class QELUI_API SuspendOSMouseActivates : private boost::noncopyable {
    public:
        /// Suspends until the scope ends, on behalf of `window`; scopes nest.
        SuspendOSMouseActivates(UI_NodeManager* manager, HWND window);
        virtual ~SuspendOSMouseActivates();

    private:
        UI_NodeManager* mManager;
    };

    /// Lets a caller rebuild part of the tree without a storm of focus changes: the focus is taken away, moves without
    /// notifications, and is given back at the end. Only the outermost group acts.
    class QELUI_API GroupingFocusChanges : private boost::noncopyable {
    public:
        /// @param keepFocus give the focus back to the node that has it now, if that is still shown at the end.
        GroupingFocusChanges(UI_NodeManager* manager, bool keepFocus);
        virtual ~GroupingFocusChanges();

    private:
        void LoseKeyboardFocus();

        UI_NodeManager* mManager;
        std::optional<Counting> mGrouping;
        UI_NodePtr mNodeToRefocus;
    };

    /// BeginUserResizing and EndUserResizing around a scope.
    class QELUI_API NotifyUserResizing : private boost::noncopyable {
    public:
        /// Tells the manager that the user starts resizing `node`, and that it ends with the scope.
        NotifyUserResizing(UI_NodeManager* manager, UI_Node* node);
        ~NotifyUserResizing();

    private:
        UI_NodeManager* mManager;
        UI_Node* mNode;
    };

    /// PushModalWindow and PopModalWindow around a scope. The window may be null, and must outlive the scope.
    ///
    /// A scope that ends while a later window is on top leaves the stack as it is: the later window stays modal, and
    /// each entry keeps the focus that it restores. Its entry leaves the stack when the windows above it have popped,
    /// without activating its window, and the focus then returns to where it was before that entry was pushed.
    class QELUI_API SetModalWindow : private boost::noncopyable {
    public:
        /// Pushes `window` for the scope; see the class.
        SetModalWindow(UI_NodeManager* manager, OS_Window* window);
        ~SetModalWindow();

    private:
        UI_NodeManager* mManager;
        OS_Window* mWindow;
    };

    /// The node's UI_DoPreMouseEvent sees every mouse event meanwhile.
    class QELUI_API AddAndRemoveMouseEventFilterNode : private boost::noncopyable {
    public:
        /// Adds `node`, which must outlive the scope, as a mouse filter until the scope ends.
        AddAndRemoveMouseEventFilterNode(UI_NodeManager* manager, UI_Node* node);
        ~AddAndRemoveMouseEventFilterNode();

    private:
        UI_NodeManager* mManager;
        UI_Node* mNode;
    };

    /// The node's UI_DoPreKeyboardEvent sees every keyboard event meanwhile.
    class QELUI_API AddAndRemoveKeyboardEventFilterNode : private boost::noncopyable {
    public:
        /// Adds `node`, which must outlive the scope, as a keyboard filter until the scope ends.
        AddAndRemoveKeyboardEventFilterNode(UI_NodeManager* manager, UI_Node* node);
        ~AddAndRemoveKeyboardEventFilterNode();

    private:
        UI_NodeManager* mManager;
        UI_Node* mNode;
    };

    /// Takes the arguments of CreateEditText.
    using EditTextCreationFunction =
        SharedFunction<void(Flags<unsigned long> flags, controls::EditTextAlignment alignment, UI_Node* parent,
                            UI_NodePtr& fieldNode, controls::OS_EditText*& field)>;
    using TouchCaptureList = std::vector<boost::intrusive_ptr<TouchCapture>>;

    virtual ~UI_NodeManager();

    /// Null before the manager is made and after it is destroyed. The argument has no effect.
    static UI_NodeManager* Get(bool required = false);
    /// The same as Get, for a caller that only reads.
    static const UI_NodeManager* GetConst(bool required = false);
    /// Makes `manager` the process's one manager, or none with null; OS_NodeManager does it.
    static void Set(UI_NodeManager* manager);

    // Shared services

    /// @name Shared services
    /// The library's resources, the host's settings, the tooltips and the drawing supplier of native windows, which the
    /// manager owns.
    ///@{
    const utility::ResourceManager* GetResourceManager() const;
    CustomSettingsManager* GetCustomSettingsManager() const { return mCustomSettingsManager.get(); }
    UI_ToolTipManager* GetToolTipManager() { return mToolTipManager.get(); }
    const UI_ToolTipManager* GetToolTipManager() const { return mToolTipManager.get(); }
    limner::SupplierInterface* GetOSDrawSupplier() { return mOSDrawSupplier.get(); }
    const limner::SupplierInterface* GetOSDrawSupplier() const { return mOSDrawSupplier.get(); }
    ///@}
    /// Runs work on the main thread.
    boost::shared_ptr<qelcore::threads::AsyncEventLoopAdaptor> GetExecutor() const { return mExecutor; }

    /// One of the library's images, which the image cache owns. Raises the contract error after TerminateDrawing.
    const limner::ImageInterface* GetImage(const limner::SupplierInterface* supplier, const StdString& resourceName,
                                           limner::ImageFileType fileType) const;
    /// Null after TerminateDrawing.
    utility::LimnerImageResourceCache* GetLimnerImageResourceCache() const { return mImageCacheP0.get(); }
    /// Releases the cached images. The host calls it before it shuts GDI+ down.
    void TerminateDrawing();

    /// Moves on whenever some node may have gained a cached drawing above it.
    std::uint64_t GetLimnerCacheSeed() const { return mLimnerCacheSeed; }
    /// Tells every node that a cached drawing may have appeared above it.
    void IncrementLimnerCacheSeed() { ++mLimnerCacheSeed; }

    /// A timer id that no other code uses: -2, -3 and so on.
    long GetUniqueTimerID() { return mNextUniqueTimerID--; }
    /// The id of the tooltip timer, which no other code uses.
    static constexpr long GetTooltipTimerID() { return -1; }

    // The pointer

    /// The deepest node under the pointer; null when the pointer is over no node.
    UI_Node* GetMouseOverLeafNode() const { return mMouseOverLeaf; }
    /// The topmost node of the mouse-over path; null when there is none.
    UI_Node* GetMouseOverRootNode() const { return mMouseOverRoot; }
    /// Whether a SuspendMouseOverUpdates scope is open.
    bool IsSuspendingMouseOverUpdates() const { return mSuspendMouseOverUpdates > 0; }
    /// Whether a native menu of the library is open, in a ShowingPopupMenu scope.
    bool IsQELPopupMenuOnscreen() const { return mPopupMenusOnScreen > 0; }
    /// Whether a SuspendOSMouseActivates scope is open.
    bool IsSuspendingOSMouseActivates() const { return !mSuspendedMouseActivates.empty(); }
    /// The window of the innermost SuspendOSMouseActivates, or null.
    HWND GetSuspendOSMouseActivatePlatformWindow() const;
    /// Asks the nodes under the pointer for the cursor again; true when one has set it.
    bool DispatchCursorToMouseOverRootNode(const Flags<unsigned char>& modKeys);

    // The keyboard

    /// The node that holds the keyboard focus; null when no node does.
    UI_Node* GetKeyboardFocusLeafNode() const { return mKeyboardFocusLeaf; }
    /// Where the focus returns when the application is activated again.
    UI_Node* GetPreviousKeyboardFocusLeafNode() const { return mPreviousKeyboardFocusLeaf; }
    /// Whether an UpdatingFocus scope is open.
    bool IsUpdatingFocus() const { return mUpdatingFocus > 0; }
    /// Whether a SuspendOSFocusUpdates scope is open.
    bool IsSuspendingOSFocusChanges() const { return mSuspendOSFocusUpdates > 0; }
    /// Whether a GroupingFocusChanges scope is open.
    bool IsGroupingFocusChanges() const { return mGroupingFocusChanges > 0; }

    /// Refreshes the cursor when the modifier keys changed, then offers the event to the keyboard filter nodes.
    bool DispatchPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event);
    /// Whether the event presses or releases a focused control: Space, or Control with Return or Enter.
    bool CompareControlActivateShortcut(const KeyboardEvent& event) const;

    /// @name Mnemonics
    /// Whether controls underline their mnemonics at all; off at first.
    ///@{
    void EnableMnemonics() { mMnemonicsEnabled = true; }
    void DisableMnemonics() { mMnemonicsEnabled = false; }
    bool IsMnemonicEnabled() const { return mMnemonicsEnabled; }
    ///@}

    /// @name Keys of text fields
    /// While blocked, a dialog leaves Return and Escape to a focused hot text or text edit and what lies inside it.
    ///@{
    void SetBlockDialogsFromStealingHotTextEditTextKeys(bool block) { mBlockDialogsFromStealingKeys = block; }
    bool IsBlockingDialogsFromStealingHotTextEditTextKeys() const { return mBlockDialogsFromStealingKeys; }
    ///@}

    /// @name Event filters
    /// A node may be added more than once, and each removal takes one entry. Filters are not kept alive; a node that is
    /// destroyed leaves the lists.
    ///@{
    void AddMouseEventFilterNode(UI_Node* node);
    void RemoveMouseEventFilterNode(UI_Node* node);
    void AddKeyboardEventFilterNode(UI_Node* node);
    void RemoveKeyboardEventFilterNode(UI_Node* node);
    std::size_t GetMouseEventFiltersSize() const { return mMouseEventFilters.size(); }
    std::size_t GetKeyboardEventFiltersSize() const { return mKeyboardEventFilters.size(); }
    ///@}

    // Captures. All belong to one view: beginning one in another view cancels the others.

    /// Whether there is a capture of any kind.
    bool HasCapture() const;
    /// The view to which all captures belong; null without a capture.
    UI_Node* GetCaptureView() const { return mCaptureView; }
    /// Ends every capture; with `cancel` each capture is told that it was cancelled.
    void EndActiveCaptures(bool cancel);

    /// Cancels the present input capture and starts the given one.
    void BeginInputCapture(boost::intrusive_ptr<InputCapture> capture);
    /// Ends the input capture, cancelled or not; nothing happens without one.
    void EndInputCapture(bool cancel);
    /// @name Input capture
    /// These two also count a capture that was cancelled but has not ended yet.
    ///@{
    bool HasInputCapture() const;
    boost::intrusive_ptr<InputCapture> GetInputCapture() const;
    ///@}
    /// The input capture, unless it was cancelled or, with a node given, belongs to another node.
    boost::intrusive_ptr<InputCapture> GetActiveInputCapture(const UI_Node* node = nullptr) const;

    /// Cancels a capture of the same finger and starts the given one.
    void BeginTouchCapture(boost::intrusive_ptr<TouchCapture> capture);
    /// Ends that touch capture, cancelled or not.
    void EndTouchCapture(boost::intrusive_ptr<TouchCapture> capture, bool cancel);
    /// @name Touch captures
    /// These four leave cancelled captures out. Lists are in the order of the touch ids.
    ///@{
    bool HasTouchCapture() const;
    TouchCaptureList GetTouchCaptures() const;
    TouchCaptureList GetActiveTouchCapture(const UI_Node* node) const;
    boost::intrusive_ptr<TouchCapture> GetTouchCaptureForID(int touchID) const;
    ///@}

    /// Cancels the present gesture capture and starts the given one.
    void BeginGestureCapture(boost::intrusive_ptr<GestureCapture> capture);
    /// Ends the gesture capture, cancelled or not; nothing happens without one.
    void EndGestureCapture(bool cancel);
    /// @name Gesture capture
    /// Whether there is a gesture capture, and the capture itself, or null.
    ///@{
    bool HasGestureCapture() const;
    boost::intrusive_ptr<GestureCapture> GetGestureCapture() const;
    ///@}

    // Modal windows

    /// Remembers the focus leaf with the window. Does nothing when the window is on top already.
    void PushModalWindow(OS_Window* window);
    /// Activates the modal window below and restores the focus. Does nothing unless the window is on top. Entries below
    /// whose scopes have ended pop with it (see SetModalWindow).
    void PopModalWindow(OS_Window* window);
    /// Whether a modal window is on the stack.
    bool HasModalWindow() const { return !mModalWindows.empty(); }
    /// Null without a modal window, and while a dialog of the system is on top.
    OS_Window* GetModalWindow() const;

    // Nodes that leave the tree

    /// Hands the mouse-over state, the focus and the remembered focus nodes from a node to another, or to nobody.
    /// @param includeChildren also when they lie below `oldNode`.
    void ReplaceInAllCachedNodes(const UI_Node* oldNode, UI_Node* replacement, bool includeChildren);
    /// The same for the focus nodes that modal windows will restore.
    void ReplaceWindowFocusNode(const UI_Node* oldNode, UI_Node* replacement, bool includeChildren);

    // Activation

    /// Whether one of the process's windows is the active one of the system.
    bool IsApplicationFrontmost() const { return mApplicationFrontmost; }
    /// Called by windows. Losing the front ends all captures and takes the focus away; regaining it gives it back.
    void SetApplicationFrontmost(bool frontmost);
    /// Adds a function that is called whenever the application comes to the front or leaves it. The subscriber
    /// withdraws by emptying it.
    void InstallApplicationActivationChangedFunction(SharedFunction<void(bool frontmost)> function);

    /// @name Resizing by the user
    /// Counts the resizes that are under way, and tells the functions of InstallUserResizeFunction; `flag` is only
    /// passed on to them. The end invalidates the nodes that were kept.
    ///@{
    void BeginUserResizing(UI_Node* node, bool flag);
    void EndUserResizing(UI_Node* node, bool flag);
    bool IsUserResizing() const { return mUserResizing > 0; }
    ///@}
    /// While the user resizes, keeps the node to invalidate it at the end and answers true.
    bool InvalidateNodeAfterUserResize(const UI_Node* node);
    /// Adds a function that is called at the start and the end of each resize by the user. The subscriber withdraws by
    /// emptying it.
    void InstallUserResizeFunction(SharedFunction<void(bool starting, UI_Node* node, bool flag)> function);

    // Native edit fields

    /// Makes a native edit field under `parent`, or has the installed creation function do so.
    /// @param[out] fieldNode the child that was added to `parent`.
    /// @param[out] field the field inside it, or null when none could be made.
    void CreateEditText(Flags<unsigned long> flags, controls::EditTextAlignment alignment, UI_Node* parent,
                        UI_NodePtr& fieldNode, controls::OS_EditText*& field);
    /// Has CreateEditText call `function` in place of making a native field; an empty function brings the native one
    /// back.
    void InstallEditTextCreationFunction(EditTextCreationFunction function);
    /// Adds a function that is called whenever a native edit field gains or loses the focus. The subscriber withdraws
    /// by emptying it.
    void InstallTextEditFocusChangedFunction(SharedFunction<void(bool gained)> function);
    /// Calls the functions of InstallTextEditFocusChangedFunction.
    void NotifyTextEditFocusChanged(bool gained) const;

    /// Forgets the installed functions that their holders have emptied.
    void UnregisterFunctions();

protected:
    /// Makes the manager's services. A host makes an OS_NodeManager.
    UI_NodeManager();

    /// @name Mouse-over path
    /// The setters notify nobody.
    ///@{
    void SetMouseOverLeafNode(UI_Node* node) { mMouseOverLeaf = node; }
    void SetMouseOverRootNode(UI_Node* node) { mMouseOverRoot = node; }
    ///@}
    /// The present leaf becomes the previous one.
    void SetKeyboardFocusLeafNode(UI_Node* node);
    /// Replaces the node where the focus returns; notifies nobody.
    void SetPreviousKeyboardFocusLeafNode(UI_Node* node) { mPreviousKeyboardFocusLeaf = node; }

    /// Invalidates the nodes kept during a resize by the user, and forgets them.
    void InvalidateResizedNodes();

private:
    friend class UI_Node;

    struct ModalWindow {
        OS_Window* window;
        UI_Node* focusToRestore;
        /// Its scope has ended while it lay below the top; it pops as soon as it is on top.
        bool ended = false;
    };

    /// Clears every pointer to a node that is being destroyed.
    void ForgetNode(const UI_Node& node);
    void ReplaceMouseOverLeaf(const UI_Node* oldNode, UI_Node* replacement);
    void DropKeyboardFocusSilently();
    void NotifyApplicationActivationChanged(bool frontmost) const;
    void NotifyUserResize(bool starting, UI_Node* node, bool flag) const;
    static void CreateNativeEditText(Flags<unsigned long> flags, controls::EditTextAlignment alignment, UI_Node* parent,
                                     UI_NodePtr& fieldNode, controls::OS_EditText*& field);

    /// All captures belong to one view: cancels them unless it is this one.
    void CancelCapturesOutside(const UI_Node* view);
    /// Begins a capture that has just been stored.
    void StartCapture(EventCapture& capture);
    /// What follows the end of any capture.
    void CaptureEnded();

    static UI_NodeManager* S_NodeManagerP;

    std::vector<UI_Node*> mMouseEventFilters;
    std::vector<UI_Node*> mKeyboardEventFilters;
    UI_Node* mMouseOverLeaf = nullptr;
    UI_Node* mMouseOverRoot = nullptr;
    UI_Node* mKeyboardFocusLeaf = nullptr;
    UI_Node* mPreviousKeyboardFocusLeaf = nullptr;
    std::vector<HWND> mSuspendedMouseActivates;
    std::vector<ModalWindow> mModalWindows;

    boost::intrusive_ptr<InputCapture> mInputCapture;
    std::map<int, boost::intrusive_ptr<TouchCapture>> mTouchCaptures;
    boost::intrusive_ptr<GestureCapture> mGestureCapture;
    UI_Node* mCaptureView = nullptr;

    int mUpdatingFocus = 0;
    int mSuspendOSFocusUpdates = 0;
    int mSuspendMouseOverUpdates = 0;
    int mGroupingFocusChanges = 0;
    int mUserResizing = 0;
    int mPopupMenusOnScreen = 0;

    bool mApplicationFrontmost = true;
    bool mMnemonicsEnabled = false;
    bool mBlockDialogsFromStealingKeys = false;
    Flags<unsigned char> mLastModKeys;
    long mNextUniqueTimerID = GetTooltipTimerID() - 1;
    std::uint64_t mLimnerCacheSeed = 0;

    // Destroyed from the bottom up: the supplier first, the tooltip manager last.
    std::unique_ptr<UI_ToolTipManager> mToolTipManager;
    std::unique_ptr<utility::ResourceManager> mResourceManager;
    std::unique_ptr<CustomSettingsManager> mCustomSettingsManager;
    std::unique_ptr<utility::LimnerImageResourceCache> mImageCacheP0;
    std::set<UI_NodePtr> mResizedNodes;
    SharedFunctions<void(bool frontmost)> mActivationFunctions;
    SharedFunctions<void(bool gained)> mTextEditFocusFunctions;
    SharedFunctions<void(bool starting, UI_Node* node, bool flag)> mUserResizeFunctions;
    boost::shared_ptr<qelcore::threads::AsyncEventLoopAdaptor> mExecutor;
    EditTextCreationFunction mEditTextCreationFunction;
    std::unique_ptr<limner::SupplierInterface> mOSDrawSupplier;
};

/// Shows a native menu at a point of a node and answers the chosen command, or 0.
QELUI_API unsigned long UI_DoContextMenu(const utility::OS_Menu& menu, const UI_Node& node, const PointF& point);
/// The same for a menu that opens below a rectangle of the node, or `beside` it.
QELUI_API unsigned long UI_DoPopupMenu(const utility::OS_Menu& menu, const UI_Node& node, const RectF& rect,
                                       bool beside);

} // namespace qelui::ui
