#pragma once

#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/text/Streams.h>
#include <qelui/platform/time/OS_Time.h>
#include <qelui/ui/node/UI_FramePacer.h>
#include <qelui/ui/node/UI_SubView.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace qelcore::threads {
class QueueOnlyOnce;
}

namespace qelui::controls {
class UI_ControlChangedMessage;
class UI_MultiColumnTree;
class UI_MultiColumnTreeRow;
class UI_NumberEdit;
class UI_TextButton;
} // namespace qelui::controls

namespace qelui::sharedui {

class ConsoleView;
class ConsoleOutputQueue;
class ConsoleStreamBuffer;
class ConsoleDebugStreamBuffer;

/// The console's prompt. Up and Down recall earlier lines, Return runs the line; all three act on the key-up, so the
/// line break that the key-down typed into the (multi-line) field is part of the line, and the console drops it.
class QELUI_API CommandEditText : public controls::UI_TextEdit {
public:
    /// `console` owns the tree that holds the prompt and so outlives it.
    explicit CommandEditText(ConsoleView* console);
    ~CommandEditText() override;

    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

private:
    ConsoleView* mConsole;
};

/// The debug console: an output text, a prompt that runs the core library's console commands, Clear and Help
/// buttons, and a second view that lists the core's debug keys or trace categories for editing.
///
/// Several consoles may live at once; the newest is the live one (GetInstance), which the commands, the traces and the
/// Debug stream reach. While any console lives they hold three process-wide hooks: the buffer of the core's Debug
/// stream, six commands of their own ("con.help", "con.clear", "con.run", "con.openlog", "con.closelog", "con.echo")
/// and, while echo is on, the master trace handler. Consoles close in any order: when the live one goes, the newest
/// of the others takes its place, and the last one gives the hooks back.
/// Text reaches the output from any thread through PostBuffer, the Debug stream and trace statements; it is shown on
/// the main thread, at most once a frame (kDisplayInterval): texts that come within a frame of the last showing wait
/// for its end, and the frame begins once the window has painted that showing, so that threads that trace without
/// pause leave the thread its timers and paints. Everything else is for the main thread only.
class QELUI_API ConsoleView : public ui::UI_SubView {
public:
    /// Which of the console's views shows; ShowView switches them.
    enum ViewState : std::int32_t {
        kConsole = 1,         ///< The output, the prompt and the buttons.
        kDebugKeys = 2,       ///< The debug database's keys, with their entries editable.
        kTraceCategories = 3, ///< The trace categories with their volumes, under a "Create Log File" button.
        kOutputOnly = 4,      ///< The output alone, over the whole console.
    };

    /// The most output entries (posted texts, not lines) shown before the next display clears the output. The host
    /// may change it; a negative value clears before every display.
    static std::int32_t kMaxLineCount;

    /// Builds the panel from the library's archive "ConsoleView" with `supplier`'s measures. Raises the resource
    /// manager's error when the archive cannot be read, and the invalid-type-conversion error when it builds no view;
    /// a failed construction leaves no hook behind.
    explicit ConsoleView(const limner::SupplierInterface* supplier);
    ~ConsoleView() override;

    /// The live console, or null.
    static ConsoleView* GetInstance();

    /// Shows the views of `state` and hides the others; the key and category lists are rebuilt from the core's current
    /// entries each time they are shown.
    void ShowView(ViewState state);
    /// The state given to ShowView last.
    ViewState GetVisibleView() const { return mViewState; }
    /// Shows or hides the prompt, its label and the buttons; the output then ends above the prompt or at the bottom.
    void ShowConsoleControls(bool show);

    /// Runs a line without its surrounding blanks and line breaks, and records it in the history.
    void ProcessCommand(const UTF16String& line);
    /// Puts the line before the one shown into the prompt; nothing at the oldest line.
    void GotoPreviousCommand();
    /// Puts the line after the one shown into the prompt, or empties it past the newest.
    void GotoNextCommand();

    /// Empties the output field; entries posted later show again.
    void ClearOutput();
    /// The text of the output field; empty when the archive has no output field.
    UTF16String GetOutput() const;

    /// Opens the core's console log at `path`, without line breaks, and says in the output whether that worked.
    void OpenLog(const UTF16String& path);
    /// Closes the core's console log and says so in the output.
    void CloseLog();

    /// The console's own stream. Each text flushed to it becomes one output entry.
    qelcore::UTF16OutputStream& Out() { return mOut; }
    /// Queues a UTF-8 text for the output, from any thread; the main thread shows it soon after.
    void PostBuffer(const StdString& text);
    /// Whether posted texts wait to be shown, also those held for the end of the frame.
    bool IsOutputPending() const;

    /// The least seconds between two showings of posted texts.
    static constexpr double kDisplayInterval = 1.0 / 30;
    /// The frame after a showing lasts at least this many times as long as the showing took, so that showing what
    /// threads post without pause leaves most of the main thread's time to its timers, input and paints.
    static constexpr double kIdleTimePerDisplayTime = 4;
    /// The longest frame after a showing, in seconds.
    static constexpr double kLongestFrame = 0.07;

    /// "" reports whether echo of trace statements is on, "on" and "off" (in any case) switch it.
    void Echo(const UTF16String& argument);
    /// Runs the lines of a file, one command each. Batch files may run batch files, to a depth of
    /// kMaxBatchNesting, beyond which a run says once that it did not go deeper; a run and the runs inside it stop
    /// together, with one line of output, once they have run kMaxBatchLines lines.
    void ExecuteBatchFile(const UTF16String& path);

    static constexpr int kMaxBatchNesting = 16;
    /// Files that run themselves more than once would otherwise multiply at each level of nesting.
    static constexpr int kMaxBatchLines = 10'000;
    /// The most texts that one display of the output shows, the latest of those posted since the last, with room for
    /// all that a batch run writes; it then clears what was shown before them. Threads that trace without pause give a
    /// display more than the output keeps, and one that appended it all would take the longer for it, and the next one
    /// longer still.
    static constexpr std::size_t kMostTextsADisplayShows = 2 * kMaxBatchLines;
    /// A display held for the end of a frame, of texts that other threads keep posting, shows no more than the output
    /// keeps: the next display, a frame later, would clear what it showed beyond that.
    static std::size_t MostTextsAHeldDisplayShows();

    void UI_Draw(limner::Limner* limner) const override;
    void UI_FocusChanged(ui::FocusChangeReason reason) override;
    bool UI_DoTimerNotify(long id) override;
    bool UI_WantsKeyboardFocus() const override { return true; }

protected:
    /// Finds the prompt and the output in the archive, wires the Clear and Help buttons and empties the output. A
    /// control that the archive lacks is left out.
    virtual void InitControls();
    void UI_SizeChanged(const RectF& rect) override;

    /// The factory for the archive's host classes: the prompt's class gives a CommandEditText, any other null.
    ui::UI_NodePtr CreateCustomNodes(const UTF16String& className);
    /// The archived node with that id (compared exactly), or null.
    ui::UI_NodePtr GetNodeForID(const StdString& id) const;
    /// Empties the output when the Clear button is released.
    void ClearButtonChanged(controls::UI_ControlChangedMessage* message);
    /// Runs "con.help" into the Debug stream when the Help button is released.
    void HelpButtonChanged(controls::UI_ControlChangedMessage* message);
    /// Opens the core's console log at its default path; nothing when it has none.
    void OnCreateLogFile();

    /// Registers the console's six commands with the core's registry, in place of any of the same names.
    void RegisterLocalCommands();
    /// Takes the six commands out of the core's registry again, in the reverse order.
    void UnregisterLocalCommands();

    /// Puts the console's trace handler before the master trace handler, which it passes statements on to; nothing when
    /// it is in already.
    void InstallTraceHandler();
    /// Gives the master trace handler back; nothing when the console's is not in.
    void RemoveTraceHandler();
    /// Whether the console's trace handler is in; one flag for the process.
    bool IsTraceHandlerInstalled() const;
    /// Echo is on exactly while the trace handler is in.
    bool IsEchoEnabled() const { return IsTraceHandlerInstalled(); }

private:
    using RowPtr = boost::intrusive_ptr<controls::UI_MultiColumnTreeRow>;
    class ScUndoHooks;

    /// Shows what was posted, at most kMostTextsADisplayShows of the latest. Texts of other threads that were `held`
    /// for the end of a frame, or more of them than the output keeps, are a flood: its showing shows the latest few and
    /// keeps what the output would for the showing after the flood.
    void DisplayBuffer(bool fromOtherThreads, bool held);
    static void DisplayBufferWithCurrentInstance();
    /// The display task's run: shows at once when a frame has passed since the last showing, else at its end.
    void OnDisplayDue();
    /// Shows what was posted, and starts the next frame once the window has painted it.
    void ShowPostedTexts(bool held);

    void RebuildTreeView();
    void AppendTreeViewKey(const StdString& key, std::uint64_t& remaining);
    void OnTreeViewRowVisibilityChanged(const RowPtr& row);
    void CreateKeyTree();

    std::unique_ptr<ConsoleStreamBuffer> mStreamBuffer;
    std::unique_ptr<ConsoleDebugStreamBuffer> mDebugStreamBuffer;
    std::map<StdString, ui::UI_Node*> mNodesByID;
    /// Keeps the archived nodes alive while the console lives, so that the pointers above stay valid when a host
    /// takes one out of the tree.
    std::vector<ui::UI_NodePtr> mArchivedNodes;
    qelcore::UTF16OutputStream mOut;
    std::deque<UTF16String> mHistory;
    std::uint64_t mHistoryCursor = 0;
    std::uint64_t mHistoryEnd = 0;
    controls::UI_TextEdit* mCommandEdit = nullptr;
    controls::UI_TextEdit* mOutputEdit = nullptr;
    std::uint32_t mShownEntryCount = 0;
    std::map<RowPtr, StdString> mRowKeys;
    boost::intrusive_ptr<controls::UI_TextButton> mCreateLogFileButton;
    boost::intrusive_ptr<controls::UI_MultiColumnTree> mKeyTree;
    mutable float mKeyColumnWidth = kKeyColumnUnmeasured;
    std::unique_ptr<ConsoleOutputQueue> mOutputQueue;
    boost::shared_ptr<qelcore::threads::QueueOnlyOnce> mDisplayTask;
    ui::UI_FramePacer mDisplayPacer{{kDisplayInterval, kLongestFrame, kIdleTimePerDisplayTime}};
    /// Texts came within the frame, and wait for its end.
    bool mDisplayHeld = false;
    /// The latest texts of a flood, as many as the output keeps, of which its showings show the latest few.
    std::deque<StdString> mFloodTail;
    /// The most texts that a showing of a flood shows.
    static constexpr std::size_t kMostTextsAFloodShowingShows = 30;
    /// Texts came from other threads than the main thread since the last display.
    std::atomic<bool> mPostedByOtherThreads = false;
    ViewState mViewState = kConsole;
    int mBatchDepth = 0;
    /// The lines that the outermost batch file and those inside it have run, and whether they were stopped.
    int mBatchLineCount = 0;
    bool mBatchStopped = false;
    /// Whether the outermost batch file's run has said that it went too deep.
    bool mBatchTooDeepReported = false;

    static constexpr float kKeyColumnUnmeasured = -1.0f;
};

} // namespace qelui::sharedui
