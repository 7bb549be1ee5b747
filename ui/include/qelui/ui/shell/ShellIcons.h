#pragma once

// The shell's icons as images of exactly the size asked for. Main thread only. None of these raises: without a
// supplier, for a size below 1 and when the shell has no icon, the image is empty.

#include <qelui/core/files/File.h>
#include <qelui/drawing/limner/Handles.h>

namespace qelui::utility {

/// The kinds of drive that have an icon of their own.
enum class DriveIconType { Fixed = 0, Floppy = 1, CD = 2, Removable = 3, Network = 4, RAM = 5 };

/// A path that does not exist gets the icon of its kind.
QELUI_API limner::BufferImageP GetFilesystemIcon(const limner::SupplierInterface* supplier,
                                                 const qelcore::filesupport::File& file, int width, int height);
/// The same for a folder.
QELUI_API limner::BufferImageP GetFilesystemIcon(const limner::SupplierInterface* supplier,
                                                 const qelcore::filesupport::Dir& dir, int width, int height);

/// The system's icon for a file of no known type, `width` by `height` pixels.
QELUI_API limner::BufferImageP GetGenericFileIcon(const limner::SupplierInterface* supplier, int width, int height);
/// The system's icon for a folder.
QELUI_API limner::BufferImageP GetGenericFolderIcon(const limner::SupplierInterface* supplier, int width, int height);
/// The system's icon for a drive of that kind.
QELUI_API limner::BufferImageP GetGenericDriveIcon(const limner::SupplierInterface* supplier, DriveIconType type,
                                                   int width, int height);

} // namespace qelui::utility
