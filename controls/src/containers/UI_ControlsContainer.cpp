#include <qelui/controls/containers/UI_ControlsContainer.h>

#include <qelui/controls/containers/MoveNodeCapture.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/shell/FileUtils.h>

namespace qelui::controls {

using namespace ui;
using qelcore::proplist::PropList;

namespace {

constexpr char kLayoutFileExtension[] = "xml";
constexpr float kZoomStep = 0.1f;
/// What a factor that zooming takes to nothing or below becomes.
constexpr float kMinScale = 0.1f;
constexpr int kMenuClickCount = 2;

struct MenuCommand {
    const wchar_t* text;
    unsigned long id;
};

constexpr MenuCommand kMenuCommands[] = {
    {L"Save Control Layout...", UI_ControlsContainer::kSaveLayoutCommand},
    {L"Restore Control Layout...", UI_ControlsContainer::kRestoreLayoutCommand},
};

/// The node whose window owns the file dialogs.
const UI_Node* DialogOwner(const UI_Node& node)
{
    const UI_Node* const window = node.UI_GetParentEventRecipientNode();
    return window ? window : &node;
}

} // namespace

UI_ControlsContainer::UI_ControlsContainer(Flags flags) : UI_ScrollView(flags)
{
    UI_SetNodeID("UI_ControlsContainer");
}

UI_ControlsContainer::~UI_ControlsContainer() = default;

// Layout files

void UI_ControlsContainer::SaveLayoutToFileDialog()
{
    const KeepAlive alive(this);
    const UTF16String path =
        utility::FileUtils::DoSimpleFileDialog(kLayoutFileExtension, /*open=*/false, DialogOwner(*this));
    if (path.empty())
        return;
    PropList layout;
    SaveControlsLayout(*this, layout);
    qelcore::proplist::utils::SavePropList(path, layout);
}

PointF UI_ControlsContainer::RestoreLayoutFromFileDialog()
{
    const KeepAlive alive(this);
    const UTF16String path =
        utility::FileUtils::DoSimpleFileDialog(kLayoutFileExtension, /*open=*/true, DialogOwner(*this));
    if (path.empty())
        return {};
    PropList layout;
    qelcore::proplist::utils::LoadPropList(path, layout, /*ignoreErrors=*/false);
    return RestoreControlsLayout(layout, *this);
}

PointF UI_ControlsContainer::RestoreLayout(const StdString& xml)
{
    PropList layout;
    qelcore::proplist::utils::ReadPropList(xml, layout);
    return RestoreControlsLayout(layout, *this);
}

// Input

bool UI_ControlsContainer::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    SendHover(event);

    if (event.IsAction(MouseEvent::Action::Wheel) && event.IsButton(MouseButton::Middle) && DoZoom(event))
        return true;

    if (event.IsPress(MouseButton::Middle)) {
        if (event.GetClickCount() == kMenuClickCount) {
            DoContextMenu(event.GetPosition());
            return true;
        }
        if (event.HasModKey(kShiftKey | kControlKey)) {
            if (UI_ControlView* const control = FindControlToMove(target)) {
                UI_NodeManager::Get()->BeginInputCapture(MakeRef<MoveNodeCapture>(control, this, event));
                return true;
            }
        }
    }

    // A click on the container's own background, not on a control, takes the focus away from the controls.
    if (event.IsPress(MouseButton::Left) && target &&
        (target == this || target == ChildGet(0).get() || target == GetContentView())) {
        UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        return true;
    }
    return UI_ScrollView::UI_DoMouseEvent(target, event);
}

bool UI_ControlsContainer::DoZoom(const MouseEvent& event)
{
    const int notches = event.GetMouseWheelDelta();
    if (notches == 0)
        return false;
    const ModKeys modKeys = event.GetModKey();
    const float change = static_cast<float>(notches) * kZoomStep;
    const auto zoom = [&](float factor, bool fixed) {
        if (fixed)
            return factor;
        const float zoomed = factor + change;
        return zoomed > 0 ? zoomed : kMinScale;
    };
    const PointF scale = GetScale();
    const PointF zoomed(zoom(scale.x, modKeys.Test(kShiftKey)), zoom(scale.y, modKeys.Test(kAltKey)));
    if (zoomed == scale)
        return false;
    SetScale(zoomed);
    return true;
}

UI_ControlView* UI_ControlsContainer::FindControlToMove(UI_Node* target)
{
    const UI_Node* const content = GetContentView();
    UI_ControlView* outermost = nullptr;
    for (UI_Node* node = target; node && node != this; node = node->UI_GetParentNode()) {
        // Only a control inside the content view moves, never one of the container's own bars.
        if (node == content)
            return outermost;
        if (auto* const control = dynamic_cast<UI_ControlView*>(node))
            outermost = control;
    }
    return nullptr;
}

void UI_ControlsContainer::DoContextMenu(const PointF& position)
{
    const KeepAlive alive(this);
    const utility::OS_MenuPtr menu = utility::CreateOSMenu();
    for (const MenuCommand& command : kMenuCommands)
        menu->AppendItem(command.text, command.id);
    switch (UI_DoContextMenu(*menu, *this, position)) {
    case kSaveLayoutCommand:
        SaveLayoutToFileDialog();
        break;
    case kRestoreLayoutCommand:
        RestoreLayoutFromFileDialog();
        break;
    default:
        break;
    }
}

bool UI_ControlsContainer::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    return UI_DoAdvanceKeyboardFocus(target, event);
}

} // namespace qelui::controls
