#include <qelui/platform/utility/LocalizeString.h>

#include <qelui/core/config/Localizer.h>

namespace qelui::utility {

UTF16String LocalizeString(std::string_view key)
{
    return qelcore::config::Localize(key);
}

} // namespace qelui::utility
