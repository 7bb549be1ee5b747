#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

namespace qelui::ui {

/// Answers a node's theme at the moment it is asked. A whole subtree shares one supplier; its maker empties the
/// function when it goes, and an emptied supplier counts as absent. Something else must keep the theme alive.
using ThemeSupplier = boost::shared_ptr<boost::function<boost::intrusive_ptr<Theme>()>>;

using ThemeUpdateFlags = Flags<unsigned long>;
inline constexpr ThemeUpdateFlags kThemeUpdateRedraw{1};   ///< The node's theme values changed.
inline constexpr ThemeUpdateFlags kThemeUpdateChildren{2}; ///< Pass the update on to the whole subtree.

} // namespace qelui::ui
