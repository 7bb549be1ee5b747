// The text edit's own scroll bars, which stand in for those of the native field.

#include <qelui/controls/text/UI_TextEdit.h>

#include <qelui/controls/scrolling/UI_ScrollBar.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

/// The field scrolls down by whole lines.
constexpr float kLinesPerArrowStep = 1;

std::size_t IndexOf(EditScrollDirection direction)
{
    return direction == EditScrollDirection::Vertical ? 1 : 0;
}

struct BarKind {
    EditScrollDirection direction;
    EditTextFlags fieldFlag;
    UI_ScrollBar::Flags barFlags;
};

constexpr BarKind kBarKinds[] = {
    {EditScrollDirection::Horizontal, kEditHorizontalScrollBar, UI_ScrollBar::kHorizontal},
    {EditScrollDirection::Vertical, kEditVerticalScrollBar, UI_ScrollBar::kVertical},
};

} // namespace

UI_ScrollBar* UI_TextEdit::GetScrollBar(EditScrollDirection direction) const
{
    return mScrollBars[IndexOf(direction)].get();
}

void UI_TextEdit::AddScrollBars()
{
    if (!IsMultiline())
        return;
    bool any = false;
    for (const BarKind& kind : kBarKinds) {
        if (!GetFlags().Test(kind.fieldFlag))
            continue;
        const auto bar = MakeRef<UI_ScrollBar>(kind.barFlags);
        if (kind.direction == EditScrollDirection::Vertical)
            bar->SetLineSize(kLinesPerArrowStep);
        // Scrolling leaves the focus and the selection alone, where the field would select all on gaining it.
        for (UI_Button* const part : {bar->GetScrollButton(/*first=*/true), bar->GetScrollButton(/*first=*/false),
                                      static_cast<UI_Button*>(bar->GetScrollThumb())})
            part->SetChangeFocusOnClick(false);
        bar->NotifyWhenChangedInteractively(mCallbacks.Hold<void(UI_NodeMessage*)>(
            [this, direction = kind.direction](UI_NodeMessage* message) { ScrollBarChanged(direction, message); }));
        bar->UI_Show(true);
        ChildPushBack(bar);
        mScrollBars[IndexOf(kind.direction)] = bar;
        any = true;
    }
    if (any) {
        mField->HandOverScrollBars(mCallbacks.Hold([this] { FieldScrolled(); }));
        FieldScrolled();
    }
}

void UI_TextEdit::FieldScrolled()
{
    const KeepAlive alive(this);
    for (const BarKind& kind : kBarKinds) {
        UI_ScrollBar* const bar = GetScrollBar(kind.direction);
        if (!bar)
            continue;
        const EditScrollState state = mField->GetScrollState(kind.direction);
        bar->SetExtent({float(state.minimum), float(state.maximum) + 1});
        bar->SetValue({float(state.position), float(state.position + state.page)});
        bar->UI_SetEnabled(bar->IsScrollable());
    }
}

void UI_TextEdit::ScrollBarChanged(EditScrollDirection direction, UI_NodeMessage* message)
{
    const auto* const change = dynamic_cast<UI_InteractiveControlChangedMessage*>(message);
    if (!change || change->GetChangeMessage() != ChangeMessage::Continue)
        return;
    const KeepAlive alive(this);
    if (const UI_ScrollBar* const bar = GetScrollBar(direction))
        mField->ScrollTo(direction, std::lround(bar->GetValue().first));
}

RectF UI_TextEdit::PlaceScrollBars(const RectF& room)
{
    const UI_ScrollBar* const across = GetScrollBar(EditScrollDirection::Horizontal);
    const UI_ScrollBar* const down = GetScrollBar(EditScrollDirection::Vertical);
    const float thickness = UI_ScrollBar::GetDefaultSize();
    RectF text = room;
    if (down)
        text.width = std::max(0.0f, text.width - thickness);
    if (across)
        text.height = std::max(0.0f, text.height - thickness);
    if (down)
        mScrollBars[IndexOf(EditScrollDirection::Vertical)]->UI_SetLocalRectF(
            {text.Right(), room.y, room.Right() - text.Right(), text.height});
    if (across)
        mScrollBars[IndexOf(EditScrollDirection::Horizontal)]->UI_SetLocalRectF(
            {room.x, text.Bottom(), text.width, room.Bottom() - text.Bottom()});
    return text;
}

} // namespace qelui::controls
