/*
 * Derives the resource names that belong to a cursor id and reads a cursor's hot spot from an XML
 * property list. The version entry is checked before the hot spot is read, so data in another
 * format is refused with an error.
 */
#include <qelui/drawing/resources/ResourceManager.h>

#include <qelui/core/proplist/PropListUtils.h>

#include <boost/numeric/conversion/cast.hpp>

namespace qelui::utility {

namespace {

constexpr char kCursorDataVersionKey[] = "QEL_CursorData";
constexpr char kCursorDataVersion[] = "1.0";
constexpr char kHotSpotKey[] = "kHotSpot";

constexpr unsigned long kCursorDataErrorGroup = 103;
constexpr char kInvalidCursorDataKey[] = "$$$/qelui/ui/Error/InvalidCursorDataFile=Not a valid cursor data definition.";
constexpr char kIncompatibleCursorDataKey[] =
    "$$$/qelui/ui/Error/IncompatibleCursorDataFileVersion=Unable to load cursor data file. Incompatible version.";

} // namespace

void ResourceManager::GetResourceDataNames(int cursorID, UTF16String& imageName, UTF16String& dataName) const
{
    GetCursorResourceNames(cursorID, imageName, dataName);
}

void GetCursorResourceNames(int cursorID, UTF16String& imageName, UTF16String& dataName)
{
    // Id 12 gives "CursorID-12" for the image and "CursorDataID-12" for the hot spot data.
    const UTF16String number = std::to_wstring(cursorID);
    imageName = L"CursorID-" + number;
    dataName = L"CursorDataID-" + number;
}

std::pair<short, short> LoadCursorHotSpot(const UTF16String& dataName, const ResourceManager& resources)
{
    // The data is optional; without it the hot spot is the top left corner, (0, 0).
    if (!resources.HasBinary(dataName, kResourceTypeXML))
        return {};

    ResourceManager::Bytes bytes;
    resources.GetBinary(dataName, kResourceTypeXML, &bytes);
    qelcore::proplist::PropList definition;
    qelcore::proplist::utils::ReadPropList(StdString(bytes.begin(), bytes.end()), definition);

    StdString version;
    if (!definition.GetValue(kCursorDataVersionKey, version))
        ThrowError(ErrorLevel::Normal, kInvalidCursorDataKey, kCursorDataErrorGroup);
    // The match is exact: even "1.1" is refused.
    if (version != kCursorDataVersion)
        ThrowError(ErrorLevel::Normal, kIncompatibleCursorDataKey, kCursorDataErrorGroup);

    Point32 hotSpot;
    qelcore::proplist::utils::ReadPoint32(definition, kHotSpotKey, hotSpot);
    // A coordinate that does not fit a short, such as 40000, throws instead of wrapping to a wrong
    // position.
    return {boost::numeric_cast<short>(hotSpot.x), boost::numeric_cast<short>(hotSpot.y)};
}

} // namespace qelui::utility
