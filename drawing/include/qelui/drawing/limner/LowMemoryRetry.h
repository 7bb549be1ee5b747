#pragma once

#include <qelui/platform/Api.h>

#include <cstddef>
#include <functional>

namespace qelui::limner {

/// Runs a step that needs about `byteCount` bytes. When it raises, the error manager may free memory and the step is
/// tried again, three times in all; the last error reaches the caller.
QELUI_API void RetryOnLowMemory(std::size_t byteCount, const std::function<void()>& allocate);

} // namespace qelui::limner
