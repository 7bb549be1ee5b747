#pragma once

#include <qelui/core/text/Strings.h>

#include <functional>
#include <map>

namespace qelcore::config {

/// Turns keys of the form "$$$/path=default text" into display text. Any thread may use it.
class QELCORE_API Localizer {
public:
    /// Display texts by path, the path being all before the "=": "$$$/qelui/dialogs/OK".
    using Translations = std::map<StdString, UTF16String, std::less<>>;

    /// The one localizer of the process, made on first use and never destroyed.
    static Localizer& Get();

    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    /// The translation of a UTF-8 key, or else its default text; empty for what is no key. The key may stand in
    /// parentheses. In the text "^}" becomes the apostrophe U+2019 and "#{endl}" a line break (CR LF).
    UTF16String Localize(std::string_view key) const;

    /// Replaces every translation at once; the texts that Localize answers from now on come from these.
    void SetTranslations(Translations translations);

private:
    Localizer() = default;

    Translations mTranslations;
};

/// Short for Localizer::Get().Localize(key).
inline UTF16String Localize(std::string_view key)
{
    return Localizer::Get().Localize(key);
}

/// The display text of a key, or the text itself when the localiser has none for it.
QELCORE_API UTF16String LocalizeIfKey(UTF16StringView keyOrText);

} // namespace qelcore::config
