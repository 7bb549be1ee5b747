#include <qelui/platform/settings/OS_Preferences.h>

#include <qelui/platform/settings/SettingKeys.h>

namespace qelui::ui {

bool OS_Preferences_WIN::Get(const char* key, boost::any& value)
{
    Require(key);
    BOOL keyboardCues = FALSE;
    if (std::string_view(key) != settings::kMnemonicsAlwaysOn ||
        !SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &keyboardCues, 0))
        return false;
    value = keyboardCues != FALSE;
    return true;
}

OS_PreferencesPtr CreateOSPreferences()
{
    return MakeRef<OS_Preferences_WIN>();
}

} // namespace qelui::ui
