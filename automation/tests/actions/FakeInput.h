#pragma once

#include <qelui/automation/actions/InputSystem.h>

#include <vector>

namespace qelui::automateui {

/// Takes the place of the system's input calls while it lives, and keeps every record sent.
class FakeInput {
public:
    FakeInput();
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    std::vector<INPUT> sent;
    std::vector<POINT> moves;
    POINT cursor{};
    /// Records after this many are refused.
    std::size_t acceptLimit = SIZE_MAX;
    bool cursorReadable = true;

private:
    InputSystem mPrevious;
};

} // namespace qelui::automateui
