#pragma once

#include <qelui/core/threads/Mutex.h>

#include "GdiPlusCalls.h"
#include "TextMeasurement.h"

#include <mutex>

namespace qelui::limner {

/// A tiny offscreen graphics, on which fonts measure text without a surface.
class MeasuringContext {
public:
    MeasuringContext();

    /// Calls `measure` with a graphics and answers the extent that it finds, or raises its failure. Any thread may
    /// call: one that finds the graphics busy measures in a temporary context rather than wait. Under Wine threads
    /// measure in turn (ScDeviceContextTurn), so none finds it busy there.
    template <class Function>
    float Measure(const Function& measure)
    {
        const ScDeviceContextTurn turn;
        Measurement result{Gdiplus::ObjectBusy};
        if (const std::unique_lock lock(mMutex, std::try_to_lock); lock)
            result = measure(mGraphics.Get());
        if (result.status == Gdiplus::ObjectBusy)
            result = measure(MeasuringContext().mGraphics.Get());
        CheckStatus(result.status);
        return result.extent;
    }

private:
    OwnedBitmap mBitmap;
    OwnedGraphics mGraphics;
    qelcore::threads::Mutex mMutex;
};

} // namespace qelui::limner
