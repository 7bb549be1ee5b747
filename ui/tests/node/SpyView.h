/*
 * Gives the node tests a view that records what happens to it, and a fixture that builds trees of
 * such views. The spies of a fixture write to one log, so the order of its entries is the order in
 * which notifications ran across the tree. A test changes a node and then calls Take, which reads
 * the log and empties it for the next step. Code handed to Once runs inside a notification, right
 * after its entry is written, so a test can change or release nodes halfway through a walk.
 */
#pragma once

#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/Printers.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>

namespace qelui::ui::node_tests {

using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

/// A view that logs its notifications as "name:what", and runs a test's code inside them. It hears transform
/// changes unless told otherwise, or until it watches them.
class SpyView : public UI_SubView {
public:
    SpyView(const std::string& name, Log& log, bool watchTransforms = true) : mLog(log)
    {
        UI_SetNodeID(name);
        if (watchTransforms)
            WatchTransforms();
    }

    void WatchTransforms() { UI_WatchTransformChanges(); }

    /// Runs `hook` inside the next notification of that kind.
    void Once(const std::string& what, std::function<void()> hook) { mHooks[what] = std::move(hook); }

    bool UI_WantsKeyboardFocus() const override { return wantsFocus; }
    bool UI_WantsKeyboardFocusFromAdvance() const override { return wantsFocus; }

    void UI_Invalidate(const Rect32* rect = nullptr, InvalidateFlags flags = {}) override
    {
        // A call without a rectangle is recorded as the view's whole local rectangle. Areas are
        // kept apart from the log, so that redraws do not disturb the lists of notifications.
        invalidated.push_back(rect ? *rect : UI_GetLocalRect());
        UI_SubView::UI_Invalidate(rect, flags);
    }

    void UI_ThemeUpdated(ThemeUpdateFlags flags) override
    {
        UI_SubView::UI_ThemeUpdated(flags);
        Note("theme");
    }

    // Records the call and does not pass it on to the base class.
    void UI_SetMnemonicDisplay(bool) override { Note("mnemonic"); }

    // Answers both focus questions above, for direct focus and for advancing to the view.
    bool wantsFocus = false;
    std::vector<Rect32> invalidated;

protected:
    void ChildAdded(UI_NodePtr child) override
    {
        UI_SubView::ChildAdded(child);
        Note("added");
    }

    void ChildRemoved(UI_NodePtr child) override
    {
        UI_SubView::ChildRemoved(child);
        Note("removed");
    }

    void ChildOrderChanged() override
    {
        UI_SubView::ChildOrderChanged();
        Note("reordered");
    }

    void UI_NodeChanged(NodeChange change) override
    {
        // The number of the change picks the name, so the order must match NodeChange and each
        // value that arrives needs an entry.
        constexpr const char* kNames[] = {"parent", "transform", "reserved", "visibility", "window"};
        UI_SubView::UI_NodeChanged(change);
        Note(kNames[static_cast<int>(change)]);
    }

    void UI_SizeChanged(const RectF& bounds) override
    {
        UI_SubView::UI_SizeChanged(bounds);
        Note("size");
    }

    void UI_DisabledStateChanged() override
    {
        UI_SubView::UI_DisabledStateChanged();
        Note("disabled");
    }

    void UI_FocusChanged(FocusChangeReason reason) override
    {
        UI_SubView::UI_FocusChanged(reason);
        Note("focus");
    }

private:
    // Each override that notes something does so as its last step, because the hook may release
    // this view and no member may be touched afterwards.
    void Note(const std::string& what)
    {
        mLog.push_back(UI_GetNodeID() + ":" + what);
        // The hook is taken out of the map before it runs. It therefore runs once, even if it
        // causes the same notification again, and it lives on in this local handle if it destroys
        // the spy and the map with it.
        if (const auto hook = mHooks.extract(what))
            hook.mapped()();
    }

    // Held by reference, so the log must outlive the spy.
    Log& mLog;
    // Keyed by the kind of notification. A second hook for a kind replaces one that has not run
    // yet.
    std::map<std::string, std::function<void()>> mHooks;
};

using SpyPtr = boost::intrusive_ptr<SpyView>;

/// A shown root of 200 by 100 that is in no window.
class SpyTest : public UITest {
protected:
    SpyTest()
    {
        mRoot->UI_SetLocalRectF({0, 0, 200, 100});
        mRoot->UI_Show(true);
    }

    SpyPtr Make(const std::string& name) { return MakeRef<SpyView>(name, mLog); }

    // The default frame has an area because a view without width does not count as shown.
    SpyPtr Add(UI_Node& parent, const std::string& name, const RectF& frame = {0, 0, 10, 10})
    {
        return AddChild<SpyView>(parent, frame, name, mLog);
    }

    /// A spy that does not watch transform changes.
    SpyPtr AddUnwatching(UI_Node& parent, const std::string& name)
    {
        return AddChild<SpyView>(parent, RectF(0, 0, 10, 10), name, mLog, /*watchTransforms=*/false);
    }

    SpyPtr AddFocused(UI_Node& parent, const std::string& name)
    {
        SpyPtr view = Add(parent, name);
        // Set before the focus is asked for, as a spy does not want it by default.
        view->wantsFocus = true;
        view->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        return view;
    }

    /// The entries since the last call that contain `part`.
    Log Take(const std::string& part = "")
    {
        // The log is emptied whatever the filter, so entries that do not match are lost to later
        // calls.
        Log log = std::exchange(mLog, {});
        std::erase_if(log, [&](const std::string& entry) { return entry.find(part) == std::string::npos; });
        return log;
    }

    static void Hover(UI_Node& root, const PointF& point)
    {
        root.UI_UpdateMouseOverState(MouseEvent(MouseEvent::Action::Hover, MouseButton::None, 0, point));
    }

    // Declared before mRoot, whose initializer passes it to the spy, and so also destroyed after
    // it.
    Log mLog;
    SpyPtr mRoot = Make("root");
};

} // namespace qelui::ui::node_tests
