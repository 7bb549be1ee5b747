#pragma once

#include <qelui/drawing/theme/KeyframeThemeEditor.h>

namespace gallery {

/// Installs a keyframe theme as the default theme and switches it between the library's own palette and a dark one.
/// It is one object in both looks, so that whatever listens to the default theme hears of a switch.
class GalleryTheme {
public:
    GalleryTheme();

    void SetDark(bool dark);

private:
    boost::intrusive_ptr<qelui::ui::KeyframeThemeEditor> mTheme;
};

} // namespace gallery
