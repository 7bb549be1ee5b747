#pragma once

#include "about/SharedImageCache.h"

namespace qelui::sharedui {

/// The cache of the about dialogs' faces, which lives while any about dialog does.
SharedImageCache& AboutImageCache();

} // namespace qelui::sharedui
