#include <qelui/dialogs/progress/ProgressItem.h>

#include <qelui/core/threads/MainThread.h>

namespace qelui::utility {

using qelcore::threads::AsyncCallFromMainThread;
using qelcore::threads::CurrentThreadIsMainThread;

ProgressItem::ProgressItem(const StdString& title) : mTitle(UTF8to16(title)) {}

ProgressItem::ProgressItem(const UTF16String& title) : mTitle(title) {}

ProgressItem::~ProgressItem() = default;

float ProgressItem::GetValue() const
{
    const Lock lock(mMutex);
    return mValue;
}

float ProgressItem::GetMaxValue() const
{
    const Lock lock(mMutex);
    return mMaxValue;
}

void ProgressItem::GetProgress(float& value, float& maxValue) const
{
    const Lock lock(mMutex);
    value = mValue;
    maxValue = mMaxValue;
}

UTF16String ProgressItem::GetStatusMessage() const
{
    const Lock lock(mMutex);
    return mStatusMessage;
}

OS_Time ProgressItem::GetStartTime() const
{
    const Lock lock(mMutex);
    return mStartTime;
}

bool ProgressItem::IsComplete() const
{
    const Lock lock(mMutex);
    return mMaxValue > 0 && mValue == mMaxValue;
}

bool ProgressItem::IsCompleteForSweep() const
{
    return mComplete.load(std::memory_order_acquire);
}

ProgressItem::ProgressState ProgressItem::GetProgressState() const
{
    const Lock lock(mMutex);
    return mState;
}

void ProgressItem::SetProgressState(ProgressState state)
{
    const Lock lock(mMutex);
    mState = state;
}

bool ProgressItem::SupportsCancelation() const
{
    const Lock lock(mMutex);
    return !mCancel.empty();
}

bool ProgressItem::SupportsPauseAndResume() const
{
    const Lock lock(mMutex);
    return !mPauseResume.empty();
}

void ProgressItem::SetProgress(float value, float maxValue)
{
    {
        const Lock lock(mMutex);
        mValue = value;
        if (maxValue != kKeepMaxValue)
            mMaxValue = maxValue;
        if (const bool complete = mMaxValue > 0 && mValue == mMaxValue;
            complete != mComplete.load(std::memory_order_relaxed))
            mComplete.store(complete, std::memory_order_release);
        if (!mStartTime.IsValid())
            mStartTime = CurrentTime();
    }
    // Without a message the bound call fits inside the function object: posting allocates nothing.
    AsyncCallFromMainThread([item = ProgressItemPtr(this)] { item->NotifyValueChanged({}); });
}

void ProgressItem::SetStatusMessage(const UTF16String& message)
{
    {
        const Lock lock(mMutex);
        mStatusMessage = message;
    }
    AsyncCallFromMainThread([item = ProgressItemPtr(this), message] { item->NotifyValueChanged(message); });
}

void ProgressItem::SetProgressItemChangedNotificationFxn(const ChangedFunctionPtr& function)
{
    Require(function != nullptr);
    const Lock lock(mMutex);
    mChangeListeners.Add(function);
    mListenedTo.store(true, std::memory_order_release);
}

std::size_t ProgressItem::GetChangeListenerCount() const
{
    const Lock lock(mMutex);
    return mChangeListeners.GetEntryCount();
}

void ProgressItem::SetProgressItemCancelationNotificationFxn(const CancelFunction& function)
{
    const Lock lock(mMutex);
    mCancel = function;
}

void ProgressItem::SetProgressItemPauseResumeNotificationFxn(const PauseResumeFunction& function)
{
    const Lock lock(mMutex);
    mPauseResume = function;
}

bool ProgressItem::DoCancelProgress()
{
    if (!CurrentThreadIsMainThread())
        return true;
    CancelFunction cancel;
    {
        const Lock lock(mMutex);
        cancel = mCancel;
    }
    return cancel.empty() || cancel(ProgressItemPtr(this));
}

void ProgressItem::DoPauseOrResumeProgress(ProgressState& requested)
{
    if (!CurrentThreadIsMainThread() || requested == kProgressStateNone)
        return;
    PauseResumeFunction pauseResume;
    {
        const Lock lock(mMutex);
        if (mState == requested)
            return;
        pauseResume = mPauseResume;
    }
    if (pauseResume.empty())
        return;
    const ProgressItemPtr self(this);
    pauseResume(self, requested);
    const Lock lock(mMutex);
    mState = requested;
}

void ProgressItem::NotifyValueChanged(const UTF16String& message)
{
    // Until the first listener comes, a change has nobody to tell. It then takes neither the lock nor a reference,
    // which it would share with the thread that reports the progress, call after call.
    if (!CurrentThreadIsMainThread() || !mListenedTo.load(std::memory_order_acquire))
        return;
    const ProgressItemPtr self(this); // before the lock, which goes first
    // The listeners see the item as it stands while they run, as other threads' changes wait for them. They may read
    // and change it, as the lock is recursive, and call into its category and the container, whose sweeps do not wait
    // for the lock (IsCompleteForSweep).
    const Lock lock(mMutex);
    mChangeListeners.CallEach(self, message);
}

} // namespace qelui::utility
