#pragma once

// What controls ask of the node manager, in the forms in which they ask it.

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/drawing/resources/CursorID.h>
#include <qelui/platform/Types.h>
#include <qelui/platform/settings/SettingKeys.h>

namespace qelui::controls {

/// A custom setting by one of the keys in ui::settings, or the default when the host has not set it.
QELUI_API bool GetControlSetting(const char* key, bool defaultValue);
/// The same for an integer setting; without a settings manager, the default.
QELUI_API int GetControlSetting(const char* key, int defaultValue);

/// One of the library's pictures, which the node manager keeps. Null when it is missing or the supplier is null.
QELUI_API const limner::ImageInterface* GetLibraryImage(const limner::SupplierInterface* supplier,
                                                        const StdString& name);
/// The picture itself or, with `lightMarks`, its form for dark themes.
QELUI_API const limner::ImageInterface* GetLibraryImage(const limner::SupplierInterface* supplier,
                                                        const StdString& name, bool lightMarks);
/// The form of a picture that stands out on the default theme.
QELUI_API const limner::ImageInterface* GetThemedLibraryImage(const limner::SupplierInterface* supplier,
                                                              const StdString& name);

/// Shows a utility::CursorID, or a cursor that the host has registered.
QELUI_API void ShowControlCursor(int cursorID);

} // namespace qelui::controls
