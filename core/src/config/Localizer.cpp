/*
 * Turns prefixed keys into display text. Localize looks a key up in the map that SetTranslations
 * installs, falls back on the default text that the key itself may carry, and then fills in the
 * placeholders. LocalizeIfKey serves callers whose string may be a key or plain text. One mutex
 * keeps the map from being replaced during a lookup.
 */
#include <qelui/core/config/Localizer.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/core/threads/Mutex.h>

#include "utility/Immortal.h"

#include <mutex>

namespace qelcore::config {
namespace {

constexpr std::string_view kKeyPrefix = "$$$/";

qelcore::threads::Mutex& TranslationsMutex()
{
    static Immortal<qelcore::threads::Mutex> sMutex;
    return *sMutex;
}

} // namespace

Localizer& Localizer::Get()
{
    static Immortal<Localizer> sLocalizer([] { return Localizer(); });
    return *sLocalizer;
}

UTF16String Localizer::Localize(std::string_view key) const
{
    if (key.starts_with('(') && key.ends_with(')'))
        key = key.substr(1, key.size() - 2);
    if (!key.starts_with(kKeyPrefix))
        return {};

    // For "$$$/Dlg/Ok=Okay" the map is searched for "$$$/Dlg/Ok", prefix included, and "Okay" is
    // the default. Without an equals sign the whole key is searched, and a miss leaves the text
    // empty.
    const std::size_t equals = key.find('=');
    UTF16String text;
    {
        const std::lock_guard lock(TranslationsMutex());
        if (const auto translation = mTranslations.find(key.substr(0, equals)); translation != mTranslations.end())
            text = translation->second;
        else if (equals != std::string_view::npos)
            text = utility::UTF8to16(key.substr(equals + 1));
    }
    utility::ReplaceAllStringInString(text, L"^}", L"\u2019");
    utility::ReplaceAllStringInString(text, L"#{endl}", utility::GetLineEnding());
    return text;
}

void Localizer::SetTranslations(Translations translations)
{
    const std::lock_guard lock(TranslationsMutex());
    mTranslations = std::move(translations);
}

UTF16String LocalizeIfKey(UTF16StringView keyOrText)
{
    UTF16String text = Localize(utility::UTF16to8(keyOrText));
    // Plain text and keys that yield nothing both end here and come back unchanged.
    if (text.empty())
        text = keyOrText;
    return text;
}

} // namespace qelcore::config
