/*
 * Hands touch events to a window of another thread by keeping each copy in one shared table and
 * posting only a number that names it. The receiver trades that number and its own window for
 * ownership of the copy, and discarding by window frees what was never collected. One mutex guards
 * the table in every function here.
 */
#include "window/PostedTouches.h"

#include <qelui/core/threads/Mutex.h>
#include <qelui/ui/input/MultiTouchEvent.h>
#include <qelui/ui/window/OS_Window.h>

#include <map>
#include <mutex>

namespace qelui::ui {

namespace {

struct PostedTouches {
    qelcore::threads::Mutex mutex;
    std::map<std::pair<HWND, WPARAM>, std::unique_ptr<MultiTouchEvent>> events;
};

PostedTouches sPosted;

} // namespace

void PostTouchEvent(HWND window, const MultiTouchEvent& event)
{
    auto copy = std::make_unique<MultiTouchEvent>(event);
    const auto name = reinterpret_cast<WPARAM>(copy.get());

    // A window loses its property before its events are discarded, so under the lock none can slip in afterwards.
    const std::scoped_lock lock(sPosted.mutex);
    // The lock spans both the post and the insertion, so a receiver that gets the message at once
    // waits in TakePostedTouchEvent until the entry exists.
    if (GetPropW(window, OS_Window::kNodeProperty) && PostMessageW(window, kPostedTouchMessage, name, 0))
        sPosted.events.emplace(std::pair(window, name), std::move(copy));
}

std::unique_ptr<MultiTouchEvent> TakePostedTouchEvent(HWND window, WPARAM wParam)
{
    const std::scoped_lock lock(sPosted.mutex);
    auto entry = sPosted.events.extract({window, wParam});
    return entry ? std::move(entry.mapped()) : nullptr;
}

void DiscardPostedTouchEvents(HWND window)
{
    const std::scoped_lock lock(sPosted.mutex);
    std::erase_if(sPosted.events, [window](const auto& entry) { return entry.first.first == window; });
}

std::size_t CountPostedTouchEvents()
{
    const std::scoped_lock lock(sPosted.mutex);
    return sPosted.events.size();
}

} // namespace qelui::ui
