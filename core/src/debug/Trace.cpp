/*
 * Decides which trace statements pass and sends their text on. TracePasses compares a statement's
 * volume with that of its category, while Trace and DebugTrace don't filter, so a caller has to
 * ask first. Trace goes to the installed handler, DebugTrace to the debugger output, and both also
 * go to the console log file. The handler and the output are atomics, read without a lock.
 */
#include <qelui/core/debug/Trace.h>

#include <qelui/core/console/ConsoleLogFile.h>
#include <qelui/core/threads/Mutex.h>

#include "utility/Immortal.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace qelcore::debug {
namespace {

std::atomic<TraceHandler*> sMasterHandler = nullptr;

void WriteToDebugger(const StdString& text)
{
    OutputDebugStringW(utility::UTF8to16(text).c_str());
}

std::atomic<DebuggerOutput> sDebuggerOutput = WriteToDebugger;

/// The categories by name. Their nodes never move, so a statement reads a volume outside the lock once it has found
/// it; new categories are rare and take the lock exclusively.
class TraceCategories {
public:
    static TraceCategories& Get()
    {
        static Immortal<TraceCategories> sCategories;
        return *sCategories;
    }

    // Most lookups find their category under the shared lock. Another thread may add the same name
    // between the two locks; try_emplace then returns that entry with its volume untouched.
    std::atomic<int>& Find(std::string_view name)
    {
        {
            const std::shared_lock lock(mMutex);
            if (const auto found = mVolumes.find(name); found != mVolumes.end())
                return found->second;
        }
        const std::unique_lock lock(mMutex);
        return mVolumes.try_emplace(StdString(name), kDefaultTraceVolume).first->second;
    }

    // Unlike Find, this adds no category: an unknown name gives the default volume and stays out
    // of GetNames.
    int GetVolume(std::string_view name) const
    {
        const std::shared_lock lock(mMutex);
        const auto found = mVolumes.find(name);
        return found == mVolumes.end() ? kDefaultTraceVolume : found->second.load(std::memory_order_relaxed);
    }

    void GetNames(std::vector<StdString>& names) const
    {
        const std::shared_lock lock(mMutex);
        names.clear();
        for (const auto& entry : mVolumes)
            names.push_back(entry.first);
    }

private:
    mutable threads::SharedMutex mMutex;
    std::map<StdString, std::atomic<int>, std::less<>> mVolumes;
};

} // namespace

TraceHandler::~TraceHandler() = default;

TraceHandler* GetMasterTraceHandler()
{
    return sMasterHandler.load();
}

// The pointer isn't owned. Trace calls the handler without a lock, so a call may still be running
// when the handler is replaced or removed, and the handler must outlive it.
void InstallMasterTraceHandler(TraceHandler* handler)
{
    sMasterHandler.store(handler);
}

void RemoveMasterTraceHandler()
{
    sMasterHandler.store(nullptr);
}

void SetTraceVolume(const StdString& category, int volume)
{
    TraceCategories::Get().Find(category).store(std::clamp(volume, kMinTraceVolume, kMaxTraceVolume));
}

int GetTraceVolume(const StdString& category)
{
    return TraceCategories::Get().GetVolume(category);
}

void GetTraceCategories(std::vector<StdString>& categories)
{
    TraceCategories::Get().GetNames(categories);
}

bool TracePasses(std::string_view category, int volume)
{
    // A statement at exactly the category's volume passes, one above it doesn't. Asking also
    // registers the category, which makes it appear in GetTraceCategories.
    return volume <= TraceCategories::Get().Find(category).load(std::memory_order_relaxed);
}

void Trace(const StdString& text)
{
    if (TraceHandler* handler = sMasterHandler.load())
        handler->HandleTrace(text);
    console::ConsoleLogFile::GetInstance()->Record(text);
}

void DebugTrace(const StdString& text)
{
    sDebuggerOutput.load()(text);
    console::ConsoleLogFile::GetInstance()->Record(text);
}

DebuggerOutput SetDebuggerOutput(DebuggerOutput output)
{
    // Null restores the default output, so that DebugTrace can call the stored pointer unchecked.
    // The result is the previous output, which a caller can put back later.
    return sDebuggerOutput.exchange(output ? output : WriteToDebugger);
}

} // namespace qelcore::debug
