#pragma once

#include "frame/GalleryWindow.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gallery {

/// Makes screenshots the same on every run: the clock stands still from here on, and no timer runs while a page
/// settles, so that animations, carets and counters stay where they start. Each page, once opened, moves the clock on
/// by the same few frames, so that views that read it as they draw show what they would after a moment.
void StopTime();

/// A picture that SaveScreenshots wrote.
struct Picture {
    /// Its file's name in the folder.
    std::filesystem::path file;
    /// What it shows, as "the page \"units\" in the dark theme".
    std::string title;
};

/// Opens a page in both themes, the window tall enough to show it whole, and writes what the screen shows as
/// NAME.png and NAME-dark.png. Then, in each theme, opens each dialog that the page's buttons open, and each popup
/// that it lists, and writes it as NAME-BUTTON.png and NAME-BUTTON-dark.png, BUTTON being the button's label in lower
/// case with dashes for spaces. Raises std::runtime_error when a file cannot be written, a dialog does not open or a
/// popup does not close. With `dialogsOnly` it writes the pictures of the dialogs and popups alone.
std::vector<Picture> SaveScreenshots(GalleryWindow& window, const PageEntry& entry, const std::filesystem::path& folder,
                                     bool dialogsOnly);

} // namespace gallery
