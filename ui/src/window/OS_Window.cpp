#include <qelui/ui/window/OS_Window.h>

#include "window/PostedTouches.h"
#include "window/WindowsLeaving.h"

#include <qelui/core/threads/Mutex.h>
#include <qelui/drawing/helpers/ColorConversions.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/ui/window/OS_NodeTimerData.h>

#include <cwchar>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace qelui::ui {

using utility::QELtoWIN;

namespace {

Flags<unsigned long> GetStyleWord(HWND window, int index)
{
    return static_cast<unsigned long>(GetWindowLongW(window, index));
}

void SetStyleWord(HWND window, int index, Flags<unsigned long> style)
{
    SetWindowLongW(window, index, static_cast<LONG>(style.GetWord()));
}

std::vector<HWND> GetTopLevelWindowsOfThread()
{
    std::vector<HWND> windows;
    const WNDENUMPROC collect = [](HWND window, LPARAM list) -> BOOL {
        return GuardedCall([&] { reinterpret_cast<std::vector<HWND>*>(list)->push_back(window); });
    };
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

/// The nodes of the windows that carry the node property, kept beside it: reading a window property costs a call into
/// the system for each message, a lookup here does not. Nodes are attached and detached on any thread, so it has a
/// lock.
class AttachedWindows {
public:
    static AttachedWindows& Get()
    {
        // Never destroyed: a node that outlives the library's statics still detaches its window.
        static AttachedWindows& sWindows = *std::make_unique<AttachedWindows>().release();
        return sWindows;
    }

    void Attach(HWND window, OS_Window* node)
    {
        const std::scoped_lock lock(mMutex);
        mNodes.insert_or_assign(window, node);
    }

    void Detach(HWND window)
    {
        const std::scoped_lock lock(mMutex);
        mNodes.erase(window);
    }

    OS_Window* Find(HWND window) const
    {
        const std::scoped_lock lock(mMutex);
        const auto found = mNodes.find(window);
        return found == mNodes.end() ? nullptr : found->second;
    }

private:
    mutable qelcore::threads::Mutex mMutex;
    std::unordered_map<HWND, OS_Window*> mNodes;
};

/// Sets a window's procedure in the window's own character set, and answers the one it replaced.
WNDPROC SetWindowProcedure(HWND window, WNDPROC procedure)
{
    // Asked in the other character set, the system would hand out a stand-in for the procedure.
    const auto setWindowLong = IsWindowUnicode(window) ? &SetWindowLongPtrW : &SetWindowLongPtrA;
    return reinterpret_cast<WNDPROC>(setWindowLong(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

/// The removals of nodes that run on this thread, and the child windows whose nodes have left every window node
/// meanwhile but that still stand in their old windows; null where one has stopped waiting since.
struct LeavingWindows {
    int removals = 0;
    std::vector<OS_Window*> windows;
};

LeavingWindows& Leaving()
{
    thread_local LeavingWindows leaving;
    return leaving;
}

} // namespace

ScWindowsLeaving::ScWindowsLeaving() noexcept
{
    ++Leaving().removals;
}

ScWindowsLeaving::~ScWindowsLeaving()
{
    LeavingWindows& leaving = Leaving();
    if (leaving.removals == 1) {
        // What the hooks remove while the kept windows leave waits in the same list, and leaves in this loop too.
        for (std::size_t slot = 0; slot < leaving.windows.size(); ++slot) {
            OS_Window* window = leaving.windows[slot];
            if (window && window->GetRefCount() > 0) {
                const OS_WindowPtr kept(window);
                GuardedCall([&] { kept->FinishDeferredDetach(); });
            }
        }
        leaving.windows.clear();
    }
    --leaving.removals;
}

OS_Window::OS_Window() : mTimerManager(this, &OS_NodeTimerData::Create)
{
    UI_SetNodeID("OS_Window");
}

OS_Window::~OS_Window()
{
    // A window that was left standing for its node's end goes where it stands.
    EndDeferredDetach();
    mTimerManager.RemoveAllTimers();
    DeleteChildrenBeforeWindow();
    const WNDPROC adopted = mAdoptedProcedure;
    if (const HWND window = UI_DetachOSWindow()) {
        // An adopted window's class frees what it keeps for the window only if it sees the destruction.
        if (adopted)
            SetWindowProcedure(window, adopted);
        DestroyWindow(window);
    }
}

void OS_Window::UI_Initialize(HINSTANCE instance)
{
    WNDCLASSW windowClass{};
    // A device context of the window's own spares each paint taking one from the system's cache and having it reset.
    windowClass.style = CS_DBLCLKS | CS_OWNDC;
    windowClass.lpfnWndProc = &StaticOSWindowWndProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);

    windowClass.style |= CS_DROPSHADOW;
    windowClass.lpszClassName = kPopupClassName;
    RegisterClassW(&windowClass);
}

OS_Window* OS_Window::UI_GetWindow(HWND window)
{
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return AttachedWindows::Get().Find(window);
}

OS_Window* OS_Window::GetWindowFromMouse(const Point32& screenPoint)
{
    return UI_GetWindow(WindowFromPoint(QELtoWIN(screenPoint)));
}

bool OS_Window::UI_IsOSWindowType(HWND window)
{
    // Asked in the other character set, the system answers a stand-in for the procedure.
    const auto getWindowLong = IsWindowUnicode(window) ? &GetWindowLongPtrW : &GetWindowLongPtrA;
    if (getWindowLong(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&StaticOSWindowWndProc))
        return true;

    constexpr UINT kMaxClassName = 1024;
    wchar_t className[kMaxClassName];
    return RealGetWindowClassW(window, className, kMaxClassName) > 0 &&
           (std::wcscmp(className, kClassName) == 0 || std::wcscmp(className, kPopupClassName) == 0);
}

void OS_Window::UI_EnumerateAllWindows(const boost::function<bool(OS_Window*)>& visit)
{
    // The handles are collected first, so that what `visit` raises does not cross the system's enumeration.
    for (const HWND handle : GetTopLevelWindowsOfThread()) {
        OS_Window* window = UI_GetWindow(handle);
        if (window && !visit(window))
            return;
    }
}

void OS_Window::UI_FindAllWindowsMatchingID(const StdString& nodeID, std::vector<OS_WindowPtr>& windows)
{
    std::vector<OS_WindowPtr> found;
    UI_EnumerateAllWindows([&](OS_Window* window) {
        // A node that nobody holds is being built or destroyed; a reference to it would delete it.
        if (window->GetRefCount() > 0 && window->UI_GetNodeID() == nodeID)
            found.emplace_back(window);
        return true;
    });
    windows.swap(found);
}

OS_WindowPtr OS_Window::UI_FindWindowFromID(const StdString& nodeID)
{
    std::vector<OS_WindowPtr> windows;
    UI_FindAllWindowsMatchingID(nodeID, windows);
    return windows.empty() ? nullptr : windows.front();
}

void OS_Window::UI_CreateWindow(const wchar_t* title, HWND parent, const Rect32& rect, DWORD style, DWORD exStyle)
{
    UI_CreateWindowOfClass(kClassName, title, parent, rect, style, exStyle);
}

void OS_Window::UI_CreateWindowOfClass(const wchar_t* className, const wchar_t* title, HWND parent, const Rect32& rect,
                                       DWORD style, DWORD exStyle)
{
    Require(!mWindow);
    // The window procedure stores the handle, as messages arrive before this call returns.
    CreateWindowExW(exStyle, className, title, style, rect.x, rect.y, rect.width, rect.height, parent,
                    /*menu=*/nullptr, /*instance=*/nullptr, this);
}

void OS_Window::UI_AttachWindow(HWND window)
{
    UI_AttachOSWindow(window);
    if (const WNDPROC replaced = SetWindowProcedure(window, &StaticOSWindowWndProc); replaced != &StaticOSWindowWndProc)
        mAdoptedProcedure = replaced;
}

void OS_Window::UI_AttachOSWindow(HWND window)
{
    // An earlier window must not go on pointing at this node.
    if (mWindow != window)
        UI_DetachOSWindow();
    mWindow = window;
    if (SetPropW(window, kNodeProperty, static_cast<UI_Node*>(this)))
        AttachedWindows::Get().Attach(window, this);
}

HWND OS_Window::UI_DetachOSWindow()
{
    // The window outlives the link, so it must not stay in a window that its living node has left.
    if (mDetachDeferred && GetRefCount() > 0)
        GuardedCall([this] { FinishDeferredDetach(); });
    EndDeferredDetach();
    const HWND window = std::exchange(mWindow, nullptr);
    mAdoptedProcedure = nullptr;
    mPendingInvalidations.clear();
    mWholeWindowPending = mFlushPosted = false;
    if (window) {
        RemovePropW(window, kNodeProperty);
        AttachedWindows::Get().Detach(window);
        DiscardPostedTouchEvents(window);
    }
    return window;
}

void OS_Window::DetachPlatformWindowPreDelete()
{
    UI_DetachOSWindow();
}

HWND OS_Window::GetPlatformWindow(bool) const
{
    return mWindow;
}

HMENU OS_Window::GetPlatformMenu() const
{
    return mWindow ? GetMenu(mWindow) : nullptr;
}

Flags<unsigned long> OS_Window::UI_GetWindowStyleFlags() const
{
    return GetStyleWord(mWindow, GWL_STYLE);
}

void OS_Window::UI_SetWindowStyleFlags(Flags<unsigned long> style)
{
    SetStyleWord(mWindow, GWL_STYLE, style);
}

Flags<unsigned long> OS_Window::UI_GetWindowExStyleFlags() const
{
    return GetStyleWord(mWindow, GWL_EXSTYLE);
}

void OS_Window::UI_SetWindowExStyleFlags(Flags<unsigned long> exStyle)
{
    SetStyleWord(mWindow, GWL_EXSTYLE, exStyle);
}

void OS_Window::UI_SetTitle(const UTF16String& title)
{
    if (mWindow)
        SetWindowTextW(mWindow, title.c_str());
}

bool OS_Window::UI_IsMinimized() const
{
    return mWindow && IsIconic(mWindow);
}

void OS_Window::UI_Minimize(bool minimize)
{
    if (mWindow)
        ShowWindow(mWindow, minimize ? SW_SHOWMINIMIZED : SW_RESTORE);
}

void OS_Window::UI_Activate()
{
    if (UI_IsShown())
        SetActiveWindow(mWindow);
}

void OS_Window::UI_Show(bool show)
{
    if (!mWindow)
        return;
    if (LeavesLater()) {
        if (!show) {
            mHideDeferred = true;
            return;
        }
        // Shown out of every window node, it stands on its own as it would have without the wait.
        FinishDeferredDetach();
    }
    if (UI_IsShown() == show)
        return;
    const KeepAlive self(this);
    ShowWindow(mWindow, show ? SW_SHOWNA : SW_HIDE);
    UI_InvalidateLimnerCache(/*keepOwn=*/true);
    UI_DispatchNodeChange(NodeChange::Visibility);
}

bool OS_Window::UI_IsShown() const
{
    return mWindow && !mHideDeferred && UI_GetWindowStyleFlags().Test(WS_VISIBLE);
}

bool OS_Window::UI_AreAllParentsVisible() const
{
    const UI_Node* parent = UI_GetParentNode();
    return UI_IsShown() && (!parent || parent->UI_AreAllParentsVisible());
}

void OS_Window::UI_SetOpacity(float opacity)
{
    SetExWindowAttributes(opacity, std::nullopt);
}

void OS_Window::UI_SetTransparentColorKey(const limner::ColorRGBA& key)
{
    SetExWindowAttributes(std::nullopt, QELtoWIN(key));
}

void OS_Window::UI_SetOpacityAndTransparentColorKey(float opacity, const limner::ColorRGBA& key)
{
    SetExWindowAttributes(opacity, QELtoWIN(key));
}

void OS_Window::SetExWindowAttributes(std::optional<float> opacity, std::optional<COLORREF> key)
{
    constexpr float kOpaqueAlpha = 255;

    if (!mWindow)
        return;
    DWORD flags = key ? LWA_COLORKEY : 0;
    BYTE alpha = 0;
    if (opacity) {
        if (!(*opacity >= 0 && *opacity <= 1))
            return;
        const bool seeThrough = *opacity < 1;
        UI_SetWindowExStyleFlags(UI_GetWindowExStyleFlags().With(WS_EX_LAYERED | WS_EX_TRANSPARENT, seeThrough));
        if (!seeThrough)
            return;
        flags |= LWA_ALPHA;
        alpha = static_cast<BYTE>(RoundToInt(*opacity * kOpaqueAlpha));
    }
    SetLayeredWindowAttributes(mWindow, key.value_or(0), alpha, flags);
}

void OS_Window::UI_SetParent(UI_Container* parent)
{
    const KeepAlive self(this);
    const bool leaving = !parent && mWindow;
    if (leaving) {
        mShownBeforeDetach = UI_IsShown();
        // One that may wait is not hidden in the tree: it dies as it stands or is hidden once the removals are done.
        if (mShownBeforeDetach && !CanLeaveLater())
            UI_Show(false);
    }
    UI_Node::UI_SetParent(parent);
    if (leaving && !mDetachDeferred && CanLeaveLater()) {
        DeferDetach();
        mHideDeferred = mShownBeforeDetach;
    }
    if (parent && mShownBeforeDetach)
        UI_Show(true);
    UI_SynchronizeParent();
}

bool OS_Window::CanLeaveLater() const
{
    // Not GetParent, which answers the owner of a popup: a popup stands in no window.
    return Leaving().removals > 0 && mWindow && !mLeavingNow && UI_GetWindow(GetAncestor(mWindow, GA_PARENT));
}

bool OS_Window::LeavesLater()
{
    if (mDetachDeferred) {
        if (!UI_GetParentOSNode())
            return true;
        // It is in a window again, where what it is asked from now on is done at once.
        EndDeferredDetach();
        return false;
    }
    // Only a node of a subtree that has left every window is on its way out; a window of no tree stays as it is.
    if (Leaving().removals == 0 || !UI_GetParentNode() || UI_GetParentOSNode() || !CanLeaveLater())
        return false;
    DeferDetach();
    return true;
}

void OS_Window::DeferDetach()
{
    std::vector<OS_Window*>& windows = Leaving().windows;
    windows.push_back(this);
    mLeavingSlot = windows.size() - 1;
    mDetachDeferred = true;
}

void OS_Window::EndDeferredDetach() noexcept
{
    if (!std::exchange(mDetachDeferred, false))
        return;
    mHideDeferred = mMoveDeferred = false;
    std::vector<OS_Window*>& windows = Leaving().windows;
    if (mLeavingSlot < windows.size() && windows[mLeavingSlot] == this)
        windows[mLeavingSlot] = nullptr;
}

void OS_Window::DeleteChildrenBeforeWindow() noexcept
{
    mDestroyingWindow = true;
    GuardedCall([this] { DeleteChildren(); });
    if (!mWindow)
        return;
    // The windows still standing in this one belong to nodes that someone keeps (or to windows of other nodes).
    std::vector<OS_WindowPtr> kept;
    GuardedCall([&] {
        for (HWND child = GetWindow(mWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            OS_Window* node = UI_GetWindow(child);
            if (node && node->mDetachDeferred && node->GetRefCount() > 0)
                kept.emplace_back(node);
        }
    });
    for (const OS_WindowPtr& node : kept)
        GuardedCall([&] { node->FinishDeferredDetach(); });
}

void OS_Window::FinishDeferredDetach()
{
    if (!mDetachDeferred)
        return;
    const KeepAlive self(this);
    const bool hide = mHideDeferred;
    const bool move = mMoveDeferred;
    EndDeferredDetach();
    const ScValue now(mLeavingNow, true);
    if (hide)
        UI_Show(false);
    if (move)
        UI_SynchronizeParent();
}

void OS_Window::UI_SynchronizeParent()
{
    if (!mWindow)
        return;
    if (LeavesLater()) {
        mMoveDeferred = true;
        return;
    }
    const OS_Window* parent = UI_GetParentOSNode();
    const HWND parentWindow = parent ? parent->GetPlatformWindow() : nullptr;
    // A child window that has been given no parent answers the desktop as its parent, and moving it there again
    // would change nothing.
    const HWND current = GetParent(mWindow);
    if (current != parentWindow && (parentWindow || current != GetDesktopWindow()))
        SetParent(mWindow, parentWindow);
}

void OS_Window::UI_SynchronizeParentForPopupBornWindow()
{
    const OS_Window* parent = UI_GetParentOSNode();
    if (parent && parent->GetPlatformWindow()) {
        const Flags<unsigned long> style = UI_GetWindowStyleFlags();
        const Flags<unsigned long> childStyle = style.Without(WS_POPUP | WS_BORDER | WS_DLGFRAME).With(WS_CHILD);
        if (childStyle != style)
            UI_SetWindowStyleFlags(childStyle);
    } else {
        UI_Show(false);
    }
}

OS_Window* OS_Window::UI_GetParentOSNode()
{
    return dynamic_cast<OS_Window*>(UI_GetParentEventRecipientNode());
}

const OS_Window* OS_Window::UI_GetParentOSNode() const
{
    return dynamic_cast<const OS_Window*>(UI_GetParentEventRecipientNode());
}

void OS_Window::ChildAdded(UI_NodePtr child)
{
    // The node tells the child that it joins this window.
    UI_Node::ChildAdded(child);
}

void OS_Window::ChildRemoved(UI_NodePtr child)
{
    UI_Node::ChildRemoved(child);
}

void OS_Window::UI_DisabledStateChanged()
{
    const KeepAlive self(this);
    if (mWindow)
        EnableWindow(mWindow, !UI_IsDisabled());
    UI_Node::UI_DisabledStateChanged();
}

void OS_Window::UI_SetCapture()
{
    if (!mWindow)
        return;
    SetCapture(mWindow);
    // A foreign control inside the window, clicked before, keeps the keys from the nodes, and so the drag's Escape
    // from the capture: the keyboard comes back with the mouse. A focus node inside the window keeps the focus.
    const HWND focus = GetFocus();
    if (focus && focus != mWindow && !UI_GetWindow(focus) && IsChild(GetAncestor(mWindow, GA_ROOT), focus))
        SetFocus(mWindow);
}

void OS_Window::UI_ReleaseCapture()
{
    if (mWindow && GetCapture() == mWindow)
        ReleaseCapture();
}

} // namespace qelui::ui
