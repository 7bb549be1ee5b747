/*
 * Records the change messages of a control as words, which Take and TakeFolded hand out in order,
 * joined by blanks, while emptying the log. The listeners capture this, so the log must not move
 * while they are registered.
 */
#include <qelui/testing/MessageLog.h>

#include <algorithm>
#include <array>

namespace qelui::testing {

using namespace controls;

MessageLog::MessageLog(UI_ControlView& control, bool interactive)
{
    control.NotifyWhenChanged(HoldListener(mListeners, [this] { Add("changed"); }));

    auto* const interactiveControl = dynamic_cast<UI_InteractiveControlView*>(&control);
    if (!interactive || !interactiveControl)
        return;
    interactiveControl->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](UI_InteractiveControlChangedMessage* message) {
            // The order must match the values of the change message; at() throws for a value past
            // the last word.
            constexpr std::array kSteps{"begin", "continue", "finish", "cancel"};
            Add(kSteps.at(static_cast<std::size_t>(message->GetChangeMessage())));
        }));
}

std::string MessageLog::Take()
{
    std::string text;
    for (const std::string& word : std::exchange(mWords, {}))
        text += text.empty() ? word : " " + word;
    return text;
}

std::string MessageLog::TakeFolded()
{
    // Folds only neighbouring "continue" words: "begin continue continue finish" becomes "begin
    // continue finish", while a doubled "changed" stays.
    const auto repeats =
        std::ranges::unique(mWords, [](const auto& a, const auto& b) { return a == b && a == "continue"; });
    mWords.erase(repeats.begin(), repeats.end());
    return Take();
}

std::size_t MessageLog::Count(std::string_view word) const
{
    return static_cast<std::size_t>(std::ranges::count(mWords, word));
}

} // namespace qelui::testing
