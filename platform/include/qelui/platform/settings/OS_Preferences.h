#pragma once

#include <qelui/platform/Types.h>

#include <boost/any.hpp>

namespace qelui::ui {

/// Answers the user's preferences as the operating system keeps them, by the keys of SettingKeys.h.
class QELUI_API OS_Preferences : public RefCountedObject {
public:
    /// False, with `value` untouched, for a preference that the system does not have or cannot tell.
    virtual bool Get(const char* key, boost::any& value) = 0;
};

using OS_PreferencesPtr = boost::intrusive_ptr<OS_Preferences>;

/// The preferences that Windows answers through its system parameters, such as whether keyboard cues show.
class QELUI_API OS_Preferences_WIN : public OS_Preferences {
public:
    bool Get(const char* key, boost::any& value) override;
};

/// The preferences of the running system; the library reads them through CustomSettingsManager.
QELUI_API OS_PreferencesPtr CreateOSPreferences();

} // namespace qelui::ui
