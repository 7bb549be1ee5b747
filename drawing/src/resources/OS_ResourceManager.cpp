/*
 * Reads binary resources from a module and shows cursors by number. DisplayCursor tries the
 * system's cursors, then registered ones, the module's cursor resources, a PNG resource with its
 * hot spot data, and finally the library's resource manager. Cursors made from PNG data are
 * created when first shown, kept in mCursors under their id and reused. They are retired when
 * their id is registered again or the manager goes away.
 */
#include <qelui/drawing/resources/OS_ResourceManager.h>

#include "resources/NativeCursor.h"

#include <qelui/core/files/ByteStream.h>
#include <qelui/core/utility/Modules.h>
#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/resources/FileImageP.h>

#include <boost/numeric/conversion/cast.hpp>

namespace qelui::utility {

namespace {

constexpr char kAccessErrorKey[] = "$$$/qelui/utility/Error/ResourceUtils/UnableToAccessResourceDetailed="
                                   "Unable to access resource '^1' (type ^2)";
constexpr unsigned long kAccessErrorGroup = 105;
constexpr long kAccessErrorCode = 20;

// While this is null, DisplayCursor has no library to fall back on. The function is called anew at
// each fallback, so its answer may change.
LibraryResourcesSource sLibraryResourcesSource = nullptr;

/// Null for an id that is none of the system's cursors.
HCURSOR FindStockCursor(int cursorID)
{
    // The system shares these cursors and they must not be destroyed, so they are passed as plain
    // handles and never enter mCursors.
    switch (cursorID) {
    case kCursorArrow:
    case kCursorArrowAlternate1:
    case kCursorArrowAlternate2:
        return LoadCursorW(nullptr, IDC_ARROW);
    case kCursorWait:
        return LoadCursorW(nullptr, IDC_WAIT);
    case kCursorCross:
        return LoadCursorW(nullptr, IDC_CROSS);
    case kCursorNotAllowed:
        return LoadCursorW(nullptr, IDC_NO);
    default:
        return nullptr;
    }
}

/// Makes a cursor current, and answers whether there was one.
bool Show(HCURSOR cursor)
{
    if (cursor)
        SetCursor(cursor);
    return cursor != nullptr;
}

/// Nothing for a file that cannot be read whole.
ResourceManager::Bytes TryReadFile(const UTF16String& path)
{
    try {
        return qelcore::filesupport::ReadWholeFile(qelcore::filesupport::File(path));
    } catch (const qelcore::config::Error&) {
        return {};
    } catch (const boost::numeric::bad_numeric_cast&) {
        // A number out of range during the read counts as a failed read as well.
        return {};
    }
}

} // namespace

void SetLibraryResourcesSource(LibraryResourcesSource source)
{
    sLibraryResourcesSource = source;
}

OS_ResourceManager::~OS_ResourceManager()
{
    for (auto& [cursorID, info] : mCursors)
        RetireCursor(std::move(info.cursor));
}

void OS_ResourceManager::GetBinary(const UTF16String& name, const UTF16String& type, Bytes* bytes) const
{
    // A null target is reported with the same error as a missing resource.
    if (!bytes || !qelcore::utility::GetBinaryFromModule(mModule, name, type, *bytes))
        ThrowError(ErrorLevel::Normal, kAccessErrorKey, kAccessErrorGroup, kAccessErrorCode, /*showToUser=*/true, {},
                   name, type);
}

bool OS_ResourceManager::HasBinary(const UTF16String& name, const UTF16String& type) const
{
    return qelcore::utility::ModuleHasBinary(mModule, name, type);
}

void OS_ResourceManager::MakeCursorFromPNG(int cursorID, const UTF16String& name, short hotX, short hotY,
                                           LoadByPolicy policy) const
{
    // Nothing is loaded yet; FindRegisteredCursor does that on first use. The new definition is in
    // place before the id's former cursor is retired.
    RetireCursor(std::exchange(mCursors[cursorID], {name, hotX, hotY, policy, nullptr}).cursor);
}

void OS_ResourceManager::DisplayCursor(int cursorID) const
{
    // The first source that yields a cursor ends the chain, so a cursor registered under a stock
    // id is never shown.
    if (Show(FindStockCursor(cursorID)) || Show(FindRegisteredCursor(cursorID)) ||
        Show(LoadCursorW(mModule, MAKEINTRESOURCEW(cursorID))) || LoadAndDisplayCursor(cursorID))
        return;

    const ResourceManager* library = sLibraryResourcesSource ? sLibraryResourcesSource() : nullptr;
    // If this manager is itself the library's, passing the call on would recurse without end.
    if (library && library != this)
        library->DisplayCursor(cursorID);
}

void OS_ResourceManager::ShowPlatformCursor(bool show)
{
    ShowCursor(show);
}

bool OS_ResourceManager::IsCursorVisible()
{
    CURSORINFO info{};
    info.cbSize = sizeof info;
    // A failed query counts as not visible.
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0;
}

HCURSOR OS_ResourceManager::FindRegisteredCursor(int cursorID) const
{
    const auto found = mCursors.find(cursorID);
    if (found == mCursors.end())
        return nullptr;

    // A reference, so that the loaded cursor lands in the map for later calls. After a failed load
    // it stays null, and the next call tries again.
    BigCursorInfo& info = found->second;
    if (!info.cursor && info.policy == kLoadFromResource)
        LoadCursorFromResource(info);
    else if (!info.cursor && info.policy == kLoadFromPath)
        LoadCursorFromPath(info);
    return info.cursor.get();
}

bool OS_ResourceManager::LoadAndDisplayCursor(int cursorID) const
{
    // Built outside the map, so a failed load leaves no entry behind and keeps an existing
    // registration as it is.
    BigCursorInfo info;
    UTF16String dataName;
    GetResourceDataNames(cursorID, info.name, dataName);
    // The hot spot has to be known before the image is loaded, because it is built into the
    // cursor.
    std::tie(info.hotX, info.hotY) = LoadCursorHotSpot(dataName, *this);
    LoadCursorFromResource(info);
    if (!info.cursor)
        return false;
    // From now on FindRegisteredCursor finds the cursor, and this path is not taken again for the
    // id.
    return Show((mCursors[cursorID] = std::move(info)).cursor.get());
}

void OS_ResourceManager::LoadCursorFromResource(BigCursorInfo& info) const
{
    if (!HasBinary(info.name, kResourceTypePNG))
        return;
    Bytes bytes;
    GetBinary(info.name, kResourceTypePNG, &bytes);
    LoadCursorFromBuffer(bytes, info);
}

void OS_ResourceManager::LoadCursorFromPath(BigCursorInfo& info)
{
    if (!info.name.empty())
        LoadCursorFromBuffer(TryReadFile(info.name), info);
}

void OS_ResourceManager::LoadCursorFromBuffer(const Bytes& bytes, BigCursorInfo& info)
{
    // An unreadable file arrives here as empty bytes and leaves the cursor null.
    if (bytes.empty())
        return;
    const ScopedPtr<limner::SupplierInterface> supplier(limner::NewOSSupplier());
    if (const limner::FileImageP image(supplier.get(), limner::ImageFileType::PNG, bytes.data(), bytes.size()); image)
        info.cursor = CreateCursorFromImage(*supplier, *image, info.hotX, info.hotY);
}

} // namespace qelui::utility
