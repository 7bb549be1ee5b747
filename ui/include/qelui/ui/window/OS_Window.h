#pragma once

#include <qelui/platform/time/OS_Time.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/input/UI_NodeTimerManager.h>
#include <qelui/ui/node/UI_Node.h>
#include <qelui/ui/node/UI_Window.h>

#include <boost/function.hpp>

#include <optional>
#include <vector>

namespace qelui::ui {

using OS_WindowPtr = boost::intrusive_ptr<OS_Window>;

class ScWindowsLeaving;

/// A node that owns one native window: the root of a tree on screen, or a native window nested in another tree.
/// It turns the window's messages into events for its nodes and paints them.
///
/// Call UI_Initialize() once; then derive, call UI_CreateWindow() (or adopt a window with UI_AttachWindow()) and, for
/// the window to paint, override UI_SupportsLimner() and UI_GetDrawSupplier().
///
/// Destroying the node destroys the native window. When the native window goes first, the node lives on without a
/// handle and whatever needs one does nothing. Node and handle belong to the thread that created the handle.
/// A child window whose node leaves the tree in a removal that may release it (deleting a container's children,
/// removing a child that nobody else holds) stays where it stands until the removal is done: it is destroyed there if
/// its node dies, and is hidden and leaves its old window as usual if someone keeps the node.
/// An error raised while a message is handled goes to the error manager, and the message answers 0.
class QELUI_API OS_Window : public UI_Node, public UI_Window {
public:
    /// The class of every window that UI_CreateWindow() makes.
    static constexpr const wchar_t* kClassName = L"MorvelLord - Window Class";
    /// The class of popups: that of kClassName with a drop shadow, which is a style of the whole class.
    static constexpr const wchar_t* kPopupClassName = L"MorvelLord - Popup Window Class";
    /// The window property that holds a window's node, as a UI_Node pointer.
    static constexpr const wchar_t* kNodeProperty = L"qelui::ui::OS_Window::property";

    /// A node without a native window; UI_CreateWindow or UI_AttachWindow gives it one.
    OS_Window();
    ~OS_Window() override;

    /// Registers the window classes. The host calls it once, before any window is created.
    static void UI_Initialize(HINSTANCE instance);

    // Finding windows. A node is only ever handed to the thread that owns its window.

    /// The node of a native window, or null.
    static OS_Window* UI_GetWindow(HWND window);
    /// The node of the native window under a point of the screen, or null.
    static OS_Window* GetWindowFromMouse(const Point32& screenPoint);
    /// Whether the window is of one of the library's classes or has been adopted by a node.
    static bool UI_IsOSWindowType(HWND window);
    /// Visits this thread's top-level window nodes until `visit` answers false.
    static void UI_EnumerateAllWindows(const boost::function<bool(OS_Window*)>& visit);
    /// Replaces `windows` by this thread's top-level window nodes with that node id.
    static void UI_FindAllWindowsMatchingID(const StdString& nodeID, std::vector<OS_WindowPtr>& windows);
    /// The first of UI_FindAllWindowsMatchingID(), or null.
    static OS_WindowPtr UI_FindWindowFromID(const StdString& nodeID);

    // The native window

    /// Creates the native window; `rect` is its frame, in the client area of `parent` for a child window and on the
    /// screen otherwise. After a failure the node has no handle.
    virtual void UI_CreateWindow(const wchar_t* title, HWND parent, const Rect32& rect, DWORD style, DWORD exStyle);
    /// Adopts a window made elsewhere. Its procedure is replaced, and called again only for the window's end, so that
    /// what the window's class keeps for it is freed: with WM_NCDESTROY, or, when the node destroys the window, for all
    /// of its destruction.
    virtual void UI_AttachWindow(HWND window);
    /// Links node and window, leaving the window's procedure as it is.
    virtual void UI_AttachOSWindow(HWND window);
    /// Cuts the link without destroying the window, and answers the handle.
    HWND UI_DetachOSWindow();
    /// Lets the native window outlive the node.
    void DetachPlatformWindowPreDelete();

    /// The handle, or null. The flag has no effect.
    HWND GetPlatformWindow(bool required = false) const override;
    HMENU GetPlatformMenu() const override;

    /// @name Window styles
    /// The native window's WS_ and WS_EX_ styles.
    ///@{
    Flags<unsigned long> UI_GetWindowStyleFlags() const;
    void UI_SetWindowStyleFlags(Flags<unsigned long> style);
    Flags<unsigned long> UI_GetWindowExStyleFlags() const;
    void UI_SetWindowExStyleFlags(Flags<unsigned long> exStyle);
    ///@}

    void UI_SetTitle(const UTF16String& title) override;
    bool UI_IsMinimized() const override;
    void UI_Minimize(bool minimize) override;
    /// Does nothing while the window is hidden.
    void UI_Activate() override;

    /// Showing never activates.
    void UI_Show(bool show) override;
    bool UI_IsShown() const override;
    bool UI_AreAllParentsVisible() const override;

    void UI_Invalidate(const Rect32* rect = nullptr, InvalidateFlags flags = {}) override;
    void UI_UpdateNow(UpdateFlags flags = kUpdateAll) override;
    /// Scrolls the pixels of its client area, where the window is shown, is not see-through and has no native child
    /// in the area.
    bool UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset) override;

    /// Below 1 the window is see-through and clicks pass through it. Values outside 0 to 1 are ignored.
    void UI_SetOpacity(float opacity) override;
    /// Makes one colour transparent in a window that is layered already.
    virtual void UI_SetTransparentColorKey(const limner::ColorRGBA& key);
    /// At an opacity of exactly 1 the key is ignored.
    virtual void UI_SetOpacityAndTransparentColorKey(float opacity, const limner::ColorRGBA& key);

    // Geometry

    /// The client area: at the origin, or where it lies in the native parent (on the screen, without one).
    Rect32 UI_GetLocalRect(bool inParent = false) const override;
    RectF UI_GetLocalRectF(bool inParent = false) const override;
    /// Places the whole window, frame included.
    void UI_SetLocalRect(const Rect32& rect) override;
    /// Each edge goes to the nearest pixel.
    void UI_SetLocalRectF(const RectF& rect) override;
    void UI_Move(const Point32& position) override;
    ScaleMatrixF UI_GetSelfToParentMatrix() const override;

    /// The whole window, frame included, in screen coordinates.
    Rect32 UI_GetGlobalStructureRect() const override;
    /// The whole rectangle, frame included, of any native window, in screen coordinates.
    static Rect32 UI_GetGlobalStructureRect(HWND window);
    /// Restores a maximised window. The rectangle may be larger than the screen.
    void UI_SetGlobalStructureRect(const Rect32& rect) override;

    // Tree

    /// A window is hidden while it has no parent; one that was shown comes back with the next parent.
    void UI_SetParent(UI_Container* parent) override;
    /// Makes the window of UI_GetParentOSNode() the native parent.
    virtual void UI_SynchronizeParent();
    /// The nearest window node above this one, or null.
    OS_Window* UI_GetParentOSNode();
    /// The same, for a caller that only reads.
    const OS_Window* UI_GetParentOSNode() const;

    // Input

    /// The outermost window moves the focus on Tab.
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;
    /// Takes the native mouse capture, and the keyboard from a foreign child window of the same top-level window.
    void UI_SetCapture() override;
    void UI_ReleaseCapture() override;
    bool UI_ReceivesEventsFromOS() const override { return true; }

    /// The system gave this window the keyboard focus.
    /// @param suspendOSFocusUpdates keep the resulting change of focus from being passed back to the system
    void UI_OSSetFocus(bool suspendOSFocusUpdates);
    /// The system took the keyboard focus from this window and gave it to `receiver`, which may be null.
    void UI_OSKillFocus(HWND receiver);

    /// Delivers touches (in screen coordinates) to the window of `node` or, without a node, to the enabled window
    /// under them. It may be called on any thread; the window gets the event on its own.
    static void DispatchTouchEventToNode(const MultiTouchEvent& event, UI_NodePtr node);

protected:
    /// The procedure of the window classes and of adopted windows.
    static LRESULT CALLBACK StaticOSWindowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    /// UI_CreateWindow() with a window class of the library's own, kClassName or kPopupClassName.
    void UI_CreateWindowOfClass(const wchar_t* className, const wchar_t* title, HWND parent, const Rect32& rect,
                                DWORD style, DWORD exStyle);

    /// Every message comes here first; override it to take messages before the library does.
    void UI_HandleOSEvent(OS_Event* event) override;
    /// Does what the library does for a message. True means that it still needs default handling.
    bool UI_DispatchEvent(OS_Event* event) override;
    /// Hands the message to the client OS-event function or, without one, to the system's default procedure.
    void UI_DefaultHandleOSEvent(OS_Event* event);

    /// Paints the update region; false leaves it to the system.
    virtual bool UI_Paint(OS_Event* event) const;
    /// Whether the background has been erased; here, never.
    virtual bool UI_PaintBackground(OS_Event* event) const;

    /// @name Dispatching from the system
    /// Each turns a message into an event and dispatches it; true when a node took it.
    ///@{
    virtual bool UI_DispatchMouseEventFromOS(OS_Event* event);
    virtual bool UI_DispatchGestureFromOS(OS_Event* event);
    virtual bool UI_DispatchKeyboardEventFromOS(OS_Event* event);
    ///@}

    /// Asks the system for a message when the pointer leaves the window.
    void UI_InstallMouseLeavingMessage(const MouseEvent& event);

    /// The native window is being destroyed, and has been. Neither runs for a window that goes with its node.
    void UI_DuringClose() override {}
    void UI_PostClose() override {}

    /// Turns a window that was created as a popup into a child window, or hides it when it lies in no other window.
    void UI_SynchronizeParentForPopupBornWindow();

    /// Deletes the children of a node whose native window is about to be destroyed; a destructor that deletes the
    /// children itself, before this class does, calls it. A child window that leaves for its own destruction is
    /// destroyed where it stands; one that someone keeps is hidden and leaves the window once the others are gone,
    /// even while an outer removal still runs.
    void DeleteChildrenBeforeWindow() noexcept;

    void ChildAdded(UI_NodePtr child) override;
    void ChildRemoved(UI_NodePtr child) override;
    void UI_DisabledStateChanged() override;
    void UI_SetKeyboardFocusWithOS() override;

    /// True while an input method's character is being handled as an ordinary character message.
    bool IsResendingIMEChar() const { return mResendingIMEChar; }

private:
    /// What the click counter remembers of the last mouse event and the last press.
    struct LastClick {
        utility::OS_Time time;
        MouseEvent::Action action{};
        MouseButton buttons = MouseButton::None;
        Point32 position;
        int count = 0;
    };

    static void StaticOSWindowWndProcImpl(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    UI_NodeTimerManager* UI_GetTimerManager(bool) override { return &mTimerManager; }
    const UI_NodeTimerManager* UI_GetTimerManager(bool) const override { return &mTimerManager; }

    void SetExWindowAttributes(std::optional<float> opacity, std::optional<COLORREF> key);
    bool RestoreMaximizedTo(const Rect32& rect);

    friend class ScWindowsLeaving;

    /// Whether a removal runs on this thread and the window stands as a child window in a window of a node, so that
    /// leaving that window may wait for the removal's end.
    bool CanLeaveLater() const;
    /// Whether what the window is asked for its leaving waits: it does once its node, still in a subtree, has left
    /// every window node while it may leave later, and it stops waiting when the node is in a window again.
    bool LeavesLater();
    /// Enters the window in the list of those that wait for the removals' end.
    void DeferDetach();
    /// The window waits no more and nothing that it waited for is done: it is in a window again, or being destroyed.
    void EndDeferredDetach() noexcept;
    /// Does what the window's leaving waited for: it hides it, where it was to be hidden, and gives it its new native
    /// parent, where it was to get one.
    void FinishDeferredDetach();

    void HandleSize(OS_Event& event);
    void HandleSizing(OS_Event& event);
    void HandleActivate(OS_Event& event);
    bool HandleMouseActivate(OS_Event& event);
    bool HandleSetCursor();
    void HandleCommand(const OS_Event& event);
    bool HandleIMEChar(const OS_Event& event);
    bool HandlePrintClient(const OS_Event& event) const;
    void HandleMouseLeave(const OS_Event& event);
    bool HandleGesture(const OS_Event& event);
    bool HandleFlick(const OS_Event& event);

    /// The enabled window node under a point of the screen, or else this one.
    OS_Window& WindowForScreenPoint(const Point32& screenPoint);

    /// Carries a series of clicks on past the system's double click.
    int UI_GetClickCount(int systemCount, MouseEvent::Action action, MouseButton buttons, const Point32& position);

    /// Invalidations of a shown window wait until the turn ends, the window paints or the host asks for an update, and
    /// then reach the system as one region: each call to the system is a trip to the window server.
    void FlushInvalidations() const;
    /// FlushInvalidations as the posted message that ends the turn asks, after which the next invalidation posts one.
    void FlushPostedInvalidations() const;
    /// Lets the rectangle, or the whole window for null, wait with the invalidations of the turn.
    void AddPendingInvalidation(const Rect32* rect) const;
    /// Adds a region, in client coordinates, that was handed to the system to what the next paint widens.
    void RememberFlushed(HRGN region) const;
    /// The room that the list of waiting rectangles starts with. It keeps what it has grown to from turn to turn, up
    /// to the most room kept.
    static constexpr std::size_t kPendingInvalidationsRoom = 64;
    static constexpr std::size_t kMostPendingInvalidationsRoomKept = 4096;
    /// Posted to the window when the first invalidation of a turn waits; any process may post it, which costs nothing.
    static constexpr UINT kFlushInvalidationsMessage = WM_APP + 0x1001;

    HWND mWindow = nullptr;
    WNDPROC mAdoptedProcedure = nullptr; ///< What UI_AttachWindow replaced, while the window is linked.
    mutable std::vector<RECT> mPendingInvalidations;
    mutable bool mWholeWindowPending = false;
    mutable bool mFlushPosted = false; ///< Set from posting the message that flushes until it arrives.
    /// What the flushes and the moves of pixels since the last paint began handed to the system, which that paint
    /// widens before it begins rather than ask the system for its update region; null where nothing was handed since.
    mutable utility::UniqueRegion mFlushedRegion;
    UI_NodeTimerManager mTimerManager;
    std::optional<Rect32> mPendingStructureRect; ///< Set while UI_SetGlobalStructureRect() applies it.
    LastClick mLastClick;
    bool mResendingIMEChar = false;
    bool mShownBeforeDetach = false;
    bool mDestroyingWindow = false; ///< Set while the destructor deletes the children.
    /// Set while the window's node has left every window in a removal but the window still stands in its old one: if
    /// nobody keeps the node, the window is destroyed there, and hiding and moving it first would only cost trips to
    /// the window server.
    bool mDetachDeferred = false;
    bool mHideDeferred = false;   ///< Hiding the window waits with it; meanwhile it counts as hidden.
    bool mMoveDeferred = false;   ///< Giving the window its new native parent waits with it.
    bool mLeavingNow = false;     ///< Set while what waited is done, which must not wait again.
    std::size_t mLeavingSlot = 0; ///< Where the waiting window is listed.
};

} // namespace qelui::ui
