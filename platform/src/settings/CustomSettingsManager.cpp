#include <qelui/platform/settings/CustomSettingsManager.h>

#include <atomic>

namespace qelui::ui {

namespace {

/// The last revision given to any store's settings.
std::atomic<std::uint64_t> sLastRevision = 0;

} // namespace

CustomSettingsManager::CustomSettingsManager() : mOSPreferences(CreateOSPreferences())
{
    ReloadOSPreferences();
}

void CustomSettingsManager::SetSetting(const char* key, boost::any value)
{
    Require(key);
    mSettings.insert_or_assign(key, std::move(value));
    NoteChange();
}

template <class T>
T CustomSettingsManager::GetSetting(const char* key, T defaultValue, bool reload) const
{
    Require(key);
    if (reload)
        ReloadOSPreferences();
    const auto found = mSettings.find(std::string_view(key));
    return found != mSettings.end() ? boost::any_cast<T>(found->second) : defaultValue;
}

bool CustomSettingsManager::GetBoolSetting(const char* key, bool defaultValue, bool reload) const
{
    return GetSetting(key, defaultValue, reload);
}

int CustomSettingsManager::GetIntSetting(const char* key, int defaultValue, bool reload) const
{
    return GetSetting(key, defaultValue, reload);
}

void CustomSettingsManager::ReloadOSPreferences() const
{
    for (const char* key : {settings::kScrollBarArrowsTogether, settings::kMnemonicsAlwaysOn}) {
        if (boost::any value; mOSPreferences->Get(key, value))
            mSettings.insert_or_assign(key, std::move(value));
    }
    NoteChange();
}

void CustomSettingsManager::NoteChange() const
{
    mRevision = sLastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace qelui::ui
