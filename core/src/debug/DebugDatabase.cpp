/*
 * Holds debug entries by key for the whole process, with one mutex around each access.
 */
#include <qelui/core/debug/DebugDatabase.h>

#include "utility/Immortal.h"

namespace qelcore::debug {

DebugDatabase& DebugDatabase::Instance()
{
    static Immortal<DebugDatabase> sInstance(std::in_place);
    return *sInstance;
}

// The value is copied while the lock is held. An unknown key gives an empty string, just like an
// entry stored empty.
StdString DebugDatabase::GetEntry(const StdString& key) const
{
    const std::lock_guard lock(mMutex);
    const auto found = mEntries.find(key);
    return found == mEntries.end() ? StdString() : found->second;
}

void DebugDatabase::SetEntry(const StdString& key, const StdString& value)
{
    const std::lock_guard lock(mMutex);
    mEntries.insert_or_assign(key, value);
}

void DebugDatabase::GetDebugKeys(std::vector<StdString>& keys) const
{
    const std::lock_guard lock(mMutex);
    // Whatever the caller's vector held before is dropped.
    keys.clear();
    keys.reserve(mEntries.size());
    for (const auto& entry : mEntries)
        keys.push_back(entry.first);
}

} // namespace qelcore::debug
