#pragma once

#include <qelui/platform/Types.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace qelui::controls {

/// One tool of a customisable tool bar: its identity, its place on the bar and in the button editor's palette, its
/// kind, icons, tool tip, size rules, and the enabled and down state that outlives the item nodes made from it.
///
/// A tool bar's list and its item well share the same records; defaults, backups and results handed to a host are
/// copies. A copy or an assignment computes the calculated sizes afresh from the control size, so it forgets widths
/// that a well gave the tool.
class QELUI_API ToolBarItemInfo : public qelcore::utility::RefCountedObject {
public:
    enum ToolbarItemType : std::int32_t { kSpacer = 0, kPictureButton = 1, kCustomControl = 2 };

    /// The names of one pair of images, resolved by the item nodes.
    struct ToolIcons {
        UTF16String mNormal;
        UTF16String mDark;
        friend bool operator==(const ToolIcons&, const ToolIcons&) = default;
    };
    using ToolIconList = std::vector<ToolIcons>;

    /// What a tool's size is taken to be when its control size is empty.
    static constexpr float kDefaultWidth = 44;
    static constexpr float kDefaultHeight = 25;

    ToolBarItemInfo(const ToolBarItemInfo& other);
    ToolBarItemInfo& operator=(const ToolBarItemInfo& other);

    static boost::intrusive_ptr<ToolBarItemInfo>
    CreatePictureButton(std::uint32_t toolID, std::int32_t row, std::int32_t column, std::uint32_t paletteRow,
                        std::uint32_t paletteColumn, bool active, const UTF16String& normalIcon,
                        const UTF16String& darkIcon, const UTF16String& toolTip, bool springLoaded, bool enabled,
                        const RectF& controlSize);
    static boost::intrusive_ptr<ToolBarItemInfo>
    CreateCustomControl(std::uint32_t toolID, std::int32_t row, std::int32_t column, std::uint32_t paletteRow,
                        std::uint32_t paletteColumn, bool active, const UTF16String& normalIcon,
                        const UTF16String& darkIcon, const UTF16String& toolTip, bool enabled, const RectF& controlSize,
                        float minimumVisibleWidth, bool variableWidth, float defaultButtonWidth, bool variableHeight);
    /// An empty gap on the bar, with a tool id from the process's spacer counter.
    static boost::intrusive_ptr<ToolBarItemInfo> CreateToolBarSpacer(std::int32_t row, std::int32_t column);
    /// The palette's spacer: inactive, and dropped on the bar as a new spacer each time.
    static boost::intrusive_ptr<ToolBarItemInfo> CreatePaletteSpacer(std::uint32_t paletteRow,
                                                                     std::uint32_t paletteColumn);
    /// Takes the spacer counter's value and counts it down: 4294967295 first after loading, then 4294967294, and so
    /// on. Placeholders that a well makes during a drag take their ids here too. Main thread only.
    static std::uint32_t TakeSpacerID();

    std::uint32_t GetToolID() const { return mToolID; }
    std::uint32_t GetRow() const { return mRow; }
    void SetRow(std::uint32_t row) { mRow = row; }
    /// Column 0 is the row's anchor; negative columns lie to its left.
    std::int32_t GetColumn() const { return mColumn; }
    void SetColumn(std::int32_t column) { mColumn = column; }
    std::uint32_t GetPaletteRow() const { return mPaletteRow; }
    std::int32_t GetPaletteColumn() const { return mPaletteColumn; }
    ToolbarItemType GetToolbarItemType() const { return mItemType; }

    /// Whether the tool is on the bar; an inactive record stays in the list for the palette.
    bool IsActiveControl() const { return mActive; }
    void SetActiveControl(bool active) { mActive = active; }
    bool IsSpringLoaded() const { return mSpringLoaded; }
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsDown() const { return mDown; }
    void SetDown(bool down) { mDown = down; }
    bool GetIsVariableWidth() const { return mVariableWidth; }
    bool GetIsVariableHeight() const { return mVariableHeight; }

    // These four setters ignore values that are not greater than 0.
    float GetMinimumVisibleWidth() const { return mMinimumVisibleWidth; }
    void SetMinimumVisibleWidth(float width);
    float GetDefaultButtonWidth() const { return mDefaultButtonWidth; }
    void SetDefaultButtonWidth(float width);
    float GetCalculatedWidth() const { return mCalculatedWidth; }
    void SetCalculatedWidth(float width);
    float GetCalculatedHeight() const { return mCalculatedHeight; }
    void SetCalculatedHeight(float height);

    UTF16String GetToolTip() const { return mToolTip; }
    ToolIconList GetToolIcons() const { return mToolIcons; }
    /// Adds a pair for the next cycle state.
    void AddCycleIcons(const UTF16String& normal, const UTF16String& dark);
    std::uint32_t GetCycleIndex() const { return mCycleIndex; }
    /// Ignored unless the index names one of the icon pairs.
    void SetCycleIndex(std::uint32_t index);
    /// The names of the current pair; empty when the cycle index names none.
    UTF16String GetToolIconNormal() const;
    UTF16String GetToolIconNormalDark() const;

    /// With calculated true, a variable-width tool answers its calculated width and a variable-height tool its
    /// calculated height.
    RectF GetControlSize(bool calculated) const;
    /// Ignored when the size is empty; the calculated sizes of variable tools only grow here.
    void SetControlSize(const RectF& size);

private:
    ToolBarItemInfo(std::uint32_t toolID, std::int32_t row, std::int32_t column, std::uint32_t paletteRow,
                    std::uint32_t paletteColumn, bool active, const UTF16String& normalIcon,
                    const UTF16String& darkIcon, const UTF16String& toolTip, ToolbarItemType itemType,
                    bool springLoaded, bool enabled, const RectF& controlSize, float minimumVisibleWidth,
                    bool variableWidth, float defaultButtonWidth, bool variableHeight);
    QELUI_FRIEND_MAKE_REF;

    void ResetCalculatedSize();

    std::uint32_t mToolID;
    std::uint32_t mRow;
    std::int32_t mColumn;
    std::uint32_t mPaletteRow;
    std::int32_t mPaletteColumn;
    bool mActive;
    ToolbarItemType mItemType;
    bool mSpringLoaded;
    bool mEnabled;
    bool mDown = false;
    ToolIconList mToolIcons;
    std::uint32_t mCycleIndex = 0;
    UTF16String mToolTip;
    RectF mControlSize;
    bool mVariableWidth;
    float mCalculatedWidth = kDefaultWidth;
    bool mVariableHeight;
    float mCalculatedHeight = kDefaultHeight;
    float mMinimumVisibleWidth;
    float mDefaultButtonWidth;
};

using ToolBarItemInfoPtr = boost::intrusive_ptr<ToolBarItemInfo>;
using ToolBarItemInfoList = std::vector<ToolBarItemInfoPtr>;

/// Orders records by row, then by column; records at one place are equivalent, so a multiset keeps them in the order
/// of insertion.
struct QELUI_API ToolBarItemInfoCompare {
    bool operator()(const ToolBarItemInfoPtr& a, const ToolBarItemInfoPtr& b) const;
};

/// The two data types that dragged tools travel under; registered the first time a tool of the kind is dragged.
inline constexpr wchar_t kPictureToolBarItemType[] = L"QEL/PictureToolBarItem";
inline constexpr wchar_t kSpacerToolBarItemType[] = L"QEL/SpacerToolBarItem";

/// The text that a dragged tool carries: its id in decimal, a colon and the name of the well it comes from, "42:Bar".
QELUI_API UTF16String MakeToolBarItemDragText(const UTF16String& wellName, std::uint32_t toolID);

/// Reads a tool drag text. False, with the id untouched, unless the text holds exactly two fields before any empty
/// one; otherwise the id is the first field's leading number (0 when it has none), and the answer is whether the
/// second field begins with the well name.
QELUI_API bool ParseToolBarItemDragText(const UTF16String& text, const UTF16String& wellName, std::uint32_t& toolID);

} // namespace qelui::controls
