#pragma once

#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/core/proplist/PropList.h>

namespace qelui::controls {

inline constexpr char kInvalidControlLayoutDefinitionKey[] =
    "$$$/qelui/ui/Error/InvalidControlLayoutDefinition=Not a valid control layout definition.";
inline constexpr char kIncompatibleControlLayoutDefinitionKey[] =
    "$$$/qelui/ui/Error/IncompatibleControlLayoutDefinition=Unable to load controls layout. Incompatible controls "
    "layout definition version.";
inline constexpr unsigned long kControlLayoutErrorGroup = 103;
inline constexpr long kInvalidControlLayoutErrorCode = 2;
inline constexpr long kIncompatibleControlLayoutErrorCode = 3;

/// A scroll view whose controls the user rearranges while the program runs, and whose arrangement is saved to a
/// file and restored from one. The controls are the children of the content view; a saved layout knows them only by
/// their places among those children.
///
/// - Shift or Control with the middle button drags the outermost control under the pointer; Shift alone keeps it to
///   the axis it has moved further along. While it is held, the arrows nudge the control by one unit, ten with Shift
///   and a tenth with Control, or resize it while Caps Lock is on. Escape puts it back.
/// - The wheel with the middle button held zooms the content: not across with Shift, not down with Alt, and never
///   below a tenth.
/// - A middle double click offers "Save Control Layout..." and "Restore Control Layout...".
/// - Tab walks the controls.
///
///     const auto container = MakeRef<UI_ControlsContainer>();
///     container->GetContentView()->ChildPushBack(button);
///     container->RestoreLayout(savedText);
class QELUI_API UI_ControlsContainer : public UI_ScrollView {
public:
    /// The context menu's command ids.
    static constexpr unsigned long kSaveLayoutCommand = 1;
    static constexpr unsigned long kRestoreLayoutCommand = 2;

    /// The flags are the scroll view's; by default the view has no bars of its own.
    explicit UI_ControlsContainer(Flags flags = kNoScrollBars);
    ~UI_ControlsContainer() override;

    /// Asks for a file and saves the layout to it; nothing happens when the user cancels.
    void SaveLayoutToFileDialog();
    /// Asks for a file and restores the layout from it. Answers the size that the container had when the layout was
    /// saved, or (0, 0) when the user cancels. Raises what RestoreControlsLayout raises, and the errors of reading the
    /// file.
    PointF RestoreLayoutFromFileDialog();
    /// Restores a layout from its XML text, in UTF-8; answers as RestoreLayoutFromFileDialog does.
    PointF RestoreLayout(const StdString& xml);

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    /// Tab and Shift+Tab walk the controls.
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

private:
    /// Shows the menu at a point in the container's coordinates, and runs its command.
    void DoContextMenu(const PointF& position);
    /// The outermost control inside the content view on the way up from `target`; null when `target` is not inside
    /// the content view.
    UI_ControlView* FindControlToMove(UI_Node* target);
    bool DoZoom(const ui::MouseEvent& event);
};

using UI_ControlsContainerPtr = boost::intrusive_ptr<UI_ControlsContainer>;

/// Writes the container's scale, its size and the frame of each control into `layout`, as version "1.2" of the
/// controls layout.
QELUI_API void SaveControlsLayout(const UI_ControlsContainer& container, qelcore::proplist::PropList& layout);

/// Applies a layout to the container, and answers the container's size when the layout was saved; (0, 0) when the
/// layout does not have it.
///
/// A layout without a version raises kInvalidControlLayoutDefinitionKey, one of another version
/// kIncompatibleControlLayoutDefinitionKey; both leave the container as it was. Otherwise what is valid is applied
/// and the rest left out: a scale that is not above 0, a frame that is not finite or missing, and entries for
/// controls that the container does not have. The container is hidden meanwhile, and shown again if it was shown.
QELUI_API PointF RestoreControlsLayout(const qelcore::proplist::PropList& layout, UI_ControlsContainer& container);

} // namespace qelui::controls
