#pragma once

// The few plain nodes that the gallery's frame is made of, so that nothing on show is part of the shop window itself.

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/node/UI_SubView.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <functional>

namespace gallery {

using namespace qelui;
using namespace qelui::limner;
using namespace qelui::ui;

inline constexpr ColorRGBA kAccent{0.10f, 0.50f, 0.85f};
inline constexpr ColorRGBA kOnAccent{1, 1, 1};

inline constexpr float kPanelShade = 0.06f;
inline constexpr float kHoverShade = 0.14f;
inline constexpr float kLineShade = 0.22f;

/// The node's background colour moved towards its text colour, from 0 to 1: a grey that suits any theme.
ColorRGBA Shade(const UI_Node& node, float amount);

enum class TextStyle { Body, Caption, Heading, Title, OnAccent };

/// Draws one line, centred vertically.
void PaintText(const UI_Node& node, Limner* limner, const UTF16String& text, const RectF& rect,
               TextStyle style = TextStyle::Body, TextAlignment alignment = TextAlignment::Left);
/// The whole pixels that PaintText needs.
float TextWidth(const UTF16String& text, TextStyle style = TextStyle::Body);

/// A number as it reads best: "3", "0.25".
UTF16String ToText(double number);

/// A text in quotes, for one line: tabs show as \t and line breaks as \n.
UTF16String Quoted(const UTF16String& text);

/// Gives a node its frame, adds it to a parent and shows it.
template <class Node>
boost::intrusive_ptr<Node> Place(UI_Node& parent, boost::intrusive_ptr<Node> node, const RectF& frame)
{
    node->UI_SetLocalRectF(frame);
    parent.ChildPushBack(node);
    node->UI_Show(true);
    return node;
}

/// Puts a native view into an adapter, which must have its place, and shows both. The window is painted, and its paint
/// put on the screen, first: what lies under the view shows until the view paints.
void HostNativeView(UI_OSSubViewAdapter& adapter, const OS_WindowPtr& view);

using NodePainter = std::function<void(const UI_Node& node, Limner* limner)>;

/// A view that a function paints, under its children.
class Canvas : public UI_SubView {
public:
    explicit Canvas(NodePainter paint) : mPaint(std::move(paint)) {}

    void UI_Draw(Limner* limner) const override;

private:
    NodePainter mPaint;
};

/// Paints a shaded, outlined area.
void PaintPanel(const UI_Node& node, Limner* limner);

UI_SubViewPtr MakePanel();
UI_SubViewPtr MakeLabel(const UTF16String& text, TextStyle style = TextStyle::Body);

/// A flat button that acts when it is pressed, or on Space or Return while it has the focus.
///
/// In a list the rows of one parent are one Tab stop, the selected row: the arrow keys, Home and End move the focus
/// along the list and press the row that they reach, as in a group of radio buttons.
class Action : public UI_SubView {
public:
    Action(UTF16String label, SharedFunction<void()> action) : mLabel(std::move(label)), mAction(std::move(action)) {}

    const UTF16String& GetLabel() const { return mLabel; }

    /// Draws it as a row of a list instead of a button.
    void SetListStyle(bool selected);

    void UI_Draw(Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return true; }
    bool UI_WantsKeyboardFocus() const override { return !UI_IsDisabled(); }
    bool UI_WantsKeyboardFocusFromAdvance() const override
    {
        return UI_WantsKeyboardFocus() && (!mInList || mSelected);
    }
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override { return true; }

private:
    void Press();
    /// Moves the focus to another row of the same list and presses it; false when there is none that way.
    bool MoveInList(const KeyboardEvent& event);

    UTF16String mLabel;
    SharedFunction<void()> mAction;
    bool mInList = false;
    bool mSelected = false;
};

} // namespace gallery
