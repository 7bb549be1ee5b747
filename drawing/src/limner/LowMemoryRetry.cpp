#include <qelui/drawing/limner/LowMemoryRetry.h>

#include <qelui/core/config/ErrorManager.h>

#include <algorithm>

namespace qelui::limner {

void RetryOnLowMemory(std::size_t byteCount, const std::function<void()>& allocate)
{
    constexpr int kAttempts = 3;
    constexpr std::size_t kMaxExtraBytes = std::size_t{2} * 1024 * 1024;

    // Each further request asks for a tenth more, as freeing the bare amount did not do.
    const std::size_t step = (byteCount + 5) / 10;
    std::size_t extraBytes = 0;
    for (int attempt = 1; attempt < kAttempts; ++attempt) {
        qelcore::config::DeferredErrorReporter reporter;
        try {
            return allocate();
        } catch (...) {
            reporter.SetReportErrorWhenFinished(false);
            if (!qelcore::config::ErrorManager::Get().FreeMemory(byteCount + extraBytes))
                throw;
        }
        extraBytes = std::min(extraBytes + step, kMaxExtraBytes);
    }
    allocate();
}

} // namespace qelui::limner
