#pragma once

#include <qelui/platform/Types.h>

namespace qelui::utility {

using NotifyFunctionList = SharedFunctions<void()>;

} // namespace qelui::utility

namespace qelui::ui {

/// Makes a shared callback for an owner to install elsewhere. The owner's `list` empties it when the list dies.
inline SharedFunction<void()> AddHeldFunction(utility::NotifyFunctionList& list, boost::function<void()> function)
{
    list.SetClearOnDestroy(true);
    return list.Add(std::move(function));
}

} // namespace qelui::ui
