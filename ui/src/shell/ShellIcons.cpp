/*
 * Fetches icons from the Windows shell and hands them to IconToImage for scaling. Icons for files
 * and folders are looked up by path, and generic ones by a stock id. Both ways first ask the shell
 * for the size class nearer to the wanted one, so that less scaling is needed. The shell gives the
 * caller ownership of the icon, so each is held in a UniqueIcon. When the shell has no answer, the
 * image is empty.
 */
#include <qelui/ui/shell/ShellIcons.h>

#include "shell/IconImage.h"

#include <qelui/core/utility/Modules.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/platform/win32/System.h>

#include <shellapi.h>

#include <cstdlib>

namespace qelui::utility {

using limner::BufferImageP;
using limner::SupplierInterface;

namespace {

bool IsNearerToSmallIcon(long long width, long long height)
{
    constexpr int kSmallSide = 16;
    constexpr int kLargeSide = 32;
    // Sums the differences of both sides. For 20 by 20 that is 8 to the small size and 24 to the
    // large one, so small wins; 24 by 24 is a tie at 16 and takes the large one. The wide
    // parameters keep the subtraction from overflowing for any int.
    const auto distanceTo = [&](int side) { return std::abs(width - side) + std::abs(height - side); };
    return distanceTo(kSmallSide) < distanceTo(kLargeSide);
}

/// @param attributes say what the path would be if it existed
BufferImageP GetPathIcon(const SupplierInterface* supplier, const UTF16String& path, DWORD attributes, int width,
                         int height)
{
    const UINT flags = SHGFI_ICON | (IsNearerToSmallIcon(width, height) ? SHGFI_SMALLICON : SHGFI_SHELLICONSIZE);
    SHFILEINFOW info{};
    // The first call looks at the real path. If that fails, the second goes by the name and the
    // given attributes alone, so a path that doesn't exist can still get the icon of its type.
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), flags) &&
        !SHGetFileInfoW(path.c_str(), attributes, &info, sizeof(info), flags | SHGFI_USEFILEATTRIBUTES))
        return {};
    // The temporary lives until the end of the whole expression, so the icon is destroyed only
    // after it has been drawn.
    return IconToImage(supplier, UniqueIcon(info.hIcon).get(), width, height);
}

BufferImageP GetStockIcon(const SupplierInterface* supplier, SHSTOCKICONID id, int width, int height)
{
    using GetInfo = decltype(SHGetStockIconInfo);
    static GetInfo* sGetInfo = nullptr;
    // The function exists only from Windows Vista on, so it is looked up at run time. A found
    // pointer is kept for later calls; a failed lookup is tried again next time.
    if (!sGetInfo && IsWindowsVistaOrLater()) {
        sGetInfo = qelcore::utility::GetFunctionPointerFromModule<GetInfo>(GetModuleHandleW(L"shell32.dll"),
                                                                           "SHGetStockIconInfo");
    }

    const UINT flags = SHGSI_ICON | (IsNearerToSmallIcon(width, height) ? SHGSI_SMALLICON : SHGSI_SHELLICONSIZE);
    SHSTOCKICONINFO info{};
    // The shell checks this size, so it must be set before the call.
    info.cbSize = sizeof(info);
    if (!sGetInfo || FAILED(sGetInfo(id, flags, &info)))
        return {};
    return IconToImage(supplier, UniqueIcon(info.hIcon).get(), width, height);
}

SHSTOCKICONID ToStockIcon(DriveIconType type)
{
    switch (type) {
    case DriveIconType::Floppy:
        return SIID_DRIVE35;
    case DriveIconType::CD:
        return SIID_DRIVECD;
    case DriveIconType::Removable:
        return SIID_DRIVEREMOVE;
    case DriveIconType::Network:
        return SIID_DRIVENET;
    case DriveIconType::RAM:
        return SIID_DRIVERAM;
    default:
        // Types without a case of their own get the fixed drive's icon.
        return SIID_DRIVEFIXED;
    }
}

} // namespace

BufferImageP GetFilesystemIcon(const SupplierInterface* supplier, const qelcore::filesupport::File& file, int width,
                               int height)
{
    // For a file that is missing, these attributes lead to the icon of its extension.
    return GetPathIcon(supplier, file.FullPath(), FILE_ATTRIBUTE_NORMAL, width, height);
}

BufferImageP GetFilesystemIcon(const SupplierInterface* supplier, const qelcore::filesupport::Dir& dir, int width,
                               int height)
{
    return GetPathIcon(supplier, dir.FullPath(), FILE_ATTRIBUTE_DIRECTORY, width, height);
}

BufferImageP GetGenericFileIcon(const SupplierInterface* supplier, int width, int height)
{
    return GetStockIcon(supplier, SIID_DOCNOASSOC, width, height);
}

BufferImageP GetGenericFolderIcon(const SupplierInterface* supplier, int width, int height)
{
    return GetStockIcon(supplier, SIID_FOLDER, width, height);
}

BufferImageP GetGenericDriveIcon(const SupplierInterface* supplier, DriveIconType type, int width, int height)
{
    return GetStockIcon(supplier, ToStockIcon(type), width, height);
}

} // namespace qelui::utility
