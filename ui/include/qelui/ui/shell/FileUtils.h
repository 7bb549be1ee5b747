#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>

namespace qelui::utility::FileUtils {

/// Opens a window of the shell with the file selected. False when that cannot be started, and for a path that holds a
/// double quote or a control character.
QELUI_API bool RevealAndSelectFile(const UTF16String& path);

/// Asks for one file with the system's plain open or save dialog. Empty when the user cancels.
/// @param extension in UTF-8 and without the dot; "xml" offers "XML Files (*.xml)" and all files
/// @param node the window, or a direct child of the window, that owns the dialog; with any other, or null, none does
QELUI_API UTF16String DoSimpleFileDialog(const StdString& extension, bool open, const ui::UI_Node* node);

} // namespace qelui::utility::FileUtils
