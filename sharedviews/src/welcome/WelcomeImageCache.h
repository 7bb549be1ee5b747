#pragma once

#include "about/SharedImageCache.h"

#include <qelui/core/text/Strings.h>
#include <qelui/drawing/limner/ImageInterface.h>

namespace qelui::sharedui {

/// The cache of the welcome screens' pictures, which lives while any welcome window does.
SharedImageCache& WelcomeImageCache();

/// The PNG resource through that cache; null when it is missing or either pointer is null.
limner::ImageInterfacePtr LoadWelcomeImage(const utility::ResourceManager* resources,
                                           const limner::SupplierInterface* supplier, const UTF16String& name);

} // namespace qelui::sharedui
