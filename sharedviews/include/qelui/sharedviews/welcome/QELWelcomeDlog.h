#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/sharedviews/welcome/WelcomeTypes.h>
#include <qelui/ui/input/KeyboardCode.h>
#include <qelui/ui/input/KeyboardEvent.h>

#include <memory>
#include <utility>
#include <vector>

namespace qelui::utility {
class ResourceManager;
class LimnerImageResourceCache;
} // namespace qelui::utility

namespace qelui::sharedui {

class ButtonArea;
class CmdButton;

/// The welcome screen's window. It offers each key to its handlers, all of them, before the window's own keys; Escape
/// does not close it.
class QELUI_API QELWelcomeDlogImpl : public ui::UI_Dialog {
public:
    using KeyboardHandler = SharedFunction<bool(const ui::KeyboardEvent&)>;

    /// Centred over the parent, which must not be null and must outlive the window.
    QELWelcomeDlogImpl(ui::OS_Window* parent, const UTF16String& title);
    ~QELWelcomeDlogImpl() override;

    /// Adds a handler that sees every key event of the window, after those added before; all are asked, and the event
    /// counts as handled when any of them answers true.
    void AddKeyboardHandler(KeyboardHandler handler) { mKeyboardHandlers.push_back(std::move(handler)); }

    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void OnEscapeKey() override {}

private:
    std::shared_ptr<utility::LimnerImageResourceCache> mImageCache;
    std::vector<KeyboardHandler> mKeyboardHandlers;
};

using QELWelcomeDlogImplPtr = boost::intrusive_ptr<QELWelcomeDlogImpl>;

/// The start-up screen that a host shows before any document is open: two pictures, command buttons, recently used
/// items, check boxes, an optional exit link and key commands. The host fills it, runs it once with ExecDlog and gets
/// the action id of what the user chose; for a recent item GetSelectedMRUItem gives its value.
///
/// The views lie in the window's content container by index, as the constructor appends them:
///
/// | index | view |
/// |---|---|
/// | 0 | upper picture, which also holds the recent-item rows |
/// | 1 | white button area (the Tiles row) |
/// | 2 | lower picture |
/// | 3 | exit link, shown when an exit action id is set |
/// | 4 | title |
/// | 5 | check-box area |
/// | 6 to 12 | Columns only: divider, two right headings, left, right upper and right lower areas, the area beside the
/// check boxes | | 13, 14 | Columns with an extra-group heading only: its area and its heading |
///
/// Plain Return, Enter, Escape and Tab are the window's own on the key-down (Return closes with the chosen id as it
/// is); key commands for them match only on the key-up.
///
/// A value object for the main thread. The operations that change the content need the window, which ExecDlog
/// releases: after it they raise the contract error.
class QELUI_API QELWelcomeDlog {
public:
    using ActionHandler = controls::ControlListener;
    using DrawFunction = ui::UI_Node::DrawFunction;
    using MRUItems = std::vector<std::pair<UTF16String, UTF16String>>; ///< value, label
    using MRUItemsWithToolTips =
        std::vector<std::pair<UTF16String, std::pair<UTF16String, UTF16String>>>; ///< tooltip, (value, label)

    /// Modifier flags of a key command.
    static constexpr std::uint8_t kShift = 2;
    static constexpr std::uint8_t kControl = 4;
    static constexpr std::uint8_t kCapsLock = 8;
    static constexpr std::uint8_t kAlt = 16;

    /// A null parent raises the contract error.
    /// @param resources has the pictures and icons; it and the parent must outlive the object.
    /// @param brightness the default theme's brightness while the screen draws, from 0 to 1; other values leave the
    ///        theme alone.
    /// @param extraHeading a Columns screen with a heading has a fifth button group above the left one.
    QELWelcomeDlog(const utility::ResourceManager* resources, ui::OS_Window* parent, const UTF16String& title,
                   const UTF16String& upperImageName, const UTF16String& lowerImageName, const UTF16String& exitText,
                   const UTF16String& titleText, WelcomeDlgVersion version, const UTF16String& firstRightHeading,
                   const UTF16String& secondRightHeading, float brightness, const UTF16String& extraHeading);
    ~QELWelcomeDlog();
    QELWelcomeDlog(const QELWelcomeDlog&) = delete;
    QELWelcomeDlog& operator=(const QELWelcomeDlog&) = delete;

    /// Lays out, centres over the parent and runs the window modally, then releases it. Answers the chosen action id:
    /// 0 when the close box ended the run before anything was chosen.
    std::int32_t ExecDlog();

    /// Writes the chosen recent item's value when the run ended with the recent-item action id; else leaves `item`.
    void GetSelectedMRUItem(UTF16String& item) const;
    /// The layout given at construction.
    WelcomeDlgVersion GetDialogVersion() const { return mVersion; }
    /// A non-zero id shows the exit link, which ends the run with it.
    void SetExitActionId(std::int32_t id) { mExitActionID = id; }

    /// A command button that ends the run with `actionID`. A place whose group does not exist raises
    /// kInvalidTypeConversionKey.
    void AddActionBtn(const UTF16String& text, const UTF16String& imageName, std::int32_t actionID,
                      const UTF16String& toolTip, const WelcomeDlgBtnPlace& place);
    /// A command button that calls `handler` and leaves the screen open.
    void AddActionBtn(const UTF16String& text, const UTF16String& imageName, ActionHandler handler,
                      const UTF16String& toolTip, const WelcomeDlgBtnPlace& place);
    /// Deletes the command buttons of the place; its group stays. A place whose group does not exist raises
    /// kInvalidTypeConversionKey.
    void RemoveActionButtons(const WelcomeDlgBtnPlace& place);
    /// Gives the buttons of the place whose image is `oldName`, or all of them for an empty one, the image `newName`.
    void UpdateActionButtonsImage(const WelcomeDlgBtnPlace& place, const UTF16String& newName,
                                  const UTF16String& oldName);

    /// A check box after the others in the screen's check box row; it calls `handler` on each change and leaves the
    /// screen open.
    void AddCheckbox(const UTF16String& text, const bool& checked, ActionHandler handler, const UTF16String& toolTip);

    /// Adds a row a recent item over the upper picture, 22 pixels apart; each ends the run with `actionID`. Rows of
    /// earlier calls stay.
    void SetMRUList(const MRUItems& items, std::int32_t actionID, limner::TextTruncation truncation);
    /// The same with a tool tip of its own for each row; with the plain MRUItems a row's tip is its value.
    void SetMRUList(const MRUItemsWithToolTips& items, std::int32_t actionID, limner::TextTruncation truncation);

    /// A key command that ends the run with `actionID`. The first added that matches wins; Caps Lock is ignored.
    void AddKeyCommand(std::int32_t actionID, ui::KeyboardCodeValue key, ui::KeyboardEvent::Action action,
                       std::uint8_t modifiers);

    /// Replaces the brightness draw of every top-level view; false, and nothing done, without the window.
    bool SetCustomDrawFunction(const DrawFunction& function);

    /// Sizes the window to its pictures and places the views; with `center`, puts the window over the parent's
    /// centre, no higher than 30 and never left of 0.
    void UpdateLayout(bool center);

    /// The window while the object holds it; null after ExecDlog.
    const QELWelcomeDlogImplPtr& GetWindow() const { return mWindow; }

    /// Whether some welcome screen is inside ExecDlog.
    static bool WelcomeScreenIsRunning();
    /// Ends the running screen's run with `actionID`; does nothing while none runs.
    static void TerminateRunningWelcomeScreen(std::int32_t actionID);

private:
    struct KeyCommand {
        std::int32_t actionID;
        ui::KeyboardCode code;
        ui::KeyboardEvent::Action action;
        std::uint8_t modifiers;
    };

    class ScRunningScreen;

    /// The view at that index of the content container, of that class; another class or none raises
    /// kInvalidTypeConversionKey.
    template <class View>
    View& ViewAt(std::size_t index) const;
    ButtonArea& AreaFor(const WelcomeDlgBtnPlace& place) const;
    CmdButton& AddCmdButton(const UTF16String& text, const UTF16String& imageName, std::int32_t actionID,
                            const UTF16String& toolTip, const WelcomeDlgBtnPlace& place);
    void AddMRURow(const UTF16String& toolTip, const UTF16String& value, const UTF16String& label, float y,
                   limner::TextTruncation truncation);
    float FirstMRURowY() const;
    bool MatchKeyCommand(const ui::KeyboardEvent& event);
    /// Ends the run with that id.
    void Choose(std::int32_t actionID);
    const QELWelcomeDlogImpl& RequireWindow() const;

    QELWelcomeDlogImplPtr mWindow;
    boost::intrusive_ptr<ui::OS_Window> mParent;
    std::int32_t mExitActionID = 0;
    std::int32_t mMRUActionID = 0;
    std::int32_t mChosenActionID = 0;
    UTF16String mChosenMRUItem;
    const utility::ResourceManager* mResources;
    std::vector<KeyCommand> mKeyCommands;
    WelcomeDlgVersion mVersion;
    bool mHasExtraGroup;
    bool mExitLinkConnected = false;
};

} // namespace qelui::sharedui
