// Sessions through modal dialogs: what a played click opens runs its own loop, and play goes on inside it.

#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/dialogs/messagebox/MessageboxFunctions.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

#include <functional>

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using controls::UI_Checkbox;
using controls::UI_TextButton;
using qelcore::utility::MakeRef;
using ui::UI_Dialog;
using ui::UI_DialogPtr;

/// Where a check box is clicked: its box, left of its label.
constexpr PointF kOnTheBox{8, 8};
/// How long after its button an inner dialog that opens late comes up.
constexpr Milliseconds kLateInner{400};

template <class Node>
boost::intrusive_ptr<Node> AddNode(ui::UI_Node& parent, const char* id, const RectF& frame)
{
    const auto node = AddChild<Node>(parent, frame);
    node->UI_SetNodeID(id);
    return node;
}

/// A window whose button opens a dialog with a check box, a button that opens a second dialog over it, and a button
/// that asks a question in a message box. What the dialogs held when they closed is kept. The second dialog has an
/// id of its own, or the first one's, and may take a while to open, as one whose host first reads what it shows.
struct Scene {
    Scene(const Rect32& frame, const char* innerID, Milliseconds innerDelay = {})
        : window(MakeRef<TestWindow>(frame)), innerID(innerID), innerDelay(innerDelay)
    {
        window->UI_SetNodeID("Owner");
        open->SetText(L"Open");
        after->SetText(L"After");
        open->NotifyWhenChanged(controls::HoldListener(held, [this] { OpenSettings(); }));
        window->UI_Activate();
        PumpUntilSettled();
    }

    UI_DialogPtr MakeDialog(ui::UI_Node& owner, const char* id, const PointF& size)
    {
        const auto dialog = MakeRef<UI_Dialog>(window->UI_GetDrawSupplier(), UTF16String(L"Dialog"), PointF(), size,
                                               /*resizable=*/false, &owner, /*center=*/true);
        dialog->UI_SetNodeID(id);
        return dialog;
    }

    void OpenSettings()
    {
        const UI_DialogPtr dialog = MakeDialog(*window, "Settings", {260, 160});
        ui::UI_Node& content = *dialog->GetDialogViewContainer();
        const auto wrap = AddNode<UI_Checkbox>(content, "Wrap", {10, 10, 120, 16});
        const auto more = AddNode<UI_TextButton>(content, "More", {10, 40, 80, 22});
        const auto ask = AddNode<UI_TextButton>(content, "Ask", {100, 40, 80, 22});
        const auto ok = AddNode<UI_TextButton>(content, "OK", {170, 120, 76, 22});
        more->SetText(L"More");
        ask->SetText(L"Ask");
        ok->SetText(L"OK");
        more->NotifyWhenChanged(controls::HoldListener(held, [this, dialog = dialog.get()] {
            if (innerDelay.count() > 0)
                PumpFor(innerDelay);
            OpenInner(*dialog);
        }));
        ask->NotifyWhenChanged(controls::HoldListener(held, [this, dialog = dialog.get()] {
            answer =
                dialogs::messagebox::Messagebox(window->UI_GetDrawSupplier(), L"Question", L"Sure?",
                                                dialogs::UI_MessageBox::Yes | dialogs::UI_MessageBox::No,
                                                dialogs::UI_MessageBox::Yes, dialogs::UI_MessageBox::kIconNone, dialog);
        }));
        dialog->SetButtons(ok, nullptr);
        settings = ui::UI_WeakNodeRef(dialog.get());
        dialog->RunModal();
        wrapChecked = wrap->IsChecked();
    }

    void OpenInner(ui::UI_Node& owner)
    {
        const UI_DialogPtr dialog = MakeDialog(owner, innerID, {200, 100});
        ui::UI_Node& content = *dialog->GetDialogViewContainer();
        const auto deep = AddNode<UI_Checkbox>(content, "Deep", {10, 10, 120, 16});
        const auto ok = AddNode<UI_TextButton>(content, "OK", {110, 60, 76, 22});
        ok->SetText(L"OK");
        dialog->SetButtons(ok, nullptr);
        inner = ui::UI_WeakNodeRef(dialog.get());
        dialog->RunModal();
        deepChecked = deep->IsChecked();
    }

    TestWindowPtr window;
    const char* innerID;
    Milliseconds innerDelay;
    boost::intrusive_ptr<UI_TextButton> open = window->Add<UI_TextButton>({10, 10, 80, 22});
    boost::intrusive_ptr<UI_Checkbox> after = window->Add<UI_Checkbox>({10, 50, 120, 16});
    qelcore::utility::HeldFunctions held;
    ui::UI_WeakNodeRef settings;
    ui::UI_WeakNodeRef inner;
    bool wrapChecked = false;
    bool deepChecked = false;
    dialogs::UI_MessageBox::Button answer = dialogs::UI_MessageBox::NoButton;
};

/// The button of a message box with that text, mnemonic aside.
UI_TextButton* FindBoxButton(ui::UI_Node& node, UTF16StringView text)
{
    for (const ui::UI_NodePtr& child : node.Children()) {
        if (auto* button = dynamic_cast<UI_TextButton*>(child.get())) {
            UTF16String label = button->GetText();
            std::erase(label, L'&');
            if (label == text)
                return button;
        }
        if (UI_TextButton* found = FindBoxButton(*child, text))
            return found;
    }
    return nullptr;
}

/// Steps of a user that run from a thread timer, so that they go on inside each modal loop that a step opens. A
/// step runs in the loop of its level (0 outside all dialogs, 1 in the first one, ...), once the steps that opened
/// the loops it is not in have returned, and once its condition has held a moment: a new window finishes its start
/// meanwhile.
class ModalSteps {
public:
    struct Step {
        int level;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit ModalSteps(std::vector<Step> steps) : mSteps(std::move(steps))
    {
        sRunning = this;
        mTimer = SetTimer(nullptr, 0, kTickMilliseconds, &Tick);
    }
    ~ModalSteps()
    {
        KillTimer(nullptr, mTimer);
        sRunning = nullptr;
    }

    bool Done() const { return mNext == mSteps.size() && mActing == 0; }
    /// How many steps have begun, for the message of a failure.
    std::size_t Begun() const { return mNext; }

private:
    static constexpr UINT kTickMilliseconds = 50;
    /// Ticks that a step's condition must hold before it acts.
    static constexpr int kSettleTicks = 4;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalSteps* steps = sRunning;
        if (!steps || steps->mNext == steps->mSteps.size())
            return;
        const Step& step = steps->mSteps[steps->mNext];
        if (steps->mActing != step.level || !step.ready()) {
            steps->mReadyTicks = 0;
            return;
        }
        if (++steps->mReadyTicks < kSettleTicks)
            return;
        steps->mReadyTicks = 0;
        ++steps->mNext;
        // A step that opens a dialog returns when the dialog has closed; the later steps run inside it.
        ++steps->mActing;
        step.act();
        --steps->mActing;
    }

    static inline ModalSteps* sRunning = nullptr;
    std::vector<Step> mSteps;
    std::size_t mNext = 0;
    int mReadyTicks = 0;
    int mActing = 0;
    UINT_PTR mTimer = 0;
};

class ModalPlayTest : public UITest {
protected:
    using Steps = std::vector<ModalSteps::Step>;

    ~ModalPlayTest() override
    {
        ActionRecorder::ShutDown();
        ActionPlayer::ShutDown();
        DeleteFileW(mPath.c_str());
    }

    static bool Shown(const ui::UI_WeakNodeRef& dialog) { return dialog.Get() && dialog.Get()->UI_IsShown(); }
    static ui::UI_NodePtr Find(const ui::UI_WeakNodeRef& dialog, const char* id)
    {
        return dynamic_cast<UI_Dialog&>(*dialog.Get()).GetDialogViewContainer()->UI_ChildGetFromID(id);
    }
    static dialogs::UI_MessageBox* ActiveBox()
    {
        return dynamic_cast<dialogs::UI_MessageBox*>(ui::OS_Window::UI_GetWindow(GetActiveWindow()));
    }

    /// Records the steps that `makeSteps` gives for a scene and a user, which end with a click on "After", and
    /// plays the script into a new scene elsewhere on the screen, where the dialogs centre on their new owner; with
    /// `withoutGaps`, every step of the script is due at once, and the inner dialog of the play opens late. Answers
    /// the scene of the play, once the player has gone.
    std::unique_ptr<Scene> RecordAndPlay(const std::function<Steps(Scene&, InputDriver&)>& makeSteps,
                                         const char* innerID = "Inner", bool withoutGaps = false)
    {
        {
            Scene scene({100, 100, 320, 240}, innerID);
            InputDriver user(*scene.window, InputRoute::System);
            ActionRecorder::GetInstance().StartRecording(mPath);
            const ModalSteps steps(makeSteps(scene, user));
            const ModalWatchdog watchdog;
            EXPECT_TRUE(PumpUntil([&] { return steps.Done(); })) << steps.Begun() << " steps begun";
            ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
            EXPECT_TRUE(scene.after->IsChecked());
        }
        auto scene =
            std::make_unique<Scene>(Rect32(360, 160, 320, 240), innerID, withoutGaps ? kLateInner : Milliseconds());
        ActionPlayer& player = ActionPlayer::GetInstance();
        if (withoutGaps) {
            ActionList script;
            EXPECT_TRUE(ActionSerializer().Deserialize(mPath, script));
            for (const ActionPtr& action : script)
                action->SetTimestamp(0);
            player.AppendActions(script);
        } else {
            player.LoadActionsFromFile(mPath);
        }
        player.StartPlaying();
        const ModalWatchdog watchdog;
        EXPECT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
        PumpUntilSettled();
        EXPECT_FALSE(scene->settings.Get());
        EXPECT_TRUE(scene->after->IsChecked()) << "the owner plays again after the close";
        return scene;
    }

    UTF16String mPath = [] {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        return UTF16String(folder) + L"modal-session.xml";
    }();
};

// Each closed dialog costs Wine about two seconds before its owner is active again, so the two sessions are apart.

TEST_F(ModalPlayTest, PlayGoesOnInADialogAndInADialogOverIt)
{
    const std::unique_ptr<Scene> scene = RecordAndPlay([](Scene& scene, InputDriver& user) {
        return Steps{
            {0, [] { return true; }, [&] { user.Click(*scene.open); }},
            {1, [&] { return Shown(scene.settings); }, [&] { user.Click(*Find(scene.settings, "Wrap"), kOnTheBox); }},
            {1, [] { return true; }, [&] { user.Click(*Find(scene.settings, "More")); }},
            {2, [&] { return Shown(scene.inner); }, [&] { user.Click(*Find(scene.inner, "Deep"), kOnTheBox); }},
            {2, [] { return true; }, [&] { user.Click(*Find(scene.inner, "OK")); }},
            {1, [&] { return !scene.inner.Get(); }, [&] { user.Click(*Find(scene.settings, "OK")); }},
            {0, [&] { return !scene.settings.Get(); }, [&] { user.Click(*scene.after, kOnTheBox); }},
        };
    });
    EXPECT_TRUE(scene->wrapChecked);
    EXPECT_TRUE(scene->deepChecked);
}

TEST_F(ModalPlayTest, PlayFindsADialogOverOneOfTheSameID)
{
    const auto steps = [](Scene& scene, InputDriver& user) {
        return Steps{
            {0, [] { return true; }, [&] { user.Click(*scene.open); }},
            {1, [&] { return Shown(scene.settings); }, [&] { user.Click(*Find(scene.settings, "More")); }},
            {2, [&] { return Shown(scene.inner); }, [&] { user.Click(*Find(scene.inner, "Deep"), kOnTheBox); }},
            {2, [] { return true; }, [&] { user.Click(*Find(scene.inner, "OK")); }},
            {1, [&] { return !scene.inner.Get(); }, [&] { user.Click(*Find(scene.settings, "OK")); }},
            {0, [&] { return !scene.settings.Get(); }, [&] { user.Click(*scene.after, kOnTheBox); }},
        };
    };
    // Both dialogs hold an OK button at the same place among their buttons, and the inner one's clicks must not be
    // taken for the outer one's.
    const std::unique_ptr<Scene> scene = RecordAndPlay(steps, /*innerID=*/"Settings");
    EXPECT_TRUE(scene->deepChecked);
    EXPECT_FALSE(scene->wrapChecked);
}

TEST_F(ModalPlayTest, PlayClosesDialogsByTheirKeys)
{
    const std::unique_ptr<Scene> scene = RecordAndPlay([](Scene& scene, InputDriver& user) {
        return Steps{
            {0, [] { return true; }, [&] { user.Click(*scene.open); }},
            {1, [&] { return Shown(scene.settings); }, [&] { user.Click(*Find(scene.settings, "Wrap"), kOnTheBox); }},
            {1, [] { return true; }, [&] { user.Click(*Find(scene.settings, "More")); }},
            {2, [&] { return Shown(scene.inner); }, [&] { user.Click(*Find(scene.inner, "Deep"), kOnTheBox); }},
            {2, [] { return true; }, [&] { user.PressKey(ui::Key::F4, ui::kAltKey); }},
            {1, [&] { return !scene.inner.Get(); }, [&] { user.PressKey(ui::Key::Escape); }},
            {0, [&] { return !scene.settings.Get(); }, [&] { user.Click(*scene.after, kOnTheBox); }},
        };
    });
    // What the dialogs held when their keys closed them.
    EXPECT_TRUE(scene->wrapChecked);
    EXPECT_TRUE(scene->deepChecked);
}

TEST_F(ModalPlayTest, AStepWaitsForTheDialogThatTheStepBeforeOpensAndKeysForTheWindowThatTookThem)
{
    // Played with no time between its steps, each click into a dialog comes before the dialog: it must wait for it,
    // and not be taken for the click on the same button of the dialog below, which has the same id. The keys that
    // close the inner dialog wait until it is active, and the Escape that follows until the outer one is again.
    const std::unique_ptr<Scene> scene = RecordAndPlay(
        [](Scene& scene, InputDriver& user) {
            return Steps{
                {0, [] { return true; }, [&] { user.Click(*scene.open); }},
                {1, [&] { return Shown(scene.settings); }, [&] { user.Click(*Find(scene.settings, "More")); }},
                {2, [&] { return Shown(scene.inner); }, [&] { user.Click(*Find(scene.inner, "Deep"), kOnTheBox); }},
                {2, [] { return true; }, [&] { user.PressKey(ui::Key::F4, ui::kAltKey); }},
                {1, [&] { return !scene.inner.Get(); }, [&] { user.PressKey(ui::Key::Escape); }},
                {0, [&] { return !scene.settings.Get(); }, [&] { user.Click(*scene.after, kOnTheBox); }},
            };
        },
        /*innerID=*/"Settings", /*withoutGaps=*/true);
    EXPECT_TRUE(scene->deepChecked);
    EXPECT_FALSE(scene->wrapChecked);
}

TEST_F(ModalPlayTest, PlayGoesOnInAMessageBoxOverADialog)
{
    const std::unique_ptr<Scene> scene = RecordAndPlay([](Scene& scene, InputDriver& user) {
        return Steps{
            {0, [] { return true; }, [&] { user.Click(*scene.open); }},
            {1, [&] { return Shown(scene.settings); }, [&] { user.Click(*Find(scene.settings, "Ask")); }},
            {2, [] { return ActiveBox() != nullptr; }, [&] { user.Click(*FindBoxButton(*ActiveBox(), L"No")); }},
            {1, [] { return !ActiveBox(); }, [&] { user.Click(*Find(scene.settings, "OK")); }},
            {0, [&] { return !scene.settings.Get(); }, [&] { user.Click(*scene.after, kOnTheBox); }},
        };
    });
    EXPECT_EQ(scene->answer, dialogs::UI_MessageBox::No) << "not the default button";
    EXPECT_FALSE(scene->wrapChecked);
}

} // namespace
} // namespace qelui::automateui
