// The layout string: the bar's records as UTF-8 JSON.

#include <qelui/controls/toolbars/UI_ToolBar.h>

#include <qelui/core/serialization/JSON.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <stdexcept>

namespace qelui::controls {

namespace json = qelcore::serialization;

namespace {

// These names are the format: MakeItem writes them and ReadItem looks them up. With a changed
// spelling, strings stored earlier lose that field without an error, because an absent member gets
// a default; only the root array and the icon list are required.
constexpr char kRootKey[] = "mToolBarItemsInfo";
constexpr char kToolIDKey[] = "mToolID";
constexpr char kRowKey[] = "mRow";
constexpr char kColumnKey[] = "mColumn";
constexpr char kPaletteRowKey[] = "mPaletteRow";
constexpr char kPaletteColumnKey[] = "mPaletteColumn";
constexpr char kActiveKey[] = "mActiveControl";
constexpr char kItemTypeKey[] = "mItemType";
constexpr char kToolIconsKey[] = "mToolIcons";
constexpr char kToolTipKey[] = "mToolTip";
constexpr char kControlSizeKey[] = "mControlSize";
constexpr char kVariableWidthKey[] = "mVariableWidth";
constexpr char kMinimumVisibleWidthKey[] = "mMinimumVisibleWidth";
constexpr char kDefaultButtonWidthKey[] = "mDefaultButtonWidth";
constexpr char kVariableHeightKey[] = "mVariableHeight";
// An older form of the format, which is still read.
constexpr char kIsSpacerKey[] = "mIsSpacer";
// In the older form an item holds one icon pair directly in these two members. ReadItem accepts
// them, but MakeItem does not write them.
constexpr char kToolIconsNormalKey[] = "mToolIconsNormal";
constexpr char kToolIconsDarkNormalKey[] = "mToolIconsDarkNormal";

constexpr char kNormalIconKey[] = "mNormal";
constexpr char kDarkIconKey[] = "mDark";
// Both halves of mControlSize are points, so the width is stored as x of size and the height as y
// of size.
constexpr char kTopLeftKey[] = "topleft";
constexpr char kSizeKey[] = "size";
constexpr char kXKey[] = "x";
constexpr char kYKey[] = "y";

// Used for an item without mDefaultButtonWidth; a stored value, 0 included, is kept.
constexpr float kDefaultButtonWidth = 44;
constexpr char kNoIconsText[] = "invalid vector<T> subscript";

// Writing

json::JSONValue MakeObject()
{
    return json::MakeJSONValue(json::JSONObject());
}

json::JSONValue MakeArray()
{
    return json::MakeJSONValue(json::JSONArray());
}

json::JSONValue MakePoint(float x, float y)
{
    json::JSONValue point = MakeObject();
    json::AddToObject(point, kXKey, json::MakeJSONValue(x));
    json::AddToObject(point, kYKey, json::MakeJSONValue(y));
    return point;
}

json::JSONValue MakeItem(const ToolBarItemInfo& info)
{
    json::JSONValue item = MakeObject();
    json::AddToObject(item, kToolIDKey, json::MakeJSONValue(info.GetToolID()));
    json::AddToObject(item, kRowKey, json::MakeJSONValue(info.GetRow()));
    json::AddToObject(item, kColumnKey, json::MakeJSONValue(info.GetColumn()));
    json::AddToObject(item, kPaletteRowKey, json::MakeJSONValue(info.GetPaletteRow()));
    json::AddToObject(item, kPaletteColumnKey, json::MakeJSONValue(info.GetPaletteColumn()));
    json::AddToObject(item, kActiveKey, json::MakeJSONValue(info.IsActiveControl()));
    json::AddToObject(item, kItemTypeKey, json::MakeJSONValue(static_cast<std::uint32_t>(info.GetToolbarItemType())));
    json::JSONValue icons = MakeArray();
    // The order of the pairs matters: ReadItem gives the first to the factory and adds the rest as
    // cycle icons.
    for (const ToolBarItemInfo::ToolIcons& pair : info.GetToolIcons()) {
        json::JSONValue icon = MakeObject();
        json::AddToObject(icon, kNormalIconKey, json::MakeJSONValue(UTF16to8(pair.mNormal)));
        json::AddToObject(icon, kDarkIconKey, json::MakeJSONValue(UTF16to8(pair.mDark)));
        json::AppendToArray(icons, icon);
    }
    json::AddToObject(item, kToolIconsKey, icons);
    json::AddToObject(item, kToolTipKey, json::MakeJSONValue(UTF16to8(info.GetToolTip())));
    const RectF size = info.GetControlSize(/*calculated=*/false);
    json::JSONValue rect = MakeObject();
    json::AddToObject(rect, kTopLeftKey, MakePoint(size.x, size.y));
    json::AddToObject(rect, kSizeKey, MakePoint(size.width, size.height));
    json::AddToObject(item, kControlSizeKey, rect);
    json::AddToObject(item, kVariableWidthKey, json::MakeJSONValue(info.GetIsVariableWidth()));
    json::AddToObject(item, kMinimumVisibleWidthKey, json::MakeJSONValue(info.GetMinimumVisibleWidth()));
    json::AddToObject(item, kDefaultButtonWidthKey, json::MakeJSONValue(info.GetDefaultButtonWidth()));
    json::AddToObject(item, kVariableHeightKey, json::MakeJSONValue(info.GetIsVariableHeight()));
    return item;
}

// Reading. Every reader raises boost::bad_any_cast for a value of the wrong type, JSON's null included.

/// The value itself; null, which a malformed text gives, is no value of any type.
const boost::any& Held(const json::JSONValue& value)
{
    if (!value)
        throw boost::bad_any_cast();
    return *value;
}

// Gives a reference into the value, not a copy, so the value must outlive the result. The match is
// exact, without conversion between number types. Callers that drop the result use the call only
// as a type check.
template <class T>
const T& As(const json::JSONValue& value)
{
    return boost::any_cast<const T&>(Held(value));
}

/// An integer field: the low 32 bits of a whole number; 0 when absent.
std::uint32_t ReadInteger(const json::JSONValue& object, const char* key)
{
    const json::JSONValue value = json::GetVariantInObject(object, key);
    if (!value)
        return 0;
    const boost::any& held = Held(value);
    // The pointer form of any_cast gives null on a mismatch, so the unsigned type can be tried
    // without raising. The value form below raises for anything that is neither integer type, such
    // as 1.5.
    if (const auto* number = boost::any_cast<std::uint64_t>(&held))
        return static_cast<std::uint32_t>(*number);
    // Conversion to unsigned wraps, so the sign survives in the low bits: -1 becomes 0xFFFFFFFF,
    // which ReadItem casts back to -1 for a row or column.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(boost::any_cast<std::int64_t>(held)));
}

/// A width or coordinate, narrowed to float. A number beyond a float's range, the infinity that the parser makes of
/// one beyond a double's ("1e999") included, is refused: the record could keep it, but the bar could not write it.
float ReadNumber(const json::JSONValue& object, const char* key, float absent)
{
    const json::JSONValue value = json::GetVariantInObject(object, key);
    if (!value)
        return absent;
    const boost::any& held = Held(value);
    double number = 0;
    if (const auto* unsignedNumber = boost::any_cast<std::uint64_t>(&held))
        number = static_cast<double>(*unsignedNumber);
    else if (const auto* signedNumber = boost::any_cast<std::int64_t>(&held))
        number = static_cast<double>(*signedNumber);
    else
        number = boost::any_cast<double>(held);
    // A number out of range raises a boost::numeric exception here, not bad_any_cast: 1e39 is
    // above the float maximum of about 3.4e38. Lost precision raises nothing.
    return boost::numeric_cast<float>(number);
}

bool ReadBool(const json::JSONValue& object, const char* key)
{
    const json::JSONValue value = json::GetVariantInObject(object, key);
    // The null test must come first because As raises on null. Absent means false, while a present
    // value of another type, such as 1, still raises.
    return value && As<bool>(value);
}

UTF16String ReadString(const json::JSONValue& object, const char* key)
{
    const json::JSONValue value = json::GetVariantInObject(object, key);
    return value ? UTF8to16(As<StdString>(value)) : UTF16String();
}

/// A member that must be there.
json::JSONValue Required(const json::JSONValue& object, const char* key)
{
    json::JSONValue value = json::GetVariantInObject(object, key);
    if (!value)
        throw boost::bad_any_cast();
    return value;
}

// Each half is optional: without topleft or size, its two members stay as RectF's constructor left
// them. Inside a half that is present, a missing coordinate reads as 0.
RectF ReadRect(const json::JSONValue& object)
{
    RectF rect;
    if (const json::JSONValue topLeft = json::GetVariantInObject(object, kTopLeftKey)) {
        As<json::JSONObject>(topLeft);
        rect.x = ReadNumber(topLeft, kXKey, 0);
        rect.y = ReadNumber(topLeft, kYKey, 0);
    }
    if (const json::JSONValue size = json::GetVariantInObject(object, kSizeKey)) {
        As<json::JSONObject>(size);
        rect.width = ReadNumber(size, kXKey, 0);
        rect.height = ReadNumber(size, kYKey, 0);
    }
    return rect;
}

/// The record of one item object, or null for an item of a type that this version does not know.
ToolBarItemInfoPtr ReadItem(const json::JSONValue& item)
{
    // The fields are read before the type is judged, so a badly typed field raises even in an item
    // that would otherwise be skipped as unknown.
    As<json::JSONObject>(item);
    const std::uint32_t toolID = ReadInteger(item, kToolIDKey);
    const auto row = static_cast<std::int32_t>(ReadInteger(item, kRowKey));
    const auto column = static_cast<std::int32_t>(ReadInteger(item, kColumnKey));
    const std::uint32_t paletteRow = ReadInteger(item, kPaletteRowKey);
    const std::uint32_t paletteColumn = ReadInteger(item, kPaletteColumnKey);
    const bool active = ReadBool(item, kActiveKey);
    const bool variableWidth = ReadBool(item, kVariableWidthKey);
    const float minimumWidth = ReadNumber(item, kMinimumVisibleWidthKey, 0);
    const float defaultWidth = ReadNumber(item, kDefaultButtonWidthKey, kDefaultButtonWidth);
    const bool variableHeight = ReadBool(item, kVariableHeightKey);

    // A present mItemType wins over mIsSpacer, even if the two disagree. With neither, the item is
    // a picture button.
    std::uint32_t type = ToolBarItemInfo::kPictureButton;
    if (json::ObjectHasProperty(item, kItemTypeKey))
        type = ReadInteger(item, kItemTypeKey);
    else if (ReadBool(item, kIsSpacerKey))
        type = ToolBarItemInfo::kSpacer;

    ToolBarItemInfo::ToolIconList icons;
    // The older key decides the form, and mToolIcons is then not looked at. Without it the array
    // is required, even for a spacer, which may leave it empty.
    if (json::ObjectHasProperty(item, kToolIconsNormalKey)) {
        icons.push_back({ReadString(item, kToolIconsNormalKey), ReadString(item, kToolIconsDarkNormalKey)});
    } else {
        for (const json::JSONValue& icon : As<json::JSONArray>(Required(item, kToolIconsKey))) {
            As<json::JSONObject>(icon);
            icons.push_back({ReadString(icon, kNormalIconKey), ReadString(icon, kDarkIconKey)});
        }
    }

    const UTF16String toolTip = ReadString(item, kToolTipKey);
    RectF controlSize;
    if (const json::JSONValue rect = json::GetVariantInObject(item, kControlSizeKey)) {
        As<json::JSONObject>(rect);
        controlSize = ReadRect(rect);
    }

    // A spacer keeps only its place: row and column when active, palette row and column otherwise.
    // This has to precede the icon check, since a spacer may have no icons.
    if (type == ToolBarItemInfo::kSpacer)
        return active ? ToolBarItemInfo::CreateToolBarSpacer(row, column)
                      : ToolBarItemInfo::CreatePaletteSpacer(paletteRow, paletteColumn);
    if (type != ToolBarItemInfo::kPictureButton && type != ToolBarItemInfo::kCustomControl)
        return nullptr;
    // Must stay ahead of front(), which is undefined on an empty list.
    if (icons.empty())
        throw std::out_of_range(kNoIconsText);
    const ToolBarItemInfo::ToolIcons& first = icons.front();
    // The string does not carry springLoaded or enabled, so a record read back gets the fixed
    // values given here. The width and height settings go to custom controls only.
    ToolBarItemInfoPtr info =
        type == ToolBarItemInfo::kPictureButton
            ? ToolBarItemInfo::CreatePictureButton(toolID, row, column, paletteRow, paletteColumn, active,
                                                   first.mNormal, first.mDark, toolTip, /*springLoaded=*/true,
                                                   /*enabled=*/true, controlSize)
            : ToolBarItemInfo::CreateCustomControl(toolID, row, column, paletteRow, paletteColumn, active,
                                                   first.mNormal, first.mDark, toolTip, /*enabled=*/true, controlSize,
                                                   minimumWidth, variableWidth, defaultWidth, variableHeight);
    // The factory has already taken the first pair, so three pairs lead to two calls here.
    for (auto pair = icons.begin() + 1; pair != icons.end(); ++pair)
        info->AddCycleIcons(pair->mNormal, pair->mDark);
    return info;
}

} // namespace

// Keeps the order of mItems; a bar without items gives a root with an empty array. The argument is
// assigned only after the whole tree has been built.
void UI_ToolBar::SerializeOutToString(StdString& out) const
{
    json::JSONValue root = MakeObject();
    json::JSONValue items = MakeArray();
    for (const ToolBarItemInfoPtr& info : mItems)
        json::AppendToArray(items, MakeItem(*info));
    json::AddToObject(root, kRootKey, items);
    out = json::GetJSONUTF8String(root);
}

// Items are added in the order of the array, leaving out those for which ReadItem gives null. A
// text that does not parse, a root that is not an object and a missing item array all raise
// boost::bad_any_cast.
void UI_ToolBar::SerializeInFromString(const StdString& text, bool replace)
{
    // Everything is read before anything changes, so that a damaged string leaves the bar as it was.
    const json::JSONValue root = json::JSONParse(text);
    As<json::JSONObject>(root);
    ToolBarItemInfoList read;
    for (const json::JSONValue& item : As<json::JSONArray>(Required(root, kRootKey)))
        if (ToolBarItemInfoPtr info = ReadItem(item))
            read.push_back(std::move(info));
    AddToolBarItems(read, replace);
}

} // namespace qelui::controls
