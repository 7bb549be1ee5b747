#pragma once

#include <qelui/platform/Types.h>

#include <optional>

namespace qelui::ui {

/// Runs a node's custom event function, if it has one. Gives its answer when that is to replace the node's own hook.
template <class Signature, class... Args>
std::optional<bool> AskCustomFunction(const SharedFunction<Signature>& custom, const Args&... args)
{
    if (!IsCallable(custom))
        return std::nullopt;

    // A copy, since the function may replace or empty itself.
    const boost::function<Signature> function = *custom;
    bool useResult = false;
    const bool result = function(args..., useResult);
    return useResult ? std::optional(result) : std::nullopt;
}

} // namespace qelui::ui
