#include "console/ConsoleOutput.h"

#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/config/Error.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/core/console/Console.h>
#include <qelui/core/console/ConsoleLogFile.h>
#include <qelui/core/threads/MainThread.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <vector>

namespace qelui::sharedui {

using namespace controls;

namespace {

const UTF16String kArchiveName = L"ConsoleView";
const StdString kOutputID = "ConsoleOut";
const StdString kPromptID = "ConsoleIn";
const StdString kClearButtonID = "ClearButton";
const StdString kHelpButtonID = "HelpButton";
const StdString kPanelID = "ConsolePanelView";
const StdString kPromptLabelID = "ConsoleCommandText";
const UTF16String kCommandEditClassName = L"qelui::sharedui::CommandEditText";
constexpr char kCreateLogFileKey[] = "$$$/qelui/sharedui/ConsoleView/CreateLogFile=Create Log File";

/// The prompt: multi-line, so that Return is typed into it, and Tab left to the nodes around it.
constexpr EditTextFlags kPromptFlags = kEditMultiLine | kEditTabPassesOn;
constexpr std::size_t kMaxHistorySize = 20;
/// The output ends this far above the prompt's label.
constexpr float kOutputGapAbovePrompt = 15.0f;
/// The "Create Log File" button's height, above the key tree.
constexpr float kLogButtonHeight = 20.0f;

/// Without the blanks (space and tab) at either end.
UTF16String TrimBlanks(const UTF16String& text)
{
    const auto first = text.find_first_not_of(L" \t");
    if (first == UTF16String::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

void RemoveLineBreaks(UTF16String& text)
{
    std::erase(text, L'\n');
    std::erase(text, L'\r');
}

template <class Control>
Control* FindControl(const std::map<StdString, ui::UI_Node*>& nodes, const StdString& id)
{
    const auto entry = nodes.find(id);
    return entry == nodes.end() ? nullptr : dynamic_cast<Control*>(entry->second);
}

} // namespace

// The prompt

CommandEditText::CommandEditText(ConsoleView* console) : UI_TextEdit(kPromptFlags), mConsole(console) {}

CommandEditText::~CommandEditText() = default;

bool CommandEditText::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    using Key = ui::KeyboardCodeValue;
    if (event.IsActionKeyUp() && mConsole) {
        if (event.CompareCode(Key::Up)) {
            mConsole->GotoPreviousCommand();
            return true;
        }
        if (event.CompareCode(Key::Down)) {
            mConsole->GotoNextCommand();
            return true;
        }
        if (event.CompareCode(Key::Return) || event.CompareCode(Key::KeypadEnter)) {
            // The command may release the console, and with it this prompt.
            const KeepAlive alive(this);
            const KeepAlive console(mConsole);
            mConsole->ProcessCommand(GetValue());
            SetValue(UTF16String());
            return true;
        }
    }
    return UI_TextEdit::UI_DoKeyboardEvent(target, event);
}

// Construction and destruction

namespace {

/// The consoles alive, oldest first. The newest is the live one, and the Debug stream holds its buffer; when it goes,
/// the one before it takes both over. The commands and the trace handler stay in until the last console goes. Main
/// thread only.
std::vector<ConsoleView*> sLiveConsoles;
/// The Debug stream's buffer before the first of the live consoles put its own in.
qelcore::utility::UTF16StreamBuffer* sPreviousDebugStreamBuffer = nullptr;

} // namespace

/// Gives back what a console took of process-wide state, in reverse order of taking: all of it when the console goes,
/// what the construction got as far as when it fails. What another live console still needs stays, handed to the
/// newest of them.
class ConsoleView::ScUndoHooks {
public:
    explicit ScUndoHooks(ConsoleView& console) : mConsole(console) {}
    ScUndoHooks(const ScUndoHooks&) = delete;
    ScUndoHooks& operator=(const ScUndoHooks&) = delete;
    ~ScUndoHooks()
    {
        if (!mDone)
            GiveBack();
    }

    /// Also what the destructor does, with every step taken.
    void GiveBack()
    {
        mDone = true;
        if (mInstance)
            std::erase(sLiveConsoles, &mConsole);
        ConsoleView* const next = sLiveConsoles.empty() ? nullptr : sLiveConsoles.back();
        const bool last = next == nullptr;
        // Posts that found this console finish before anything they use goes; later ones find the next.
        if (mInstance)
            detail::HandOverConsoleInstanceAndWaitForPosts(&mConsole, next);
        if (mCommands && last)
            mConsole.UnregisterLocalCommands();
        if (mDebugBuffer) {
            // The Debug stream gets another buffer before this one goes, so no write reaches a dead buffer.
            auto& debug = qelcore::utility::streams::Debug;
            if (last)
                qelcore::utility::SetStreamBuffer(debug, sPreviousDebugStreamBuffer);
            else if (debug.rdbuf() == mConsole.mDebugStreamBuffer.get())
                qelcore::utility::SetStreamBuffer(debug, next->mDebugStreamBuffer.get());
            if (last)
                sPreviousDebugStreamBuffer = nullptr;
            mConsole.mDebugStreamBuffer->SetView(nullptr);
            mConsole.mDebugStreamBuffer->Flush();
            mConsole.mStreamBuffer->SetView(nullptr);
        }
        // Any console may have switched echo off and on again: the last one removes the handler, whoever put it in.
        if (last || mTraceHandler)
            mConsole.RemoveTraceHandler();
        if (mInitialized)
            qelcore::console::Terminate();
    }

    ConsoleView& mConsole;
    bool mInitialized = false;
    bool mInstance = false;
    bool mCommands = false;
    bool mDebugBuffer = false;
    /// Installed by this construction, which failed; a console that goes leaves the handler to the last one.
    bool mTraceHandler = false;
    bool mDone = false;
};

ConsoleView::ConsoleView(const limner::SupplierInterface* supplier)
    : mStreamBuffer(std::make_unique<ConsoleStreamBuffer>()),
      mDebugStreamBuffer(std::make_unique<ConsoleDebugStreamBuffer>()),
      mOut(mStreamBuffer.get()),
      mOutputQueue(std::make_unique<ConsoleOutputQueue>())
{
    ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(/*required=*/true);
    mDisplayTask = boost::make_shared<qelcore::threads::QueueOnlyOnce>(&ConsoleView::DisplayBufferWithCurrentInstance,
                                                                       manager->GetExecutor());

    ScUndoHooks undo(*this);
    qelcore::console::Initialize();
    undo.mInitialized = true;
    sLiveConsoles.push_back(this);
    detail::sConsoleInstance.store(this);
    undo.mInstance = true;
    RegisterLocalCommands();
    undo.mCommands = true;

    mStreamBuffer->SetView(this);
    mDebugStreamBuffer->SetView(this);
    qelcore::utility::UTF16StreamBuffer* const previous =
        qelcore::utility::SetStreamBuffer(qelcore::utility::streams::Debug, mDebugStreamBuffer.get());
    if (sLiveConsoles.size() == 1)
        sPreviousDebugStreamBuffer = previous;
    undo.mDebugBuffer = true;

    const ui::UI_NodePtr root = ui::UI_NodeBuilder::LoadViewFromXML(
        *manager->GetResourceManager(), supplier, kArchiveName, mNodesByID,
        [this](const UTF16String& className) { return CreateCustomNodes(className); });
    if (!root)
        qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, qelcore::config::kInvalidTypeConversionKey);
    for (const auto& [id, node] : mNodesByID)
        mArchivedNodes.emplace_back(node);
    RectF frame = UI_GetLocalRectF(/*inParent=*/true);
    frame.x = frame.y = 0;
    root->UI_SetLocalRectF(frame);
    ChildPushBack(root);
    InitControls();
    root->UI_Show(true);
    ClearOutput();

    if (!IsTraceHandlerInstalled()) {
        InstallTraceHandler();
        undo.mTraceHandler = true;
    }

    mCreateLogFileButton = MakeRef<UI_TextButton>();
    mCreateLogFileButton->SetText(qelcore::config::Localizer::Get().Localize(kCreateLogFileKey));
    mCreateLogFileButton->NotifyWhenChanged(
        MakeSharedFunction<void(ui::UI_NodeMessage*)>([this](ui::UI_NodeMessage*) { OnCreateLogFile(); }));
    ChildPushBack(mCreateLogFileButton);

    CreateKeyTree();
    undo.mDone = true;
}

ConsoleView::~ConsoleView()
{
    ScUndoHooks hooks(*this);
    hooks.mInitialized = hooks.mInstance = hooks.mCommands = hooks.mDebugBuffer = true;
    hooks.GiveBack();
    mDebugStreamBuffer.reset();
    mOut.rdbuf(nullptr);
    mStreamBuffer.reset();
}

ConsoleView* ConsoleView::GetInstance()
{
    return detail::sConsoleInstance.load();
}

ui::UI_NodePtr ConsoleView::CreateCustomNodes(const UTF16String& className)
{
    if (className == kCommandEditClassName)
        return MakeRef<CommandEditText>(this);
    return nullptr;
}

ui::UI_NodePtr ConsoleView::GetNodeForID(const StdString& id) const
{
    const auto entry = mNodesByID.find(id);
    return entry == mNodesByID.end() ? nullptr : ui::UI_NodePtr(entry->second);
}

void ConsoleView::InitControls()
{
    if (auto* clear = FindControl<UI_TextButton>(mNodesByID, kClearButtonID)) {
        clear->NotifyWhenChanged(MakeSharedFunction<void(ui::UI_NodeMessage*)>([this](ui::UI_NodeMessage* message) {
            ClearButtonChanged(static_cast<UI_ControlChangedMessage*>(message));
        }));
    }
    if (auto* help = FindControl<UI_TextButton>(mNodesByID, kHelpButtonID)) {
        help->NotifyWhenChanged(MakeSharedFunction<void(ui::UI_NodeMessage*)>([this](ui::UI_NodeMessage* message) {
            HelpButtonChanged(static_cast<UI_ControlChangedMessage*>(message));
        }));
    }
    mCommandEdit = FindControl<UI_TextEdit>(mNodesByID, kPromptID);
    mOutputEdit = FindControl<UI_TextEdit>(mNodesByID, kOutputID);
    ClearOutput();
}

// The buttons

void ConsoleView::ClearButtonChanged(UI_ControlChangedMessage* message)
{
    if (!message)
        return;
    const auto* button = utility::CheckedDynamicCast<UI_Button>(message->GetSubject());
    if (button->GetValue() == ButtonValue::Off)
        ClearOutput();
}

void ConsoleView::HelpButtonChanged(UI_ControlChangedMessage* message)
{
    if (!message)
        return;
    const auto* button = utility::CheckedDynamicCast<UI_Button>(message->GetSubject());
    if (button->GetValue() == ButtonValue::Off) {
        const KeepAlive alive(this);
        qelcore::console::ExecuteCommand(L"con.help", qelcore::utility::streams::Debug);
    }
}

void ConsoleView::OnCreateLogFile()
{
    auto* log = qelcore::console::ConsoleLogFile::GetInstance();
    if (UTF16String path; log->GetLogFilePath(path, false))
        log->OpenLogFile(qelcore::utility::UTF16to8(path));
}

// Output and log

void ConsoleView::ClearOutput()
{
    if (mOutputEdit)
        mOutputEdit->SetValue(UTF16String());
    mShownEntryCount = 0;
    mFloodTail.clear();
}

UTF16String ConsoleView::GetOutput() const
{
    return mOutputEdit ? mOutputEdit->GetValue() : UTF16String();
}

void ConsoleView::OpenLog(const UTF16String& path)
{
    UTF16String cleaned = path;
    std::erase(cleaned, L'\n');
    std::erase(cleaned, L'\r');
    if (qelcore::console::ConsoleLogFile::GetInstance()->OpenLogFile(qelcore::utility::UTF16to8(cleaned)))
        Out() << L"Log opened." << ConsoleEndl;
    else
        Out() << L"Log failed to open. Likely a bad path or file already in use." << ConsoleEndl;
}

void ConsoleView::CloseLog()
{
    qelcore::console::ConsoleLogFile::GetInstance()->CloseLogFile();
    Out() << L"Log closed." << ConsoleEndl;
}

// Commands and history

void ConsoleView::ProcessCommand(const UTF16String& line)
{
    const KeepAlive alive(this);
    UTF16String prepared = TrimBlanks(line);
    RemoveLineBreaks(prepared);

    if (!qelcore::console::ExecuteCommand(prepared, qelcore::utility::streams::Debug))
        Out() << L"Command " << prepared << L" unknown!. Try 'con.help'." << ConsoleEndl;

    if (mHistory.empty() || mHistory.back() != prepared) {
        if (mHistory.size() >= kMaxHistorySize)
            mHistory.pop_front();
        mHistory.push_back(std::move(prepared));
    }
    mHistoryCursor = mHistoryEnd = mHistory.size();
}

void ConsoleView::GotoPreviousCommand()
{
    if (mHistoryCursor == 0 || !mCommandEdit)
        return;
    --mHistoryCursor;
    mCommandEdit->SetValue(mHistory[mHistoryCursor]);
}

void ConsoleView::GotoNextCommand()
{
    if (mHistoryCursor < mHistoryEnd)
        ++mHistoryCursor;
    if (mCommandEdit)
        mCommandEdit->SetValue(mHistoryCursor < mHistoryEnd ? mHistory[mHistoryCursor] : UTF16String());
}

// Focus

void ConsoleView::UI_FocusChanged(ui::FocusChangeReason reason)
{
    // Only focus that lands on the console itself goes on to the prompt; a field of the key tree keeps its own.
    if (UI_HasKeyboardFocus(/*leafOnly=*/true) && mCommandEdit && reason != ui::FocusChangeReason::Transferred &&
        reason != ui::FocusChangeReason::Lost)
        mCommandEdit->UI_GainKeyboardFocus(reason);
    UI_Node::UI_FocusChanged(reason);
}

// Views and layout

void ConsoleView::ShowView(ViewState state)
{
    // Laying the views out reaches the host, which may release the console.
    const KeepAlive alive(this);
    mViewState = state;
    switch (state) {
    case kConsole:
        ShowConsoleControls(true);
        break;
    case kOutputOnly:
        ShowConsoleControls(false);
        if (mOutputEdit) {
            // The panel lies at the console's origin, so the console's bounds, not its frame, are the measure.
            const RectF console = UI_GetLocalRectF();
            const RectF output = mOutputEdit->UI_GetLocalRectF(/*inParent=*/true);
            mOutputEdit->UI_SetLocalRectF(
                {console.x, console.y, console.width, (output.y + output.height + 1) - console.y});
        }
        break;
    default:
        RebuildTreeView();
        if (auto* panel = FindControl<ui::UI_SubView>(mNodesByID, kPanelID))
            panel->UI_Show(false);
        mKeyTree->UI_Show(true);
        mCreateLogFileButton->UI_Show(state == kTraceCategories);
        break;
    }
}

void ConsoleView::ShowConsoleControls(bool show)
{
    if (auto* panel = FindControl<ui::UI_SubView>(mNodesByID, kPanelID))
        panel->UI_Show(true);
    mKeyTree->UI_Show(false);
    mCreateLogFileButton->UI_Show(false);

    if (auto* clear = FindControl<UI_TextButton>(mNodesByID, kClearButtonID))
        clear->UI_Show(show);
    if (auto* help = FindControl<UI_TextButton>(mNodesByID, kHelpButtonID))
        help->UI_Show(show);
    auto* label = FindControl<UI_StaticText>(mNodesByID, kPromptLabelID);
    if (label)
        label->UI_Show(show);
    if (mCommandEdit)
        mCommandEdit->UI_Show(show);

    if (!mOutputEdit)
        return;
    RectF output = mOutputEdit->UI_GetLocalRectF(/*inParent=*/true);
    if (show) {
        if (!label)
            return;
        output.height = (label->UI_GetLocalRectF(/*inParent=*/true).y - kOutputGapAbovePrompt) - output.y;
    } else {
        const RectF console = UI_GetLocalRectF();
        output.height = (console.y + console.height) - output.y;
    }
    mOutputEdit->UI_SetLocalRectF(output);
}

void ConsoleView::UI_SizeChanged(const RectF& rect)
{
    if (auto* panel = FindControl<ui::UI_SubView>(mNodesByID, kPanelID))
        panel->UI_SetLocalRectF(rect);
    if (mViewState != kConsole && mKeyTree) {
        if (mViewState == kTraceCategories) {
            mCreateLogFileButton->UI_SetLocalRectF({rect.x, rect.y, rect.width, kLogButtonHeight});
            mKeyTree->UI_SetLocalRectF(
                {rect.x, rect.y + kLogButtonHeight, rect.width, std::max(0.0f, rect.height - kLogButtonHeight)});
        } else {
            mKeyTree->UI_SetLocalRectF(rect);
        }
    }
    UI_SubView::UI_SizeChanged(rect);
}

} // namespace qelui::sharedui
