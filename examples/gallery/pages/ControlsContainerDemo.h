#pragma once

#include "frame/Page.h"

namespace gallery {

/// Adds a controls container, inside a container control view, whose controls the user moves, nudges, resizes and
/// zooms, under a caption and with a hint; and the actions that keep its layout, restore it and undo the zoom.
void AddControlsContainerDemo(Page& page, const UTF16String& caption);

} // namespace gallery
