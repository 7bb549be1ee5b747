#pragma once

#include "frame/GalleryWindow.h"

#include <filesystem>

namespace gallery {

/// Makes screenshots the same on every run: the clock stands still from here on, and no timer runs while a page
/// settles, so that animations, carets and counters stay where they start.
void StopTime();

/// Opens a page in both themes and writes what the screen shows as NAME.png and NAME-dark.png.
/// Raises std::runtime_error when a file cannot be written.
void SaveScreenshots(GalleryWindow& window, const PageEntry& entry, const std::filesystem::path& folder);

} // namespace gallery
