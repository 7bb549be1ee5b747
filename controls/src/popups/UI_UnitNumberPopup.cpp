#include <qelui/controls/popups/UI_UnitNumberPopup.h>

#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/menu/PopupMenus.h>
#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr unsigned long kFirstCommand = 1;
constexpr unsigned long kNothingChosen = 0;

/// Shows a control pressed for its scope, also when an error passes through it.
class ScShownPressed {
public:
    explicit ScShownPressed(UI_ControlView& control) : mControl(control) { mControl.SetDownState(true); }
    ScShownPressed(const ScShownPressed&) = delete;
    ScShownPressed& operator=(const ScShownPressed&) = delete;
    ~ScShownPressed()
    {
        try {
            mControl.SetDownState(false);
        } catch (...) {
            // A repaint that fails here must not hide the error that unwinds, nor leave the destructor.
        }
    }

private:
    UI_ControlView& mControl;
};

} // namespace

UI_UnitNumberPopup::UI_UnitNumberPopup(int popupWidth, int popupHeight)
    : UI_Popup(PopupType::Plain, /*numeric=*/false), mPopupWidth(popupWidth), mPopupHeight(popupHeight)
{
    UI_SetNodeID(kNodeID);
    bool verticalSeparator = false;
    SetIconMenuParameter(PopupIconMenuParameter::VerticalSeparator, &verticalSeparator);
    SetShouldUseCustomDrawnMenu(true);
}

UI_UnitNumberPopup::~UI_UnitNumberPopup()
{
    mPopupCallback.clear();
    mPrePopupCallback.clear();
    mParamCallback.clear();
    mListItems.clear();
}

bool UI_UnitNumberPopup::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || IsDisabled())
        return false;
    if (event.IsAction(MouseEvent::Action::Wheel) && event.GetMouseWheelDelta() != 0)
        return false;
    return UI_Popup::UI_DoMouseEvent(target, event);
}

void UI_UnitNumberPopup::DoPopupMenu(ModKeys /*modKeys*/)
{
    const KeepAlive alive(this);
    // The press that closed the menu a moment ago, on this popup, must not open it again.
    if (!GetPopupToggler().DoPopup())
        return;
    if (mPrePopupCallback) {
        const PrePopupCallback callback = mPrePopupCallback;
        callback();
    }
    if (mListItems.empty() || !mParamCallback)
        return;

    const utility::OS_MenuPtr menu = utility::CreateOSMenu();
    unsigned long command = kFirstCommand;
    for (const UTF16String& text : mListItems) {
        const long position = text.empty() ? menu->AppendSeparator(0) : menu->AppendItem(text.c_str(), nullptr);
        menu->SetItemID(position, command++);
    }

    UI_Node* node = nullptr;
    RectF rect;
    unsigned long chosen = kNothingChosen;
    {
        const ScShownPressed pressed(*this);
        const PopupMenuParamCallback paramCallback = mParamCallback;
        paramCallback(node, rect);
        if (node) {
            const KeepAlive nodeAlive(node);
            chosen = UI_DoPopupMenu(*menu, *node, rect, /*beside=*/false);
            // A rectangle on no monitor shows nothing, which is no choice.
            if (chosen == kMenuOffScreen)
                chosen = kNothingChosen;
            GetPopupToggler().EndPopup();
        }
    }
    if (mPopupCallback && node) {
        const PopupCallback callback = mPopupCallback;
        callback(chosen);
    }
}

} // namespace qelui::controls
