#pragma once

#include <qelui/platform/settings/OS_Preferences.h>
#include <qelui/platform/settings/SettingKeys.h>

#include <cstdint>
#include <map>

namespace qelui::ui {

/// The switches by which a host adjusts the library's behaviour, together with the system's preferences, by the keys
/// of SettingKeys.h. The node manager owns the one that the library reads.
class QELUI_API CustomSettingsManager {
public:
    /// Reads the system's preferences at once.
    CustomSettingsManager();

    /// Stores or replaces a value: a `bool` or an `int` for the getters below.
    void SetSetting(const char* key, boost::any value);

    /// @name Typed settings
    /// `defaultValue` when the key is absent. With `reload` the system's preferences are read again first. A value of
    /// another type is never converted, but raises boost::bad_any_cast.
    ///@{
    bool GetBoolSetting(const char* key, bool defaultValue, bool reload = false) const;
    int GetIntSetting(const char* key, int defaultValue, bool reload = false) const;
    ///@}

    /// A key that the system does not answer keeps its value.
    void ReloadOSPreferences() const;

    /// Tells the settings as they now are from those of any other moment and of any other store: it changes with each
    /// value stored and each reading of the system's preferences, so that a reader may keep what it worked out from a
    /// setting for as long as the revision stays. Never 0.
    std::uint64_t GetRevision() const { return mRevision; }

private:
    template <class T>
    T GetSetting(const char* key, T defaultValue, bool reload) const;

    /// Gives the settings a revision of their own.
    void NoteChange() const;

    mutable std::map<StdString, boost::any, std::less<>> mSettings;
    mutable std::uint64_t mRevision = 0;
    OS_PreferencesPtr mOSPreferences;
};

} // namespace qelui::ui
