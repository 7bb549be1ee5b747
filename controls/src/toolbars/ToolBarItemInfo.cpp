#include <qelui/controls/toolbars/ToolBarItemInfo.h>

#include <qelui/core/config/Error.h>

#include <cmath>
#include <cwctype>
#include <limits>

namespace qelui::controls {

namespace {

/// Counted down from the largest id; the tool bars touch it on the main thread only.
std::uint32_t gNextSpacerID = std::numeric_limits<std::uint32_t>::max();

constexpr wchar_t kFieldSeparator = L':';
constexpr std::size_t kDragTextFields = 2;
const UTF16String kToolBarSpacerTip = L"TOOLBAR SPACER";
const UTF16String kPaletteSpacerTip = L"PALETTE SPACER";

/// Whether every coordinate is a number that a layout string can carry.
bool IsFinite(const RectF& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

} // namespace

ToolBarItemInfo::ToolBarItemInfo(std::uint32_t toolID, std::int32_t row, std::int32_t column, std::uint32_t paletteRow,
                                 std::uint32_t paletteColumn, bool active, const UTF16String& normalIcon,
                                 const UTF16String& darkIcon, const UTF16String& toolTip, ToolbarItemType itemType,
                                 bool springLoaded, bool enabled, const RectF& controlSize, float minimumVisibleWidth,
                                 bool variableWidth, float defaultButtonWidth, bool variableHeight)
    : mToolID(toolID),
      mRow(static_cast<std::uint32_t>(row)),
      mColumn(column),
      mPaletteRow(paletteRow),
      mPaletteColumn(static_cast<std::int32_t>(paletteColumn)),
      mActive(active),
      mItemType(itemType),
      mSpringLoaded(springLoaded),
      mEnabled(enabled),
      mToolIcons{{normalIcon, darkIcon}},
      mToolTip(toolTip),
      mControlSize(controlSize),
      mVariableWidth(variableWidth),
      mVariableHeight(variableHeight),
      mMinimumVisibleWidth(minimumVisibleWidth),
      mDefaultButtonWidth(defaultButtonWidth)
{
    qelcore::config::Require(IsFinite(controlSize) && std::isfinite(minimumVisibleWidth) &&
                             std::isfinite(defaultButtonWidth));
    ResetCalculatedSize();
}

ToolBarItemInfo::ToolBarItemInfo(const ToolBarItemInfo& other)
    : RefCountedObject(other),
      mToolID(other.mToolID),
      mRow(other.mRow),
      mColumn(other.mColumn),
      mPaletteRow(other.mPaletteRow),
      mPaletteColumn(other.mPaletteColumn),
      mActive(other.mActive),
      mItemType(other.mItemType),
      mSpringLoaded(other.mSpringLoaded),
      mEnabled(other.mEnabled),
      mDown(other.mDown),
      mToolIcons(other.mToolIcons),
      mCycleIndex(other.mCycleIndex),
      mToolTip(other.mToolTip),
      mControlSize(other.mControlSize),
      mVariableWidth(other.mVariableWidth),
      mVariableHeight(other.mVariableHeight),
      mMinimumVisibleWidth(other.mMinimumVisibleWidth),
      mDefaultButtonWidth(other.mDefaultButtonWidth)
{
    ResetCalculatedSize();
}

ToolBarItemInfo& ToolBarItemInfo::operator=(const ToolBarItemInfo& other)
{
    if (this == &other)
        return *this;
    mToolID = other.mToolID;
    mRow = other.mRow;
    mColumn = other.mColumn;
    mPaletteRow = other.mPaletteRow;
    mPaletteColumn = other.mPaletteColumn;
    mActive = other.mActive;
    mItemType = other.mItemType;
    mSpringLoaded = other.mSpringLoaded;
    mEnabled = other.mEnabled;
    mDown = other.mDown;
    mToolIcons = other.mToolIcons;
    mCycleIndex = other.mCycleIndex;
    mToolTip = other.mToolTip;
    mControlSize = other.mControlSize;
    mVariableWidth = other.mVariableWidth;
    mVariableHeight = other.mVariableHeight;
    mMinimumVisibleWidth = other.mMinimumVisibleWidth;
    mDefaultButtonWidth = other.mDefaultButtonWidth;
    ResetCalculatedSize();
    return *this;
}

void ToolBarItemInfo::ResetCalculatedSize()
{
    const bool sized = mControlSize.width > 0 && mControlSize.height > 0;
    mCalculatedWidth = sized ? mControlSize.width : kDefaultWidth;
    mCalculatedHeight = sized ? mControlSize.height : kDefaultHeight;
}

ToolBarItemInfoPtr ToolBarItemInfo::CreatePictureButton(std::uint32_t toolID, std::int32_t row, std::int32_t column,
                                                        std::uint32_t paletteRow, std::uint32_t paletteColumn,
                                                        bool active, const UTF16String& normalIcon,
                                                        const UTF16String& darkIcon, const UTF16String& toolTip,
                                                        bool springLoaded, bool enabled, const RectF& controlSize)
{
    return qelcore::utility::MakeRef<ToolBarItemInfo>(toolID, row, column, paletteRow, paletteColumn, active,
                                                      normalIcon, darkIcon, toolTip, kPictureButton, springLoaded,
                                                      enabled, controlSize, /*minimumVisibleWidth=*/0.0f,
                                                      /*variableWidth=*/false, kDefaultWidth,
                                                      /*variableHeight=*/false);
}

ToolBarItemInfoPtr ToolBarItemInfo::CreateCustomControl(std::uint32_t toolID, std::int32_t row, std::int32_t column,
                                                        std::uint32_t paletteRow, std::uint32_t paletteColumn,
                                                        bool active, const UTF16String& normalIcon,
                                                        const UTF16String& darkIcon, const UTF16String& toolTip,
                                                        bool enabled, const RectF& controlSize,
                                                        float minimumVisibleWidth, bool variableWidth,
                                                        float defaultButtonWidth, bool variableHeight)
{
    return qelcore::utility::MakeRef<ToolBarItemInfo>(toolID, row, column, paletteRow, paletteColumn, active,
                                                      normalIcon, darkIcon, toolTip, kCustomControl,
                                                      /*springLoaded=*/false, enabled, controlSize, minimumVisibleWidth,
                                                      variableWidth, defaultButtonWidth, variableHeight);
}

ToolBarItemInfoPtr ToolBarItemInfo::CreateToolBarSpacer(std::int32_t row, std::int32_t column)
{
    return qelcore::utility::MakeRef<ToolBarItemInfo>(TakeSpacerID(), row, column, 0u, 0u, /*active=*/true,
                                                      UTF16String(), UTF16String(), kToolBarSpacerTip, kSpacer,
                                                      /*springLoaded=*/true, /*enabled=*/true, RectF(), 0.0f,
                                                      /*variableWidth=*/false, kDefaultWidth,
                                                      /*variableHeight=*/false);
}

ToolBarItemInfoPtr ToolBarItemInfo::CreatePaletteSpacer(std::uint32_t paletteRow, std::uint32_t paletteColumn)
{
    return qelcore::utility::MakeRef<ToolBarItemInfo>(
        TakeSpacerID(), 0, 0, paletteRow, paletteColumn,
        /*active=*/false, UTF16String(), UTF16String(), kPaletteSpacerTip, kSpacer, /*springLoaded=*/true,
        /*enabled=*/true, RectF(), 0.0f, /*variableWidth=*/false, kDefaultWidth, /*variableHeight=*/false);
}

std::uint32_t ToolBarItemInfo::TakeSpacerID()
{
    return gNextSpacerID--;
}

void ToolBarItemInfo::SetMinimumVisibleWidth(float width)
{
    if (width > 0 && std::isfinite(width))
        mMinimumVisibleWidth = width;
}

void ToolBarItemInfo::SetDefaultButtonWidth(float width)
{
    if (width > 0 && std::isfinite(width))
        mDefaultButtonWidth = width;
}

void ToolBarItemInfo::SetCalculatedWidth(float width)
{
    if (width > 0)
        mCalculatedWidth = width;
}

void ToolBarItemInfo::SetCalculatedHeight(float height)
{
    if (height > 0)
        mCalculatedHeight = height;
}

void ToolBarItemInfo::AddCycleIcons(const UTF16String& normal, const UTF16String& dark)
{
    mToolIcons.push_back({normal, dark});
}

void ToolBarItemInfo::SetCycleIndex(std::uint32_t index)
{
    if (index < mToolIcons.size())
        mCycleIndex = index;
}

UTF16String ToolBarItemInfo::GetToolIconNormal() const
{
    return mCycleIndex < mToolIcons.size() ? mToolIcons[mCycleIndex].mNormal : UTF16String();
}

UTF16String ToolBarItemInfo::GetToolIconNormalDark() const
{
    return mCycleIndex < mToolIcons.size() ? mToolIcons[mCycleIndex].mDark : UTF16String();
}

RectF ToolBarItemInfo::GetControlSize(bool calculated) const
{
    RectF size = mControlSize;
    if (calculated && mVariableWidth)
        size.width = mCalculatedWidth;
    if (calculated && mVariableHeight)
        size.height = mCalculatedHeight;
    return size;
}

void ToolBarItemInfo::SetControlSize(const RectF& size)
{
    if (!(size.width > 0) || !(size.height > 0) || !IsFinite(size))
        return;
    mControlSize = size;
    if (mVariableHeight && size.height > mCalculatedHeight)
        mCalculatedHeight = size.height;
    if (mVariableWidth && size.width > mCalculatedWidth)
        mCalculatedWidth = size.width;
}

bool ToolBarItemInfoCompare::operator()(const ToolBarItemInfoPtr& a, const ToolBarItemInfoPtr& b) const
{
    if (a->GetRow() != b->GetRow())
        return a->GetRow() < b->GetRow();
    return a->GetColumn() < b->GetColumn();
}

UTF16String MakeToolBarItemDragText(const UTF16String& wellName, std::uint32_t toolID)
{
    return std::to_wstring(toolID) + kFieldSeparator + wellName;
}

bool ParseToolBarItemDragText(const UTF16String& text, const UTF16String& wellName, std::uint32_t& toolID)
{
    // Fields count up to the first empty one, so "12:Bar:" holds two and "12::Bar" one.
    std::vector<UTF16StringView> fields;
    const UTF16StringView rest(text);
    for (std::size_t start = 0; start < rest.size();) {
        const std::size_t end = std::min(rest.find(kFieldSeparator, start), rest.size());
        if (end == start)
            break;
        fields.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() != kDragTextFields)
        return false;

    // The leading decimal number, after white space; digits past the 32-bit range wrap as an unsigned read does.
    const UTF16StringView first = fields[0];
    std::size_t at = 0;
    while (at < first.size() && std::iswspace(first[at]))
        ++at;
    std::uint32_t id = 0;
    for (; at < first.size() && first[at] >= L'0' && first[at] <= L'9'; ++at)
        id = id * 10u + static_cast<std::uint32_t>(first[at] - L'0');
    toolID = id;

    return fields[1].substr(0, wellName.size()) == wellName && fields[1].size() >= wellName.size();
}

} // namespace qelui::controls
