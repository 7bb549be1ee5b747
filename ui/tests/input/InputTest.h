/*
 * Gives the input tests a window of views whose behaviour a test sets through hooks, and a
 * one-line log that those hooks write to. A test adds views, fills in their hooks, sends input and
 * compares the log with an expected string. An empty event hook declines, so a view without hooks
 * lets input pass to the next one. The log is shared by the tests and emptied as each of them
 * starts.
 */
#pragma once

#include <qelui/testing/UITest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace qelui::ui::input_test {

using Action = MouseEvent::Action;

/// What the hooks saw, as one line.
class Log {
public:
    template <class... Parts>
    void Add(const Parts&... parts)
    {
        std::ostringstream entry;
        (entry << ... << parts);
        mText += (mText.empty() ? "" : " ") + entry.str();
    }

    // Reading also empties the log, so two expectations in a row don't overlap.
    std::string Take() { return std::exchange(mText, {}); }

private:
    std::string mText;
};

inline std::string At(const PointF& point)
{
    std::ostringstream text;
    text << '(' << point.x << ',' << point.y << ')';
    return text.str();
}

/// A view whose hooks a test fills in.
class Probe : public UI_SubView {
public:
    using MouseHook = std::function<bool(UI_Node* target, const MouseEvent&)>;
    using KeyHook = std::function<bool(const KeyboardEvent&)>;

    MouseHook onMouse, onPreMouse;
    KeyHook onKey, onPreKey;
    std::function<bool(const PointF&, ModKeys)> onCursor;
    std::function<void()> onMouseOverChanged;
    std::function<UI_Node*(MouseEvent*)> onProxy;
    bool focusable = false;
    bool passesCharacters = true;
    bool letsFocusLeaveChildren = true;

    // From then on onMouse is asked ahead of the children's hooks, with a null target.
    void LookBeforeChildren() { SetState(kStateMouseBeforeChildren, true); }

    // An empty std::function throws when called, hence the test before each hook.
    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& e) override { return onMouse && onMouse(target, e); }
    bool UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& e) override
    {
        return onPreMouse && onPreMouse(target, e);
    }
    bool UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& e) override { return onKey && onKey(e); }
    bool UI_DoPreKeyboardEvent(UI_Node*, const KeyboardEvent& e) override { return onPreKey && onPreKey(e); }
    bool UI_DoCursor(UI_Node*, const PointF& point, ModKeys keys) override { return onCursor && onCursor(point, keys); }
    bool UI_WantsKeyboardFocus() const override { return focusable; }
    bool UI_WantsKeyboardFocusFromAdvance() const override { return focusable; }
    bool UI_DispatchKeyboardCharEventToParent() override { return passesCharacters; }
    bool AllowFocusToAdvanceFromChildren() const override { return letsFocusLeaveChildren; }
    UI_Node* UI_GetMouseProxy(MouseEvent* event) override { return onProxy ? onProxy(event) : this; }
    void UI_MouseOverChanged() override
    {
        if (onMouseOverChanged)
            onMouseOverChanged();
    }
};

class InputTest : public testing::WindowTest {
protected:
    // Captures are cancelled here because this runs before the base class, with its window, is
    // destroyed.
    ~InputTest() override { mManager.EndActiveCaptures(/*cancel=*/true); }

    /// Only the parent holds the new view, so that removing it destroys it.
    static Probe& Add(UI_Node& parent, const char* name, const RectF& frame = {0, 0, 10, 10})
    {
        Probe& probe = *testing::AddChild<Probe>(parent, frame);
        probe.UI_SetNodeID(name);
        return probe;
    }

    static Probe& AddFocusable(UI_Node& parent, const char* name, const RectF& frame = {0, 0, 10, 10})
    {
        Probe& probe = Add(parent, name, frame);
        probe.focusable = true;
        return probe;
    }

    // The node must have a parent. The temporary pointer holds it until the statement ends, so it
    // outlasts the removal itself and goes afterwards unless something else holds it.
    static void Remove(UI_Node& node) { node.UI_GetParentContainer()->ChildRemove(UI_NodePtr(&node)); }
    static void Focus(UI_Node& node) { node.UI_GainKeyboardFocus(FocusChangeReason::Programmatic); }
    static std::string NameOf(const UI_Node* node) { return node ? node->UI_GetNodeID() : "null"; }

    /// The names of the window's descendants that pass a test, depth first.
    std::string NodesWhere(const std::function<bool(const UI_Node&)>& test) const
    {
        Log names;
        // A child is visited even when its parent fails the test, so a break in the hover or focus
        // path shows up in the string. The window itself is not listed. The lambda calls itself
        // through visit, which it captures by reference.
        const std::function<void(const UI_Node&)> visit = [&](const UI_Node& node) {
            for (const UI_NodePtr& child : node.Children()) {
                if (test(*child))
                    names.Add(NameOf(child.get()));
                visit(*child);
            }
        };
        visit(*mWindow);
        return names.Take();
    }
    std::string HoverPath() const
    {
        return NodesWhere([](const UI_Node& node) { return node.UI_IsMouseOver(); });
    }
    std::string FocusPath() const
    {
        return NodesWhere([](const UI_Node& node) { return node.UI_HasKeyboardFocus(); });
    }

    /// Logs each press as "node>target(x,y)".
    Probe::MouseHook LogPresses(const char* name, bool handles = false)
    {
        // Events other than presses leave no entry but get the same answer. The name is kept as a
        // pointer, so it must outlive the hook, as a literal does.
        return [=](UI_Node* target, const MouseEvent& event) {
            if (event.IsPress())
                mLog.Add(name, '>', NameOf(target), At(event.GetPosition()));
            return handles;
        };
    }

    Probe::KeyHook LogKeyDowns(const char* name, bool handles = false)
    {
        return [=](const KeyboardEvent& event) {
            if (event.IsActionKeyDown())
                mLog.Add(name);
            return handles;
        };
    }

    // Static, since hooks may still write to it while the window goes.
    static inline Log mLog;
    // The log outlives a test, and a hook may have written to it after the last expectation, so it
    // is emptied here.
    InputTest() { mLog.Take(); }
};

} // namespace qelui::ui::input_test
