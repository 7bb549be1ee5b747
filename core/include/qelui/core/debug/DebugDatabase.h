#pragma once

#include <qelui/core/text/Strings.h>
#include <qelui/core/threads/Mutex.h>

#include <map>
#include <mutex>
#include <vector>

namespace qelcore {
template <class T>
class Immortal;
}

namespace qelcore::debug {

/// Settings for developers: texts under 8-bit keys, held in memory only. Any thread may use it.
class QELCORE_API DebugDatabase {
public:
    /// The one database of the process, made on first use and never destroyed.
    static DebugDatabase& Instance();

    DebugDatabase(const DebugDatabase&) = delete;
    DebugDatabase& operator=(const DebugDatabase&) = delete;

    /// Empty for an unknown key.
    StdString GetEntry(const StdString& key) const;
    /// Adds or replaces the entry.
    void SetEntry(const StdString& key, const StdString& value);
    /// Every key, in byte order.
    void GetDebugKeys(std::vector<StdString>& keys) const;

private:
    friend class Immortal<DebugDatabase>;
    DebugDatabase() = default;

    mutable qelcore::threads::Mutex mMutex;
    std::map<StdString, StdString, std::less<>> mEntries;
};

} // namespace qelcore::debug
