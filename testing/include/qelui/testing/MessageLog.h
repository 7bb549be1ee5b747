#pragma once

#include <qelui/controls/base/UI_InteractiveControlView.h>

#include <string>

namespace qelui::testing {

/// Writes down what a control sends, as words: "begin", "continue", "finish", "cancel" and "changed".
///
///     MessageLog log(*slider);
///     mInput.Drag(*slider, from, to);
///     EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
class MessageLog {
public:
    /// With `interactive` false it listens for changes only; a button then does not repeat.
    explicit MessageLog(controls::UI_ControlView& control, bool interactive = true);

    /// The words so far; the log is empty afterwards.
    std::string Take();
    /// The same with each run of "continue" given once.
    std::string TakeFolded();
    std::size_t Count(std::string_view word) const;

    /// Puts a word of the test's own among them.
    void Add(std::string word) { mWords.push_back(std::move(word)); }

private:
    std::vector<std::string> mWords;
    HeldFunctions mListeners;
};

} // namespace qelui::testing
