#pragma once

#include "Screenshots.h"

#include <filesystem>
#include <span>

namespace gallery {

/// Compares each picture that SaveScreenshots wrote into `folder` with the one of the same name in `references`, pixel
/// for pixel. Prints on standard error each page and theme that differs, how many pixels and where, and writes
/// NAME-diff.png beside the picture: the reference faded, with the differing pixels in magenta. A picture without a
/// reference differs, and so does a reference of no page when all pages were taken. Returns how many pictures differ.
int ComparePictures(std::span<const Picture> pictures, bool allPages, const std::filesystem::path& folder,
                    const std::filesystem::path& references);

} // namespace gallery
