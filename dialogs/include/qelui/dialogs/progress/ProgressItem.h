#pragma once

#include <qelui/core/threads/Mutex.h>
#include <qelui/platform/Types.h>
#include <qelui/platform/time/OS_Time.h>

#include <boost/function.hpp>
#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace qelui::utility {

class ProgressItem;
using ProgressItemPtr = boost::intrusive_ptr<ProgressItem>;

/// One unit of reported work: a task that a host runs, often on a worker thread, fed with a value out of a maximum and
/// a status text. Items are made by a ProgressCategory, which holds them.
///
/// Every operation is safe from any thread, except DoCancelProgress and DoPauseOrResumeProgress, which act only on
/// the main thread. Each value or status change posts one call to the main thread, never merged with another nor
/// dropped, which keeps the item alive until it has run; there the change listeners run, once for each change, with
/// the item's lock held, so that other threads' changes wait until they have run. They read the values of the moment
/// they run, and may change the item, or call into its category or the container. The views show at most one frame's
/// worth of them (see ProgressCategoryViewController).
class QELUI_API ProgressItem : public RefCountedObject {
public:
    /// The pause state that the user or the host asks for, and the controls show.
    enum ProgressState : std::int32_t {
        kProgressStateNone = 0,      ///< Nothing set; a request of 0 is ignored.
        kProgressStatePaused = 1,    ///< Paused at the user's request.
        kProgressStateResumed = 2,   ///< Running again after a pause.
        kProgressStateSuspended = 3, ///< Set by the host; shown like a pause, with the status message.
    };

    /// Told, on the main thread, after each change; the text is the new status message, or empty after SetProgress.
    using ChangedFunction = boost::function<void(const ProgressItemPtr& item, const UTF16String& message)>;
    /// A listener, held by the item until the item dies.
    using ChangedFunctionPtr = boost::shared_ptr<ChangedFunction>;
    /// Asked when the user cancels the item; true lets the caller remove it.
    using CancelFunction = boost::function<bool(const ProgressItemPtr& item)>;
    /// Told when the user pauses or resumes the item; it may change the requested state, to refuse.
    using PauseResumeFunction = boost::function<void(const ProgressItemPtr& item, ProgressState& requested)>;

    /// The value of SetProgress's maximum that keeps the current one.
    static constexpr float kKeepMaxValue = -1.0f;

    /// @param title UTF-8
    explicit ProgressItem(const StdString& title);
    /// The same with a UTF-16 title.
    explicit ProgressItem(const UTF16String& title);
    ~ProgressItem() override;
    ProgressItem(const ProgressItem&) = delete;
    ProgressItem& operator=(const ProgressItem&) = delete;

    /// The title given at construction; it never changes.
    const UTF16String& GetTitle() const { return mTitle; }
    /// The value of the last SetProgress, unclamped; 0 before the first.
    float GetValue() const;
    /// The maximum of the last SetProgress that set one; 0 before the first.
    float GetMaxValue() const;
    /// Value and maximum of one moment, read together.
    void GetProgress(float& value, float& maxValue) const;
    /// The text of the last SetStatusMessage; empty before the first.
    UTF16String GetStatusMessage() const;
    /// Not valid until the first SetProgress.
    OS_Time GetStartTime() const;
    /// The maximum is above 0 and the value equals it exactly.
    bool IsComplete() const;
    /// The state stored last; kProgressStateNone at first.
    ProgressState GetProgressState() const;
    /// Tells nobody.
    void SetProgressState(ProgressState state);
    /// A cancel callback is set, so that a cancel button makes sense.
    bool SupportsCancelation() const;
    /// A pause and resume callback is set, so that a pause button makes sense.
    bool SupportsPauseAndResume() const;

    /// Stores both as given, without clamping; a maximum of kKeepMaxValue keeps the current one. The first call stamps
    /// the start time.
    void SetProgress(float value, float maxValue);
    /// Stores the text and posts a change with it to the main thread, also when it did not change.
    void SetStatusMessage(const UTF16String& message);

    /// Adds a listener on every call, also one added before; the entry must not be null.
    void SetProgressItemChangedNotificationFxn(const ChangedFunctionPtr& function);
    /// The change listeners that the item keeps, emptied ones too until a later listener's arrival drops them.
    std::size_t GetChangeListenerCount() const;
    /// Replaces the one cancel callback.
    void SetProgressItemCancelationNotificationFxn(const CancelFunction& function);
    /// Replaces the one pause and resume callback.
    void SetProgressItemPauseResumeNotificationFxn(const PauseResumeFunction& function);

    /// Asks the cancel callback; true, also without one, means the item may go. Off the main thread it answers true
    /// and asks nobody.
    bool DoCancelProgress();
    /// On the main thread, and for a request other than 0 that differs from the current state: tells the pause and
    /// resume callback, then stores the state that it leaves. Without a callback nothing changes.
    void DoPauseOrResumeProgress(ProgressState& requested);

private:
    using Lock = std::lock_guard<qelcore::threads::RecursiveMutex>;

    friend class ProgressCategory;

    /// The main-thread half of a change: calls the listeners with its message, under the lock.
    void NotifyValueChanged(const UTF16String& message);
    /// IsComplete without the lock, for the category's sweeps: they hold the category's lock, which a change
    /// listener, holding the item's, may wait for.
    bool IsCompleteForSweep() const;

    mutable qelcore::threads::RecursiveMutex mMutex;
    const UTF16String mTitle;
    UTF16String mStatusMessage;
    float mMaxValue = 0;
    float mValue = 0;
    /// IsComplete's answer, set with the values, beside them: the thread that reports writes them all, and the main
    /// thread reads what lies further on at each change.
    std::atomic<bool> mComplete = false;
    ProgressState mState = kProgressStateNone;
    OS_Time mStartTime;
    SharedFunctions<void(const ProgressItemPtr&, const UTF16String&)> mChangeListeners;
    std::atomic<bool> mListenedTo = false; ///< Set with the first change listener, for good.
    CancelFunction mCancel;
    PauseResumeFunction mPauseResume;
};

} // namespace qelui::utility
